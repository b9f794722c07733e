#pragma once

#include <QString>

// One read-only document of a workspace's memory profile, or of a project's context.
// Identity: the profile key.
struct WorkspaceDoc {
    QString key; // the memory-profile key it came from
    QString title;
    QString icon; // one emoji
    QString body; // never blank; an employee's trimmed, a project's as stored

    bool operator==(const WorkspaceDoc&) const = default;
};
