#include "Models/ProjectMember.h"

#include "Models/JsonDecode.h"

#include <QJsonArray>

namespace {

DecodeError mistyped(QStringView key, const char* type)
{
    return DecodeError(
        QStringLiteral("Expected %1 for key \"%2\" of a project member.").arg(QLatin1String(type)).arg(key));
}

QString requiredString(const QJsonObject& o, QStringView key)
{
    const QJsonValue v = o.value(key);
    if (!v.isString())
        throw mistyped(key, "a string");
    return v.toString();
}

std::optional<QString> strictString(const QJsonObject& o, QStringView key)
{
    const QJsonValue v = o.value(key);
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    if (!v.isString())
        throw mistyped(key, "a string");
    return v.toString();
}

template <class T>
QList<T> wholeList(const QJsonValue& v, QStringView key)
{
    if (!v.isArray())
        throw mistyped(key, "an array");
    QList<T> out;
    const QJsonArray arr = v.toArray();
    out.reserve(arr.size());
    for (const auto& item : arr)
        out.append(T::fromJson(item));
    return out;
}

} // namespace

ProjectMember::AgentRef ProjectMember::AgentRef::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"a member's agent");
    AgentRef r;
    r.id = requiredString(o, u"id");
    r.name = requiredString(o, u"name");
    r.role = strictString(o, u"role");
    r.status = strictString(o, u"status");
    r.avatarUrl = strictString(o, u"avatar_url");
    return r;
}

ProjectMember::TeamRef::Member ProjectMember::TeamRef::Member::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"a team member");
    Member m;
    m.id = requiredString(o, u"id");
    m.name = requiredString(o, u"name");
    m.role = strictString(o, u"role");
    m.avatarUrl = strictString(o, u"avatar_url");
    return m;
}

ProjectMember::TeamRef ProjectMember::TeamRef::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"a member's team");
    TeamRef t;
    t.slug = requiredString(o, u"slug");
    t.label = requiredString(o, u"label");
    t.members = wholeList<Member>(o.value(u"members"), u"members");
    return t;
}

ProjectMember ProjectMember::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"a project member");
    ProjectMember m;
    m.id = requiredString(o, u"id");
    m.note = requiredString(o, u"note");
    const QJsonValue agent = o.value(u"agent");
    if (!agent.isUndefined() && !agent.isNull())
        m.agent = AgentRef::fromJson(agent);
    const QJsonValue team = o.value(u"team");
    if (!team.isUndefined() && !team.isNull())
        m.team = TeamRef::fromJson(team);
    const QJsonValue stale = o.value(u"stale");
    if (!stale.isUndefined() && !stale.isNull()) {
        if (!stale.isBool())
            throw mistyped(u"stale", "a boolean");
        m.stale = stale.toBool();
    }
    m.memberKind = requiredString(o, u"member_kind");
    return m;
}

QList<ProjectMember> ProjectMember::listFromJson(const QJsonValue& value, QStringView key)
{
    return wholeList<ProjectMember>(value, key);
}
