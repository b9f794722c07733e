// The directory sidebar with every kind of row: employees, workers with their run
// button, teams (one expanded with its members), model chats, projects (expanded with
// their participants, an empty roster and a roster that failed to load), the status
// pills, the empty state and the first load.

#include "DirectorySamples.h"
#include "Gallery.h"

#include "Net/Http/APIClient.h"
#include "App/Shell/DirectoryWiring.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"
#include "ViewModels/Sidebar/SidebarPreferences.h"
#include "ViewModels/Creation/CreateAgentViewModel.h"
#include "Views/Sidebar/AgentSidebarView.h"
#include "Views/Widgets/Theme.h"

#include <QDir>
#include <QPainter>
#include <QTcpServer>
#include <QVBoxLayout>

namespace {

// The sidebar on the sidebar column's surface.
class Column : public QWidget {
public:
    explicit Column(AgentSidebarView* sidebar)
    {
        auto* layout = new QVBoxLayout(this);
        // Leaves one pixel free at the right, where paintEvent() draws the border; without it the
        // sidebar would cover the line. In a column 280 wide, the sidebar gets 279 and the line
        // sits at x 279.
        layout->setContentsMargins(0, 0, 1, 0);
        layout->addWidget(sidebar);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Theme::sidebar.on(this));
        painter.fillRect(QRectF(width() - 1, 0, 1, height()), Theme::border.on(this));
    }
};

// Puts a view on the model and returns the column that owns both. Callers set the navigation state
// on the model first; prepare is for what can only be set on the view.
QWidget* sidebar(AgentListViewModel* vm, const std::function<void(AgentSidebarView&)>& prepare = {})
{
    auto* view = new AgentSidebarView(*vm);
    auto* column = new Column(view);
    // The layout has already made the view a child of the column. Qt deletes children in the order
    // they were added, so the view goes before the model it refers to. Adding the model first
    // would turn that round.
    vm->setParent(column);
    if (prepare)
        prepare(*view);
    // Comes last, so that the rows are built from the caller's navigation state and from whatever
    // prepare changed.
    view->rebuildNow();
    return column;
}

// These preferences are reached through static accessors and are shared by all the entries here.
// Each builder therefore calls this first; otherwise a team or section opened for one screen would
// carry over into the next.
void resetPreferences(const QString& expandedTeams)
{
    SidebarPreferences::expandedTeams().set(expandedTeams);
    SidebarPreferences::collapsedSections().reset();
}

const Gallery::Registration employees{QStringLiteral("sidebar-employees"), {280, 820}, [] {
                                          // Names the team that is shown expanded with its
                                          // members.
                                          resetPreferences(QStringLiteral("growth"));
                                          auto* owner = new QObject;
                                          AgentListViewModel* vm = DirectorySamples::directory(owner);
                                          // Takes the model out of the sample owner; sidebar()
                                          // then gives it to the column. The owner keeps the other
                                          // objects created under it.
                                          vm->setParent(nullptr);
                                          vm->navigation().setCreatingAgent(false);
                                          vm->navigation().setSelectedId(QStringLiteral("a-nora"));
                                          QWidget* column = sidebar(vm);
                                          // Joins the column after the model did, so it is also
                                          // deleted after it. What the model uses from the owner
                                          // is then still there while the model is destroyed.
                                          owner->setParent(column);
                                          return column;
                                      }};

const Gallery::Registration projects{QStringLiteral("sidebar-projects"), {280, 820}, [] {
                                         resetPreferences({});
                                         auto* owner = new QObject;
                                         AgentListViewModel* vm = DirectorySamples::directory(owner);
                                         vm->setParent(nullptr);
                                         vm->navigation().setTab(SidebarTab::Projects);
                                         vm->navigation().setCreatingAgent(false);
                                         // A toggle flips the state, so each project is named
                                         // exactly once; a second call with the same slug would
                                         // close it again.
                                         vm->navigation().toggleProject(QStringLiteral("ceramics-webshop"));
                                         vm->navigation().toggleProject(QStringLiteral("spring-trade-fair"));
                                         // Its roster request goes nowhere: the error line shows.
                                         vm->navigation().toggleProject(QStringLiteral("wholesale-partners"));
                                         vm->navigation().setSelectedProjectSlug(QStringLiteral("ceramics-webshop"));
                                         QWidget* column = sidebar(vm);
                                         owner->setParent(column);
                                         return column;
                                     },
                                     600};

