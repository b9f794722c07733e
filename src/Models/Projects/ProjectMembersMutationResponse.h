#pragma once

#include "Models/Agents/ProjectMember.h"

#include <QList>
#include <QStringList>

#include <optional>

// The reply of adding or removing a participant: the project's participants after the
// change (required, read whole), the service's notes on it, and the projects that a
// moved employee or team left.
struct ProjectMembersMutationResponse {
    struct MovedFrom {
        QString slug;
        QString label;

        static MovedFrom fromJson(const QJsonValue& value);
        bool operator==(const MovedFrom&) const = default;
    };

    std::optional<bool> ok;
    QList<ProjectMember> members;
    std::optional<QStringList> warnings;
    std::optional<QList<MovedFrom>> movedFrom; // "moved_from"

    // Throws DecodeError.
    static ProjectMembersMutationResponse fromJson(const QJsonValue& value);

    bool operator==(const ProjectMembersMutationResponse&) const = default;
};
