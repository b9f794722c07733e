/*
 * Turns a chat's messages into drawn transcript rows and carries out what the user does on them.
 * Signals of the chat, its card actions and its history lead to refresh(), which derives the rows,
 * updates their cell inputs through sharedInputs() and stateFor(), and reports the first changed
 * index. The cells carry callbacks back here, which send text, open artifacts and documents or
 * pass answers to the card actions. refresh() compares with what the previous one stored, so
 * separators and review state are replaced only after that comparison.
 */
#include "ViewModels/Transcript/MessageListModel.h"

#include "Models/Artifacts/DocumentRouter.h"
#include "Models/SidePanel/BrowserLiveEmbed.h"
#include "Models/Transcript/MessageListRules.h"
#include "Models/Transcript/RecoveryChips.h"
#include "Models/Transcript/TranscriptRows.h"
#include "Models/Transcript/TranscriptWindow.h"
#include "Services/Foundation/NotificationHub.h"
#include "Services/Foundation/NotificationNames.h"
#include "ViewModels/Artifacts/ArtifactPreviewModel.h"
#include "ViewModels/Cards/ChatCardActions.h"
#include "ViewModels/Chat/ChatViewModel.h"
#include "ViewModels/Foundation/AddressOpener.h"
#include "ViewModels/SidePanel/SidePanelModel.h"
#include "ViewModels/Transcript/TeamFocusPreference.h"

// Stores the chat's present state first, so that later signals are compared with it, then builds
// the callbacks, connects, and ends with a first refresh(). The callbacks have to exist by then,
// because that refresh copies them into the cells. The connections have this object as receiver,
// so Qt drops them with it.
MessageListModel::MessageListModel(ChatViewModel& chat, Services services, QObject* parent)
    : QObject(parent),
      m_chat(chat),
      m_cards(ChatCardActions::of(chat)),
      m_services(std::move(services)),
      m_olderLoad(QStringLiteral("older messages here"))
{
    m_renderWindow = baseWindow();
    m_openedAt = m_chat.now();
    m_messageCount = m_chat.messages().size();
    m_tailRevision = ChatTailRevision::of(m_chat.messages(), m_chat.isThinking());
    m_outgoingRequest = m_chat.outgoingTailScrollRequest();
    buildCallbacks();
    // Before the rows are rebuilt (and the list lays them out): whether the reader was near
    // the bottom is read as it was when the end changed.
    connect(&m_chat, &ChatViewModel::messagesChanged, this, [this] {
        checkTail();
        // A message edited in place leaves the count as it was, and the window is then not
        // trimmed.
        if (m_chat.messages().size() != m_messageCount) {
            m_messageCount = m_chat.messages().size();
            trimHistoryWindow();
        }
    });
    connect(&m_chat, &ChatViewModel::isThinkingChanged, this, &MessageListModel::checkTail);
    connect(&m_chat, &ChatViewModel::outgoingTailScrollRequestChanged, this, [this] {
        // The signal may come without a new value; a request that was already taken does not
        // scroll again.
        if (m_chat.outgoingTailScrollRequest() == m_outgoingRequest)
            return;
        m_outgoingRequest = m_chat.outgoingTailScrollRequest();
        requestTailScroll(ChatTailScrollReason::explicit_, m_viewportHeight);
    });
    const auto rebuild = [this] { refresh(); };
    // Qt runs slots in the order they were connected, so for messagesChanged the tail check above
    // comes before this rebuild. Moving this loop up would reverse that.
    for (auto signal : {&ChatViewModel::messagesChanged, &ChatViewModel::isThinkingChanged,
                        &ChatViewModel::rosterChanged, &ChatViewModel::rosterAliasesChanged,
                        &ChatViewModel::detailChanged, &ChatViewModel::backendChanged})
        connect(&m_chat, signal, this, rebuild);
    if (m_cards)
        for (auto signal : {&ChatCardActions::approvalBusyChanged, &ChatCardActions::approvalErrorsChanged,
                            &ChatCardActions::goalReviewsChanged, &ChatCardActions::goalReviewBusyChanged,
                            &ChatCardActions::goalReviewErrorsChanged})
            connect(m_cards, signal, this, rebuild);
    connect(&m_chat.history(), &ChatHistorySync::hasMoreHistoryChanged, this, rebuild);
    // A team transcript follows its focus mode at once, from whichever screen switched it.
    connect(&TeamFocusPreference::shared(), &TeamFocusPreference::changed, this, [this] {
        if (m_chat.backend().kind() == ChatBackend::Kind::Team)
            refresh();
    });
    // These feed status() and not the row derivation, so they are passed on without a rebuild.
    for (auto signal : {&ChatHistorySync::historyLoadedChanged, &ChatHistorySync::historyReconciledChanged})
        connect(&m_chat.history(), signal, this, &MessageListModel::statusChanged);
    for (auto signal : {&ChatViewModel::isReconnectingChanged, &ChatViewModel::errorChanged,
                        &ChatViewModel::backgroundRunChanged})
        connect(&m_chat, signal, this, &MessageListModel::statusChanged);
    refresh();
}

