#pragma once

#include "Models/Artifacts/ChatArtifactReference.h"

#include <QString>

#include <optional>

// The artifact the user asked to preview: the chat screen's preview window and the side
// panel's documents are built from one. `messageID` is 0 for a file chosen by its address
// rather than by a message. Two selections are told apart by `id()` alone.
struct ArtifactPreviewSelection {
    qint64 messageID = 0;
    ChatArtifactReference artifact;
    std::optional<QString> agentID; // the employee whose workspace a note or table is read from

    // "<message>|<type>|<workspace id, else the address, else none>".
    QString id() const;
};
