#pragma once

#include "ViewModels/Projects/CreateProjectViewModel.h"
#include "ViewModels/Projects/ProjectDetailModel.h"
#include "Views/Projects/ProjectTabRegistry.h"
#include "Views/Navigation/DetailScreenContext.h"

#include <functional>

class DetailScreenRegistry;

// The project tabs other features contribute, for the main window's context.
using ProjectTabsOf = std::function<ProjectTabRegistry(const DetailScreenContext&)>;
// What a project's screen model reads and sends through, for the main window's context (the
// tabs' models are added to it here).
using ProjectEnvironmentOf = std::function<ProjectDetailModel::Services(const DetailScreenContext&)>;

// What the new-project wizard runs on, for the main window's context.
using CreateProjectServicesOf = std::function<CreateProjectViewModel::Services(const DetailScreenContext&)>;

// The detail screens of this feature, handed to the main window's registry.
void addProjectDetailScreens(DetailScreenRegistry& registry, ProjectEnvironmentOf environment,
                             CreateProjectServicesOf wizardServices, ProjectTabsOf tabs = {});
