/*
 * Decodes the participants of a project from the outside in: the list, each participant, its agent
 * or team reference, and the members of a team. An error at any depth leaves by exception through
 * all the levels above, so no partly read participant is returned. The hashes are nested in the
 * same way, each level building on those of the records it holds.
 */
#include "Models/Agents/ProjectMember.h"

#include "Models/Foundation/RecordHash.h"
#include "Models/Json/StrictJson.h"

namespace {
constexpr QStringView record = u"a project member";
}

ProjectMember::AgentRef ProjectMember::AgentRef::fromJson(const QJsonValue& value)
{
    // The object check names the nested part, while the field reads below pass the shared name of
    // the whole participant.
    const QJsonObject o = Json::object(value, u"a member's agent");
    AgentRef r;
    r.id = StrictJson::string(o, u"id", record);
    r.name = StrictJson::string(o, u"name", record);
    r.role = StrictJson::optString(o, u"role", record);
    r.status = StrictJson::optString(o, u"status", record);
    r.avatarUrl = StrictJson::optString(o, u"avatar_url", record);
    return r;
}

ProjectMember::TeamRef::Member ProjectMember::TeamRef::Member::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"a team member");
    Member m;
    m.id = StrictJson::string(o, u"id", record);
    m.name = StrictJson::string(o, u"name", record);
    m.role = StrictJson::optString(o, u"role", record);
    m.avatarUrl = StrictJson::optString(o, u"avatar_url", record);
    return m;
}

ProjectMember::TeamRef ProjectMember::TeamRef::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"a member's team");
    TeamRef t;
    t.slug = StrictJson::string(o, u"slug", record);
    t.label = StrictJson::string(o, u"label", record);
    // The team's members are read with their own decoder, so one member without an "id" fails the
    // team and with it the participant.
    t.members = StrictJson::list(o.value(u"members"), u"members", &Member::fromJson, record);
    return t;
}

ProjectMember ProjectMember::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    ProjectMember m;
    m.id = StrictJson::string(o, u"id", record);
    m.note = StrictJson::string(o, u"note", record);
    m.agent = StrictJson::optRecord<AgentRef>(o, u"agent");
    m.team = StrictJson::optRecord<TeamRef>(o, u"team");
    m.stale = StrictJson::optBool(o, u"stale", record);
    m.memberKind = StrictJson::string(o, u"member_kind", record);
    return m;
}

// The caller passes the array value itself together with its key, so the same reader serves
// replies that keep participants under different keys.
QList<ProjectMember> ProjectMember::listFromJson(const QJsonValue& value, QStringView key)
{
    return StrictJson::list(value, key, &ProjectMember::fromJson, record);
}

size_t qHash(const ProjectMember::AgentRef& a, size_t seed)
{
    using RecordHash::optional;
    return qHashMulti(seed, a.id, a.name, optional(a.role), optional(a.avatarUrl), optional(a.status));
}

size_t qHash(const ProjectMember::TeamRef::Member& m, size_t seed)
{
    using RecordHash::optional;
    return qHashMulti(seed, m.id, m.name, optional(m.role), optional(m.avatarUrl));
}

// Hashing the member list needs the qHash overload for Member. Order counts, as it does in the
// equality: the same members in another order make a different team value.
size_t qHash(const ProjectMember::TeamRef& t, size_t seed)
{
    return qHashMulti(seed, t.slug, t.label, t.members);
}

// Includes the note and the stale flag besides the id, so a participant whose note was edited no
// longer equals its earlier value.
size_t qHash(const ProjectMember& m, size_t seed)
{
    using RecordHash::optional;
    return qHashMulti(seed, m.id, m.memberKind, m.note, optional(m.agent), optional(m.team), optional(m.stale));
}
