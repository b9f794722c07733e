#pragma once

#include "Models/Creation/AgentDraft.h"
#include "Models/Creation/GenerationJob.h"

// The generation job of an employee draft.
using GenerateJob = GenerationJob<AgentDraft>;
