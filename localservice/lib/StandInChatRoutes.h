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
//   POST api/v2/custom-agents/<id>/chat/files       multipart upload of up to five files ("file"
//                                                  parts); a file over 10 MiB comes back rejected
// Each chat starts with a few seeded messages; a pinned employee's chat (or one whose
// record sets "chat_history_depth") has a few thousand older ones before them, to page
// through. Messages live in memory for the life of the route group (StandInChatStore).
//
// The groups that answer on the same chats are installed with it (StandInChatStore.h):
// approvals, memory decisions and the payment account; goals, their reviews and chat
// suggestions; team chats with their event streams.

#include "StandInRoutes.h"

#include <chrono>

void installChatRoutes(LocalServer& server, const StandInStatePtr& state,
                       std::chrono::milliseconds replyDelay = std::chrono::milliseconds(800));
