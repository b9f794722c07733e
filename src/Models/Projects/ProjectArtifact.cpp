#include "Models/Projects/ProjectArtifact.h"

#include "Models/Foundation/RecordHash.h"
#include "Models/Json/JsonDecode.h"

#include <QUrl>

QString ProjectArtifact::displayName() const
{
    const QString trimmed = name.trimmed();
    if (!trimmed.isEmpty())
        return trimmed;
    const QUrl address(url, QUrl::StrictMode);
    if (!address.isValid())
        return url;
    const QString file = address.fileName(QUrl::FullyDecoded);
    return file.isEmpty() ? url : file;
}

ProjectArtifact ProjectArtifact::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"a project artifact");
    ProjectArtifact artifact;
    artifact.url = Json::string(o, u"url");
    artifact.name = Json::stringOr(o, u"name");
    artifact.kind = Json::stringOr(o, u"kind", QStringLiteral("document"));
    artifact.by = Json::optString(o, u"by");
    artifact.goalID = Json::optString(o, u"goal_id");
    artifact.createdAt = Json::optString(o, u"created_at");
    return artifact;
}

QJsonObject ProjectArtifact::toJson() const
{
    QJsonObject o{{QStringLiteral("url"), url}, {QStringLiteral("name"), name}, {QStringLiteral("kind"), kind}};
    if (by)
        o.insert(QStringLiteral("by"), *by);
    if (goalID)
        o.insert(QStringLiteral("goal_id"), *goalID);
    if (createdAt)
        o.insert(QStringLiteral("created_at"), *createdAt);
    return o;
}

size_t qHash(const ProjectArtifact& a, size_t seed)
{
    return qHashMulti(seed, a.url, a.name, a.kind, RecordHash::optional(a.by), RecordHash::optional(a.goalID),
                      RecordHash::optional(a.createdAt));
}
