#pragma once

#include "Models/GenerationJob.h"
#include "Models/TeamDraft.h"

// The generation job of a team draft.
using TeamGenerateJob = GenerationJob<TeamDraft>;
