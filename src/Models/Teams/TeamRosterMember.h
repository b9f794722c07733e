#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

// One member of a team as the team chat page lists it. Read strictly: "id" and "name"
// are required texts, every other member may be missing or null but fails the record
// when present with another type. Identity: `id`.
struct TeamRosterMember {
    QString id;
    std::optional<QString> slug;
    std::optional<QString> handle; // without a leading "@"
    QString name;
    std::optional<QString> role;
    std::optional<QString> status;
    std::optional<QString> avatarUrl;   // "avatar_url"
    std::optional<QString> llmProvider; // "llm_provider"
    std::optional<QString> llmModel;    // "llm_model"
    std::optional<bool> isReviewer;     // "is_reviewer"

    // Throws DecodeError.
    static TeamRosterMember fromJson(const QJsonValue& value);

    bool operator==(const TeamRosterMember&) const = default;
};
