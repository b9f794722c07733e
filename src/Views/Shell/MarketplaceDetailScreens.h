#pragma once

#include "ViewModels/Marketplace/MarketplaceEnvironment.h"
#include "Views/Marketplace/MarketplaceView.h"

#include <functional>

class DetailScreenRegistry;
struct DetailScreenContext;

// The detail screens of this feature, handed to the main window's registry: the storefront,
// with the models `environment` makes for the signed-in session and the application's update
// pill.
void addMarketplaceDetailScreens(DetailScreenRegistry& registry,
                                 std::function<MarketplaceEnvironment(const DetailScreenContext&)> environment,
                                 MarketplaceView::MakeUpdatePill makeUpdatePill);
