#pragma once

#include "Core/Foundation/JSONValue.h"
#include "Models/Creation/AgentTrigger.h"
#include "Models/Creation/ClarifyQuestion.h"
#include "Models/Creation/DraftStep.h"
#include "Models/Creation/GeneratedSkill.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A generated employee (or worker), or what a generation round gave instead of one.
//
// Unlike most records, a draft is read strictly: every member is optional (missing or
// null), but a member of another JSON type fails the whole draft, and one item of a
// list that fails fails the draft; nothing is dropped or defaulted. The service's keys
// are read as they are, snake_case beside camelCase.
struct AgentDraft {
    // "pending" (a job will deliver the draft), "clarify" (the round asks `questions`),
    // "ready"; the wizard reads an absent mode as "ready" and any other as a failure
    // described by `error`.
    std::optional<QString> mode;
    std::optional<QString> name;
    std::optional<QString> role;
    std::optional<QString> description;
    std::optional<QString> systemPrompt;     // "system_prompt"
    std::optional<QString> responseLanguage; // "response_language"
    std::optional<QString> knowledgeBase;    // "knowledge_base"
    std::optional<QStringList> knowledgeUrls; // "knowledge_urls"
    std::optional<QList<GeneratedSkill>> skills;
    std::optional<QStringList> tools;         // tool identifiers
    std::optional<QStringList> constraints;   // hard rules
    std::optional<JSONValue> workProfile;     // "work_profile": used when it is an object
    std::optional<AgentTrigger> trigger;
    std::optional<QList<JSONValue>> playbook; // a worker's pipeline steps, normally objects
    std::optional<QList<ClarifyQuestion>> questions;
    std::optional<QString> error;

    // The playbook as numbered steps (empty without a playbook).
    QList<DraftStep> displaySteps() const;

    // Throws DecodeError.
    static AgentDraft fromJson(const QJsonValue& value);
    QJsonObject toJson() const;

    bool operator==(const AgentDraft&) const = default;
};
