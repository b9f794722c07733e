#pragma once

#include "Core/Foundation/JSONValue.h"

#include <QString>
#include <QUrl>

#include <optional>

// The artifact that an artifact or media card stands for: what the chips, the artifact
// panel and the preview open.
struct ChatArtifactReference {
    QString type;                        // lower case: "document", "image", "note", "table", ...
    QString name;                        // never empty: a default per kind stands in
    std::optional<QUrl> url;             // a safe http or https address (SafeHTTPURL)
    std::optional<QString> workspaceID;  // the artifact's "id" in the workspace; never empty
    std::optional<QString> ownerAgentID; // the employee that authored it; never empty
    JSONObject payload;                  // the metadata object that describes it, kept whole

    // Whether the artifact can be opened: an address, or a workspace identifier.
    bool hasDestination() const { return url.has_value() || (workspaceID && !workspaceID->isEmpty()); }

    // The MIME type the payload names: the first string among "mime", "content_type" and
    // "mime_type".
    std::optional<QString> mimeHint() const
    {
        for (const char* key : {"mime", "content_type", "mime_type"}) {
            const auto found = payload.constFind(QLatin1String(key));
            if (found != payload.constEnd())
                if (std::optional<QString> text = found->stringValue())
                    return text;
        }
        return std::nullopt;
    }

    bool operator==(const ChatArtifactReference&) const = default;
};
