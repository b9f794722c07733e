#pragma once

#include "Models/Projects/ProjectArtifact.h"

#include <QJsonValue>
#include <QList>

// The reply of a project's shelf. The list is read whole: a missing or malformed
// "artifacts", or one item without a text "url", gives an empty shelf. Only a reply that
// is not an object fails.
struct ProjectArtifactsResponse {
    QList<ProjectArtifact> artifacts;

    // Throws DecodeError when the reply is not an object.
    static ProjectArtifactsResponse fromJson(const QJsonValue& value);
};
