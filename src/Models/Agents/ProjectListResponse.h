#pragma once

#include "Models/Agents/Project.h"

#include <QList>

// The reply of GET "api/v2/projects". "projects" must be an array and is read whole:
// one project that cannot be read fails the reply, and the caller keeps the list it
// already shows.
struct ProjectListResponse {
    QList<Project> projects;

    static ProjectListResponse fromJson(const QJsonValue& value);
};
