#pragma once

#include "Core/Foundation/JSONValue.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The free-form "metadata" object of a chat message, kept exactly as the service
// sent it, with the typed readings that several screens share. Readers that need
// a key not covered here read `raw` directly.
struct MessageMetadata {
    JSONObject raw;

    struct AttachmentURL {
        QString name;
        QString url;
        QString kind;
        bool operator==(const AttachmentURL&) const = default;
    };

    // null, a missing value or anything but an object gives the empty map; never throws.
    static MessageMetadata fromJson(const QJsonValue& value);
    QJsonObject toJson() const;

    bool isEmpty() const { return raw.isEmpty(); }

    // The list's text elements in order (others skipped); absent unless the key holds a list.
    std::optional<QStringList> msgParts() const;
    std::optional<QStringList> starters() const;

    // The value when it is a non-empty text.
    std::optional<QString> browserLiveURL() const;   // "live_view_url"
    std::optional<QString> goalRunId() const;        // "goal_run_id"
    std::optional<QString> memberHandle() const;     // "member_handle"
    std::optional<QString> browserSessionId() const; // "session_id"

    // The first of "from", "member_name", "delegate_to" that holds text (even empty); "" otherwise.
    QString stepFrom() const;
    // The first of "tool_id", "name", "tool" that holds text (even empty); absent otherwise.
    std::optional<QString> toolIdentifier() const;

    // "image" / "document" objects whose "url" is a non-empty text.
    std::optional<QString> generatedImageURL() const;
    std::optional<QString> generatedDocumentURL() const;

    // Elements of "attachments" that are objects whose "url" holds text, in order.
    QList<AttachmentURL> attachmentURLs() const;

    // Whether the message shows the employee working in its cloud browser.
    bool signalsBrowserActivity() const;

    bool operator==(const MessageMetadata&) const = default;

    // Shared readers over any map of JSON values.
    static std::optional<QString> text(const JSONObject& map, const QString& key);
    static std::optional<QString> nonEmptyText(const JSONObject& map, const QString& key);
    static std::optional<QStringList> textList(const JSONObject& map, const QString& key);
};
