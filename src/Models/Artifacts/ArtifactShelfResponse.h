#pragma once

#include "Models/Agents/AgentFileItem.h"

#include <QJsonValue>
#include <QList>

// The reply of an employee's or team's file shelf. The list is read whole but leniently:
// a missing or malformed "files", or one element without a text "url", gives an empty
// list rather than an error. Only a reply that is not an object fails.
struct ArtifactShelfResponse {
    QList<AgentFileItem> files;

    // Throws DecodeError when the reply is not an object.
    static ArtifactShelfResponse fromJson(const QJsonValue& value);
};
