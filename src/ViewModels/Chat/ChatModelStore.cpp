/*
 * Keeps chat models by backend id so that reopening a chat finds the same model, draft included.
 * Each new model's work signal is connected here, and the store reports settled work once no model
 * it holds is busy.
 */
#include "ViewModels/Chat/ChatModelStore.h"

ChatModelStore::ChatModelStore(ChatViewModel::Environment environment, QObject* parent)
    : QObject(parent)
    , m_environment(std::move(environment))
    , m_models(capacity, [](const ChatViewModel& model) { return model.backend().id(); })
{
}

ChatModelStore::~ChatModelStore() = default;

std::shared_ptr<ChatViewModel> ChatModelStore::open(const ChatBackend& backend, std::optional<QString> initialMessage)
{
    if (std::shared_ptr<ChatViewModel> kept = m_models.reopen(backend.id())) {
        // A kept model does not send the message: it goes into the input, ahead of any draft. "Hi"
        // over the draft "later" gives "Hi", a blank line, "later"; a blank draft is replaced.
        if (initialMessage && !initialMessage->isEmpty()) {
            const QString draft = kept->input();
            kept->setInput(draft.trimmed().isEmpty() ? *initialMessage
                                                     : *initialMessage + QStringLiteral("\n\n") + draft);
        }
        return kept;
    }
    auto made = std::make_shared<ChatViewModel>(backend, std::move(initialMessage), m_environment);
    connect(made.get(), &ChatViewModel::workInFlightChanged, this, &ChatModelStore::modelWorkChanged);
    m_models.add(made);
    return made;
}

std::shared_ptr<ChatViewModel> ChatModelStore::find(const QString& chatId) const
{
    return m_models.find(chatId);
}

QStringList ChatModelStore::chatIds() const
{
    return m_models.keys();
}

bool ChatModelStore::hasWorkInFlight() const
{
    return m_models.hasWorkInFlight();
}

void ChatModelStore::modelWorkChanged()
{
    if (!hasWorkInFlight())
        Q_EMIT workSettled();
}
