// Where every feature is wired to the signed-in session: the services its models run on and the
// models of its screens, tabs and panels, each feature in one place.
//
// One way in for services: a view model receives the services it runs on by value in its
// constructor (a `Services` struct when it needs several, which the feature's wiring in
// App/Shell/<Feature>Wiring puts on the session's client), and hands the models it makes for parts of itself (a goal's cards, a goal's
// money side, the creation form) services from those it was given. Views get view models only.
// A tab's model is made by its entry in the tab registry and kept with the project's screen model;
// a chat header panel's model by `screen->panelModel(key, make)`, kept with the chat's screen model,
// which the session's store keeps with the chat.
#include "App/Shell/MarketplaceWiring.h"
#include "App/Shell/MemoryWiring.h"
#include "Views/Shell/DetailScreens.h"
#include "App/Shell/MarketplaceUpdatePill.h"
#include "App/Shell/ScheduleWiring.h"
#include "App/Shell/ChannelsWiring.h"
#include "App/Shell/ContactsWiring.h"
#include "App/Shell/ProjectContactsTabs.h"
#include "App/Shell/ProjectKnowledgeTabs.h"
#include "App/Shell/ProjectMaterialsTabs.h"
#include "App/Shell/ProjectMemoryTabs.h"
#include "App/Shell/ProjectWorkspaceTabs.h"
#include "App/Shell/ProjectsWiring.h"
#include "ViewModels/Account/SessionViewModel.h"
#include "ViewModels/Channels/ChatConnectionsModel.h"
#include "ViewModels/Chat/ChatViewModel.h"
#include "ViewModels/Contacts/ContactsViewModel.h"
#include "ViewModels/Projects/ProjectChanges.h"
#include "ViewModels/Projects/ProjectReads.h"
#include "ViewModels/Schedule/AgentScheduleModel.h"
#include "ViewModels/Schedule/AgentSpendModel.h"
#include "ViewModels/Foundation/ShellPreferences.h"
#include "ViewModels/SidePanel/SidePanelModel.h"
#include "Views/Channels/EmailConnectionPanel.h"
#include "Views/Channels/OnlineServicesPanel.h"
#include "Views/Channels/PhoneConnectionPanel.h"
#include "Views/ChatScreen/ChatDetailScreens.h"
#include "Views/Contacts/ContactsPanel.h"
#include "Views/Navigation/CreationDetailScreens.h"
#include "Views/Shell/MarketplaceDetailScreens.h"
#include "Views/Memory/MemoryPanelView.h"
#include "Views/Memory/TeamMemoryPanel.h"
#include "Views/Projects/ProjectDetailScreens.h"
#include "Views/Schedule/AgentMetricsPanel.h"
#include "Views/Schedule/AgentSchedulePanel.h"

