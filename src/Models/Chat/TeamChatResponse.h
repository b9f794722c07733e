#pragma once

#include "Models/Chat/ChatHistoryPage.h"
#include "Models/Chat/ChatMessage.h"
#include "Models/Teams/TeamLoopConfig.h"
#include "Models/Teams/TeamOrchLlm.h"
#include "Models/Teams/TeamRosterMember.h"
#include "Models/Teams/TeamSettings.h"

#include <QList>
#include <QString>

#include <optional>

// One page of a team's conversation together with the team's roster and settings. Read
// leniently: each key on its own, a key that cannot be read (missing, null, another
// type, a nested record that fails) giving its fallback without touching the others;
// only a reply that is not a JSON object fails.
//
// The chat model reads `messages`, `page` and `agents`; the team menu model reads the
// label, avatar, roster, handoff depth, loop, budget and spend. The other settings are
// kept as the service sent them and drive nothing here.
struct TeamChatResponse {
    QList<ChatMessage> messages;           // empty when the list or any element cannot be read
    QList<TeamRosterMember> agents;        // empty when any member cannot be read
    std::optional<bool> archived;
    std::optional<TeamLoopConfig> loop;    // absent when any of its keys cannot be read
    std::optional<ChatHistoryPage> page;   // absent without "has_more"
    std::optional<QString> groupLabel;     // "group_label"
    std::optional<QString> groupSlug;      // "group_slug"
    std::optional<QString> teamAvatar;     // "team_avatar"
    std::optional<TeamOrchLlm> orchestratorLlm; // "orchestrator_llm"
    std::optional<QString> teamDirective;  // "team_directive"
    std::optional<QString> replyLanguage;  // "reply_language"
    std::optional<qint64> handoffDepth;    // "handoff_depth"
    std::optional<bool> approvalGate;      // "approval_gate"
    std::optional<bool> teamPinned;        // "team_pinned"
    std::optional<double> budgetUsdMonth;  // "budget_usd_month", US dollars
    std::optional<double> monthSpendUsd;   // "month_spend_usd", US dollars

    // Throws DecodeError when the value is not an object.
    static TeamChatResponse fromJson(const QJsonValue& value);
    // What the team menu reads of the page.
    TeamSettings settings() const;
};
