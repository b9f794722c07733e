/*
 * Holds the outreach counters of a contact and words them in two ways: line() sums up the
 * activity, deadChannels() names the channels that failed. Both test for at least 1, so a zero or
 * negative counter adds nothing to either. fromJson turns unreadable counters into 0, which makes
 * a bad counter look the same as no activity.
 */
#include "Models/Contacts/ProjectContactOutreach.h"

#include "Models/Json/JsonDecode.h"
#include "Models/Json/JsonWrite.h"
#include "Models/Json/LooseNumber.h"

namespace {

// Only exactly 1 takes the singular: 1 gives "1 reply", 2 gives "2 replies". Callers pass values
// of at least 1.
QString counted(qint64 n, const char* one, const char* many)
{
    return QString::number(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
}

} // namespace

QString ProjectContactOutreach::line() const
{
    QStringList parts;
    // "sent" reads the same for one and for many, so it needs no counted(). With 3 sent, 0 replies
    // and 1 call the line is "3 sent · 1 call".
    if (sent >= 1)
        parts << QString::number(sent) + QStringLiteral(" sent");
    if (replies >= 1)
        parts << counted(replies, "reply", "replies");
    if (calls >= 1)
        parts << counted(calls, "call", "calls");
    return parts.join(QStringLiteral(" \u00B7 "));
}

// Reports that a channel failed, not how often: bounced 2 and complained 1 give "Email bounces"
// and "Marked as spam".
QStringList ProjectContactOutreach::deadChannels() const
{
    QStringList out;
    if (bounced >= 1)
        out << QStringLiteral("Email bounces");
    if (blocked >= 1)
        out << QStringLiteral("DM blocked");
    if (complained >= 1)
        out << QStringLiteral("Marked as spam");
    return out;
}

ProjectContactOutreach ProjectContactOutreach::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"contact outreach");
    ProjectContactOutreach r;
    // No range is enforced on the counters here; the tests in line() and deadChannels() deal with
    // values below 1.
    r.sent = LooseNumber::toInt(o, u"sent").value_or(0);
    r.replies = LooseNumber::toInt(o, u"replies").value_or(0);
    r.calls = LooseNumber::toInt(o, u"calls").value_or(0);
    r.bounced = LooseNumber::toInt(o, u"bounced").value_or(0);
    r.complained = LooseNumber::toInt(o, u"complained").value_or(0);
    r.blocked = LooseNumber::toInt(o, u"blocked").value_or(0);
    r.lastKind = Json::optString(o, u"last_kind");
    r.lastAt = Json::optString(o, u"last_at");
    r.lastSentAt = Json::optString(o, u"last_sent_at");
    r.lastReplyAt = Json::optString(o, u"last_reply_at");
    r.waitingReply = Json::boolOr(o, u"waiting_reply");
    return r;
}

QJsonObject ProjectContactOutreach::toJson() const
{
    // Counters are written even at 0, so a counter that could not be read goes out as a plain 0.
    QJsonObject o{{QStringLiteral("sent"), sent},           {QStringLiteral("replies"), replies},
                  {QStringLiteral("calls"), calls},         {QStringLiteral("bounced"), bounced},
                  {QStringLiteral("complained"), complained}, {QStringLiteral("blocked"), blocked}};
    JsonWrite::optional(o, QStringLiteral("last_kind"), lastKind);
    JsonWrite::optional(o, QStringLiteral("last_at"), lastAt);
    JsonWrite::optional(o, QStringLiteral("last_sent_at"), lastSentAt);
    JsonWrite::optional(o, QStringLiteral("last_reply_at"), lastReplyAt);
    o.insert(QStringLiteral("waiting_reply"), waitingReply);
    return o;
}
