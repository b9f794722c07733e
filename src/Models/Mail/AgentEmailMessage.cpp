#include "Models/Mail/AgentEmailMessage.h"

#include "Core/Foundation/DecodeError.h"
#include "Models/Foundation/SafeHTTPURL.h"
#include "Models/Json/JsonDecode.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// A text key that may be missing or null; another type fails the attachment.
std::optional<QString> strictOptionalText(const QJsonObject& o, QStringView key)
{
    const QJsonValue v = o.value(key);
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    if (!v.isString())
        throw DecodeError(QStringLiteral("Expected a string for key \"%1\".").arg(key));
    return v.toString();
}

} // namespace

QString AgentEmailMessage::Attachment::identity() const
{
    return publicURL.value_or(QString()) + filename.value_or(QString());
}

std::optional<QUrl> AgentEmailMessage::Attachment::address() const
{
    return SafeHTTPURL::parse(publicURL);
}

QString AgentEmailMessage::Attachment::openName() const
{
    if (filename)
        return *filename;
    const std::optional<QUrl> url = address();
    return url ? url->fileName() : QString();
}

QString AgentEmailMessage::Attachment::displayName() const
{
    const QString name = openName();
    return name.isEmpty() && !filename ? fallbackName : name;
}

AgentEmailMessage::Attachment AgentEmailMessage::Attachment::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"an attachment");
    Attachment a;
    a.filename = strictOptionalText(o, u"filename");
    a.contentType = strictOptionalText(o, u"content_type");
    a.publicURL = strictOptionalText(o, u"public_url");
    if (const QJsonValue size = o.value(u"size"); !size.isUndefined() && !size.isNull()) {
        a.size = Json::toInteger(size);
        if (!a.size)
            throw DecodeError(QStringLiteral("Expected a whole number for key \"size\"."));
    }
    return a;
}

QString AgentEmailMessage::displaySubject() const
{
    const QString trimmed = subject.value_or(QString()).trimmed();
    return trimmed.isEmpty() ? noSubjectText : trimmed;
}

QString AgentEmailMessage::counterparty() const
{
    if (direction == Direction::outgoing) {
        const QString first = to.isEmpty() ? QString() : to.first().trimmed();
        return first.isEmpty() ? noRecipientText : first;
    }
    const QString sender = from.value_or(QString()).trimmed();
    return sender.isEmpty() ? unknownSenderText : sender;
}

QString AgentEmailMessage::copyText() const
{
    const QString party = direction == Direction::outgoing ? QStringLiteral("To: ") : QStringLiteral("From: ");
    return QStringList{displaySubject(), party + counterparty(), QString(), text()}.join(QLatin1Char('\n'));
}

AgentEmailMessage AgentEmailMessage::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"an e-mail");
    AgentEmailMessage m;
    m.id = Json::integer(o, u"id");
    m.direction = Json::optString(o, u"direction") == QLatin1String("out") ? Direction::outgoing : Direction::incoming;
    m.from = Json::optString(o, u"from");
    m.to = Json::stringList(o, u"to");
    m.cc = Json::stringList(o, u"cc");
    m.subject = Json::optString(o, u"subject");
    m.snippet = Json::stringOr(o, u"snippet");
    m.body = Json::stringOr(o, u"body");
    m.attachments = Json::listSkippingFailures(o.value(u"attachments"), &Attachment::fromJson);
    m.createdAt = Json::optString(o, u"created_at");
    m.readAt = Json::optString(o, u"read_at");
    return m;
}
