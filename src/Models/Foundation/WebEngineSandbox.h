#pragma once

#include <QByteArray>

// The web engine runs every page in a process of its own inside Chromium's sandbox, which
// cannot start for the root user: there, and only there, the engine runs without it. The
// engine reads its switches from QTWEBENGINE_CHROMIUM_FLAGS when it first loads.
namespace WebEngineSandbox {

// `flags` (the engine's switches, separated by spaces) with the sandbox turned off when
// `root`; otherwise, or when it is off already, `flags` as they are.
QByteArray switches(const QByteArray& flags, bool root);

// Sets this process's switches from its own environment and user, before the engine loads.
void decideForThisProcess();

} // namespace WebEngineSandbox
