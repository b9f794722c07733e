#include "ViewModels/Chat/ChatModelStore.h"

#include <algorithm>

ChatModelStore::ChatModelStore(ChatViewModel::Environment environment, QObject* parent)
    : QObject(parent)
    , m_environment(std::move(environment))
{
}

ChatModelStore::~ChatModelStore() = default;

std::shared_ptr<ChatViewModel> ChatModelStore::open(const ChatBackend& backend, std::optional<QString> initialMessage)
{
    const QString chatId = backend.id();
    for (qsizetype i = 0; i < m_models.size(); ++i) {
        if (m_models[i]->backend().id() != chatId)
            continue;
        std::shared_ptr<ChatViewModel> kept = m_models.takeAt(i);
        m_models.prepend(kept);
        if (initialMessage && !initialMessage->isEmpty()) {
            const QString draft = kept->input();
            kept->setInput(draft.trimmed().isEmpty() ? *initialMessage
                                                     : *initialMessage + QStringLiteral("\n\n") + draft);
        }
        return kept;
    }
    auto made = std::make_shared<ChatViewModel>(backend, std::move(initialMessage), m_environment);
    connect(made.get(), &ChatViewModel::workInFlightChanged, this, &ChatModelStore::modelWorkChanged);
    m_models.prepend(made);
    evict();
    return made;
}

std::shared_ptr<ChatViewModel> ChatModelStore::find(const QString& chatId) const
{
    for (const auto& model : m_models)
        if (model->backend().id() == chatId)
            return model;
    return nullptr;
}

QStringList ChatModelStore::chatIds() const
{
    QStringList ids;
    for (const auto& model : m_models)
        ids.append(model->backend().id());
    return ids;
}

bool ChatModelStore::hasWorkInFlight() const
{
    return std::any_of(m_models.cbegin(), m_models.cend(), [](const auto& model) { return model->hasWorkInFlight(); });
}

void ChatModelStore::modelWorkChanged()
{
    if (!hasWorkInFlight())
        Q_EMIT workSettled();
}

void ChatModelStore::evict()
{
    for (qsizetype i = m_models.size() - 1; i >= 0 && m_models.size() > capacity; --i) {
        const auto& model = m_models[i];
        if (model.use_count() > 1 || model->hasWorkInFlight())
            continue;
        m_models.removeAt(i);
    }
}
