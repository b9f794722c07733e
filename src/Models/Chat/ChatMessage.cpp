/*
 * Decodes chat messages from JSON and writes them back. A single message and a list share
 * fromJsonInReply(), which reads the identifier or else derives one by hashing the object together
 * with an occurrence number. The list decoder supplies that number by counting equal objects as it
 * goes, so the order of a reply affects the identifiers of twins.
 */
#include "Models/Chat/ChatMessage.h"

#include "Models/Json/JsonDecode.h"

#include <QCryptographicHash>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtEndian>

namespace {

const QString kId = QStringLiteral("id");

// Decimal text with an optional sign and nothing else, within 64 bits.
std::optional<qint64> parseDecimal(const QString& text)
{
    qsizetype i = 0;
    bool negative = false;
    if (!text.isEmpty() && (text.front() == QLatin1Char('+') || text.front() == QLatin1Char('-'))) {
        negative = text.front() == QLatin1Char('-');
        i = 1;
    }
    // Rejects an empty text and a lone sign, which would otherwise read as zero.
    if (i == text.size())
        return std::nullopt;
    // Accumulate as a negative number: its range holds the magnitude of the minimum.
    qint64 value = 0;
    constexpr qint64 minimum = std::numeric_limits<qint64>::min();
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int digit = c - u'0';
        // Checked before multiplying, since signed overflow is undefined. Division truncates
        // towards zero, which makes the bound exact: with value -922337203685477580, a digit of 8
        // passes and gives the minimum, while 9 is refused.
        if (value < (minimum + digit) / 10)
            return std::nullopt;
        value = value * 10 - digit;
    }
    if (negative)
        return value;
    // The magnitude 2^63 fits only with a minus sign; negating it would overflow.
    if (value == minimum)
        return std::nullopt;
    return -value;
}

// The bytes that identify a message: its whole object (the unreadable "id" included),
// written compactly; QJsonObject keeps its keys sorted, so this is canonical.
QByteArray identityBytes(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

qint64 syntheticFromBytes(const QByteArray& bytes, int occurrence)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(bytes);
    const quint32 n = quint32(occurrence);
    // The bytes are laid out high to low by hand, so the hash input does not depend on the
    // machine's byte order. Changing this layout would change the identifier a given message gets.
    const char counter[4] = {char(n >> 24), char(n >> 16), char(n >> 8), char(n)};
    hash.addData(QByteArrayView(counter, 4));
    const QByteArray digest = hash.result();
    const quint64 bits = qFromBigEndian<quint64>(digest.constData());
    constexpr quint64 span = quint64(1) << 62;
    // The mask keeps 62 bits, so the sum runs from -2^63 to -2^62 - 1 and stays below
    // syntheticIdCeiling.
    return ChatMessage::syntheticIdFloor + qint64(bits & (span - 1));
}

std::optional<QString> optionalText(const QJsonObject& o, QStringView key)
{
    return Json::optString(o, key);
}

} // namespace

std::optional<qint64> ChatMessage::readIdentifier(const QJsonValue& value)
{
    if (value.isDouble())
        return Json::toInteger(value);
    if (value.isString())
        return parseDecimal(value.toString());
    return std::nullopt;
}

qint64 ChatMessage::syntheticId(const QJsonObject& object, int occurrence)
{
    return syntheticFromBytes(identityBytes(object), occurrence);
}

ChatMessage ChatMessage::fromJson(const QJsonValue& value)
{
    return fromJsonInReply(value, 0);
}

ChatMessage ChatMessage::fromJsonInReply(const QJsonValue& value, int occurrence)
{
    const QJsonObject o = Json::object(value, u"a chat message");
    ChatMessage m;
    const auto read = readIdentifier(o.value(kId));
    // The hash covers the object as received, before any default is filled in, so an absent role
    // and an explicit "assistant" give different inputs.
    m.id = read ? *read : syntheticId(o, occurrence);
    m.role = Json::stringOr(o, u"role", QStringLiteral("assistant"));
    m.content = Json::stringOr(o, u"content");
    m.createdAt = optionalText(o, u"created_at");
    m.conversationId = optionalText(o, u"conversation_id");
    m.agentID = optionalText(o, u"agent_id");
    m.metadata = MessageMetadata::fromJson(o.value(QLatin1String("metadata")));
    return m;
}

QJsonObject ChatMessage::toJson() const
{
    QJsonObject o;
    o.insert(kId, id);
    o.insert(QStringLiteral("role"), role);
    o.insert(QStringLiteral("content"), content);
    if (createdAt)
        o.insert(QStringLiteral("created_at"), *createdAt);
    if (conversationId)
        o.insert(QStringLiteral("conversation_id"), *conversationId);
    if (agentID)
        o.insert(QStringLiteral("agent_id"), *agentID);
    o.insert(QStringLiteral("metadata"), metadata.toJson());
    return o;
}

QList<ChatMessage> decodeChatMessageList(const QJsonValue& value)
{
    if (!value.isArray())
        throw DecodeError(QStringLiteral("Expected an array of chat messages."));
    const QJsonArray items = value.toArray();
    QList<ChatMessage> out;
    out.reserve(items.size());
    QHash<QByteArray, int> twins; // identity bytes of unreadable-id messages seen so far
    for (const auto& item : items) {
        const QJsonObject o = Json::object(item, u"a chat message");
        int occurrence = 0;
        const auto read = ChatMessage::readIdentifier(o.value(kId));
        if (!read)
            occurrence = twins[identityBytes(o)]++;
        // A new hash entry starts at 0 and is raised after the read, so the first twin gets 0, the
        // number fromJson() uses for a message that arrives alone. Both paths thus agree on its
        // identifier.
        out.append(ChatMessage::fromJsonInReply(item, occurrence));
    }
    return out;
}
