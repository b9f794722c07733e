/*
 * Turns a message's metadata and the lookup tables handed in by the caller into the words and
 * avatar around a bubble. The functions keep no state, and the handle that memberHandle finds has
 * the form avatarAddress takes. A missing value travels as an empty optional.
 */
#include "Models/Transcript/BubbleMeta.h"

#include "Models/Chat/ChatTimestamp.h"

namespace BubbleMeta {

std::optional<QString> memberHandle(const MessageMetadata& metadata, const QMap<QString, QString>& aliases)
{
    if (std::optional<QString> own = metadata.memberHandle())
        return own;
    if (aliases.isEmpty() || metadata.isEmpty())
        return std::nullopt;
    const JSONObject& raw = metadata.raw;
    // Each reading is tried in turn until one names a member.
    const std::pair<const char16_t*, const char16_t*> lookups[] = {{u"member_id", u"id:"}, {u"member_name", u"name:"}};
    // Only the value is lowercased, so the alias keys must already be lowercase: a "member_id" of
    // "M7" looks up "id:m7". An id without an alias does not end the search; the name is tried
    // next.
    for (const auto& [field, prefix] : lookups) {
        if (const std::optional<QString> value = MessageMetadata::text(raw, QString::fromUtf16(field))) {
            const auto it = aliases.constFind(QString::fromUtf16(prefix) + value->toLower());
            if (it != aliases.constEnd())
                return *it;
        }
    }
    if (MessageMetadata::text(raw, QStringLiteral("kind")) == QStringLiteral("task_report")) {
        if (std::optional<QString> delegate = MessageMetadata::text(raw, QStringLiteral("delegate_to"))) {
            if (delegate->toLower() == QLatin1String("team"))
                return std::nullopt;
            if (delegate->startsWith(QLatin1Char('@')))
                delegate->remove(0, 1);
            return delegate;
        }
    }
    return std::nullopt;
}

std::optional<QString> avatarAddress(const std::optional<QString>& handle, const QMap<QString, QString>& roster,
                                     const std::optional<QString>& agentAvatar)
{
    if (handle) {
        // Roster keys must be lowercase for this to match. An unknown handle falls through to the
        // chat's avatar.
        const auto it = roster.constFind(handle->toLower());
        if (it != roster.constEnd())
            return *it;
    }
    return agentAvatar;
}

std::optional<QString> label(const std::optional<QString>& createdAt, bool hovering,
                             const std::optional<QString>& modelLabel, const std::optional<QString>& spendLabel)
{
    const std::optional<QString> shortTime = ChatTimestamp::label(createdAt);
    if (!shortTime)
        return spendLabel;
    QString time = *shortTime;
    if (hovering) {
        // An absent or empty full label keeps the short time, so the line never starts with a
        // blank part.
        if (const std::optional<QString> full = ChatTimestamp::fullLabel(createdAt); full && !full->isEmpty())
            time = *full;
    }
    // Joining a list means a missing model leaves no doubled separator.
    QStringList parts{time};
    if (modelLabel && !modelLabel->isEmpty())
        parts.append(*modelLabel);
    if (spendLabel)
        parts.append(*spendLabel);
    return parts.join(separator);
}

QString emptyNote(const MessageMetadata& metadata)
{
    return MessageMetadata::text(metadata.raw, QStringLiteral("error")).value_or(QStringLiteral("(no reply)"));
}

} // namespace BubbleMeta
