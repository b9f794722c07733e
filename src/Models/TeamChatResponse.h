#pragma once

#include "Models/ChatHistoryPage.h"
#include "Models/ChatMessage.h"
#include "Models/TeamRosterMember.h"

#include <QList>

#include <optional>

// One page of a team's conversation with the team's roster. Read leniently: each key on
// its own, an unreadable key falling back without touching the others; only a reply
// that is not a JSON object fails.
//
// Holds what the chat model reads. The team settings that the same reply carries are
// read by the team settings model and are not kept here.
struct TeamChatResponse {
    QList<ChatMessage> messages;         // empty when the list or any element cannot be read
    QList<TeamRosterMember> agents;      // empty when any member cannot be read
    std::optional<ChatHistoryPage> page; // absent when missing or unreadable

    // Throws DecodeError when the value is not an object.
    static TeamChatResponse fromJson(const QJsonValue& value);
};
