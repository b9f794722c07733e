#pragma once

#include "Models/Memory/ProjectFile.h"

#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The reply of an upload to a project's materials, and what the uploader hands its
// caller: the materials the service answered with and one entry per file that was not
// stored, the uploader's own refusals first. Both lists may be absent; when present
// they are read whole (one element that fails fails the reply).
struct ProjectUploadResponse {
    // One file that was not stored: its name (the last path component as picked, or
    // "Selection" for the selection as a whole) and why.
    struct Failed {
        QString name;
        QString error;

        static Failed fromJson(const QJsonValue& value);
        bool operator==(const Failed&) const = default;
    };
    // "<name>: <why>" for each file not stored, in order; the name isolated from the words
    // around it, so a name cannot reverse them or hide its extension.
    QStringList failureLines() const;

    std::optional<QList<ProjectFile>> files;
    std::optional<QList<Failed>> failed;

    // Throws DecodeError.
    static ProjectUploadResponse fromJson(const QJsonValue& value);

    bool operator==(const ProjectUploadResponse&) const = default;
};
