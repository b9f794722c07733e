#pragma once

#include "Models/Projects/ProjectTask.h"

#include <QJsonValue>
#include <QList>

// The reply of the task list and of every change to a card: the whole board. Read
// whole: a missing list or one card that cannot be read fails the reply.
struct ProjectTasksResponse {
    QList<ProjectTask> tasks;

    // Throws DecodeError.
    static ProjectTasksResponse fromJson(const QJsonValue& value);
};
