#pragma once

#include "Core/Foundation/Preference.h"
#include "Models/Marketplace/MarketplaceWorker.h"
#include "ViewModels/Marketplace/HireOnboardingModel.h"
#include "ViewModels/Marketplace/HireTarget.h"
#include "ViewModels/Marketplace/MarketplaceViewModel.h"

#include <functional>
#include <memory>
#include <optional>

// What the storefront page makes its models with: a fresh storefront for each opening, and
// one hire model for each sheet it opens.
struct MarketplaceEnvironment {
    using MakeStorefront = std::function<std::unique_ptr<MarketplaceViewModel>()>;
    using MakeHire = std::function<std::unique_ptr<HireOnboardingModel>(
        MarketplaceWorker worker, std::optional<HireTarget> hireTeam, std::optional<HireTarget> hireProject)>;

    MakeStorefront storefront;
    MakeHire hire;

    // What the storefronts and the hires run on (the session's, src/App/Shell/MarketplaceWiring).
    struct Services {
        MarketplaceViewModel::Services storefront;
        HireOnboardingModel::Services hire;
    };

    // Both on `services`; the storefront follows the main window's sidebar preference.
    static MarketplaceEnvironment on(Services services, Preference<bool> sidebarCollapsed);
};
