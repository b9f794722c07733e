/*
 * Turns one row's inputs into one child widget and then acts as a thin shell around it. The
 * constructor classifies the inputs into a content record, and makeView() picks a widget from that
 * record's kind; the helper builders unpack the payload and adapt the row's callbacks to what each
 * card expects. After that the cell forwards size questions, geometry, layout requests and saved
 * view state to the child. The child may be absent, so those paths all cope with a null view.
 */
#include "Views/Transcript/ChatRowCell.h"

#include "Models/Transcript/ChatStepGrouping.h"
#include "Models/Chat/ChatTimestamp.h"
#include "Views/Transcript/ArtifactChipsRow.h"
#include "Views/Cards/ChatApprovalCardView.h"
#include "Views/Transcript/ChatProgressView.h"
#include "Views/Transcript/ChatArtifactCardView.h"
#include "Views/Transcript/ChatReasoningCardView.h"
#include "Views/Transcript/ChatServiceNoticeView.h"
#include "Views/Cards/ChatStatusCardView.h"
#include "Views/Cards/InboundEmailCardView.h"
#include "Views/Transcript/MessageBubbleView.h"
#include "Views/Cards/OwnerMemoryConflictCardView.h"
#include "Views/Cards/OwnerMemoryPromotionCardView.h"
#include "Views/Cards/OwnerMemoryWriteCardView.h"
#include "Views/Cards/PaymentSetupCardView.h"
#include "Views/Cards/PhoneVerifyCardView.h"
#include "Views/SidePanel/BrowserLiveCardView.h"

#include <QResizeEvent>

