/*
 * Hands out one chat model per backend identifier, and one screen model per chat model made on
 * first request. open() asks the kept set before it builds anything, and screen() serves only a
 * model that set still holds. Work changes of the models come together in one signal.
 */
#include "ViewModels/ChatScreen/ChatModelStore.h"


ChatModelStore::ChatModelStore(Services services, QObject* parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_models(capacity, [](const ChatViewModel& model) { return model.backend().id(); })
{
}

ChatModelStore::~ChatModelStore()
{
    m_screens.clear();
}

std::shared_ptr<ChatViewModel> ChatModelStore::open(const ChatBackend& backend, std::optional<QString> initialMessage)
{
    if (std::shared_ptr<ChatViewModel> kept = m_models.reopen(backend.id())) {
        if (initialMessage && !initialMessage->isEmpty()) {
            const QString draft = kept->input();
            // Message "a" before draft "b" gives "a\n\nb"; a draft of blanks is replaced.
            kept->setInput(draft.trimmed().isEmpty() ? *initialMessage
                                                     : *initialMessage + QStringLiteral("\n\n") + draft);
        }
        return kept;
    }
    auto made = std::make_shared<ChatViewModel>(backend, std::move(initialMessage), m_services.chat);
    connect(made.get(), &ChatViewModel::workInFlightChanged, this, &ChatModelStore::modelWorkChanged);
    // The screen hash is keyed by raw pointer, so an entry must not outlive its model: a later
    // model could get the same address.
    m_models.add(made, [this](ChatViewModel& old) { m_screens.remove(&old); });
    return made;
}

std::shared_ptr<ChatScreenModel> ChatModelStore::screen(const std::shared_ptr<ChatViewModel>& chat)
{
    // Identity counts, not just the identifier: a model let go and since reopened is another
    // object.
    if (!chat || m_models.find(chat->backend().id()) != chat)
        return nullptr;
    std::shared_ptr<ChatScreenModel>& kept = m_screens[chat.get()];
    if (!kept)
        kept = std::make_shared<ChatScreenModel>(*chat, m_services.screen);
    return kept;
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
    // Runs when work begins too, hence the check.
    if (!hasWorkInFlight())
        Q_EMIT workSettled();
}