// The body runs before the members are destroyed, so both jobs are cancelled while this object is
// still whole.
MessageListModel::~MessageListModel()
{
    m_tail.cancel();
    m_olderLoad.cancel();
}

// A negative count is taken as 0. An unchanged window returns early, as a changed one costs a
// whole refresh().
void MessageListModel::setRenderWindow(int rows)
{
    rows = std::max(rows, 0);
    if (rows == m_renderWindow)
        return;
    m_renderWindow = rows;
    refresh();
}

qsizetype MessageListModel::unwindowedCount() const
{
    return m_unwindowed.size();
}

// Fills the set of callbacks that sharedInputs() copies into the cells. They hold `this` or the
// card actions as bare pointers, so a cell's copy must not be called once its target is gone. The
// openers and the hub are looked up at the time of the call, so one set after construction still
// takes effect.
void MessageListModel::buildCallbacks()
{
    // Every callback reads the chat model when it runs.
    m_callbacks.onStarter = [this](const QString& text) { auto sending = m_chat.sendQuick(text); };
    m_callbacks.onOpenAgent = [this](const QString& agentID) {
        NotificationHub& hub = m_hub ? *m_hub : NotificationHub::shared();
        hub.post(NotificationNames::orvnAgentCreated, {{NotificationNames::objectKey, agentID}});
    };
    m_callbacks.artifactOpen = [this](const ChatMessage& message,
                                      const MessagePresentation& presentation) -> std::function<void()> {
        if (m_artifactOpener)
            return m_artifactOpener(message, presentation);
        return artifactOpenAction(message, presentation);
    };
    m_callbacks.onOpenWebURL = [this](const QUrl& url) {
        if (m_webLinkOpener)
            m_webLinkOpener(url);
        else
            AddressOpener::open(url);
    };
    // An address that cannot be opened is ignored silently. No mime type is known here, so the
    // route rests on name and address. A solo chat passes its backend's id as the owner; a team
    // chat passes none.
    m_callbacks.onOpenAttachment = [this](const QString& name, const QUrl& url) {
        if (AddressOpener::isOpenable(url))
            openDocument(name, url, std::nullopt, m_chat.backend().kind() == ChatBackend::Kind::Team
                                                      ? std::nullopt
                                                      : std::optional<QString>(m_chat.backend().id()));
    };
    m_callbacks.onOpenLive = [this](const ChatMessage& message) { openLiveFromCard(message); };
    // Returns the load itself, so that the card can wait for it to finish.
    m_callbacks.onPhoneVerified = [this] { return m_chat.history().loadNewest(true); };
    // The answers on the cards go to the chat's card actions; a chat without them offers none.
    ChatCardActions* const cards = m_cards;
    // The callbacks below then stay empty std::function objects, and calling one of those throws,
    // so a card has to test before it calls.
    if (!cards)
        return;
    // Nothing waits for the result here: the busy flag and the error reach the row through the
    // signals that the constructor connects to refresh().
    m_callbacks.onApproval = [cards](qint64 id, ApprovalDecision decision) {
        auto resolving = cards->resolveApproval(id, decision);
    };
    m_callbacks.onConnectPayments = [cards](PaymentProvider provider, QMap<QString, QString> values) {
        return cards->connectPaymentAccount(provider, std::move(values));
    };
    m_callbacks.onPaymentsConnected = [this](PaymentProvider provider) {
        m_chat.announce(ChatCardActions::paymentsConnectedText(provider));
    };
    m_callbacks.onMemoryUndo = [cards](qint64 id) { return cards->undoMemoryWrite(id); };
    m_callbacks.onMemoryPromotion = [cards](qint64 id, QString choice) {
        return cards->decideMemoryPromotion(id, std::move(choice));
    };
    m_callbacks.onMemoryConflict = [cards](qint64 id, QString choice) {
        return cards->resolveMemoryConflict(id, std::move(choice));
    };
    m_callbacks.onPhoneSubmit = [cards](PhoneVerifyCard card, QString agentID, std::optional<QString> teamSlug,
                                        QString action, QString value) {
        return cards->submitPhoneVerification(std::move(card), std::move(agentID), std::move(teamSlug),
                                              std::move(action), std::move(value));
    };
}

