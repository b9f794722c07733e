#pragma once

#include "Models/Agents/ChatBackend.h"
#include "ViewModels/Chat/ChatViewModel.h"
#include "ViewModels/ChatScreen/ChatScreenModel.h"
#include "ViewModels/Foundation/KeptModels.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

// The chat models of the signed-in session, by chat identifier (`ChatBackend::id`).
// Opening a chat again gives back its model as it was left: the unsent text, staged
// files, messages, and any send or upload still in flight, whose answer lands in that
// chat even while another one is on screen. With each chat model the store keeps its screen
// model (`screen`): the composer's tools, the goal tool, the header panels' models, as left.
//
// At most `capacity` models are kept. When a newly opened chat goes over it, the models
// opened longest ago are let go, except a model in use (held outside the store, by a
// screen) and a model with work in flight (`ChatViewModel::hasWorkInFlight`); while
// every model is one of those, the store holds more until they settle. A model let go
// keeps nothing: the next opening of its chat starts from the history cache.
//
// The store is what the application waits for before it quits: a window closed while a
// send or an upload is in flight lets that work settle first (`workSettled`).
class ChatModelStore : public QObject {
    Q_OBJECT
public:
    static constexpr int capacity = 8;

    // What new chat models and their screen models run on (the signed-in session's,
    // src/App/Shell/ChatWiring).
    struct Services {
        ChatViewModel::Services chat;
        ChatScreenModel::Services screen;
    };

    explicit ChatModelStore(Services services, QObject* parent = nullptr);
    ~ChatModelStore() override;

    const Services& services() const { return m_services; }

    // The chat's model: the one kept, else a new one that sends `initialMessage` first.
    // A kept model takes a first message as composer text (in front of a draft, a blank
    // line between), so that it is never lost; the user sends it.
    std::shared_ptr<ChatViewModel> open(const ChatBackend& backend, std::optional<QString> initialMessage = {});
    // The screen model of a chat model the store keeps: made on the store's services the
    // first time a screen shows the chat, then the same one until the chat model is let go.
    // Whoever holds it holds `chat` too (the screen model reads it).
    std::shared_ptr<ChatScreenModel> screen(const std::shared_ptr<ChatViewModel>& chat);
    // The kept model of a chat, if any.
    std::shared_ptr<ChatViewModel> find(const QString& chatId) const;
    // Chat identifiers of the kept models, the most recently opened first.
    QStringList chatIds() const;
    // Some kept model has a send, an upload or a stop request not answered yet.
    bool hasWorkInFlight() const;

Q_SIGNALS:
    // The last work in flight settled: no kept model has any now.
    void workSettled();

private:
    void modelWorkChanged();

    Services m_services;
    KeptModels<ChatViewModel> m_models;
    // By chat model; each goes before its chat model (declared after the models).
    QHash<const ChatViewModel*, std::shared_ptr<ChatScreenModel>> m_screens;
};
