#pragma once

#include "Views/Projects/ProjectTabRegistry.h"
#include "Views/Screens/DetailScreenContext.h"

#include <functional>

class DetailScreenRegistry;

// The project tabs other features contribute, for the main window's context.
using ProjectTabsOf = std::function<ProjectTabRegistry(const DetailScreenContext&)>;

// The detail screens of this feature, handed to the main window's registry.
void addProjectDetailScreens(DetailScreenRegistry& registry, ProjectTabsOf tabs = {});
