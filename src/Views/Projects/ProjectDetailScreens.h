#pragma once

#include "Views/Projects/ProjectTabViews.h"
#include "Views/Screens/DetailScreenContext.h"

#include <functional>

class DetailScreenRegistry;

// The views of the project tabs other features contribute, for the main window's context.
using ProjectTabViewsOf = std::function<ProjectTabViews(const DetailScreenContext&)>;

// The detail screens of this feature, handed to the main window's registry.
void addProjectDetailScreens(DetailScreenRegistry& registry, ProjectTabViewsOf tabs = {});
