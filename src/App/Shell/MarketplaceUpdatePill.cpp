#include "App/Shell/MarketplaceUpdatePill.h"

#include "ViewModels/Shell/UpdateBadgeModel.h"
#include "Views/Sidebar/UpdateAvailablePill.h"

namespace MarketplaceUpdatePill {

QWidget* make(const QString& version, QWidget* parent)
{
    auto* pill = new UpdateAvailablePill(version, parent);
    pill->setObjectName(QStringLiteral("marketplaceUpdatePill"));
    QObject::connect(pill, &QAbstractButton::clicked, &UpdateBadgeModel::application(), &UpdateBadgeModel::requestCheck);
    return pill;
}

} // namespace MarketplaceUpdatePill
