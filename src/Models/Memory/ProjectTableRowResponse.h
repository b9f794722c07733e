#pragma once

#include "Models/Memory/ProjectTablePreviewRow.h"

#include <QJsonValue>

// The reply of a row write: the row as stored.
struct ProjectTableRowResponse {
    ProjectTablePreviewRow row;

    // Throws DecodeError.
    static ProjectTableRowResponse fromJson(const QJsonValue& value);
};
