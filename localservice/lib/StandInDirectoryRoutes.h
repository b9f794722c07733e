#pragma once

// The directory's route group of the stand-in service: the changes to one employee
// (model chat creation, rename, archive, delete, and the identity page's voice and reply
// language: "voice_id" a text, "openai_voice" only null, "response_language" a text or null). Deleting an employee takes it out of
// every project it belonged to. The projects themselves are StandInProjectRoutes.h's.

#include "StandInRoutes.h"

void installDirectoryRoutes(LocalServer& server, const StandInStatePtr& state);
