/*
 * Restores a chat's remembered text into its model, then mirrors each later input change back
 * under the identifier read at that moment.
 */
#include "ViewModels/ChatDrafts.h"

#include "ViewModels/ChatViewModel.h"

ChatDrafts& ChatDrafts::shared()
{
    static ChatDrafts drafts;
    return drafts;
}

void ChatDrafts::setDraft(const QString& chatId, const QString& text)
{
    if (text.isEmpty())
        m_drafts.remove(chatId);
    else
        m_drafts.insert(chatId, text);
}

void ChatDrafts::keep(ChatViewModel& chat)
{
    const QString chatId = chat.backend().id();
    if (chat.input().isEmpty()) {
        const QString kept = draft(chatId);
        if (!kept.isEmpty())
            chat.setInput(kept);
    }
    // The model is also the connection's context, so the lambda's reference to it is not used
    // after its destruction.
    QObject::connect(&chat, &ChatViewModel::inputChanged, &chat,
                     [this, &chat, chatId] { setDraft(chatId, chat.input()); });
}
