#pragma once

#include <QHashFunctions>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// One participant of a project: an employee ("agent") or a team ("team"). Exactly
// one reference is expected, the one that matches `memberKind`; decoding does not
// check this, and screens tell the kinds apart by which reference is present. Every
// key is strictly typed and none has a default. `stale` true: the team is gone from
// the service ("This team no longer exists — remove it.").
struct ProjectMember {
    struct AgentRef {
        QString id;
        QString name;
        std::optional<QString> role;
        std::optional<QString> avatarUrl; // "avatar_url"
        std::optional<QString> status;

        static AgentRef fromJson(const QJsonValue& value);
        bool operator==(const AgentRef&) const = default;
    };

    struct TeamRef {
        struct Member {
            QString id;
            QString name;
            std::optional<QString> role;
            std::optional<QString> avatarUrl; // "avatar_url"

            static Member fromJson(const QJsonValue& value);
            bool operator==(const Member&) const = default;
        };

        QString slug;
        QString label;
        QList<Member> members; // required, may be empty

        static TeamRef fromJson(const QJsonValue& value);
        bool operator==(const TeamRef&) const = default;
    };

    QString id;         // this participation
    QString memberKind; // "member_kind": "agent" or "team"
    QString note;       // required, may be empty
    std::optional<AgentRef> agent;
    std::optional<TeamRef> team;
    std::optional<bool> stale;

    // Throws DecodeError.
    static ProjectMember fromJson(const QJsonValue& value);
    // A list read whole: one participant that fails fails the list.
    static QList<ProjectMember> listFromJson(const QJsonValue& value, QStringView key);

    bool operator==(const ProjectMember&) const = default;
};

size_t qHash(const ProjectMember::AgentRef& agent, size_t seed = 0);
size_t qHash(const ProjectMember::TeamRef::Member& member, size_t seed = 0);
size_t qHash(const ProjectMember::TeamRef& team, size_t seed = 0);
size_t qHash(const ProjectMember& member, size_t seed = 0);
