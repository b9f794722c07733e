#pragma once

#include "Models/AgentDraft.h"
#include "Models/GenerationJob.h"

// The generation job of an employee draft.
using GenerateJob = GenerationJob<AgentDraft>;
