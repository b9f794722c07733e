#pragma once

#include "Core/Foundation/JSONValue.h"
#include "Models/Creation/ClarifyQuestion.h"
#include "Models/Creation/TeamMemberDraft.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A generated team, or what a team generation round gave instead of one. Read
// strictly, as AgentDraft is: one member that fails fails the team.
struct TeamDraft {
    std::optional<QString> mode; // "pending", "clarify", "ready", as for AgentDraft
    std::optional<QList<ClarifyQuestion>> questions;
    std::optional<QString> error;
    std::optional<QString> name;
    std::optional<QString> tagline;          // the team's mission in one line
    std::optional<QString> summary;          // how work flows between the members
    std::optional<QString> orchestration;    // how the members coordinate
    std::optional<QString> responseLanguage; // "response_language"
    std::optional<JSONValue> teamWorkProfile; // "team_work_profile"
    std::optional<QStringList> tools;         // shared by every member
    std::optional<QList<TeamMemberDraft>> members;

    // Throws DecodeError.
    static TeamDraft fromJson(const QJsonValue& value);
    QJsonObject toJson() const;

    bool operator==(const TeamDraft&) const = default;
};
