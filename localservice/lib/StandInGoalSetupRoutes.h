#pragma once

// A project goal set up from one sentence, and the failed steps of a project's goals, as
// the stand-in serves them:
//
//   POST   /api/v2/projects/<slug>/goals/auto-start              {"objective", "client_request_id"}
//   GET    /api/v2/projects/<slug>/goals/auto-start/<request>
//   POST   /api/v2/projects/<slug>/goals/auto-start/<request>/answer  {"answer"}
//   POST   /api/v2/projects/<slug>/goals/auto-start/<request>/resume  {}
//   DELETE /api/v2/projects/<slug>/goals/auto-start/<request>
//
// Each answers with the dialogue: {"status", "request_id", "question"?, "options"?, "step",
// "total_steps", "history": [{"question", "answer"}], "message"?}. An objective that names a
// number starts at once; one about revenue, sales or payments first waits for a payment
// provider ("setup_required", which "resume" continues); any other gets two questions. The
// last answer leaves the service "interpreting", and reading the dialogue again then finds
// the goal started (it joins the project's goals). An answer such as "not sure" gives up
// ("clarification_exhausted"). A start that names a client request identifier already used
// answers with that dialogue as it stands, so a start sent again opens nothing new.
//
//   GET    /api/v2/projects/<slug>/goals/<goal>/failures   {"resolutions": [...]}
//   POST   /api/v2/projects/<slug>/goals/<goal>/failures   {"action": "waive",
//                                                           "failed_child_goal_id", "reason"}
//
// A goal's resolutions are made from its counters on first read ("open", "waived" and the
// rest of "total" as "resolved"; the first "replacement_running" of them with a replacement
// under way); dropping an open one waives it with the reason and updates the counters.
//
// Every route needs a session (401); an unknown project is 404 "Project not found". Other
// refusals are {"error", "code"}: 400 "invalid_body", "objective_required",
// "client_request_id_required", "answer_required", "reason_required", "invalid_action";
// 404 "setup_not_found", "goal_not_found", "resolution_not_found"; 409 "project_archived",
// "not_waiting_for_answer", "not_waiting_for_setup", "setup_finished".

#include "StandInRoutes.h"
#include "StandInState.h"

void installGoalSetupRoutes(LocalServer& server, const StandInStatePtr& state);
