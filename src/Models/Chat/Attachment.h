#pragma once

#include "Core/Foundation/JSONValue.h"

#include <QJsonObject>
#include <QList>
#include <QJsonValue>
#include <QString>

#include <optional>

// One chat file, staged in the composer or uploaded. The upload answer marks each file
// as accepted (`ok` true or absent) or rejected (`ok` false, with an optional error text).
struct Attachment {
    QString name;
    qint64 size = 0; // bytes
    QString mime;
    std::optional<QString> text;
    std::optional<QString> url;
    std::optional<QString> key;
    std::optional<QString> kind;
    std::optional<bool> ok;
    std::optional<QString> error;

    // "name", "size" and "mime" are required; the rest read as absent when missing or
    // null. A member of another type fails the record (and so the whole upload reply).
    static Attachment fromJson(const QJsonValue& value);
    QJsonObject toJson() const;

    // Identity: its key when present, else its url when present, else its name;
    // followed by its name.
    QString id() const;
    bool isAccepted() const { return ok.value_or(true); }

    // What a chat message sends for this file: "name", "size" (a floating-point
    // number), "mime", and "text", "url", "kind" where present ("key", "ok" and
    // "error" stay behind).
    JSONObject chatPayload() const;
    // The "attachments" array of a chat message: each file's `chatPayload()`, in order.
    static JSONValue chatPayloads(const QList<Attachment>& attachments);

    bool operator==(const Attachment&) const = default;
};
