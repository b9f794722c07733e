#pragma once

// The create wizard's route group of the stand-in service: generating drafts in rounds
// and creating a team. (Creating the employee itself is POST "api/v2/custom-agents" of
// the directory's group.)
//
//   POST /api/v2/custom-agents/generate       {"description", "agent_type", "round",
//   POST /api/v2/custom-agents/generate-team   "clarifications", "forceReady",
//                                              "generation_session_id", ...}: queues a job
//                                              under the session id and answers 202
//                                              {"mode": "pending"}.
//   GET  /api/v2/custom-agents/jobs/<id>       the job: "queued", "running", … (one state
//                                              per poll, from "job_states"), then
//                                              "completed" with the result: the first
//                                              round's clarifying questions, or (from the
//                                              second round, or when "forceReady") the draft.
//   POST /api/v2/teams                         {"label", "pipeline_md", "members", ...}:
//                                              every member becomes an employee of the
//                                              team (the label as its group), with a lead;
//                                              201 {"group_slug"}; a label whose team
//                                              exists is 409.
//
// The questions and drafts come from the seed's "creation" object, or, when it has none,
// from localservice/seed-creation.json: {"job_states": [...], "employee": {"questions",
// "draft"}, "worker": {"draft", "variants"?}, "team": {"questions", "draft"}}; a variant
// {"when": word, "draft"} answers instead of the draft when the brief holds its word in any
// letter case (the worker's "lead" variant fills every part of the builder's review). In a
// draft's texts "{brief}" stands for the brief's first sentence. A draft answers in Russian
// when the brief is written in Cyrillic, and an employee's instructions end with the
// answers given.
// Two optional keys script how a job ends: "finished_status" replaces the word
// "completed" of a finished job (the service has also been seen to write "complete"), and
// "failure": {"error"?} ends every job "failed", with that error when it gives one.
// "answer_at_once": true makes a generation request answer 200 with the job's result
// (questions or draft) straight away, so the client has no job to follow.

#include "StandInRoutes.h"

void installCreationRoutes(LocalServer& server, const StandInStatePtr& state);
