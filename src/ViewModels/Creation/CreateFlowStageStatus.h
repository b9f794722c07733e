#pragma once

// Where one stage of the creation rail stands: still ahead, current, done, or passed
// over (the details stage when no question round took place).
enum class CreateFlowStageStatus { Pending, Active, Completed, Skipped };
