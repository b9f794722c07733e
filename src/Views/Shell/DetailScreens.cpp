/*
 * Builds the registry of detail screens on the first call of all() and hands out the same constant
 * object afterwards. Each add function registers one feature's screens; the chat and project ones
 * also take a callback that supplies memory panels or project tabs for a given context. The
 * callbacks get the session from that context, so the shared registry is tied to no session.
 */
#include "Views/Shell/DetailScreens.h"

#include "ViewModels/Account/SessionViewModel.h"
#include "Views/Chat/ChatDetailScreens.h"
#include "Views/Creation/CreationDetailScreens.h"
#include "Views/Knowledge/ProjectKnowledgeTabs.h"
#include "Views/Marketplace/MarketplaceDetailScreens.h"
#include "Views/Memory/MemoryPanelView.h"
#include "Views/Memory/ProjectMemoryTabs.h"
#include "Views/Memory/TeamMemoryPanel.h"
#include "Views/Projects/ProjectDetailScreens.h"
#include "Views/Projects/ProjectWorkspaceTabs.h"
#include "Views/Projects/ProjectMaterialsTabs.h"

namespace DetailScreens {

const DetailScreenRegistry& all()
{
    static const DetailScreenRegistry registry = [] {
        DetailScreenRegistry made;
        addChatDetailScreens(made, [](const DetailScreenContext& context,
                                      ChatScreenModel& screen) -> ChatMemoryPanelMakers {
            // The makers outlive this call and hold the client by reference and the screen model
            // by pointer, so both must live as long as the makers are used.
            APIClient& api = context.session.auth().api();
            // Each employee's panel model is kept with the chat's screen model.
            ChatHeaderView::MemoryPanelMaker employee = [&api, screen = &screen](const QString& agentId,
                                                                                  const QString& agentName) -> QWidget* {
                // The cast is unchecked, so a key that starts with "memory:" must stand for this
                // model type alone. For the id "a1" the key is "memory:a1".
                auto model = std::static_pointer_cast<MemoryPanelModel>(
                    screen->panelModel(QStringLiteral("memory:") + agentId, [&]() -> std::shared_ptr<QObject> {
                        return std::make_shared<MemoryPanelModel>(agentId, agentName, api);
                    }));
                return new MemoryPanelView(std::move(model), nullptr, api.baseURL());
            };
            auto team = [employee](const QList<ChatScreenModel::RosterEntry>& members) -> QWidget* {
                QList<TeamMemorySwitcher::Entry> entries;
                entries.reserve(members.size());
                for (const ChatScreenModel::RosterEntry& member : members)
                    entries.append({member.handle, member.avatar, member.id});
                // The team panel gets the single-employee maker, so panels made through it share
                // the models kept under the same keys.
                return new TeamMemoryPanel(std::move(entries), employee);
            };
            return {employee, team};
        });
        addCreationDetailScreens(made);
        addProjectDetailScreens(made, [](const DetailScreenContext& context) {
            // Each call fills a new tab registry, bound to the session and settings opener of its
            // context.
            ProjectTabRegistry tabs;
            addProjectKnowledgeTabs(tabs, context.session.auth().api());
            ProjectWorkspaceTabs::add(tabs, context.session.auth().api(), context.openSettings);
            addProjectMaterialsTabs(tabs, context.session.auth().api());
            addProjectMemoryTabs(tabs, context.session.auth().api());
            return tabs;
        });
        addMarketplaceDetailScreens(made);
        return made;
    }();
    return registry;
}

} // namespace DetailScreens
