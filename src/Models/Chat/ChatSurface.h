#pragma once

// Where a chat is shown: the chat with one employee, or a team chat. A message's
// presentation is resolved per surface.
enum class ChatSurface { solo, team };