// Leaves the item and the row's own state at their defaults, since ChatRowCells::update() does not
// read them. A backend with neither team nor agent leaves the avatar and the phone fields empty.
// The callbacks are copied in on each refresh without making a row count as changed.
ChatRowCellInputs MessageListModel::sharedInputs() const
{
    const ChatBackend& backend = m_chat.backend();
    ChatRowCellInputs in;
    in.isTeam = backend.kind() == ChatBackend::Kind::Team;
    in.title = DerivedRowsStore::title(backend);
    if (const ChatBackend::Team* team = backend.team()) {
        in.avatarURL = team->avatar;
        in.phoneVerifyTeamSlug = team->slug;
    } else if (const Agent* agent = backend.agent()) {
        in.avatarURL = agent->avatarUrl;
        in.phoneVerifyAgentID = agent->id;
    }
    in.modelLabel = m_chat.modelLabel();
    in.roster = m_chat.roster();
    in.aliases = m_chat.rosterAliases();
    in.callbacks = m_callbacks;
    return in;
}

// Called by ChatRowCells::update() during a refresh for each drawn row except goal reviews,
// including those that then keep their inputs. `m_box` must already belong to the new rows,
// because spend labels and choice chips are read from it.
ChatRowState MessageListModel::stateFor(const QList<ChatRowItem>& rows, qsizetype index) const
{
    const ChatRowItem& row = rows.at(index);
    ChatRowState state;
    const qint64 id = row.scrollId();
    if (m_cards) {
        // Approvals are looked up by the row's scroll id, which is there for a row without a
        // message too; the lookups further down go by the message's own id.
        state.approvalBusy = m_cards->approvalBusy().contains(id);
        if (const auto error = m_cards->approvalErrors().constFind(id); error != m_cards->approvalErrors().constEnd())
            state.approvalError = *error;
    }
    if (const ChatMessage* message = row.message()) {
        // Asked for browser steps only, because the answer takes a walk through the chat's
        // messages; other rows keep false.
        if (message->role == QLatin1String("step")
            && MessageMetadata::text(message->metadata.raw, QStringLiteral("kind")) == QLatin1String("browser_view"))
            state.browserEnded = browserSessionEnded(*message);
        if (m_box)
            if (const auto spend = m_box->spendByMessageId.constFind(message->id); spend != m_box->spendByMessageId.constEnd())
                state.spendLabel = *spend;
        const JSONObject& raw = message->metadata.raw;
        if (raw.contains(QStringLiteral("payment_setup"))) {
            // operator[] adds an empty entry for a message met for the first time, and it is
            // filled once. Later builds hand out the same object, so what was typed on the card
            // survives a rebuild. refresh() removes the entry when the message has left the chat.
            std::shared_ptr<PaymentSetupCardState>& held = m_paymentStates[message->id];
            if (!held)
                held = std::make_shared<PaymentSetupCardState>();
            state.paymentState = held;
        }
        if (raw.contains(QStringLiteral("phone_verify"))) {
            std::shared_ptr<PhoneVerifyCardState>& held = m_phoneStates[message->id];
            if (!held)
                held = std::make_shared<PhoneVerifyCardState>();
            state.phoneState = held;
        }
    }
    // Depends on the neighbouring rows and on the thinking state, so a row's own state can change
    // while its item stays equal.
    state.stepsSettled = MessageListRules::stepsSettled(rows, row, m_chat.isThinking());
    if (m_box)
        state.choiceChips = RecoveryChips::choiceChipsFor(row, *m_box);
    return state;
}

