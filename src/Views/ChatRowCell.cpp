/*
 * Turns one transcript item into the single child view that draws it and sizes itself entirely by
 * that view. The constructor first derives the content from the inputs, then makeView switches on
 * its kind, with bubble() filling in the inputs of every message bubble. The view is fixed for the
 * cell's lifetime, and may be null, so the size methods and the resize check for that.
 */
#include "Views/ChatRowCell.h"

#include "Models/ChatStepGrouping.h"
#include "Models/ChatTimestamp.h"
#include "Views/ArtifactChipsRow.h"
#include "Views/ChatArtifactCardView.h"
#include "Views/ChatReasoningCardView.h"
#include "Views/MessageBubbleView.h"

#include <QResizeEvent>

ChatRowCell::ChatRowCell(ChatRowCellInputs inputs, RemoteImageStore* store, QWidget* parent)
    : QWidget(parent), m_inputs(std::move(inputs))
{
    const ChatSurface surface = m_inputs.isTeam ? ChatSurface::team : ChatSurface::solo;
    // Must precede makeView, which reads m_content to choose the view.
    m_content = ChatRowContent::of(m_inputs.item, surface, m_inputs.phoneVerifyAgentID);
    m_view = makeView(store);
    if (m_view)
        m_view->setParent(this);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Layouts ask for heightForWidth only when the size policy says so; wrapped text would
    // otherwise get the height of the size hint.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QWidget* ChatRowCell::bubble(const ChatMessage& message, bool report, RemoteImageStore* store)
{
    MessageBubbleView::Inputs in;
    in.message = message;
    in.agentName = m_inputs.title;
    in.agentAvatar = m_inputs.avatarURL;
    in.roster = m_inputs.roster;
    in.aliases = m_inputs.aliases;
    in.modelLabel = m_inputs.modelLabel;
    in.markdownStyle = report ? MarkdownPresentationStyle::report : MarkdownPresentationStyle::plain;
    in.spendLabel = m_inputs.spendLabel;
    in.choiceChips = m_inputs.choiceChips;
    in.onStarter = m_inputs.callbacks.onStarter;
    in.onOpenAttachment = m_inputs.callbacks.onOpenAttachment;
    return new MessageBubbleView(std::move(in), store);
}

QWidget* ChatRowCell::makeView(RemoteImageStore* store)
{
    const ChatSurface surface = m_inputs.isTeam ? ChatSurface::team : ChatSurface::solo;
    switch (m_content.kind) {
    case ChatRowContent::Kind::nothing:
        return nullptr;
    case ChatRowContent::Kind::reasoningCard:
        return new ChatReasoningCardView(
            ChatStepGrouping::reasoningCard(m_inputs.item.messages(), surface, !m_inputs.stepsSettled, QString()));
    case ChatRowContent::Kind::artifactChips:
        return new ArtifactChipsRow(*m_inputs.item.chips(), m_inputs.isTeam, m_inputs.callbacks.artifactOpen);
    case ChatRowContent::Kind::presentation:
        // An artifact or media message gets a card; any other variant becomes a bubble, with the
        // report style for a report.
        if (const MessageVariant variant = m_content.presentation->variant;
            variant == MessageVariant::artifact || variant == MessageVariant::media) {
            const ChatMessage& message = *m_inputs.item.message();
            const auto& open = m_inputs.callbacks.artifactOpen;
            return new ChatArtifactCardView(*m_content.presentation, ChatTimestamp::label(message.createdAt),
                                            open ? open(message, *m_content.presentation) : std::function<void()>(),
                                            store);
        }
        return bubble(*m_inputs.item.message(), m_content.presentation->variant == MessageVariant::report, store);
    default:
        // A card of its own is not drawn yet: the message reads as a plain bubble.
        return bubble(*m_inputs.item.message(), false, store);
    }
}

int ChatRowCell::heightForWidth(int width) const
{
    // A row without a view takes up no height.
    if (!m_view)
        return 0;
    return m_view->hasHeightForWidth() ? m_view->heightForWidth(width) : m_view->sizeHint().height();
}

QSize ChatRowCell::sizeHint() const
{
    return m_view ? m_view->sizeHint() : QSize(0, 0);
}

void ChatRowCell::resizeEvent(QResizeEvent* event)
{
    if (m_view)
        m_view->setGeometry(QRect(QPoint(0, 0), event->size()));
}
