#pragma once

#include <exception>

// How a chat's request failed, as far as the chat tells them apart: a cancellation says
// nothing, a refused session goes to sign-in, anything else shows its text.
enum class ChatFailure { Cancelled, Unauthorized, Other };

ChatFailure classifyChatFailure(std::exception_ptr failure);