// The chats tab, with the directory's error when one is given.
QWidget* chatsColumn(const std::optional<QString>& error)
{
    // The same steps as in the entries above, shared by the plain chats screen and the one with an
    // error.
    resetPreferences({});
    auto* owner = new QObject;
    AgentListViewModel* vm = DirectorySamples::directory(owner);
    vm->setParent(nullptr);
    vm->navigation().setTab(SidebarTab::Chat);
    vm->navigation().setCreatingAgent(false);
    vm->navigation().setSelectedId(QStringLiteral("a-chat-1"));
    // Written straight into the directory, with no rename attempted. It happens before sidebar()
    // builds the rows, so the line is there from the start; std::nullopt leaves the list without
    // one.
    vm->directory().setError(error);
    QWidget* column = sidebar(vm);
    owner->setParent(column);
    return column;
}

const Gallery::Registration chats{QStringLiteral("sidebar-chats"), {280, 520}, [] { return chatsColumn(std::nullopt); }};

// A refused rename: the list shows the service's name again and the reason above it.
const Gallery::Registration errorLine{QStringLiteral("sidebar-error"), {280, 420}, [] {
                                          return chatsColumn(QStringLiteral("A chat with this name already exists."));
                                      }};

const Gallery::Registration pills{QStringLiteral("sidebar-pills"), {280, 620}, [] {
                                      resetPreferences({});
                                      auto* owner = new QObject;
                                      AgentListViewModel* vm = DirectorySamples::directory(owner);
                                      vm->setParent(nullptr);
                                      vm->navigation().setCreatingAgent(false);
                                      vm->navigation().createFlow().setKind(CreateAgentViewModel::Kind::Team);
                                      // The flow is put into Generating while creatingAgent stays
                                      // false: a team is being made, but the creation screen is
                                      // not the one open.
                                      vm->navigation().createFlow().setStep(CreateAgentViewModel::Step::Generating);
                                      // The available version belongs to the view, not to the
                                      // model, so it has to go through prepare, which runs before
                                      // the rows are rebuilt.
                                      QWidget* column = sidebar(vm, [](AgentSidebarView& view) {
                                          view.setAvailableVersion(QStringLiteral("2.4.1"));
                                      });
                                      owner->setParent(column);
                                      return column;
                                  }};

const Gallery::Registration empty{QStringLiteral("sidebar-empty"), {280, 520}, [] {
                                      resetPreferences({});
                                      auto* owner = new QObject;
                                      // The client is needed to build the model's services, but
                                      // this builder never calls load(). The list therefore stays
                                      // empty and is not marked as loading, unlike in the entry
                                      // below.
                                      auto* api = new APIClient(QUrl(QStringLiteral("http://127.0.0.1:9")),
                                                                QDir::temp().filePath(QStringLiteral("orvane-gallery-cookies")),
                                                                owner);
                                      // Created without a parent, so there is no owner to take it
                                      // from first; sidebar() gives it to the column.
                                      auto* vm = new AgentListViewModel(DirectoryWiring::sidebarServices(*api));
                                      vm->navigation().setCreatingAgent(false);
                                      QWidget* column = sidebar(vm);
                                      owner->setParent(column);
                                      return column;
                                  }};

// The first load still running: the spinner, and no empty text beside it. The load goes
// to a loopback listener that never answers.
const Gallery::Registration loading{QStringLiteral("sidebar-loading"), {280, 520}, [] {
                                        resetPreferences({});
                                        auto* owner = new QObject;
                                        auto* silent = new QTcpServer(owner);
                                        // Must come before serverPort(), which is 0 until the
                                        // server listens. With no port given, the system picks a
                                        // free one. A listening socket lets the connection succeed
                                        // and then stay silent, where a closed port would refuse
                                        // it and end the load with an error.
                                        silent->listen(QHostAddress::LocalHost);
                                        auto* api = new APIClient(
                                            QUrl(QStringLiteral("http://127.0.0.1:%1").arg(silent->serverPort())),
                                            QDir::temp().filePath(QStringLiteral("orvane-gallery-cookies")), owner);
                                        auto* vm = new AgentListViewModel(DirectoryWiring::sidebarServices(*api));
                                        vm->navigation().setCreatingAgent(false);
                                        // Started before the sidebar is built, so the first
                                        // rebuild already finds the load running. Dropping the
                                        // task when the builder returns does not cancel it: a
                                        // QCoro coroutine runs on without its Task object.
                                        auto load = vm->directory().load();
                                        QWidget* column = sidebar(vm);
                                        // Keeps the silent server and the client alive for as long
                                        // as the column. If they went away when the builder
                                        // returned, the pending load could not stay pending.
                                        owner->setParent(column);
                                        return column;
                                    }};

} // namespace
