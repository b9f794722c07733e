#pragma once

#include <QString>

class QWidget;

// The application's update pill where the storefront shows it: a click asks the application's
// update badge for its check, as the sidebar's pill does.
namespace MarketplaceUpdatePill {

QWidget* make(const QString& version, QWidget* parent);

} // namespace MarketplaceUpdatePill
