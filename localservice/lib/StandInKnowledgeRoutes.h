#pragma once

// What the service knows about a project's market, as the stand-in serves it:
//
//   GET    /api/v2/projects/<slug>/knowledge          ?limit=1..200 (required), topic=<one of
//                                                     the eight topics>, status=active |
//                                                     dismissed | all (default active):
//                                                     {"items", "counts_by_topic" (active
//                                                     facts per topic), "new_count",
//                                                     "next_cursor"? when more match}
//   POST   /api/v2/projects/<slug>/knowledge          {"text", "topic", "source_url"?}: 201 {"item"}
//   PATCH  /api/v2/projects/<slug>/knowledge/<id>     {"action": "dismiss" | "restore"}: {"item"}
//   GET    /api/v2/projects/<slug>/competitors        {"competitors"}
//   POST   /api/v2/projects/<slug>/competitors        {"name", "website_url"?, "source_url"?,
//                                                     "positioning"?, "pricing_note"?}: 201
//                                                     {"competitor"}
//   DELETE /api/v2/projects/<slug>/competitors/<id>   {"ok"}
//   GET    /api/v2/projects/<slug>/research           {"active_run"?, "latest_completed"?,
//                                                     "history", "competitor_scan"?}
//   POST   /api/v2/projects/<slug>/research           {"action": "refresh", "mode": "full" |
//                                                     "competitor_scan", "directive"?}: 202 {"job"}
//   GET    /api/v2/projects/<slug>/news               {"industry", "items", "as_of", "busy",
//                                                     "stale", "has_snapshot", "empty_reason"?}
//   POST   /api/v2/projects/<slug>/news               {}: gathers for a moment, then the news
//
// Every route needs a session (401); an unknown project is 404 "Project not found". Every
// other refusal is {"error", "code"} with its status: 400 "invalid_limit", "invalid_topic",
// "invalid_status", "text_required", "text_too_long", "invalid_source_url" (not http or
// https), "invalid_action", "name_required", "invalid_mode", "invalid_body"; 404
// "fact_not_found", "competitor_not_found"; 409 "project_archived" (any change in an archived
// project), "competitor_exists" (the same name, whatever its case), "research_running" (a run
// of that mode is pending or running).
//
// Each project starts with facts of every confidence (one dismissed), three competitors (one
// stored without a scheme, one watched), a deep read that is running and ends a minute after
// the stand-in starts (it then adds a fact), and a few articles; a project whose profile
// says nothing ("spring-trade-fair") has no news and the reason "thin_profile". A deep read
// started here ends after `StandInOptions::researchDuration`, a competitor scan adds two
// competitors when it ends.

#include "StandInRoutes.h"
#include "StandInState.h"

void installKnowledgeRoutes(LocalServer& server, const StandInStatePtr& state);
