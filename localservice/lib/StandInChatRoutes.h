#pragma once

// The employee chat's route group of the stand-in service:
//   GET  api/v2/custom-agents/<id>/chat             history, newest page or "before"/"limit",
//                                                  or everything after "since"
//   POST api/v2/custom-agents/<id>/chat             send: the message is stored and returned;
//                                                  after `replyDelay` the employee's work and
//                                                  reply arrive as "message-insert" events
//   POST api/v2/custom-agents/<id>/chat/stop        stops a reply still on its way
//   POST api/v2/custom-agents/<id>/chat/read        marks the chat read (unread count 0)
//   GET  api/v2/custom-agents/<id>/chat/step/<n>    one step message in full
// Each chat starts with a few seeded messages. Messages live in memory for the life of
// the route group.

#include "StandInRoutes.h"

#include <chrono>

void installChatRoutes(LocalServer& server, const StandInStatePtr& state,
                       std::chrono::milliseconds replyDelay = std::chrono::milliseconds(800));
