#pragma once

#include "Core/Foundation/JSONValue.h"
#include "Models/Creation/GeneratedSkill.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One generated member of a team. Read strictly, as AgentDraft is.
struct TeamMemberDraft {
    std::optional<QString> handle;           // the chat handle, perhaps with a leading "@"
    std::optional<QString> role;
    std::optional<QString> out;              // what the member delivers
    std::optional<QString> boundaries;       // what is not the member's job
    std::optional<QString> responseLanguage; // "response_language"
    std::optional<QString> knowledgeBase;    // "knowledge_base"
    std::optional<QStringList> knowledgeUrls; // "knowledge_urls"
    std::optional<JSONValue> workProfile;     // "work_profile"
    std::optional<QList<GeneratedSkill>> skills;
    std::optional<QStringList> builtinTools;  // "builtin_tools"
    std::optional<QString> systemPrompt;      // "system_prompt": the member's own instructions
    std::optional<QStringList> constraints;

    // Throws DecodeError.
    static TeamMemberDraft fromJson(const QJsonValue& value);
    QJsonObject toJson() const;

    bool operator==(const TeamMemberDraft&) const = default;
};
