#include "Models/Agents/AgentFileItem.h"

#include "Models/Json/JsonDecode.h"
#include "Models/Json/JsonWrite.h"

#include <QUrl>

AgentFileItem AgentFileItem::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"a shelf file");
    AgentFileItem item;
    item.url = Json::string(o, u"url");
    item.name = Json::optString(o, u"name");
    item.kind = Json::optString(o, u"kind");
    item.createdAt = Json::optString(o, u"created_at");
    item.goalId = Json::optString(o, u"goal_id");
    item.byAgent = Json::optBool(o, u"by_agent");
    return item;
}

QJsonObject AgentFileItem::toJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("url"), url);
    JsonWrite::optional(o, QStringLiteral("name"), name);
    JsonWrite::optional(o, QStringLiteral("kind"), kind);
    JsonWrite::optional(o, QStringLiteral("created_at"), createdAt);
    JsonWrite::optional(o, QStringLiteral("by_agent"), byAgent);
    JsonWrite::optional(o, QStringLiteral("goal_id"), goalId);
    return o;
}

QString AgentFileItem::displayName() const
{
    if (name) {
        const QString trimmed = name->trimmed();
        if (!trimmed.isEmpty())
            return trimmed;
    }
    if (hasAddress()) {
        // The last non-empty segment of the path, decoded ("…/drafts/" gives "drafts").
        const QStringList segments =
            QUrl(url, QUrl::StrictMode).path(QUrl::FullyDecoded).split(QLatin1Char('/'), Qt::SkipEmptyParts);
        if (!segments.isEmpty())
            return segments.last();
    }
    return url;
}

QString AgentFileItem::symbol() const
{
    const QString k = kind.value_or(QString());
    if (k == QLatin1String("site"))
        return QStringLiteral("globe");
    if (k == QLatin1String("image"))
        return QStringLiteral("photo");
    if (k == QLatin1String("video"))
        return QStringLiteral("film");
    return QStringLiteral("doc.text");
}

bool AgentFileItem::hasAddress() const
{
    return !url.isEmpty() && QUrl(url, QUrl::StrictMode).isValid();
}
