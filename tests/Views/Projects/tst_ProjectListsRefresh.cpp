// The project screen's keyed lists through a live refresh, in the real main window over the
// stand-in service: a refresh that brings the same lists leaves every row, the keyboard focus,
// the picker's choice and the reading position as they were; one that changes, takes out or
// adds one item makes that row alone (again), and the rest stay; and between refreshes an
// open project draws nothing.

#include "ProjectWorkspaceWindow.h"
#include "StandInState.h"
#include "ViewModels/Projects/ProjectActivityFeedModel.h"
#include "ViewModels/Foundation/ShellPreferences.h"
#include "ViewModels/Projects/FleetActivityModel.h"
#include "ViewModels/Projects/ProjectHealthModel.h"
#include "ViewModels/Projects/ProjectOverviewTabModel.h"
#include "Views/Projects/ProjectAttentionCard.h"
#include "Views/Projects/ProjectAttentionRow.h"
#include "Views/Projects/ProjectMemberRow.h"
#include "Views/Projects/ProjectOverviewTab.h"
#include "Views/Projects/ProjectPeopleView.h"
#include "Views/Projects/ProjectTabBar.h"
#include "Views/Projects/ProjectTabPill.h"
#include "Views/Projects/ProjectTaskBoardView.h"
#include "Views/Projects/ProjectTaskRow.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/SymbolButton.h"
#include "Views/Widgets/WindowedColumn.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QMenu>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <mutex>

namespace {

const QString webshop = QStringLiteral("ceramics-webshop");
constexpr int extraRows = 60;

// Edits the stand-in's copy of the project, as another device of the owner's would.
template <class Edit>
void editProject(ProjectWorkspaceWindow& w, Edit edit)
{
    StandInState& state = w.f.service.state();
    std::lock_guard lock(state.mutex);
    for (auto& [account, projects] : state.projects)
        for (StandInProject& project : projects)
            if (project.record.value(QLatin1String("slug")).toString() == webshop)
                edit(project);
}

QJsonObject extraTask(int n)
{
    return {{"id", QStringLiteral("task_extra_%1").arg(n)},
            {"text", QStringLiteral("Glaze test batch %1").arg(n)},
            {"status", "backlog"},
            {"assignee_kind", "none"},
            {"assignee_label", "Unassigned"}};
}

// A participant of the seed (an employee) again under another id.
QJsonObject extraMember(const QJsonObject& employee, int n)
{
    QJsonObject member = employee;
    member.insert(QStringLiteral("id"), QStringLiteral("pm_extra_%1").arg(n));
    member.insert(QStringLiteral("note"), QStringLiteral("Shift %1").arg(n));
    return member;
}

QJsonObject firstEmployee(const QJsonArray& members)
{
    for (const QJsonValue& m : members)
        if (m.toObject().value(QLatin1String("member_kind")).toString() == QLatin1String("agent"))
            return m.toObject();
    return {};
}

// The webshop opened from the sidebar, on `tab` chosen from the tab bar; null when it did not open.
ProjectDetailView* openOn(ProjectWorkspaceWindow& w, ProjectTab tab)
{
    if (!QTest::qWaitFor([&] { return w.main() != nullptr; }, 5000) || !w.openFromSidebar(webshop))
        return nullptr;
    ProjectDetailView* screen = w.screen();
    if (!QTest::qWaitFor([&] { return screen->model().screen() == ProjectDetailModel::Screen::Project; }, 5000))
        return nullptr;
    QTest::mouseClick(screen->tabBar()->pill(tab), Qt::LeftButton);
    return screen;
}

// Runs the screen's live refresh now, as it runs every 20 s, and waits for it to end.
void refreshNow(ProjectWorkspaceWindow& w, ProjectDetailModel& model)
{
    const size_t feedReads = w.requests("GET", "/api/v2/projects/ceramics-webshop/events");
    model.stop();
    model.start();
    QVERIFY(QTest::qWaitFor(
        [&] {
            return w.requests("GET", "/api/v2/projects/ceramics-webshop/events") > feedReads
                && !model.feed().isLoading();
        },
        5000));
    drainEvents();
}

} // namespace

class TestProjectListsRefresh : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

