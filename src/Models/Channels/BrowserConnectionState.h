#pragma once

// Whether an employee is signed in to an online service inside its cloud browser: not at all,
// half-way (a hand-over to the user is under way), or signed in.
enum class BrowserConnectionState { Disconnected, Pending, Connected };
