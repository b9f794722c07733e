/*
 * Builds a pill button for the given version whose click goes straight to the application-wide
 * update badge.
 */
#include "App/Shell/MarketplaceUpdatePill.h"

#include "ViewModels/Foundation/UpdateBadgeModel.h"
#include "Views/Sidebar/UpdateAvailablePill.h"

#include <algorithm>

namespace MarketplaceUpdatePill {

// The width is fixed once from the size hint, with 280 as the floor: a hint of 240 gives 280, one
// of 310 stays 310.
QWidget* make(const QString& version, QWidget* parent)
{
    auto* pill = new UpdateAvailablePill(version, parent);
    pill->setObjectName(QStringLiteral("marketplaceUpdatePill"));
    // As wide as the sidebar's, where the whole line fits.
    pill->setFixedWidth(std::max(pill->sizeHint().width(), 280));
    QObject::connect(pill, &QAbstractButton::clicked, &UpdateBadgeModel::application(), &UpdateBadgeModel::requestCheck);
    return pill;
}

} // namespace MarketplaceUpdatePill
