#pragma once

#include "Models/Agents/PlaybookStep.h"
#include "Net/Http/JSONValue.h"

#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// One of the user's agents: an employee, a worker, a model chat or a team's
// orchestrator. The shared employee record of the whole application.
//
// Decoding is strict, member by member: "id" and "name" must be strings; every other
// member, when present and not null, must have its own JSON type (a number where a
// text is expected fails the record). Unknown members are ignored. In a directory
// reply one agent that fails fails the whole reply (AgentsListResponse).
struct Agent {
    QString id;
    QString name; // the directory rewrites it in place after a rename
    std::optional<QString> description;
    std::optional<QString> avatarUrl;        // "avatar_url"
    std::optional<QString> agentType;        // "agent_type": "worker", "employee", ...
    std::optional<bool> isEmployer;          // "is_employer"
    std::optional<bool> isOrchestrator;      // "is_orchestrator"
    std::optional<QString> presetKind;       // "preset_kind": "model_chat" marks a model chat
    std::optional<QString> status;           // "active", "draft", "archived", ...
    std::optional<bool> pinned;
    std::optional<QString> agentGroup;       // "agent_group": the team label
    std::optional<QString> responseLanguage; // "response_language"
    std::optional<QString> behaviorStyle;    // "behavior_style"
    std::optional<QString> voiceId;          // "voice_id"
    std::optional<QString> openaiVoice;      // "openai_voice"
    std::optional<QString> llmModel;         // "llm_model"
    std::optional<QString> resolvedLlmModel; // "resolved_llm_model"
    std::optional<QList<PlaybookStep>> playbook;
    std::optional<QList<JSONValue>> tools;

    // Throws DecodeError.
    static Agent fromJson(const QJsonValue& value);

    // All nineteen fields; texts compare as canonically equivalent Unicode, flags
    // three-valued, lists element by element in order.
    bool operator==(const Agent& other) const;
};
