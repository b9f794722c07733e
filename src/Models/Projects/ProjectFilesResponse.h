#pragma once

#include "Models/Memory/ProjectFile.h"

#include <QJsonValue>
#include <QList>

// The reply of the materials list and of adding links: the project's materials, read
// whole (one material that fails fails the reply).
struct ProjectFilesResponse {
    QList<ProjectFile> files;

    // Throws DecodeError.
    static ProjectFilesResponse fromJson(const QJsonValue& value);
};
