#pragma once

#include "Core/Foundation/JSONValue.h"

#include <QHashFunctions>
#include <QJsonValue>
#include <QString>

// One row of a knowledge table: its cells by cell key (a column's id, else its name);
// any JSON value may stand in a cell. Identified by `id`. Read strictly: "data" must be
// an object (it may be empty).
struct ProjectTablePreviewRow {
    QString id;
    JSONObject data;

    // Throws DecodeError.
    static ProjectTablePreviewRow fromJson(const QJsonValue& value);

    bool operator==(const ProjectTablePreviewRow&) const = default;
};

size_t qHash(const ProjectTablePreviewRow& row, size_t seed = 0);
