/*
 * Turns the metadata of a message into a map of JSON values and answers typed questions about it.
 * The static readers do the lookup and the type check, while the named accessors pick the keys and
 * their order of precedence. A missing key and a value of the wrong type mostly look the same to
 * the caller. Nothing is cached, so a change to `raw` shows at the next call.
 */
#include "Models/Chat/MessageMetadata.h"

MessageMetadata MessageMetadata::fromJson(const QJsonValue& value)
{
    MessageMetadata out;
    // The test must come first, because the pointer from objectValue() is dereferenced unchecked.
    // For any other kind of value `out` keeps its empty map.
    if (value.isObject())
        out.raw = *JSONValue::fromJson(value).objectValue();
    return out;
}

QJsonObject MessageMetadata::toJson() const
{
    return JSONValue(raw).toJson().toObject();
}

std::optional<QString> MessageMetadata::text(const JSONObject& map, const QString& key)
{
    const auto it = map.constFind(key);
    if (it == map.constEnd())
        return std::nullopt;
    // An empty text counts as present here; nonEmptyText is the reader that turns it into an
    // absent one.
    return it->stringValue();
}

std::optional<QString> MessageMetadata::nonEmptyText(const JSONObject& map, const QString& key)
{
    auto value = text(map, key);
    if (value && value->isEmpty())
        return std::nullopt;
    return value;
}

std::optional<QStringList> MessageMetadata::textList(const JSONObject& map, const QString& key)
{
    const auto it = map.constFind(key);
    if (it == map.constEnd())
        return std::nullopt;
    const JSONValue::Array* items = it->arrayValue();
    if (!items)
        return std::nullopt;
    // From here on the result is present even if no element is text: ["a", 3, "b"] gives "a" and
    // "b", while [3] gives an empty list, not an absent one.
    QStringList out;
    for (const auto& item : *items)
        if (auto s = item.stringValue())
            out.append(*s);
    return out;
}

std::optional<QStringList> MessageMetadata::msgParts() const
{
    return textList(raw, QStringLiteral("msg_parts"));
}

std::optional<QStringList> MessageMetadata::starters() const
{
    return textList(raw, QStringLiteral("starters"));
}

std::optional<QString> MessageMetadata::browserLiveURL() const
{
    return nonEmptyText(raw, QStringLiteral("live_view_url"));
}

std::optional<QString> MessageMetadata::goalRunId() const
{
    return nonEmptyText(raw, QStringLiteral("goal_run_id"));
}

std::optional<QString> MessageMetadata::memberHandle() const
{
    return nonEmptyText(raw, QStringLiteral("member_handle"));
}

std::optional<QString> MessageMetadata::browserSessionId() const
{
    return nonEmptyText(raw, QStringLiteral("session_id"));
}

QString MessageMetadata::stepFrom() const
{
    for (const auto* key : {"from", "member_name", "delegate_to"})
        if (auto s = text(raw, QString::fromLatin1(key)))
            return *s;
    return {};
}

std::optional<QString> MessageMetadata::toolIdentifier() const
{
    for (const auto* key : {"tool_id", "name", "tool"})
        if (auto s = text(raw, QString::fromLatin1(key)))
            return s;
    return std::nullopt;
}

namespace {
// Follows two levels, the object under `key` and then its "url"; a failure at either level gives
// the same absent result.
std::optional<QString> nestedURL(const JSONObject& raw, const QString& key)
{
    const auto it = raw.constFind(key);
    if (it == raw.constEnd())
        return std::nullopt;
    const JSONObject* inner = it->objectValue();
    if (!inner)
        return std::nullopt;
    return MessageMetadata::nonEmptyText(*inner, QStringLiteral("url"));
}
} // namespace

std::optional<QString> MessageMetadata::generatedImageURL() const
{
    return nestedURL(raw, QStringLiteral("image"));
}

std::optional<QString> MessageMetadata::generatedDocumentURL() const
{
    return nestedURL(raw, QStringLiteral("document"));
}

QList<MessageMetadata::AttachmentURL> MessageMetadata::attachmentURLs() const
{
    QList<AttachmentURL> out;
    const auto it = raw.constFind(QStringLiteral("attachments"));
    if (it == raw.constEnd() || !it->arrayValue())
        return out;
    for (const auto& element : *it->arrayValue()) {
        const JSONObject* item = element.objectValue();
        if (!item)
            continue;
        const auto url = text(*item, QStringLiteral("url"));
        if (!url)
            continue;
        // The defaults replace only a name or kind that is missing or not text. An empty name is
        // kept as it is, since value_or looks at presence alone.
        out.append({text(*item, QStringLiteral("name")).value_or(QStringLiteral("file")), *url,
                    text(*item, QStringLiteral("kind")).value_or(QStringLiteral("text"))});
    }
    return out;
}

bool MessageMetadata::signalsBrowserActivity() const
{
    // An absent optional never equals a text, so a missing "kind" needs no check of its own.
    if (text(raw, QStringLiteral("kind")) == QStringLiteral("browser_view"))
        return true;
    // The key alone is enough, whatever its value, even null or false.
    if (raw.contains(QStringLiteral("browser_view")))
        return true;
    const auto tool = toolIdentifier();
    if (!tool)
        return false;
    // Folding case, hyphens and underscores lets one search word match several spellings:
    // "Computer-Use" and "computer_use_v2" become "computeruse" and "computerusev2", and both
    // contain "computeruse".
    QString folded = tool->toLower();
    folded.remove(QLatin1Char('-'));
    folded.remove(QLatin1Char('_'));
    return folded.contains(QLatin1String("computeruse")) || folded.contains(QLatin1String("browseract"));
}
