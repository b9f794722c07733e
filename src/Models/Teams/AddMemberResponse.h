#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

// The reply of hiring a new member into a team from a brief. Read strictly: "ok" must be
// a flag and "member" an object whose members, when present, are texts; anything else
// fails the reply (DecodeError).
struct AddMemberResponse {
    struct Member {
        std::optional<QString> id;
        std::optional<QString> handle;
        std::optional<QString> name;
        std::optional<QString> role;
        std::optional<QString> status;
        std::optional<QString> avatarUrl; // "avatar_url"
        bool operator==(const Member&) const = default;
    };

    bool ok = false;
    Member member;

    static AddMemberResponse fromJson(const QJsonValue& value);
};
