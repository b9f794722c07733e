// The project header over in-process reads: its metrics strip in each state (one of each, no
// spend; what needs the owner and a spend near its budget; archived with 100 goals and the
// budget spent; spend without a budget), the narrow form with the actions under the name and
// the pills on two rows, and the two action menus opened.

#include "DirectorySamples.h"
#include "Gallery.h"
#include "GalleryStandIn.h"

#include "App/Shell/ProjectsWiring.h"
#include "Core/Foundation/APIError.h"
#include "ViewModels/Projects/ProjectReads.h"
#include "ViewModels/Foundation/ShellPreferences.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"
#include "Views/Projects/ProjectActionsRow.h"
#include "Views/Projects/ProjectDetailView.h"
#include "Views/Projects/ProjectHeaderView.h"
#include "Views/Widgets/HeaderPillButton.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMenu>
#include <QTimer>

#include <optional>

namespace {

// Turns a handful of figures into complete project screens and registers them as gallery pages. A
// HeaderState goes through readsOf, which swaps project reads for coroutines that answer from
// captured values, and screenOf hands those reads to a ProjectDetailView along with a sample
// directory. The menu pages start from the same screen and open a menu on it later, from a timer.
// The registrations are constructed during static initialization, so they hold functions that
// build the widgets when called, since no QWidget may exist before the QApplication. The screens
// share one piece of state, the sidebar preference, which screenOf writes before it builds a view.
template <class T>
QCoro::Task<T> answered(T value)
{
    co_return value;
}

// Fails the way a refused request does. T has to be named by the caller, because there is no
// argument to deduce it from.
template <class T>
QCoro::Task<T> refused()
{
    // The co_return below is never reached, but it makes this function a coroutine. Without it the
    // throw would leave the call itself; with it the task stores the error and raises it where the
    // task is awaited.
    throw APIError::server(404, QStringLiteral("No spend recorded"));
    co_return T{};
}

// The defaults describe the singular case, one of each count, so a page sets just the fields in
// which it differs. An empty usage does not mean zero spend: it makes the usage read fail with a
// 404.
struct HeaderState {
    QString label = QStringLiteral("Harbour bakery");
    QString status = QStringLiteral("active");
    int employees = 1;
    int openTasks = 1;
    int goals = 1;
    int unassigned = 0; // of the open tasks, backlog that nobody has
    std::optional<ProjectUsage> usage;
};

ProjectReads readsOf(const HeaderState& state)
{
    ProjectReads reads = projectReads(GalleryStandIn::client());
    QJsonArray members;
    for (int i = 0; i < state.employees; ++i)
        members.append(QJsonObject{{"id", QStringLiteral("pm%1").arg(i)},
                                   {"member_kind", "agent"},
                                   {"note", ""},
                                   {"agent", QJsonObject{{"id", QStringLiteral("a-%1").arg(i)},
                                                         {"name", QStringLiteral("Baker %1").arg(i + 1)}}}});
    const ProjectDetailResponse detail = ProjectDetailResponse::fromJson(QJsonObject{
        {"project", QJsonObject{{"id", "p-harbour"}, {"slug", "harbour-bakery"}, {"label", state.label}, {"brief", ""}, {"status", state.status}}},
        {"members", members}});
    QList<ProjectTask> tasks;
    for (int i = 0; i < state.openTasks; ++i) {
        ProjectTask task;
        task.id = QStringLiteral("t%1").arg(i);
        task.text = QStringLiteral("Bake the morning batch");
        // The unassigned tasks come first in the list. With 7 open tasks and 3 unassigned, t0 to
        // t2 are backlog with nobody on them and t3 to t6 are running with an agent. A count above
        // openTasks changes nothing further, as the loop ends first.
        const bool waiting = i < state.unassigned;
        task.status = waiting ? QStringLiteral("backlog") : QStringLiteral("running");
        task.assigneeKind = waiting ? QStringLiteral("none") : QStringLiteral("agent");
        tasks.append(task);
    }
    QJsonArray goals;
    for (int i = 0; i < state.goals; ++i)
        goals.append(QJsonObject{{"id", QStringLiteral("g%1").arg(i)},
                                 {"objective", QStringLiteral("Sell out by noon")},
                                 {"status", "active"}});
    const ProjectGoalsResponse goalReply = ProjectGoalsResponse::fromJson(QJsonObject{{"goals", goals}});
    reads.detail = [detail](QString, CancellationToken) { return answered(detail); };
    reads.files = [](QString, CancellationToken) { return answered(QList<ProjectFile>()); };
    reads.memory = [](QString, CancellationToken) { return answered(ProjectMemoryResponse()); };
    reads.tasks = [tasks](QString, CancellationToken) { return answered(tasks); };
    reads.goals = [goalReply](QString, CancellationToken) { return answered(goalReply); };
    // Copied out of state because the lambda below runs after this function has returned.
    const std::optional<ProjectUsage> usage = state.usage;
    reads.usage = [usage](QString, CancellationToken) {
        return usage ? answered(*usage) : refused<ProjectUsage>();
    };
    reads.events = [](QString, std::optional<qint64>, CancellationToken) { return answered(ProjectEventsResponse()); };
    return reads;
}

// The returned view has no parent, so the caller takes ownership of it, and of the directory that
// hangs under it.
ProjectDetailView* screenOf(const HeaderState& state, bool sidebarCollapsed = false)
{
    // Written on every call, also when false, so that the collapsed sidebar of the narrow page
    // does not carry over to a screen built after it. It is set before the view is constructed, so
    // the view starts out with the right value.
    ShellPreferences::sidebarCollapsed().set(sidebarCollapsed);
    // The view's constructor needs the directory's navigation, so the directory must exist before
    // the view that will own it. This plain object holds it in the meantime and is handed to the
    // view at the end.
    auto* owner = new QObject;
    AgentListViewModel* directory = DirectorySamples::directory(owner);
    ProjectDetailModel::Services environment;
    environment.reads = readsOf(state);
    auto* view = new ProjectDetailView(QStringLiteral("harbour-bakery"), directory->navigation(),
                                       std::move(environment));
    owner->setParent(view); // the directory outlives the screen's model
    return view;
}

// The two flags are taken as given and not worked out from the amounts, so a caller has to pass
// flags that agree with its figures.
ProjectUsage spend(double spent, double budget, bool warn, bool exceeded)
{
    ProjectUsage usage;
    usage.spentUsd = spent;
    usage.budgetUsd = budget;
    usage.warn = warn;
    usage.exceeded = exceeded;
    return usage;
}

// The screen with one of its header's menus open under its button, drawn into the page.
QWidget* withMenu(bool more)
{
    HeaderState state;
    state.employees = 3;
    state.openTasks = 4;
    state.goals = 2;
    ProjectDetailView* view = screenOf(state);
    // The timer fires from the event loop, after the view has been returned, because the position
    // below depends on the button's laid-out geometry. With the view as context object, the
    // callback is dropped if the view is destroyed first.
    QTimer::singleShot(300, view, [view, more] {
        ProjectActionsRow* actions = view->header()->actions();
        QMenu* menu = more ? actions->moreMenu() : actions->addMenu();
        // The cast gives both branches of the conditional the common type QWidget*.
        QWidget* button = more ? static_cast<QWidget*>(actions->moreButton()) : actions->addButton();
        // QMenu sends this signal from popup(), which is not used here, so it is sent by hand for
        // whatever is connected to it. It has to come before adjustSize, or entries added in
        // response would not count in the size.
        Q_EMIT menu->aboutToShow();
        // Replacing the popup window flag with Qt::Widget makes the menu an ordinary child,
        // painted as part of the view. Reparenting also hides it, hence the show() below.
        menu->setParent(view, Qt::Widget);
        menu->adjustSize();
        // Lines up the right edges, with a gap of 4 pixels below the button. For a button 40 wide
        // and a menu 200 wide, the menu starts 160 to the left of the button.
        const QPoint under = button->mapTo(view, QPoint(button->width() - menu->width(), button->height() + 4));
        // A menu wider than the space to its left would start at a negative x and be cut off, so
        // it is held at the page's left edge.
        menu->move(std::max(0, under.x()), under.y());
        menu->show();
        menu->raise();
    });
    return view;
}

// Shared by the four pages at full width. The menu pages are 300 high instead, since a menu that
// is a child of the page is clipped at its bottom edge.
const QSize headerSize{1040, 200};

const Gallery::Registration quiet{QStringLiteral("project-header-singular"), headerSize, [] {
                                      return screenOf(HeaderState{});
                                  }, 500};

const Gallery::Registration busy{QStringLiteral("project-header-attention"), headerSize, [] {
                                     HeaderState state;
                                     state.employees = 4;
                                     state.openTasks = 7;
                                     state.goals = 12;
                                     state.unassigned = 3;
                                     // 97.4 of 120 is about 81 percent: the warning is on, the
                                     // budget not yet exceeded.
                                     state.usage = spend(97.4, 120, true, false);
                                     return screenOf(state);
                                 }, 500};

const Gallery::Registration archived{QStringLiteral("project-header-archived"), headerSize, [] {
                                         HeaderState state;
                                         state.label = QStringLiteral("Harbour bakery summer pop-up");
                                         state.status = QStringLiteral("archived");
                                         state.employees = 0;
                                         state.openTasks = 0;
                                         state.goals = 100;
                                         // 131.25 of 120 is about 109 percent, so both flags are
                                         // set. The project has no members and no open tasks
                                         // either, which shows the strip with zero counts.
                                         state.usage = spend(131.25, 120, true, true);
                                         return screenOf(state);
                                     }, 500};

const Gallery::Registration noBudget{QStringLiteral("project-header-no-budget"), headerSize, [] {
                                         HeaderState state;
                                         state.employees = 2;
                                         state.openTasks = 3;
                                         // The largest count with two digits, next to the 100 of
                                         // the archived page.
                                         state.goals = 99;
                                         // A budget of 0 is the case without a budget, so neither
                                         // flag is set. The amount has four decimals, which shows
                                         // how the strip rounds a small sum.
                                         state.usage = spend(1.2345, 0, false, false);
                                         return screenOf(state);
                                     }, 500};

// Uses the same counts and spend as the attention page, so the two differ just in label, size and
// sidebar.
const Gallery::Registration narrow{QStringLiteral("project-header-narrow"), {520, 280}, [] {
                                       HeaderState state;
                                       state.label = QStringLiteral("Harbour bakery and café");
                                       state.employees = 4;
                                       state.openTasks = 7;
                                       state.goals = 12;
                                       state.unassigned = 3;
                                       state.usage = spend(97.4, 120, true, false);
                                       return screenOf(state, true);
                                   }, 500};

const Gallery::Registration addMenu{QStringLiteral("project-header-add-menu"), {1040, 300},
                                    [] { return withMenu(false); }, 800};

const Gallery::Registration moreMenu{QStringLiteral("project-header-more-menu"), {1040, 300},
                                     [] { return withMenu(true); }, 800};

} // namespace
