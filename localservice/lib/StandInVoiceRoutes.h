#pragma once

// The voice endpoints of the stand-in service (every one needs a signed-in session):
//   POST /api/v2/synthesize          {"text", "agent_id", "voice_id", ...}: a second of
//                                    silence as "audio/mpeg"; 400 without a text, 422 for a voice other
//                                    than the two presets and the library's one custom voice
//   POST /api/v2/transcribe          multipart "file": {"text": transcriptText} for a
//                                    clip with sound; 400 for a missing or empty one, and
//                                    for a WAV clip (by its type, name or bytes) that does
//                                    not read or holds under nine tenths of the length its
//                                    header declares
//   GET  /api/v2/voice/capability    {"available": true}
//   POST /api/v2/voice/session       {"agent_id"}: a new "call_id", "token", "signed_url"
//                                    and "max_duration_secs"; 400 without an employee
//   POST /api/v2/voice/end           {"call_id"}: {"ok": true}
//   GET  /voice-client/client.js     the voice vendor's browser client as the call page
//                                    uses it, played locally (clientModule); no session

#include "StandInRoutes.h"

namespace StandInVoice {
inline constexpr const char* transcriptText = "Please draft a short status update for the team.";
inline constexpr const char* clientModulePath = "/voice-client/client.js";
// The client's text; the build's default integrity digest is this text's.
const char* clientModule();
}

void installVoiceRoutes(LocalServer& server, const StandInStatePtr& state);