namespace DetailScreens {

const DetailScreenRegistry& all()
{
    static const DetailScreenRegistry registry = [] {
        DetailScreenRegistry made;
        addChatDetailScreens(made, [](const DetailScreenContext& context,
                                      ChatScreenModel& screen) -> ChatMemoryPanelMakers {
            APIClient& api = context.session.auth().api();
            // Each employee's panel model is kept with the chat's screen model (which the session's
            // store keeps with the chat); its edits hold the chat's work.
            ChatHeaderView::MemoryPanelMaker employee = [&api, screen = &screen](const QString& agentId,
                                                                                  const QString& agentName) -> QWidget* {
                auto model = std::static_pointer_cast<MemoryPanelModel>(
                    screen->panelModel(QStringLiteral("memory:") + agentId, [&]() -> std::shared_ptr<QObject> {
                        auto made = std::make_shared<MemoryPanelModel>(agentId, agentName,
                                                                       memoryPanelServices(api));
                        made->setWork(&screen->chat().work());
                        return made;
                    }));
                return new MemoryPanelView(std::move(model), nullptr, api.baseURL());
            };
            auto team = [employee](const QList<ChatScreenModel::RosterEntry>& members) -> QWidget* {
                QList<TeamMemorySwitcher::Entry> entries;
                entries.reserve(members.size());
                for (const ChatScreenModel::RosterEntry& member : members)
                    entries.append({member.handle, member.avatar, member.id});
                return new TeamMemoryPanel(std::move(entries), employee);
            };
            // The schedule and the spend are kept with the chat's screen and read afresh each time
            // their panel opens, what they showed staying on show meanwhile.
            ChatHeaderView::AgentPanelMaker calendar = [&api, screen = &screen](const QString& agentId,
                                                                                const QString& agentName) -> QWidget* {
                auto week = std::static_pointer_cast<AgentScheduleModel>(
                    screen->panelModel(QStringLiteral("calendar:") + agentId, [&]() -> std::shared_ptr<QObject> {
                        return std::make_shared<AgentScheduleModel>(agentId, agentName, agentScheduleServices(api));
                    }));
                return new AgentSchedulePanel(std::move(week));
            };
            ChatHeaderView::AgentPanelMaker metrics = [&api, screen = &screen](const QString& agentId,
                                                                               const QString& agentName) -> QWidget* {
                auto spend = std::static_pointer_cast<AgentSpendModel>(
                    screen->panelModel(QStringLiteral("metrics:") + agentId, [&]() -> std::shared_ptr<QObject> {
                        return std::make_shared<AgentSpendModel>(agentId, agentName, agentSpendServices(api));
                    }));
                return new AgentMetricsPanel(std::move(spend));
            };
            // An employee's connections are kept with the chat's screen: loaded each time the chat
            // comes on screen, the load ended as it goes; the panels share them.
            // A sign-in shows in the main window's side panel; the viewer's reports reach the model
            // on the chat's hub.
            SidePanelModel* sidePanel = &context.sidePanel;
            const auto connections = [&api, screen = &screen, sidePanel](const QString& agentId,
                                                                         const QString& agentName) {
                return std::static_pointer_cast<ChatConnectionsModel>(
                    screen->panelModel(QStringLiteral("connections:") + agentId, [&]() -> std::shared_ptr<QObject> {
                        auto made =
                            std::make_shared<ChatConnectionsModel>(agentId, agentName, chatConnectionsServices(api));
                        ChatConnectionsModel* model = made.get();
                        model->observeLiveView(screen->hub());
                        model->setSignInTarget(
                            [sidePanel](const LiveBrowserSelection& selection) { sidePanel->openLive(selection); },
                            screen->hub());
                        QObject::connect(screen, &ChatScreenModel::appeared, model, [model] { auto loading = model->load(); });
                        QObject::connect(screen, &ChatScreenModel::disappeared, model, &ChatConnectionsModel::leave);
                        if (screen->isShown()) {
                            auto loading = model->load();
                        }
                        return made;
                    }));
            };
            if (!screen.isTeam())
                connections(screen.chat().backend().id(), screen.displayName());
            ChatHeaderView::AgentPanelMaker phone = [connections](const QString& agentId,
                                                                  const QString& agentName) -> QWidget* {
                return new PhoneConnectionPanel(connections(agentId, agentName));
            };
            ChatHeaderView::AgentPanelMaker email = [connections, sidePanel](const QString& agentId,
                                                                             const QString& agentName) -> QWidget* {
                auto* panel = new EmailConnectionPanel(connections(agentId, agentName));
                panel->setSidePanel(sidePanel);
                return panel;
            };
            // A sign-in picked here runs in the kept model, so it outlives the popover.
            ChatHeaderView::AgentPanelMaker services = [connections](const QString& agentId,
                                                                     const QString& agentName) -> QWidget* {
                return new OnlineServicesPanel(connections(agentId, agentName));
            };
            // An employee's contact book is kept with the chat's screen: the list, the open contact
            // and a save under way outlive the popover.
            ChatHeaderView::AgentPanelMaker contacts = [&api, screen = &screen](const QString& agentId,
                                                                                const QString& agentName) -> QWidget* {
                auto book = std::static_pointer_cast<ContactsViewModel>(
                    screen->panelModel(QStringLiteral("contacts:") + agentId, [&]() -> std::shared_ptr<QObject> {
                        return std::make_shared<ContactsViewModel>(contactsServices(api));
                    }));
                return new ContactsPanel(std::move(book), agentId, agentName);
            };
            return {employee, team, calendar, metrics, phone, email, services, contacts};
        });
        addCreationDetailScreens(made);
        addProjectDetailScreens(
            made,
            [](const DetailScreenContext& context) {
                APIClient& api = context.session.auth().api();
                ProjectDetailModel::Services environment = projectScreenServices(api);
                environment.onUnauthorized = context.signOutLater;
                environment.sidePanel = &context.sidePanel;
                return environment;
            },
            [](const DetailScreenContext& context) { return createProjectServices(context.session.auth().api()); },
            [](const DetailScreenContext& context) {
                APIClient& api = context.session.auth().api();
                ProjectTabRegistry tabs;
                addProjectKnowledgeTabs(tabs, api);
                ProjectWorkspaceTabs::add(tabs, api, context.openSettings);
                addProjectMaterialsTabs(tabs, api);
                addProjectMemoryTabs(tabs, api);
                addProjectContactsTabs(tabs, api);
                return tabs;
            });
        addMarketplaceDetailScreens(
            made,
            [](const DetailScreenContext& context) {
                return MarketplaceEnvironment::on(marketplaceServices(context.session.auth().api()),
                                                  ShellPreferences::sidebarCollapsed());
            },
            MarketplaceUpdatePill::make);
        return made;
    }();
    return registry;
}

} // namespace DetailScreens
