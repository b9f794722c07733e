#include "Views/Sidebar/UpdateAvailablePill.h"

#include "ViewModels/Foundation/UpdateBadgeModel.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/TokenLabel.h"

UpdateAvailablePill::UpdateAvailablePill(const QString& version, QWidget* parent)
    : SidebarStatusPill(parent)
{
    auto* indicator = new SymbolView(QStringLiteral("arrow.down.circle.fill"), 15);
    indicator->setColor(Theme::green);
    setIndicator(indicator);
    titleLabel()->setText(QStringLiteral("Update available"));
    setVersion(version);
}

void UpdateAvailablePill::setVersion(const QString& version)
{
    m_version = version;
    detailLabel()->setText(UpdateBadgeModel::installText(version));
}
