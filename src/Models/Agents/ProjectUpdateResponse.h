#pragma once

#include "Models/Agents/Project.h"

#include <optional>

// The reply of every PATCH of a project: the project as stored after the request.
struct ProjectUpdateResponse {
    std::optional<bool> ok;
    Project project;

    static ProjectUpdateResponse fromJson(const QJsonValue& value);
};