private Q_SLOTS:
    void initTestCase() { useScratchSettings(m_settings.path(), QStringLiteral("tst_ProjectListsRefresh")); }
    void init() { ShellPreferences::sidebarCollapsed().set(false); }
    void cleanup() { drainEvents(); }

    void aRefreshKeepsWhatItDidNotChange_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("change");
        for (const char* list : {"tasks", "people"}) {
            for (const char* change : {"none", "changed", "removed", "added"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(list, change))) << list << change;
        }
        // The cards' assign menus list the participants, yet a new one makes no card again.
        QTest::newRow("tasks, a participant joined") << "tasks" << "roster";
    }
    void aRefreshKeepsWhatItDidNotChange()
    {
        QFETCH(QString, list);
        QFETCH(QString, change);
        const bool tasks = list == QLatin1String("tasks");
        ProjectWorkspaceWindow w;
        editProject(w, [](StandInProject& project) {
            const QJsonObject employee = firstEmployee(project.members);
            for (int n = 0; n < extraRows; ++n) {
                project.data.tasks.append(extraTask(n));
                project.members.append(extraMember(employee, n));
            }
        });
        ProjectDetailView* screen = openOn(w, tasks ? ProjectTab::Tasks : ProjectTab::People);
        QVERIFY(screen);
        auto* board = screen->tabView()->findChild<ProjectTaskBoardView*>();
        auto* people = screen->tabView()->findChild<ProjectPeopleView*>();
        QVERIFY(tasks ? bool(board) : bool(people));
        WindowedColumn* column = tasks ? board->rowsColumn() : people->rowsColumn();
        QScrollBar* scroll = screen->contentScroll()->verticalScrollBar();
        drainEvents();
        QVERIFY(scroll->maximum() > 1000);
        w.root->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.root.get()));

        // The owner scrolled into the list, chose an assignee for the next card, and tabbed
        // to a row's button.
        scroll->setValue(900);
        drainEvents();
        const int readAt = scroll->value();
        if (tasks) {
            board->assigneePicker()->setCurrentIndex(1);
            Q_EMIT board->assigneePicker()->activated(1);
        }
        const int chosen = tasks ? board->assigneePicker()->currentIndex() : -1;
        const QRect visible(0, column->mapFrom(screen->contentScroll()->viewport(), QPoint(0, 0)).y(),
                            column->width(), screen->contentScroll()->viewport()->height());
        QString focusedId;
        for (const QString& id : column->identities()) {
            const std::optional<QRect> place = column->placeOf(id);
            if (place && place->top() >= visible.top() + 40 && column->widgetFor(id)) {
                focusedId = id;
                break;
            }
        }
        QVERIFY(!focusedId.isEmpty());
        QWidget* focusedRow = column->widgetFor(focusedId);
        QWidget* control = tasks ? static_cast<QWidget*>(static_cast<ProjectTaskRow*>(focusedRow)->closeButton())
                                 : static_cast<ProjectMemberRow*>(focusedRow)->removeButton();
        control->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(control->hasFocus());
        const QPointer<QWidget> focused(control);
        QMenu* menu = tasks ? static_cast<ProjectTaskRow*>(focusedRow)->assignMenu() : nullptr;
        const qsizetype choices = menu ? menu->actions().size() : 0;

        // The item after the focused one is the one that changes, goes, or has one come after it.
        const QStringList before = column->identities();
        const qsizetype at = before.indexOf(focusedId);
        const QString neighbour = before.at(at + 1);
        QHash<QString, QPointer<QWidget>> made;
        for (const QString& id : before)
            if (QWidget* widget = column->widgetFor(id))
                made.insert(id, widget);
        QVERIFY(made.contains(neighbour));

        editProject(w, [&](StandInProject& project) {
            QJsonArray& items = tasks ? project.data.tasks : project.members;
            qsizetype index = -1;
            for (qsizetype i = 0; i < items.size(); ++i)
                if (items.at(i).toObject().value(QLatin1String("id")).toString() == neighbour)
                    index = i;
            QVERIFY(index >= 0);
            if (change == QLatin1String("roster")) {
                project.members.append(extraMember(firstEmployee(project.members), 999));
            } else if (change == QLatin1String("changed")) {
                QJsonObject item = items.at(index).toObject();
                item.insert(tasks ? QStringLiteral("text") : QStringLiteral("note"), QStringLiteral("Rewritten"));
                items.replace(index, item);
            } else if (change == QLatin1String("removed")) {
                items.removeAt(index);
            } else if (change == QLatin1String("added")) {
                items.insert(index, tasks ? extraTask(999) : extraMember(firstEmployee(project.members), 999));
            }
        });
        refreshNow(w, screen->model());

        const QStringList after = column->identities();
        const QString added = tasks ? QStringLiteral("task_extra_999") : QStringLiteral("pm_extra_999");
        if (change == QLatin1String("removed"))
            QVERIFY(!after.contains(neighbour));
        else
            QVERIFY(after.contains(neighbour));
        QCOMPARE(after.contains(added), change == QLatin1String("added"));
        QCOMPARE(after.size(), before.size() + (change == QLatin1String("added")) - (change == QLatin1String("removed")));

        // Only the row whose item changed was made again: every other row in sight is the widget
        // it was, and a row still made further off is too (one pushed out of the band by the
        // new row may have gone).
        const QRect inSight(0, column->mapFrom(screen->contentScroll()->viewport(), QPoint(0, 0)).y(),
                            column->width(), screen->contentScroll()->viewport()->height());
        int keptInSight = 0;
        const bool neighbourChanged = change == QLatin1String("changed") || change == QLatin1String("removed")
                                      || change == QLatin1String("added");
        for (auto it = made.cbegin(); it != made.cend(); ++it) {
            if (it.key() == neighbour && neighbourChanged)
                continue;
            const std::optional<QRect> place = column->placeOf(it.key());
            QVERIFY(place);
            QWidget* now = column->widgetFor(it.key());
            if (place->intersects(inSight)) {
                QVERIFY2(it.value() && now == it.value(), qPrintable(it.key()));
                ++keptInSight;
            } else if (now) {
                QVERIFY2(now == it.value(), qPrintable(it.key()));
            }
        }
        QVERIFY(keptInSight > 3);
        if (change == QLatin1String("changed")) {
            QWidget* remade = column->widgetFor(neighbour);
            QVERIFY(remade && remade != made.value(neighbour));
            if (tasks)
                QCOMPARE(static_cast<ProjectTaskRow*>(remade)->task().text, QStringLiteral("Rewritten"));
            else
                QVERIFY(static_cast<ProjectMemberRow*>(remade)->member().note == QStringLiteral("Rewritten"));
        }
        QVERIFY(focused);
        QCOMPARE(QApplication::focusWidget(), focused.data());
        QCOMPARE(scroll->value(), readAt);
        if (tasks)
            QCOMPARE(board->assigneePicker()->currentIndex(), chosen);
        // The kept card's menu lists the participants as they stand when it opens.
        if (menu) {
            menu->popup(QPoint(0, 0));
            QTRY_VERIFY(menu->isVisible());
            QCOMPARE(menu->actions().size(), choices + (change == QLatin1String("roster")));
            menu->hide();
        }
    }

    // The overview's "Needs your attention" rows through a refresh: the same goals and tasks
    // keep every row, the keyboard focus on one and the reading position; a goal to review
    // that changed, left or joined changes its row alone.
    void theAttentionRowsKeepWhatDidNotChange_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QList<int>>("kept"); // the earlier rows kept, by place after the refresh
        QTest::newRow("unchanged") << "none" << QList<int>{0, 1};
        QTest::newRow("one changed") << "changed" << QList<int>{-1, 1};
        QTest::newRow("one removed") << "removed" << QList<int>{1};
        QTest::newRow("one added") << "added" << QList<int>{0, -1, 1};
    }
    void theAttentionRowsKeepWhatDidNotChange()
    {
        QFETCH(QString, change);
        QFETCH(QList<int>, kept);
        ProjectWorkspaceWindow w;
        ProjectDetailView* screen = openOn(w, ProjectTab::Overview);
        QVERIFY(screen);
        w.root->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.root.get()));
        ProjectAttentionCard* attention = screen->attentionCard();
        QTRY_COMPARE(attention->rows().size(), 2);
        const QList<ProjectAttentionRow*> before = attention->rows();
        QList<QPointer<ProjectAttentionRow>> watched;
        for (ProjectAttentionRow* row : before)
            watched.append(row);
        QScrollBar* scroll = screen->contentScroll()->verticalScrollBar();
        drainEvents();
        const int readAt = std::min(scroll->maximum(), 120);
        scroll->setValue(readAt);
        ProjectAttentionRow* backlog = before.last();
        backlog->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(backlog->hasFocus());

        editProject(w, [&](StandInProject& project) {
            QJsonArray& goals = project.data.goals;
            qsizetype index = -1;
            for (qsizetype i = 0; i < goals.size(); ++i)
                if (goals.at(i).toObject().value(QLatin1String("objective")).toString()
                    == QLatin1String("Publish two blog posts a week"))
                    index = i;
            QVERIFY(index >= 0);
            QJsonObject goal = goals.at(index).toObject();
            if (change == QLatin1String("changed")) {
                goal.insert(QStringLiteral("objective"), QStringLiteral("Publish three blog posts a week"));
                goals.replace(index, goal);
            } else if (change == QLatin1String("removed")) {
                goals.removeAt(index);
            } else if (change == QLatin1String("added")) {
                goal.insert(QStringLiteral("id"), QStringLiteral("goal_review_extra"));
                goal.insert(QStringLiteral("objective"), QStringLiteral("Answer every review"));
                goals.insert(index + 1, goal);
            }
        });
        refreshNow(w, screen->model());

        const QList<ProjectAttentionRow*> after = attention->rows();
        QCOMPARE(after.size(), kept.size());
        for (qsizetype i = 0; i < after.size(); ++i) {
            if (kept[i] >= 0)
                QCOMPARE(after[i], before[kept[i]]);
            else
                QVERIFY(!before.contains(after[i]));
        }
        for (qsizetype i = 0; i < watched.size(); ++i)
            QCOMPARE(bool(watched[i]), kept.contains(int(i)));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(backlog));
        QCOMPARE(scroll->value(), readAt);
    }

    // The assignee list the owner opened stays open, with the same choices, through a refresh
    // that leaves the choices as they are, also when a participant's note changed; one that
    // brings a new participant lists it.
    void anOpenAssigneeListStaysOpen_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("added");
        QTest::newRow("the same roster") << "none" << 0;
        QTest::newRow("a note changed") << "note" << 0;
        QTest::newRow("a participant joined") << "joined" << 1;
    }
    void anOpenAssigneeListStaysOpen()
    {
        QFETCH(QString, change);
        QFETCH(int, added);
        ProjectWorkspaceWindow w;
        ProjectDetailView* screen = openOn(w, ProjectTab::Tasks);
        QVERIFY(screen);
        auto* board = screen->tabView()->findChild<ProjectTaskBoardView*>();
        QVERIFY(board);
        QComboBox* picker = board->assigneePicker();
        picker->showPopup();
        QTRY_VERIFY(picker->view()->isVisible());
        const int count = picker->count();
        const QPointer<QAbstractItemModel> items(picker->model());
        // The list is never emptied under the pointer.
        QSignalSpy emptied(picker->model(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(picker->model(), &QAbstractItemModel::modelReset);

        editProject(w, [&](StandInProject& project) {
            const QJsonObject employee = firstEmployee(project.members);
            if (change == QLatin1String("note")) {
                for (qsizetype i = 0; i < project.members.size(); ++i) {
                    if (project.members.at(i).toObject() == employee) {
                        QJsonObject member = employee;
                        member.insert(QStringLiteral("note"), QStringLiteral("Keeps the books and the stock"));
                        project.members.replace(i, member);
                    }
                }
            }
            if (change == QLatin1String("joined"))
                project.members.append(extraMember(employee, 1));
        });
        refreshNow(w, screen->model());
        QCOMPARE(picker->count(), count + added);
        QVERIFY(items);
        QCOMPARE(emptied.size(), 0);
        QCOMPARE(reset.size(), 0);
        if (added == 0)
            QVERIFY(picker->view()->isVisible());
    }

    // Open on a tab and left alone between two refreshes, the window draws nothing.
    void idleBetweenRefreshesDrawsNothing_data()
    {
        QTest::addColumn<ProjectTab>("tab");
        QTest::newRow("overview") << ProjectTab::Overview;
        QTest::newRow("tasks") << ProjectTab::Tasks;
        QTest::newRow("people") << ProjectTab::People;
    }
    void idleBetweenRefreshesDrawsNothing()
    {
        QFETCH(ProjectTab, tab);
        ProjectWorkspaceWindow w;
        ProjectDetailView* screen = openOn(w, tab);
        QVERIFY(screen);
        // Settled: the first load and the feed are in (and the overview's own reads), and the
        // tab bar has moved to the tab.
        QTRY_VERIFY(!screen->model().loading() && !screen->model().feed().isLoading());
        if (auto* overview = qobject_cast<ProjectOverviewTab*>(screen->tabView()))
            QTRY_VERIFY(!overview->model().health().loading() && !overview->model().activity().loading());
        for (ProjectTab each : ProjectTabs::all())
            QTRY_COMPARE(screen->tabBar()->pill(each)->activeLook(), each == tab ? 1.0 : 0.0);
        drainEvents();
        struct Paints : QObject {
            int count = 0;
            bool eventFilter(QObject*, QEvent* event) override
            {
                count += event->type() == QEvent::Paint;
                return false;
            }
        } paints;
        qApp->installEventFilter(&paints);
        // Long enough for a dozen frames of any animation.
        QTest::qWait(1000);
        qApp->removeEventFilter(&paints);
        QCOMPARE(paints.count, 0);
    }
};

QTEST_MAIN(TestProjectListsRefresh)
#include "tst_ProjectListsRefresh.moc"
