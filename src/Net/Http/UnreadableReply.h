#pragma once

#include <exception>

// True when a success reply came but could not be read (a decoding failure): what a screen
// shows stays, and the failure says it is behind.
bool isUnreadableReply(std::exception_ptr failure);