// Goal reviews have no cell, so comparing cell pointers cannot show a change of their busy flag or
// error. This compares the copies stored by the last refresh with the present values. The row must
// be a goal review, since review() is dereferenced.
bool MessageListModel::sameReviewState(const ChatRowItem& row) const
{
    const QString& run = row.review()->runId;
    if (!m_cards)
        return true; // no reviews without card actions
    const ChatCardActions& cards = *m_cards;
    // contains() is compared besides value(), because value() gives the same default for a missing
    // error as for a stored empty one.
    return m_reviewBusy.contains(run) == cards.goalReviewBusy().contains(run)
        && m_reviewErrors.contains(run) == cards.goalReviewErrors().contains(run)
        && m_reviewErrors.value(run) == cards.goalReviewErrors().value(run);
}

// Runs in full and sends its signals even when nothing changed; the saving lies in what is reused:
// the store's derived rows, the cells and the separators.
void MessageListModel::refresh()
{
    const ChatBackend& backend = m_chat.backend();
    const ChatSurface surface = backend.kind() == ChatBackend::Kind::Team ? ChatSurface::team : ChatSurface::solo;
    // Focus mode reads a stored setting: only a team transcript asks for it.
    const bool focus = surface == ChatSurface::team && TeamFocusPreference::shared().isOn();
    // The last build's rows are let go first: the store then changes its lists in place (an
    // older page put in front moves the rows it keeps instead of copying every one).
    m_box.reset();
    m_unwindowed.clear();
    // Only as many rows as the window needs are derived, from the newest end.
    TranscriptWindow::Rows derived =
        TranscriptWindow::rows(m_store, backend.id(), DerivedRowsStore::title(backend), surface, m_chat.messages(),
                               m_chat.messagesVersion(), m_renderWindow, focus);
    m_box = std::move(derived.box);
    m_unwindowed = std::move(derived.unwindowed);
    QList<ChatRowItem> rows = MessageListRules::drawnRows(m_unwindowed, surface, m_chat.isThinking(), m_renderWindow,
                                                          m_cards ? m_cards->goalReviews() : QList<GoalReviewItem>());

    // Only the rows whose item or own state changed get new inputs; the others keep theirs.
    const QList<ChatRowItem> before = m_cells.rows();
    // Kept because update() replaces the list; the loop below compares old and new inputs by
    // pointer, not by content.
    const QList<std::shared_ptr<const ChatRowCellInputs>> beforeCells = m_cells.cells();
    m_cells.update(std::move(rows), sharedInputs(),
                   [this](const QList<ChatRowItem>& drawn, qsizetype index) { return stateFor(drawn, index); });
    const QList<ChatRowItem>& drawn = m_cells.rows();
    const QList<qsizetype>& earlier = m_cells.earlierIndex();

    // A hairline depends on the row and the one above it: it stands as it stood while both
    // are unchanged and still neighbours (with the same aliases); the rows at a seam are
    // asked again.
    QList<bool> separators;
    separators.reserve(drawn.size());
    const QMap<QString, QString>& aliases = m_chat.rosterAliases();
    // The size of the list stands for "no difference found so far".
    qsizetype firstChanged = drawn.size();
    for (qsizetype i = 0; i < drawn.size(); ++i) {
        const qsizetype was = earlier.at(i);
        // Example: 20 rows are put in front. The old rows 0 and 1 now stand at 20 and 21. Row 21
        // was 1 and the row above it was 0, so its separator is copied. Row 20 was 0 and has a new
        // row above it, so it is worked out again.
        const bool neighbours = i > 0 && was > 0 && earlier.at(i - 1) == was - 1;
        // sharedKept() stands for unchanged aliases and an unchanged kind of chat, both of which
        // hasSeparatorBefore() takes.
        separators.append(m_cells.sharedKept() && neighbours
                              ? m_separators.at(was)
                              : MessageListRules::hasSeparatorBefore(drawn, i, surface, aliases));
        // The search is over, but the loop goes on, because the remaining rows still need their
        // separators.
        if (firstChanged < drawn.size())
            continue;
        const std::shared_ptr<const ChatRowCellInputs>& cell = m_cells.cells().at(i);
        // `was == i` comes first because it proves that index i existed in the old lists, which
        // are then read with at(). An equal pointer covers item, own state and shared values. For
        // a goal review both pointers are null, so its busy flag and error are compared
        // separately.
        const bool same = was == i && beforeCells.at(i) == cell && m_separators.at(i) == separators.at(i)
            && (cell || sameReviewState(drawn.at(i)));
        if (!same)
            firstChanged = i;
    }
    // When 50 rows lose their last two and the other 48 are unchanged, the index is 48, the new
    // size. An index equal to the size therefore does not by itself mean that nothing changed.
    if (drawn.size() != before.size())
        firstChanged = std::min(firstChanged, std::min(drawn.size(), before.size()));
    m_hasEarlierRows =
        MessageListRules::hasEarlierRows(m_renderWindow, m_unwindowed.size(), m_chat.history().hasMoreHistory());
    m_separators = std::move(separators);
    // What was typed on a card is kept as long as its message is in the chat, even when the row
    // has left the render window. The set of ids is built only when there is some card state to
    // check.
    if (!m_paymentStates.isEmpty() || !m_phoneStates.isEmpty()) {
        QSet<qint64> held;
        for (const ChatMessage& message : m_chat.messages())
            held.insert(message.id);
        m_paymentStates.removeIf([&held](const auto& entry) { return !held.contains(entry.key()); });
        m_phoneStates.removeIf([&held](const auto& entry) { return !held.contains(entry.key()); });
    }
    if (m_cards) {
        // Replaced only now, since sameReviewState() needed the copies of the last refresh in the
        // loop above.
        m_reviewBusy = m_cards->goalReviewBusy();
        m_reviewErrors = m_cards->goalReviewErrors();
    }
    // Sent once the members are in place, so a listener that reads back gets the new rows. The
    // status follows because it depends on the last row.
    Q_EMIT rowsChanged(firstChanged);
    Q_EMIT statusChanged();
}

