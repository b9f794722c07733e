#pragma once

#include <QString>

// One read-only document of a workspace's memory profile. Identity: the profile key.
struct WorkspaceDoc {
    QString key; // the memory-profile key it came from
    QString title;
    QString icon; // one emoji
    QString body; // trimmed, never empty

    bool operator==(const WorkspaceDoc&) const = default;
};
