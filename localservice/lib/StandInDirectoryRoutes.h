#pragma once

// The directory's route group of the stand-in service: the signed-in account's
// projects with their participants (teams with their rosters), project rename and
// delete, and the changes to one employee (model chat creation, rename, archive,
// delete).
//
// Projects are seeded per account under "projects" in the seed file, or, when no
// account there has any, from localservice/seed-directory.json (matched by e-mail):
//   {"accounts": [{"email": ..., "projects": [{"id", "slug", "label", "brief", "status",
//     "website_url"?, "metrics_currency"?, "settings"?, "members": [
//       {"id", "member_kind": "agent", "note", "agent_id"} |
//       {"id", "member_kind": "team", "note", "team_slug"}]}]}]}
// A team participant lists the account's employees whose group label gives that slug,
// as they stand at the time of the request.

#include "StandInRoutes.h"

void installDirectoryRoutes(LocalServer& server, const StandInStatePtr& state);
