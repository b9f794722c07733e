#include "Models/Schedule/ScheduledTask.h"

#include "Models/Json/JsonDecode.h"
#include "Models/Json/JsonWrite.h"
#include "Models/Json/LooseNumber.h"
#include "Models/Text/TextTrim.h"

#include <QRegularExpression>

#include <cmath>

namespace {

// Drops `marker` when the text begins with it, and the blanks it leaves at either end.
QString withoutMarker(const QString& text, QChar marker)
{
    if (!text.startsWith(marker))
        return text;
    return TextTrim::spacesAndTabs(QStringView(text).mid(1));
}

const QString& once()
{
    static const QString text = QStringLiteral("once");
    return text;
}

// The "type" of a recurrence object, when it has a text one.
std::optional<QString> typeOf(const JSONValue& recurrence)
{
    if (!recurrence.objectValue())
        return std::nullopt;
    const std::optional<JSONValue> type = recurrence[QStringLiteral("type")];
    return type ? type->stringValue() : std::nullopt;
}

// A JSON number cut toward zero to a whole number; nothing for one outside the 64-bit range.
std::optional<qint64> wholeMinutes(const JSONValue& value)
{
    if (value.kind() != JSONValue::Kind::Number)
        return std::nullopt;
    if (const std::optional<qint64> exact = value.integerValue())
        return exact;
    const double number = *value.numberValue();
    constexpr double bound = 9223372036854775808.0; // 2^63
    if (!std::isfinite(number) || number < -bound || number >= bound)
        return std::nullopt;
    return qint64(std::trunc(number));
}

} // namespace

QString ScheduledTask::displayTitle() const
{
    QString title = taskText.value_or(QStringLiteral("Scheduled task")).trimmed();
    title = withoutMarker(title, QChar(0x27F3)); // ⟳
    title = withoutMarker(title, QChar(0x21BB)); // ↻
    static const QRegularExpression goalPrefix(QStringLiteral("^Goal\\s*:\\s*"),
                                               QRegularExpression::CaseInsensitiveOption
                                                   | QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch prefix = goalPrefix.match(title);
    if (prefix.hasMatch())
        title.remove(0, prefix.capturedLength());
    return TextTrim::spacesAndTabs(title);
}

bool ScheduledTask::isRecurring() const
{
    if (!recurrence)
        return false;
    if (const std::optional<QString> text = recurrence->stringValue())
        return *text != once();
    const std::optional<QString> type = typeOf(*recurrence);
    return type && *type != once();
}

QString ScheduledTask::intervalLabel(qint64 minutes)
{
    if (minutes % 1440 == 0)
        return minutes == 1440 ? QStringLiteral("daily") : QStringLiteral("every %1 days").arg(minutes / 1440);
    if (minutes % 60 == 0)
        return minutes == 60 ? QStringLiteral("hourly") : QStringLiteral("every %1 h").arg(minutes / 60);
    return QStringLiteral("every %1 min").arg(minutes);
}

QString ScheduledTask::recurrenceLabel() const
{
    if (!recurrence || recurrence->isNull())
        return QStringLiteral("one-off");
    if (const std::optional<QString> text = recurrence->stringValue())
        return *text == once() ? QStringLiteral("one-off") : *text;
    const std::optional<QString> type = typeOf(*recurrence);
    if (!type || type->isEmpty())
        return QStringLiteral("recurring");
    if (*type == QLatin1String("interval")) {
        const std::optional<JSONValue> given = (*recurrence)[QStringLiteral("minutes")];
        if (!given || given->kind() != JSONValue::Kind::Number)
            return QStringLiteral("interval");
        // A number past the 64-bit range names no whole interval.
        const std::optional<qint64> minutes = wholeMinutes(*given);
        return minutes ? intervalLabel(*minutes) : QStringLiteral("interval");
    }
    if (*type == QLatin1String("cron")) {
        const std::optional<JSONValue> expression = (*recurrence)[QStringLiteral("expression")];
        const std::optional<QString> text = expression ? expression->stringValue() : std::nullopt;
        return text ? *text : QStringLiteral("on a schedule");
    }
    return *type;
}

ScheduledTask ScheduledTask::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"a scheduled task");
    const std::optional<QString> id = Json::optString(o, u"id");
    if (!id)
        throw DecodeError(QStringLiteral("Expected a string for key \"id\" of a scheduled task."));
    ScheduledTask t;
    t.id = *id;
    t.agentID = Json::optString(o, u"agent_id");
    t.agentName = Json::optString(o, u"agent_name");
    t.agentAvatarURL = Json::optString(o, u"agent_avatar_url");
    t.taskText = Json::optString(o, u"task_text");
    t.status = Json::optString(o, u"status");
    t.recurrence = Json::optValue(o, u"recurrence");
    if (t.recurrence && t.recurrence->isNull())
        t.recurrence.reset();
    t.nextRunAt = Json::optString(o, u"next_run_at");
    t.lastRunAt = Json::optString(o, u"last_run_at");
    t.lastError = Json::optString(o, u"last_error");
    t.runCount = LooseNumber::toInt(o, u"run_count");
    return t;
}

QJsonObject ScheduledTask::toJson() const
{
    QJsonObject o{{QStringLiteral("id"), id}};
    JsonWrite::optional(o, QStringLiteral("agent_id"), agentID);
    JsonWrite::optional(o, QStringLiteral("agent_name"), agentName);
    JsonWrite::optional(o, QStringLiteral("agent_avatar_url"), agentAvatarURL);
    JsonWrite::optional(o, QStringLiteral("task_text"), taskText);
    JsonWrite::optional(o, QStringLiteral("status"), status);
    JsonWrite::optional(o, QStringLiteral("recurrence"), recurrence);
    JsonWrite::optional(o, QStringLiteral("next_run_at"), nextRunAt);
    JsonWrite::optional(o, QStringLiteral("last_run_at"), lastRunAt);
    JsonWrite::optional(o, QStringLiteral("last_error"), lastError);
    JsonWrite::optional(o, QStringLiteral("run_count"), runCount);
    return o;
}