// Selections are compared by id, so one with the same id but other details is ignored and the
// present one stays. has_value() is compared too, because a closed preview and a selection with an
// empty id both give an empty text.
void MessageListModel::setArtifactPreview(std::optional<ArtifactPreviewSelection> selection)
{
    const auto id = [](const std::optional<ArtifactPreviewSelection>& s) { return s ? s->id() : QString(); };
    if (id(m_artifactPreview) == id(selection) && m_artifactPreview.has_value() == selection.has_value())
        return;
    m_artifactPreview = std::move(selection);
    Q_EMIT artifactPreviewChanged();
}

// The caller owns the returned model; null when no factory was supplied.
std::unique_ptr<ArtifactPreviewModel> MessageListModel::makeArtifactPreview(ArtifactPreviewSelection selection) const
{
    if (!m_services.artifactPreview)
        return nullptr;
    return m_services.artifactPreview(std::move(selection));
}

// Returns the action for a later click, or an empty function when the artifact cannot be opened,
// so that a card can tell beforehand. Notes and tables need a workspace and an owner, images and
// videos go to the preview by their address, and any other type with an address is opened as a
// document.
std::function<void()> MessageListModel::artifactOpenAction(const ChatMessage& message,
                                                           const MessagePresentation& presentation)
{
    if (!presentation.actions.contains(PresentationAction::open) || !presentation.artifact)
        return {};
    const ChatArtifactReference& artifact = *presentation.artifact;
    // The owner named by the artifact wins; the chat is asked only when there is none.
    const std::optional<QString> owner =
        artifact.ownerAgentID ? artifact.ownerAgentID : m_chat.artifactAgentID(message);
    const auto preview = [this](ArtifactPreviewSelection selection) {
        return [this, selection = std::move(selection)] { setArtifactPreview(selection); };
    };
    const QString& type = artifact.type;
    // Decided before the address is looked at: a note that has an address but no workspace or
    // owner gets no action.
    if (type == QLatin1String("note") || type == QLatin1String("table")) {
        if (!artifact.workspaceID || !owner)
            return {};
        return preview({message.id, artifact, owner});
    }
    // An image or video without an address falls through to the next test and gets no action.
    if ((type == QLatin1String("image") || type == QLatin1String("video")) && artifact.url)
        return preview({message.id, artifact, owner});
    if (!artifact.url)
        return {};
    // Copied, because `artifact` refers to the caller's presentation, which may be gone when the
    // action runs.
    const QString name = artifact.name;
    const QUrl url = *artifact.url;
    const std::optional<QString> mime = artifact.mimeHint();
    return [this, name, url, mime, owner] { openDocument(name, url, mime, owner); };
}

