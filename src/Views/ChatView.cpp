/*
 * Titles a placeholder panel with the agent's or team's name and takes the waiting first message
 * once, at construction, keeping its trimmed text only if any is left.
 */
#include "Views/ChatView.h"

namespace {

QString partnerName(const ChatBackend& backend)
{
    if (const Agent* agent = backend.agent())
        return agent->name;
    if (const ChatBackend::Team* team = backend.team())
        return team->label;
    return {};
}

} // namespace

// The base class is initialised before m_backend, so partnerName still reads the backend before it
// is moved away.
ChatView::ChatView(ChatBackend backend, std::function<std::optional<QString>()> consumeInitial, QWidget* parent)
    : PlaceholderPanel(partnerName(backend), {}, false, parent)
    , m_backend(std::move(backend))
{
    if (consumeInitial) {
        if (const std::optional<QString> text = consumeInitial()) {
            const QString trimmed = text->trimmed();
            if (!trimmed.isEmpty())
                m_initialMessage = trimmed;
        }
    }
}
