#pragma once

#include "Models/Memory/ProjectFile.h"

#include <QByteArray>
#include <QJsonValue>
#include <QList>

// The reply of the materials list and of adding links: the project's materials, read
// whole (one material that fails fails the reply).
struct ProjectFilesResponse {
    QList<ProjectFile> files;

    // Throws DecodeError.
    static ProjectFilesResponse fromJson(const QJsonValue& value);
    // The same from a reply's bytes, the lists parsed one element at a time (Json::readObject).
    static ProjectFilesResponse fromBody(const QByteArray& body);
};