// The order matters here: the inputs are moved into the member first, the content is derived from
// them, and makeView() reads both. The inputs and content are not reassigned afterwards, so a
// changed row needs a new cell.
ChatRowCell::ChatRowCell(ChatRowCellInputs inputs, RemoteImageStore* store, QWidget* parent)
    : QWidget(parent), m_inputs(std::move(inputs))
{
    const ChatSurface surface = m_inputs.isTeam ? ChatSurface::team : ChatSurface::solo;
    m_content = ChatRowContent::of(m_inputs.item, surface, m_inputs.phoneVerifyAgentID);
    m_view = makeView(store);
    // The builders create their widgets without a parent; this hands the view to the cell, which
    // from then on deletes it through Qt's parent ownership.
    if (m_view)
        m_view->setParent(this);
    // Height depends on width because text wraps. Qt layouts look at this flag in the size policy,
    // so overriding hasHeightForWidth() alone would not be enough for them.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Collects what a bubble needs from the row's inputs. The message is a parameter, and `report`
// only switches the markdown style; the other inputs are the same for both kinds of bubble.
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

// Each case dereferences the part of the item or content that belongs to its kind without checking
// it again. A new kind must therefore be used only when its optional is filled, or the dereference
// is undefined behaviour.
QWidget* ChatRowCell::makeView(RemoteImageStore* store)
{
    const ChatSurface surface = m_inputs.isTeam ? ChatSurface::team : ChatSurface::solo;
    switch (m_content.kind) {
    case ChatRowContent::Kind::nothing:
        return nullptr;
    case ChatRowContent::Kind::reasoningCard:
        // The flag is inverted on the way in: the settled state of the steps is stored, while the
        // card is given its opposite. The progress view below takes the same flag uninverted.
        return new ChatReasoningCardView(
            ChatStepGrouping::reasoningCard(m_inputs.item.messages(), surface, !m_inputs.stepsSettled, QString()));
    case ChatRowContent::Kind::artifactChips:
        return new ArtifactChipsRow(*m_inputs.item.chips(), m_inputs.isTeam, m_inputs.callbacks.artifactOpen);
    case ChatRowContent::Kind::inboundEmail: {
        const ChatMessage& message = *m_inputs.item.message();
        InboundEmailCardView::Inputs in;
        in.message = message;
        in.email = *m_content.inboundEmail;
        in.metaLabel = ChatTimestamp::label(message.createdAt);
        in.onOpenURL = m_inputs.callbacks.onOpenWebURL;
        return new InboundEmailCardView(std::move(in));
    }
    // The three memory kinds share one builder, which tells them apart by the filled payload and
    // not by the kind.
    case ChatRowContent::Kind::memoryWrite:
    case ChatRowContent::Kind::memoryPromotion:
    case ChatRowContent::Kind::memoryConflict:
        return memoryCard(*m_inputs.item.message());
    case ChatRowContent::Kind::paymentSetup:
        return paymentCard();
    case ChatRowContent::Kind::phoneVerify:
        return phoneCard();
    case ChatRowContent::Kind::browserLive:
        return liveCard();
    case ChatRowContent::Kind::presentation:
        // Artifact and media are taken out first because they need the image store, which
        // presentationCard() does not receive. The remaining variants try a card and fall back to
        // a bubble when they get null.
        if (const MessageVariant variant = m_content.presentation->variant;
            variant == MessageVariant::artifact || variant == MessageVariant::media) {
            const ChatMessage& message = *m_inputs.item.message();
            // This callback is a factory: called now with the message and presentation, it returns
            // the action that the card runs later. The test is needed because calling an empty
            // std::function throws std::bad_function_call.
            const auto& open = m_inputs.callbacks.artifactOpen;
            return new ChatArtifactCardView(*m_content.presentation, ChatTimestamp::label(message.createdAt),
                                            open ? open(message, *m_content.presentation) : std::function<void()>(),
                                            store);
        }
        if (QWidget* card = presentationCard(*m_inputs.item.message(), *m_content.presentation))
            return card;
        return bubble(*m_inputs.item.message(), m_content.presentation->variant == MessageVariant::report, store);
    default:
        // A card of its own is not drawn yet: the message reads as a plain bubble.
        return bubble(*m_inputs.item.message(), false, store);
    }
}

// Tests the write payload, then the promotion, and takes the conflict as what is left. The last
// dereference relies on makeView() calling this only for the three memory kinds.
QWidget* ChatRowCell::memoryCard(const ChatMessage& message)
{
    const qint64 id = message.id;
    const ChatRowCellInputs::Callbacks& calls = m_inputs.callbacks;
    if (m_content.memoryWrite) {
        OwnerMemoryWriteCardView::UndoAction onUndo;
        // The callback is copied into the closure with the message id, so the card's action does
        // not reach back into this cell. Without a callback, `onUndo` stays empty, which lets the
        // card tell that there is nothing to call; the promotion and conflict branches follow the
        // same pattern.
        if (auto undo = calls.onMemoryUndo)
            onUndo = [undo, id] { return undo(id); };
        return new OwnerMemoryWriteCardView(*m_content.memoryWrite, std::move(onUndo));
    }
    if (m_content.memoryPromotion) {
        OwnerMemoryChoiceCard::ChoiceAction onDecide;
        if (auto decide = calls.onMemoryPromotion)
            onDecide = [decide, id](QString choice) { return decide(id, std::move(choice)); };
        return new OwnerMemoryPromotionCardView(*m_content.memoryPromotion, std::move(onDecide));
    }
    OwnerMemoryChoiceCard::ChoiceAction onResolve;
    if (auto resolve = calls.onMemoryConflict)
        onResolve = [resolve, id](QString choice) { return resolve(id, std::move(choice)); };
    return new OwnerMemoryConflictCardView(*m_content.memoryConflict, std::move(onResolve));
}

QWidget* ChatRowCell::paymentCard()
{
    const ChatRowCellInputs::Callbacks& calls = m_inputs.callbacks;
    return new PaymentSetupCardView(*m_content.paymentSetup, m_inputs.paymentState, calls.onConnectPayments,
                                    calls.onPaymentsConnected);
}

QWidget* ChatRowCell::liveCard()
{
    std::function<void()> onExpand;
    // The whole message is captured by value, since the click comes long after this function has
    // returned.
    if (auto open = m_inputs.callbacks.onOpenLive)
        onExpand = [open, message = *m_inputs.item.message()] { open(message); };
    return new BrowserLiveCardView(BrowserLiveCard::make(m_content.liveURL, m_content.startURL, m_content.expiresAt,
                                                         m_inputs.browserEnded),
                                   std::move(onExpand));
}

QWidget* ChatRowCell::phoneCard()
{
    const ChatRowCellInputs::Callbacks& calls = m_inputs.callbacks;
    PhoneVerifyCardView::Inputs in;
    in.card = *m_content.phoneVerify;
    in.state = m_inputs.phoneState;
    in.onSubmitted = calls.onPhoneVerified;
    if (auto submit = calls.onPhoneSubmit)
        in.submit = [submit, card = in.card, owner = m_content.phoneOwner,
                     team = m_inputs.phoneVerifyTeamSlug](QString action, QString value) {
            return submit(card, owner, team, std::move(action), std::move(value));
        };
    return new PhoneVerifyCardView(std::move(in));
}

// Returns null for variants without a card here, which makeView() answers with a bubble. A new
// case must return a widget, or the row silently reads as plain text.
QWidget* ChatRowCell::presentationCard(const ChatMessage& message, const MessagePresentation& presentation)
{
    const ChatRowCellInputs::Callbacks& calls = m_inputs.callbacks;
    switch (presentation.variant) {
    case MessageVariant::approval: {
        ChatApprovalCardView::Inputs in;
        in.message = message;
        in.presentation = presentation;
        in.metaLabel = ChatTimestamp::label(message.createdAt);
        in.busy = m_inputs.approvalBusy;
        in.error = m_inputs.approvalError;
        // Only the message id is kept for the decision, not the message.
        if (auto onApproval = calls.onApproval)
            in.onDecision = [onApproval, id = message.id](ApprovalDecision decision) { onApproval(id, decision); };
        in.onOpenAgent = calls.onOpenAgent;
        return new ChatApprovalCardView(std::move(in));
    }
    case MessageVariant::progress:
        return new ChatProgressView(presentation, m_inputs.stepsSettled);
    case MessageVariant::event:
    case MessageVariant::alert: {
        ChatStatusCardView::Inputs in;
        in.presentation = presentation;
        in.metaLabel = ChatTimestamp::label(message.createdAt);
        in.metaFullLabel = ChatTimestamp::fullLabel(message.createdAt);
        // Both a destination and a handler are required; with either one missing, the card gets no
        // open action.
        if (presentation.destination && calls.onOpenWebURL)
            in.onOpen = [open = calls.onOpenWebURL, url = *presentation.destination] { open(url); };
        return new ChatStatusCardView(std::move(in));
    }
    case MessageVariant::service:
        return new ChatServiceNoticeView(presentation, ChatTimestamp::label(message.createdAt));
    default:
        return nullptr; // a bubble, or a card this row does not draw yet
    }
}

// A view with a fixed height ignores the width and answers with its size hint. A cell without a
// view reports 0 and so takes up no height.
int ChatRowCell::heightForWidth(int width) const
{
    if (!m_view)
        return 0;
    return m_view->hasHeightForWidth() ? m_view->heightForWidth(width) : m_view->sizeHint().height();
}

QSize ChatRowCell::sizeHint() const
{
    return m_view ? m_view->sizeHint() : QSize(0, 0);
}

// There is no layout in the cell, so the view is stretched over the full area by hand.
void ChatRowCell::resizeEvent(QResizeEvent* event)
{
    if (m_view)
        m_view->setGeometry(QRect(QPoint(0, 0), event->size()));
}

bool ChatRowCell::event(QEvent* event)
{
    // Qt posts this event to the parent when a child calls updateGeometry() and the parent has no
    // layout. The view is fitted to the current size first, then updateGeometry() repeats the
    // request one level up; without it the row would keep its old height.
    if (event->type() == QEvent::LayoutRequest) {
        if (m_view)
            m_view->setGeometry(rect());
        updateGeometry();
    }
    return QWidget::event(event);
}

QVariant ChatRowCell::rowViewState() const
{
    // A dynamic_cast of a null pointer gives null, so one test covers both a missing view and a
    // view that keeps no state. Either yields an invalid QVariant.
    if (const auto* holder = dynamic_cast<const RowViewState*>(m_view))
        return holder->rowViewState();
    return {};
}

void ChatRowCell::restoreRowViewState(const QVariant& state)
{
    if (auto* holder = dynamic_cast<RowViewState*>(m_view))
        holder->restoreRowViewState(state);
}
