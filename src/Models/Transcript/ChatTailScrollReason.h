#pragma once

// Why the transcript is asked to scroll to its end. Merged requests keep the larger value:
// an explicit request (the user sent a message or pressed the jump button) outranks an
// automatic one (the end of the conversation changed).
enum class ChatTailScrollReason : int {
    automatic = 0,
    explicit_ = 1,
};
