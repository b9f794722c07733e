#pragma once

#include <QString>

// One runnable worker in the composer's worker launcher: the worker's employee
// identifier, its name, a line about it and the initial drawn in its badge.
struct WorkerLauncherRow {
    QString id;
    QString name;
    QString meta;
    QString initial;

    bool operator==(const WorkerLauncherRow&) const = default;
};
