#pragma once

#include <QList>
#include <QString>

// What the worker launcher lists: the user's runnable workers or the shared workflow
// marketplace.
enum class WorkerLauncherMode { Mine, Marketplace };

namespace WorkerLauncherModes {

// Every mode, in the order the launcher's picker shows them.
inline QList<WorkerLauncherMode> all()
{
    return {WorkerLauncherMode::Mine, WorkerLauncherMode::Marketplace};
}

// "mine" or "marketplace".
inline QString rawValue(WorkerLauncherMode mode)
{
    return mode == WorkerLauncherMode::Mine ? QStringLiteral("mine") : QStringLiteral("marketplace");
}

// The picker's label.
inline QString label(WorkerLauncherMode mode)
{
    return mode == WorkerLauncherMode::Mine ? QStringLiteral("My workflows") : QStringLiteral("Marketplace");
}

} // namespace WorkerLauncherModes
