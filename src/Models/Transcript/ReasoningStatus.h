#pragma once

// Where the work of a reasoning card stands.
enum class ReasoningStatus { running, done, failed };
