#include "Views/Shell/DetailScreens.h"

#include "ViewModels/Account/SessionViewModel.h"
#include "Views/Chat/ChatDetailScreens.h"
#include "Views/Creation/CreationDetailScreens.h"
#include "Views/Knowledge/ProjectKnowledgeTabs.h"
#include "Views/Marketplace/MarketplaceDetailScreens.h"
#include "Views/Projects/ProjectDetailScreens.h"
#include "Views/Projects/ProjectMaterialsTabs.h"

namespace DetailScreens {

const DetailScreenRegistry& all()
{
    static const DetailScreenRegistry registry = [] {
        DetailScreenRegistry made;
        addChatDetailScreens(made);
        addCreationDetailScreens(made);
        addProjectDetailScreens(made, [](const DetailScreenContext& context) {
            ProjectTabViews tabs;
            addProjectKnowledgeTabs(tabs, context.session.auth().api());
            addProjectMaterialsTabs(tabs, context.session.auth().api());
            return tabs;
        });
        addMarketplaceDetailScreens(made);
        return made;
    }();
    return registry;
}

} // namespace DetailScreens
