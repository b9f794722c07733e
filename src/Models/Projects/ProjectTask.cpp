#include "Models/Projects/ProjectTask.h"

#include "Models/Foundation/RecordHash.h"
#include "Models/Json/StrictJson.h"

namespace {
constexpr QStringView record = u"a task";
}

ProjectTask ProjectTask::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    ProjectTask t;
    t.id = StrictJson::string(o, u"id", record);
    t.text = StrictJson::string(o, u"text", record);
    t.status = StrictJson::string(o, u"status", record);
    t.assigneeKind = StrictJson::string(o, u"assignee_kind", record);
    t.assigneeId = StrictJson::optString(o, u"assignee_id", record);
    t.assigneeLabel = StrictJson::string(o, u"assignee_label", record);
    t.resultMd = StrictJson::optString(o, u"result_md", record);
    return t;
}

QList<ProjectTask> ProjectTask::listFromJson(const QJsonValue& value, QStringView key)
{
    return StrictJson::list(value, key, &ProjectTask::fromJson, u"the task board");
}

size_t qHash(const ProjectTask& t, size_t seed)
{
    using RecordHash::optional;
    return qHashMulti(seed, t.id, t.text, t.status, t.assigneeKind, optional(t.assigneeId), t.assigneeLabel,
                      optional(t.resultMd));
}
