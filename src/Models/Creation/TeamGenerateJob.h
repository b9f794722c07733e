#pragma once

#include "Models/Creation/GenerationJob.h"
#include "Models/Creation/TeamDraft.h"

// The generation job of a team draft.
using TeamGenerateJob = GenerationJob<TeamDraft>;
