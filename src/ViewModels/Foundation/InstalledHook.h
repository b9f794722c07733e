#pragma once

// The one function of its kind that the application shell installs at start (an opener, say)
// and the layers below call: one slot per function type, empty until installed.
template <class Hook>
Hook& installedHook()
{
    static Hook hook;
    return hook;
}
