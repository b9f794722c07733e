#pragma once

#include <QHash>
#include <QString>

class ChatViewModel;

// The unsent text of every chat opened in this session, by the chat's backend
// identifier, so that switching chats never loses what the user typed. Nothing is
// written to disk.
class ChatDrafts {
public:
    static ChatDrafts& shared();

    QString draft(const QString& chatId) const { return m_drafts.value(chatId); }
    // An empty text forgets the chat's draft.
    void setDraft(const QString& chatId, const QString& text);

    // Gives the chat model the draft of its chat when its input is empty, then keeps
    // the draft equal to its input for as long as the model lives.
    void keep(ChatViewModel& chat);

private:
    QHash<QString, QString> m_drafts;
};
