#pragma once

#include "Models/Agents/ProjectMember.h"

// The reply of GET "api/v2/projects/<slug>/members". The list is read whole.
struct ProjectMembersResponse {
    QList<ProjectMember> members;

    static ProjectMembersResponse fromJson(const QJsonValue& value);
};
