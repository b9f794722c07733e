#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

// The reply of a team settings change. Read strictly: "ok" is a required flag; "label"
// and "group_slug" may be missing or null and fail the record (DecodeError) when present
// with another type. TeamService decides what an empty reply stands for.
struct TeamPatchResponse {
    bool ok = true;
    std::optional<QString> label;
    std::optional<QString> groupSlug; // "group_slug"

    static TeamPatchResponse fromJson(const QJsonValue& value);

    bool operator==(const TeamPatchResponse&) const = default;
};