// Images open in the preview even when there is a side panel. Other files go to the panel if one
// is set, and to AddressOpener otherwise.
void MessageListModel::openDocument(const QString& name, const QUrl& url, const std::optional<QString>& mime,
                                    const std::optional<QString>& owner)
{
    const DocumentRoute route = DocumentRouter::route(name, url, mime);
    if (route == DocumentRoute::image) {
        // A file can arrive as an attachment or under another artifact type and still be routed as
        // an image, so the selection is given the image type here.
        ArtifactPreviewSelection selection;
        selection.artifact.type = QStringLiteral("image");
        selection.artifact.name = name;
        selection.artifact.url = url;
        selection.artifact.ownerAgentID = owner;
        selection.agentID = owner;
        setArtifactPreview(selection);
    } else if (m_sidePanel) {
        m_sidePanel->openInApp(name, url, mime, owner);
    } else {
        AddressOpener::open(url);
    }
}

// Does nothing without a live address or a side panel, or when the embed form of the address
// cannot be opened. That form is the one checked because it is what the panel receives.
void MessageListModel::openLiveFromCard(const ChatMessage& message)
{
    const std::optional<QString> live = message.metadata.browserLiveURL();
    if (!live || !m_sidePanel)
        return;
    const QUrl url(BrowserLiveEmbed::string(*live));
    if (!AddressOpener::isOpenable(url))
        return;
    LiveBrowserSelection selection;
    const std::optional<QString> session = message.metadata.browserSessionId();
    // Without a session id the live address takes its place, so the selection still has an
    // identifier.
    selection.sessionId = session ? *session : *live;
    selection.url = url;
    selection.agentName = DerivedRowsStore::title(m_chat.backend());
    m_sidePanel->openLive(selection);
}

bool MessageListModel::browserSessionEnded(const ChatMessage& message) const
{
    return browserSessionEnded(message, m_chat.messages());
}

