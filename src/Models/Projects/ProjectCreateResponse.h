#pragma once

#include "Models/Agents/ProjectUpdateResponse.h"

// The reply of POST "api/v2/projects": the created project, in the same shape as the
// reply of a change ({"ok"?, "project"}).
using ProjectCreateResponse = ProjectUpdateResponse;
