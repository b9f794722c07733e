#pragma once

#include "Core/Foundation/JSONValue.h"
#include "Models/Agents/PlaybookStep.h"

#include <QHash>
#include <QJsonValue>
#include <QList>
#include <QSharedData>
#include <QSet>
#include <QSharedDataPointer>
#include <QString>

#include <optional>

// One of the user's agents: an employee, a worker, a model chat or a team's
// orchestrator. The shared employee record of the whole application.
//
// Decoding is strict, member by member: "id" and "name" must be strings; every other
// member, when present and not null, must have its own JSON type (a number where a
// text is expected fails the record). Unknown members are ignored. In a directory
// reply one agent that fails fails the whole reply (AgentsListResponse).
//
// Compact: a directory can hold hundreds of thousands of agents. The texts that are the
// agent's own (id, name, description, picture) are members; what agents of one directory
// mostly hold alike (type, status, team label, flags, language, style, voice, models,
// playbook, tools) is its profile, one record that agents with equal profiles share
// (ProfileSharing). The profile is read through accessors and written through setters,
// which give the agent a copy of its own first.
struct Agent {
    QString id;
    QString name; // the directory rewrites it in place after a rename
    std::optional<QString> description;
    std::optional<QString> avatarUrl; // "avatar_url"

    const std::optional<QString>& agentType() const { return profile().agentType; } // "agent_type": "worker", "employee", ...
    const std::optional<bool>& isEmployer() const { return profile().isEmployer; }         // "is_employer"
    const std::optional<bool>& isOrchestrator() const { return profile().isOrchestrator; } // "is_orchestrator"
    // "preset_kind": "model_chat" marks a model chat
    const std::optional<QString>& presetKind() const { return profile().presetKind; }
    const std::optional<QString>& status() const { return profile().status; } // "active", "draft", "archived", ...
    const std::optional<bool>& pinned() const { return profile().pinned; }
    const std::optional<QString>& agentGroup() const { return profile().agentGroup; } // "agent_group": the team label
    const std::optional<QString>& responseLanguage() const { return profile().responseLanguage; } // "response_language"
    const std::optional<QString>& behaviorStyle() const { return profile().behaviorStyle; }       // "behavior_style"
    const std::optional<QString>& voiceId() const { return profile().voiceId; }                   // "voice_id"
    const std::optional<QString>& openaiVoice() const { return profile().openaiVoice; }           // "openai_voice"
    const std::optional<QString>& llmModel() const { return profile().llmModel; }                 // "llm_model"
    const std::optional<QString>& resolvedLlmModel() const { return profile().resolvedLlmModel; } // "resolved_llm_model"
    const std::optional<QList<PlaybookStep>>& playbook() const { return profile().playbook; }
    const std::optional<QList<JSONValue>>& tools() const { return profile().tools; }

    void setAgentType(std::optional<QString> value) { edit().agentType = std::move(value); }
    void setIsEmployer(std::optional<bool> value) { edit().isEmployer = value; }
    void setIsOrchestrator(std::optional<bool> value) { edit().isOrchestrator = value; }
    void setPresetKind(std::optional<QString> value) { edit().presetKind = std::move(value); }
    void setStatus(std::optional<QString> value) { edit().status = std::move(value); }
    void setPinned(std::optional<bool> value) { edit().pinned = value; }
    void setAgentGroup(std::optional<QString> value) { edit().agentGroup = std::move(value); }
    void setResponseLanguage(std::optional<QString> value) { edit().responseLanguage = std::move(value); }
    void setBehaviorStyle(std::optional<QString> value) { edit().behaviorStyle = std::move(value); }
    void setVoiceId(std::optional<QString> value) { edit().voiceId = std::move(value); }
    void setOpenaiVoice(std::optional<QString> value) { edit().openaiVoice = std::move(value); }
    void setLlmModel(std::optional<QString> value) { edit().llmModel = std::move(value); }
    void setResolvedLlmModel(std::optional<QString> value) { edit().resolvedLlmModel = std::move(value); }
    void setPlaybook(std::optional<QList<PlaybookStep>> value) { edit().playbook = std::move(value); }
    void setTools(std::optional<QList<JSONValue>> value) { edit().tools = std::move(value); }

    class ProfileSharing;

    // Throws DecodeError. With `sharing`, the agent shares its profile with the agents
    // decoded before it that hold the same.
    static Agent fromJson(const QJsonValue& value, ProfileSharing* sharing = nullptr);

    // All nineteen fields; texts compare as canonically equivalent Unicode, flags
    // three-valued, lists element by element in order.
    bool operator==(const Agent& other) const;

    struct Profile : QSharedData {
        std::optional<QString> agentType;
        std::optional<bool> isEmployer;
        std::optional<bool> isOrchestrator;
        std::optional<QString> presetKind;
        std::optional<QString> status;
        std::optional<bool> pinned;
        std::optional<QString> agentGroup;
        std::optional<QString> responseLanguage;
        std::optional<QString> behaviorStyle;
        std::optional<QString> voiceId;
        std::optional<QString> openaiVoice;
        std::optional<QString> llmModel;
        std::optional<QString> resolvedLlmModel;
        std::optional<QList<PlaybookStep>> playbook;
        std::optional<QList<JSONValue>> tools;
    };

    // Gives agents one record per distinct profile, for the agents of one reply. Only
    // profiles of texts and flags are shared (a playbook or tools stay the agent's own),
    // and only when every text is the same, character for character. Distinct profiles
    // share their equal texts (a type, a status, a model).
    class ProfileSharing {
    public:
        // The record that holds `profile`: one decoded before, or a new one.
        QSharedDataPointer<Profile> shared(Profile&& profile);

    private:
        void shareTexts(Profile& profile);

        QHash<size_t, QList<QSharedDataPointer<Profile>>> m_profiles;
        QSet<QString> m_texts;
    };

private:
    const Profile& profile() const { return *m_profile; }
    Profile& edit() { return *m_profile; } // copies a shared profile first

    QSharedDataPointer<Profile> m_profile{emptyProfile()};

    static const QSharedDataPointer<Profile>& emptyProfile();
};
