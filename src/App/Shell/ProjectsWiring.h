#pragma once

#include "ViewModels/Projects/CreateProjectViewModel.h"
#include "ViewModels/Projects/ProjectChanges.h"
#include "ViewModels/Projects/ProjectDetailModel.h"
#include "ViewModels/Projects/ProjectGoalsTabModel.h"
#include "ViewModels/Projects/ProjectLogoActions.h"
#include "ViewModels/Projects/ProjectOverviewEdits.h"
#include "ViewModels/Projects/ProjectReads.h"
#include "ViewModels/Projects/ProjectSettingsTabModel.h"

class APIClient;

// A project's screen and its own tabs on a client: what the screen reads and changes, the
// overview's edits, the brand card's actions and the goals tab's services.
ProjectReads projectReads(APIClient& api);
ProjectChanges projectChanges(APIClient& api);
ProjectOverviewEdits projectOverviewEdits(APIClient& api);
ProjectLogoActions projectLogoActions(APIClient& api);
ProjectGoalsTabModel::Services projectGoalsTabServices(APIClient& api);
// The settings tab: the service's web address and the brand card's actions.
ProjectSettingsTabModel::Services projectSettingsTabServices(APIClient& api);
// The new-project wizard: the intake and the creation.
CreateProjectViewModel::Services createProjectServices(APIClient& api);
// The screen's reads, changes and edits; the rest (the sign-in path, the side panel, the tab
// models' maker) is the caller's to add.
ProjectDetailModel::Services projectScreenServices(APIClient& api);
