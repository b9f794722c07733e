/*
 * Saves an unfinished project wizard as JSON and restores it. toJson and fromJson must agree on
 * every key and on the time stamp's origin, since a draft written by one is later read by the
 * other. Reading is strict and fills a local draft, so a bad member throws before the caller
 * receives anything. The restored… methods then turn the stored step text and optional profile
 * into values the wizard can open with.
 */
#include "Models/Projects/ProjectIntakeDraft.h"

#include "Core/Foundation/APIError.h"
#include "Models/Json/JsonWrite.h"
#include "Models/Json/StrictJson.h"

#include <QJsonArray>
#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr QStringView record = u"the project intake draft";

// 2001-01-01 00:00:00 UTC, the origin of the draft's time stamps, in milliseconds since
// the Unix epoch.
constexpr qint64 referenceMSecs = 978307200000;
// Stamps further than this from the origin (about three million years) are not times the
// draft was written at.
constexpr double furthestSeconds = 1e14;

// One and a half seconds after the origin gives (978307201500 - 978307200000) / 1000.0 = 1.5.
// Dividing by a double keeps the milliseconds as the fraction. A default-constructed draft has no
// valid `updatedAt`, so it must be set before saving.
double secondsSinceReference(const QDateTime& time)
{
    if (!time.isValid())
        throw JSONEncodingError(QStringLiteral("The draft's time stamp is not a valid time."));
    return double(time.toMSecsSinceEpoch() - referenceMSecs) / 1000.0;
}

QDateTime timeOf(const QJsonObject& o, QStringView key)
{
    const QJsonValue v = o.value(key);
    const double seconds = v.toDouble(std::numeric_limits<double>::quiet_NaN());
    // The range test has to come before the conversion below: at 1e14 seconds the product is 1e17
    // milliseconds, which still fits the 64-bit result of llround, while a far larger number would
    // not.
    if (!v.isDouble() || !std::isfinite(seconds) || std::abs(seconds) > furthestSeconds)
        throw StrictJson::mistyped(key, "a date", record);
    // Rounding, not truncating, recovers the exact millisecond when the stored fraction is
    // slightly below it. The result is in UTC whatever time zone the saved value had.
    return QDateTime::fromMSecsSinceEpoch(std::llround(seconds * 1000.0) + referenceMSecs, QTimeZone::utc());
}

int wholeNumber(const QJsonObject& o, QStringView key)
{
    const auto number = Json::toInteger(o.value(key));
    // The bounds are checked on the wider integer, because the cast to int would otherwise change
    // the value: 2147483648 is refused here.
    if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
        throw StrictJson::mistyped(key, "a whole number", record);
    return int(*number);
}

QMap<QString, QString> answersOf(const QJsonObject& o, QStringView key)
{
    const QJsonValue v = o.value(key);
    if (!v.isObject())
        throw StrictJson::mistyped(key, "an object", record);
    QMap<QString, QString> out;
    const QJsonObject answers = v.toObject();
    for (auto it = answers.begin(); it != answers.end(); ++it) {
        // One answer that is not a string fails the whole draft, and the error carries that
        // answer's key rather than "answers".
        if (!it.value().isString())
            throw StrictJson::mistyped(it.key(), "a string", u"the intake answers");
        out.insert(it.key(), it.value().toString());
    }
    return out;
}

} // namespace

QJsonObject ProjectIntakeDraft::toJson() const
{
    QJsonObject out;
    out.insert(QStringLiteral("schemaVersion"), schemaVersion);
    out.insert(QStringLiteral("updatedAt"), secondsSinceReference(updatedAt));
    out.insert(QStringLiteral("step"), step);
    out.insert(QStringLiteral("label"), label);
    out.insert(QStringLiteral("website"), website);
    out.insert(QStringLiteral("description"), description);
    out.insert(QStringLiteral("links"), links);
    JsonWrite::optional(out, QStringLiteral("source"), source);
    out.insert(QStringLiteral("questions"), JsonWrite::value(questions));
    out.insert(QStringLiteral("questionGroup"), questionGroup);
    QJsonObject answered;
    for (auto it = answers.begin(); it != answers.end(); ++it)
        answered.insert(it.key(), it.value());
    out.insert(QStringLiteral("answers"), answered);
    JsonWrite::optional(out, QStringLiteral("overview"), overview);
    out.insert(QStringLiteral("needsInput"), JsonWrite::value(needsInput));
    // A set: sorted only so that the same draft is always written alike.
    QStringList dirty(dirtyFields.begin(), dirtyFields.end());
    std::sort(dirty.begin(), dirty.end());
    out.insert(QStringLiteral("dirtyFields"), JsonWrite::value(dirty));
    out.insert(QStringLiteral("creationRequestID"), creationRequestID);
    return out;
}

ProjectIntakeDraft ProjectIntakeDraft::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    ProjectIntakeDraft d;
    // Accepts whatever int is stored; it is not compared with currentSchemaVersion here.
    d.schemaVersion = wholeNumber(o, u"schemaVersion");
    d.updatedAt = timeOf(o, u"updatedAt");
    // Kept as raw text, so a step name is not judged while decoding but only in restoredStep.
    d.step = StrictJson::string(o, u"step", record);
    d.label = StrictJson::string(o, u"label", record);
    d.website = StrictJson::string(o, u"website", record);
    d.description = StrictJson::string(o, u"description", record);
    d.links = StrictJson::string(o, u"links", record);
    d.source = StrictJson::optRecord<ProjectIntakeSource>(o, u"source");
    d.questions = StrictJson::list(o.value(u"questions"), u"questions", &ProjectIntakeQuestion::fromJson, record);
    d.questionGroup = wholeNumber(o, u"questionGroup");
    d.answers = answersOf(o, u"answers");
    d.overview = StrictJson::optRecord<ProjectOverview>(o, u"overview");
    d.needsInput = StrictJson::stringList(o, u"needsInput", record);
    const QStringList dirty = StrictJson::stringList(o, u"dirtyFields", record);
    // Repeated names in the stored list collapse into one.
    d.dirtyFields = QSet<QString>(dirty.begin(), dirty.end());
    d.creationRequestID = StrictJson::string(o, u"creationRequestID", record);
    return d;
}

ProjectIntakeStep ProjectIntakeDraft::restoredStep() const
{
    return ProjectIntakeSteps::restored(step);
}

ProjectOverview ProjectIntakeDraft::restoredOverview() const
{
    // A stored profile wins even if its description differs from the draft's own `description`,
    // which is used only when no profile was stored.
    return overview ? *overview : ProjectOverview::withDescription(description);
}
