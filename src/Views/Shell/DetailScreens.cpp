#include "Views/Shell/DetailScreens.h"

#include "Views/Chat/ChatDetailScreens.h"
#include "Views/Creation/CreationDetailScreens.h"
#include "Views/Marketplace/MarketplaceDetailScreens.h"
#include "Views/Projects/ProjectDetailScreens.h"

namespace DetailScreens {

const DetailScreenRegistry& all()
{
    static const DetailScreenRegistry registry = [] {
        DetailScreenRegistry made;
        addChatDetailScreens(made);
        addCreationDetailScreens(made);
        addProjectDetailScreens(made);
        addMarketplaceDetailScreens(made);
        return made;
    }();
    return registry;
}

} // namespace DetailScreens
