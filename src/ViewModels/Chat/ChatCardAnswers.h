#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

struct ChatContext;
class ChatHistorySync;
class ChatMessageList;
class NotificationHub;
class WorkInFlight;

// The model that carries out the owner's answers on a chat's cards (goal reviews, approvals,
// the payment account, the phone hand-over, memory decisions), as the conversation sees it.
// The conversation makes it through the maker its Services hold (ChatCardActions', wired in
// src/App/Shell/ChatWiring), owns it, and asks it only to follow the goal reviews; the screens
// built on the chat reach the answers through the model's own type. Main thread only.
class ChatCardAnswers : public QObject {
    Q_OBJECT
public:
    // What of the conversation the answers work on. Each answer holds the chat's `work` while
    // it runs, so whoever keeps the chat (and with it this model) keeps it until they end.
    struct Chat {
        const ChatContext& context;
        ChatMessageList& messages;
        ChatHistorySync& history;
        NotificationHub& hub;
        WorkInFlight& work;
    };
    using Maker = std::function<std::unique_ptr<ChatCardAnswers>(const Chat& chat)>;

    using QObject::QObject;

    // The goal results waiting for review, asked for again (the chat does as it starts).
    virtual QCoro::Task<void> refreshGoalReviews() = 0;
    // A message of a goal run arrived in the chat.
    virtual void noteGoalRun(const QString& runId) = 0;

Q_SIGNALS:
    // An answer was refused as unauthorized; it showed nothing.
    void unauthorized();
};