// Tells from the messages after this one whether its browser session is over. Example for session
// "a": a later message of kind browser_view with session "b" ends it, and so does an update for
// "a" with `ended` true; an update with `ended` false lets the search go on. If nothing ends it,
// it counts as running. A message without a session counts as ended.
bool MessageListModel::browserSessionEnded(const ChatMessage& message, const QList<ChatMessage>& messages)
{
    const std::optional<QString> session = message.metadata.browserSessionId();
    if (!session)
        return true;
    qsizetype at = -1;
    for (qsizetype i = 0; i < messages.size(); ++i)
        if (messages.at(i).id == message.id) {
            at = i;
            break;
        }
    // Without the message's place in the list there is no telling what came later, so the session
    // counts as ended.
    if (at < 0)
        return true;
    for (qsizetype i = at + 1; i < messages.size(); ++i) {
        const JSONObject& meta = messages.at(i).metadata.raw;
        if (MessageMetadata::text(meta, QStringLiteral("kind")) == QLatin1String("browser_view")) {
            const std::optional<QString> other = MessageMetadata::text(meta, QStringLiteral("session_id"));
            // A missing or empty id does not show that another session began, so it ends nothing
            // here.
            if (other && !other->isEmpty() && *other != *session)
                return true;
        }
        const auto view = meta.constFind(QStringLiteral("browser_view"));
        if (view == meta.constEnd() || !view->objectValue())
            continue;
        const JSONObject& update = *view->objectValue();
        // An update that names no session yields an absent value, which differs from `session`,
        // and is skipped too.
        if (MessageMetadata::text(update, QStringLiteral("session_id")) != session)
            continue;
        const auto ended = update.constFind(QStringLiteral("ended"));
        // An explicit false is what keeps the session open: a missing `ended`, or one that is not
        // a boolean, counts as ended.
        if (ended == update.constEnd() || !ended->boolValue() || *ended->boolValue())
            return true;
    }
    return false;
}

// Takes the newest user message that still has text after the clean-up, passing over blank ones.
// Example: the parts "Grow **sales**" and "by May" are joined with a blank line and lose the
// asterisks, then simplified() turns the line breaks into one space, giving "Grow sales by May".
// Empty when no message fits.
QString MessageListModel::goalPrefill(const QList<ChatMessage>& messages)
{
    for (auto it = messages.crbegin(); it != messages.crend(); ++it) {
        if (it->role != QLatin1String("user"))
            continue;
        const std::optional<QStringList> parts = it->metadata.msgParts();
        QString text = parts && !parts->isEmpty() ? parts->join(QStringLiteral("\n\n")) : it->content;
        text.remove(QStringLiteral("**"));
        text = text.simplified();
        // The cut comes after the clean-up, so removed asterisks and blanks do not use up the 140
        // UTF-16 units.
        if (!text.isEmpty())
            return text.left(140);
    }
    return {};
}

// Posts even when no user message gave a text; the prefill is then empty.
void MessageListModel::openGoalFromReport()
{
    NotificationHub& hub = m_hub ? *m_hub : NotificationHub::shared();
    hub.post(NotificationNames::orvnOpenGoalTool, {{NotificationNames::objectKey, m_chat.backend().id()},
                                                   {NotificationNames::prefillKey, goalPrefill(m_chat.messages())}});
}

// Gathers the values when called and stores nothing. rows() is the one input not read from the
// chat, so a rebuild of the rows can change the status as well.
TranscriptStatus MessageListModel::status() const
{
    const ChatSurface surface =
        m_chat.backend().kind() == ChatBackend::Kind::Team ? ChatSurface::team : ChatSurface::solo;
    TranscriptStatus::Chat chat;
    chat.isThinking = m_chat.isThinking();
    chat.isAwaitingBackgroundRun = m_chat.isAwaitingBackgroundRun();
    chat.isReconnecting = m_chat.isReconnecting();
    chat.historyLoaded = m_chat.history().historyLoaded();
    chat.historyReconciled = m_chat.history().historyReconciled();
    chat.hasMessages = !m_chat.messages().isEmpty();
    chat.hasError = m_chat.error().has_value();
    chat.lastRowShowsRunningProgress = MessageListRules::lastRowShowsRunningProgress(rows(), surface);
    return TranscriptStatus::of(chat);
}

// Empty while there are no derived rows. The chips also depend on the thinking state and on
// whether the history is loaded, so the answer can change without new rows.
QList<SoloChoiceChip> MessageListModel::soloChoiceChips() const
{
    if (!m_box)
        return {};
    RecoveryChips::Chat chat;
    chat.isTeam = m_chat.backend().kind() == ChatBackend::Kind::Team;
    chat.isThinking = m_chat.isThinking();
    chat.historyLoaded = m_chat.history().historyLoaded();
    return RecoveryChips::soloChoiceChips(chat, *m_box);
}
