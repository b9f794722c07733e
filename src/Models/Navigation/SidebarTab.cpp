#include "Models/Navigation/SidebarTab.h"

namespace SidebarTabs {

QString rawValue(SidebarTab tab)
{
    switch (tab) {
    case SidebarTab::Chat:
        return QStringLiteral("chat");
    case SidebarTab::Agents:
        return QStringLiteral("agents");
    case SidebarTab::Projects:
        return QStringLiteral("projects");
    }
    return {};
}

std::optional<SidebarTab> fromRawValue(QStringView text)
{
    for (SidebarTab tab : allCases)
        if (text == rawValue(tab))
            return tab;
    return std::nullopt;
}

} // namespace SidebarTabs
