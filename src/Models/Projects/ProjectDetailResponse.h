#pragma once

#include "Models/Agents/Project.h"
#include "Models/Agents/ProjectMember.h"

#include <QList>

// The reply of GET "api/v2/projects/<slug>": the project and its participants, both
// required; the participants are read whole.
struct ProjectDetailResponse {
    Project project;
    QList<ProjectMember> members;

    static ProjectDetailResponse fromJson(const QJsonValue& value);

    bool operator==(const ProjectDetailResponse&) const = default;
};
