// The signed-in main window with the sample directory: the employees tab with a chat
// open, the new-chat composer, a narrow window with the sidebar hidden, the side panel
// beside a chat (also expanded over a collapsed sidebar, and with a document), and an employee's and a team's chat in windows 600 and 1,200 points wide,
// and 460 (the composer's action row and the chat header in their compact and full forms,
// the header's "More" pill).

#include "DirectorySamples.h"
#include "GalleryStandIn.h"
#include "Gallery.h"
#include "GallerySamples.h"

#include "App/Shell/ShellWiring.h"
#include "Net/Http/APIClient.h"
#include "Services/Account/AppBootstrapService.h"
#include "ViewModels/Foundation/ShellPreferences.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"
#include "ViewModels/Sidebar/SidebarPreferences.h"
#include "ViewModels/Account/SessionViewModel.h"
#include "ViewModels/SidePanel/SidePanelModel.h"
#include "Views/Sidebar/AgentSidebarView.h"
#include "Views/Shell/MainView.h"


namespace {

// A session signed in as the sample user, with the sample directory fetched at start (the
// start-up load answers at once); what the screens fetch comes from the stand-in service
// in the gallery's process (the sample employees Ada and Milo carry its seeded ids).
SessionViewModel* signedInSession(QObject* owner)
{
    APIClient* api = &GalleryStandIn::client();
    // Both loaders capture nothing. A coroutine lambda reads its captures through the lambda
    // object, which may be gone when the coroutine resumes, so keep it that way if one of them
    // ever has to wait. They ignore the cancellation token because they finish without suspending.
    AppBootstrapService startup([](CancellationToken) -> QCoro::Task<User> { co_return GallerySamples::user(); },
                                [](CancellationToken) -> QCoro::Task<AgentsListResponse> {
                                    co_return DirectorySamples::agents();
                                });
    auto* session = new SessionViewModel(AuthService(*api), nullptr, std::move(startup), owner);
    // The start-up is set going and not awaited, while mainWindow() uses the session straight
    // after. That works as long as the two loaders above complete at once; one that really waited
    // would leave the session unsettled when the window is built.
    auto settle = session->bootstrap();
    return session;
}

// Runs in a fixed order: preferences, session, window, projects, and last the page's own step,
// which therefore finds a complete window and has the final say. That step is called without a
// check, so it must not be empty; an empty std::function would throw.
MainView* mainWindow(const std::function<void(MainView&)>& prepare)
{
    // These preferences are shared by the whole process and are set before the window exists, so
    // each page starts from the same sidebar whatever an earlier one did to it.
    ShellPreferences::sidebarCollapsed().set(false);
    SidebarPreferences::expandedTeams().set(QStringLiteral("growth"));
    SidebarPreferences::collapsedSections().reset();

    // The window needs the session in its constructor, so the session cannot start out as the
    // window's child. This plain object owns it in the meantime and is then handed to the window,
    // which takes both along when it is deleted.
    auto* owner = new QObject;
    SessionViewModel* session = signedInSession(owner);
    auto* view = new MainView(*session, mainWindowModels(*session), GallerySamples::user());
    owner->setParent(view);
    view->setReduceMotion(true);
    // The projects go in before the page's own step, so a selection made there meets the full
    // directory.
    for (const Project& p : DirectorySamples::projects())
        view->agentsVM().directory().setProject(p);
    prepare(*view);
    return view;
}

// The id is the same as adaId, written out because that constant is declared further down and
// cannot be named here.
const Gallery::Registration employees{QStringLiteral("main-window"), {1280, 820}, [] {
                                          return mainWindow([](MainView& view) {
                                              view.agentsVM().navigation().setCreatingAgent(false);
                                              view.agentsVM().navigation().setSelectedId(
                                                  QStringLiteral("2c7a5e18-4f90-4b3d-a6e1-9d0b8c3f5a27"));
                                          });
                                      },
                                      500};

// The flag for the composer is raised last, after the tab has been switched and the detail screens
// closed, so neither of those steps comes after it.
const Gallery::Registration newChat{QStringLiteral("main-window-new-chat"), {1280, 820}, [] {
                                        return mainWindow([](MainView& view) {
                                            view.agentsVM().navigation().setTab(SidebarTab::Chat);
                                            view.agentsVM().navigation().closeDetailScreens();
                                            view.agentsVM().navigation().setComposingNewChat(true);
                                        });
                                    },
                                    500};

// Nothing here collapses the sidebar, and mainWindow() has just set it to open. That it is hidden
// in the picture comes from the window's width of 700 alone.
const Gallery::Registration narrow{QStringLiteral("main-window-narrow"), {700, 640}, [] {
                                       return mainWindow([](MainView& view) {
                                           view.agentsVM().navigation().setCreatingAgent(false);
                                           view.agentsVM().navigation().setSelectedId(
                                               QStringLiteral("b8d1f4a2-6e3c-4c07-9b5a-3a2e7f1c9d84"));
                                       });
                                   },
                                   500};

// Takes an employee's id or a team's, since both go through the same selection call. The id is
// copied into the lambda, which mainWindow() runs before it returns.
MainView* chatWindow(const QString& selectedId)
{
    return mainWindow([selectedId](MainView& view) {
        view.agentsVM().navigation().setCreatingAgent(false);
        view.agentsVM().navigation().setSelectedId(selectedId);
    });
}

const QString adaId = QStringLiteral("2c7a5e18-4f90-4b3d-a6e1-9d0b8c3f5a27");
// A team is selected by its key with "team:" in front. The key "growth" is also the one that
// mainWindow() puts into the expanded teams, so change both together.
const QString growthTeamId = QStringLiteral("team:growth");

// The page function knows nothing of the width. The chat pages at 460, 600 and 1200 differ only in
// the size registered, so any difference in the header or composer comes from the layout.
const Gallery::Registration employeeChat600{QStringLiteral("main-window-chat-600"), {600, 760},
                                            [] { return chatWindow(adaId); }, 800};
const Gallery::Registration employeeChat460{QStringLiteral("main-window-chat-460"), {460, 760},
                                            [] { return chatWindow(adaId); }, 800};
const Gallery::Registration employeeChat1200{QStringLiteral("main-window-chat-1200"), {1200, 800},
                                             [] { return chatWindow(adaId); }, 800};
const Gallery::Registration teamChat600{QStringLiteral("main-window-team-chat-600"), {600, 760},
                                        [] { return chatWindow(growthTeamId); }, 800};
const Gallery::Registration teamChat1200{QStringLiteral("main-window-team-chat-1200"), {1200, 800},
                                         [] { return chatWindow(growthTeamId); }, 800};

const Gallery::Registration sidePanel{QStringLiteral("main-window-side-panel"), {1440, 860}, [] {
                                          return mainWindow([](MainView& view) {
                                              view.agentsVM().navigation().setCreatingAgent(false);
                                              view.agentsVM().navigation().setSelectedId(
                                                  QStringLiteral("2c7a5e18-4f90-4b3d-a6e1-9d0b8c3f5a27"));
                                              // The web page is opened after the chat has been
                                              // selected, so the panel comes up beside a chat that
                                              // is already there.
                                              view.sidePanel().openWeb(
                                                  QUrl(QStringLiteral("https://lindqvist-ceramics.example.com/shop")));
                                          });
                                      },
                                      500};

// Expanded over the collapsed sidebar (its toolbar clear of the window's controls), and a
// document in the panel.
const Gallery::Registration sidePanelExpanded{QStringLiteral("main-window-side-panel-expanded"), {1440, 860}, [] {
                                                  return mainWindow([](MainView& view) {
                                                      // This overrides the open sidebar that mainWindow()
                                                      // set a moment earlier, which is possible because
                                                      // the page's step runs last. The next window built
                                                      // resets the preference.
                                                      view.setSidebarCollapsed(true);
                                                      view.agentsVM().navigation().setCreatingAgent(false);
                                                      view.agentsVM().navigation().setSelectedId(adaId);
                                                      view.sidePanel().openWeb(QUrl(
                                                          QStringLiteral("https://lindqvist-ceramics.example.com/shop")));
                                                      // Expanding comes after openWeb(), when the panel
                                                      // has something to show.
                                                      view.sidePanel().setExpanded(true);
                                                  });
                                              },
                                              500};

const Gallery::Registration sidePanelDocument{
    QStringLiteral("main-window-side-panel-document"), {1440, 860}, [] {
        return mainWindow([](MainView& view) {
            view.agentsVM().navigation().setCreatingAgent(false);
            view.agentsVM().navigation().setSelectedId(adaId);
            const QUrl brief(GalleryStandIn::client().baseURL().toString() + QStringLiteral("/storage/brief.pdf"));
            // The type is passed along explicitly, so opening the file as a PDF does not have to
            // rest on its name.
            view.sidePanel().openInApp(QStringLiteral("Brief.pdf"), brief, QStringLiteral("application/pdf"), std::nullopt);
        });
    },
    800};

} // namespace
