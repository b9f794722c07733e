#pragma once

#include "Models/Project.h"

#include <QList>

// The reply of GET "api/v2/projects". "projects" must be an array; a project in it
// that cannot be read is left out rather than failing the whole list, so one bad
// record never empties the sidebar's Projects tab.
struct ProjectListResponse {
    QList<Project> projects;

    static ProjectListResponse fromJson(const QJsonValue& value);
};
