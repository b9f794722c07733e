/*
 * Turns one goal of a list between JSON and its record, and picks the text the goal is shown
 * under. Reading goes member by member through the strict readers; the first member that does not
 * fit ends it with an exception, so no half-filled goal gets out. The list reader takes fromJson
 * as its element reader and relies on that exception to drop a single goal.
 */
#include "Models/Goals/GoalListItem.h"

#include "Models/Json/JsonWrite.h"
#include "Models/Json/StrictJson.h"
#include "Models/Text/TextTrim.h"

GoalListItem GoalListItem::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the goal");
    GoalListItem g;
    g.id = Json::string(o, u"id");
    g.objective = StrictJson::optString(o, u"objective");
    g.status = StrictJson::optString(o, u"status");
    g.target = StrictJson::optNumber(o, u"target");
    g.current = StrictJson::optNumber(o, u"current");
    g.unit = StrictJson::optString(o, u"unit");
    g.executionMode = StrictJson::optString(o, u"execution_mode");
    g.title = StrictJson::optString(o, u"title");
    g.summary = StrictJson::optString(o, u"summary");
    g.name = StrictJson::optString(o, u"name");
    g.version = StrictJson::optInteger(o, u"version");
    g.definitionOfDone = StrictJson::optString(o, u"definition_of_done");
    // A missing or null review leaves pendingReview empty. An object goes to the review's own
    // reader, whose exception passes through here, so a review without "run_id" costs the whole
    // goal.
    if (const auto review = StrictJson::optObject(o, u"pending_review"))
        g.pendingReview = GoalPendingReviewRef::fromJson(*review);
    return g;
}

QJsonObject GoalListItem::toJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("id"), id);
    JsonWrite::optional(o, QStringLiteral("objective"), objective);
    JsonWrite::optional(o, QStringLiteral("status"), status);
    JsonWrite::optional(o, QStringLiteral("target"), target);
    JsonWrite::optional(o, QStringLiteral("current"), current);
    JsonWrite::optional(o, QStringLiteral("unit"), unit);
    JsonWrite::optional(o, QStringLiteral("execution_mode"), executionMode);
    JsonWrite::optional(o, QStringLiteral("title"), title);
    JsonWrite::optional(o, QStringLiteral("summary"), summary);
    JsonWrite::optional(o, QStringLiteral("name"), name);
    JsonWrite::optional(o, QStringLiteral("version"), version);
    JsonWrite::optional(o, QStringLiteral("definition_of_done"), definitionOfDone);
    JsonWrite::optional(o, QStringLiteral("pending_review"), pendingReview);
    return o;
}

QString GoalListItem::label() const
{
    // The order of this list is the order of preference. With the title "  " and the objective
    // "Grow sales ", the title trims to nothing, the loop moves on and the result is "Grow sales".
    for (const std::optional<QString>* candidate : {&title, &objective, &summary, &name}) {
        if (!*candidate)
            continue;
        QString trimmed = TextTrim::spacesAndTabs(**candidate);
        if (!trimmed.isEmpty())
            return trimmed;
    }
    return QString();
}
