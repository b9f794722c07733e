/*
 * Translates the message list model into rows for the scrolling list it inherits from, and reports
 * scroll measurements back to the model. Model signals end in rebuild(), which describes every row
 * afresh, with an id, a height estimate, a revision or shared inputs, and a factory that makes the
 * widget. Rows outside the model's own (loading or empty, earlier messages, answer choices, work
 * in progress) are placed before or after the model's rows. Changes are merged into one pending
 * first index, and a hidden view defers its rebuild to the event loop.
 */
#include "Views/Transcript/ArtifactPreviewSheet.h"
#include "Models/Text/OutsideName.h"
#include "Views/Transcript/ChatTranscriptView.h"

#include "Models/Transcript/ChatRowItem.h"
#include "Models/Transcript/ChatSections.h"
#include "Models/Transcript/DerivedRowsStore.h"
#include "Models/Transcript/MessageListRules.h"
#include "ViewModels/Cards/ChatCardActions.h"
#include "ViewModels/Chat/ChatViewModel.h"
#include "ViewModels/Transcript/MessageListModel.h"
#include "Views/Goals/GoalReviewCardView.h"
#include "Views/Media/AvatarView.h"
#include "Views/Transcript/ChatReasoningCardView.h"
#include "Views/Transcript/ChatRowCell.h"
#include "Views/Transcript/EarlierMessagesButton.h"
#include "Views/Transcript/JumpToLatestButton.h"
#include "Views/Transcript/SoloChoiceBar.h"
#include "Views/Transcript/TickScrollBarOverlay.h"
#include "Views/Transcript/TypingDots.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/PlainLabel.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedSpinner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

QLabel* label(const QString& text, const QFont& font, const ThemeColor& token, QWidget* parent)
{
    auto* out = new PlainLabel(text, parent);
    // The colour is resolved once, when the label is made.
    out->setFont(font);
    // A style sheet, which the window's appearance palette does not replace.
    out->setStyleSheet(QStringLiteral("color:%1;").arg(token.on(parent).name()));
    return out;
}

// Works on its own copy of the font and returns it. The spacing is absolute, so 1.5 adds that much
// after each letter whatever the font size.
QFont tracked(QFont font, qreal tracking)
{
    font.setLetterSpacing(QFont::AbsoluteSpacing, tracking);
    return font;
}

std::optional<QString> avatarOf(const ChatBackend& backend)
{
    // A team without an avatar gives no value here; the agent is consulted only when there is no
    // team. With neither, the result is empty too.
    if (const ChatBackend::Team* team = backend.team())
        return team->avatar;
    return backend.agent() ? backend.agent()->avatarUrl : std::nullopt;
}

QWidget* loadingRow()
{
    auto* row = new QWidget;
    auto* layout = new QVBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(new ThemedSpinner(Theme::green, 16, row), 0, Qt::AlignHCenter);
    layout->addWidget(label(QStringLiteral("LOADING HISTORY"), tracked(AppFonts::mono(10), 1.5), Theme::textFaint, row),
                      0, Qt::AlignHCenter);
    return row;
}

QWidget* emptyRow(const ChatBackend& backend)
{
    const QString title = DerivedRowsStore::title(backend);
    auto* row = new QWidget;
    auto* layout = new QVBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(new AvatarView(avatarOf(backend), title, 52, false, row), 0, Qt::AlignHCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(label(QStringLiteral("No messages yet"), AppFonts::inter(15, QFont::DemiBold), Theme::textPrimary, row),
                     0, Qt::AlignHCenter);
    QLabel* invite
        = label(QStringLiteral("Send a message to start chatting with ") + OutsideName::inText(title) + QLatin1Char('.'),
                AppFonts::inter(12.5), Theme::textSecondary, row);
    invite->setWordWrap(true);
    invite->setAlignment(Qt::AlignHCenter);
    texts->addWidget(invite);
    layout->addLayout(texts);
    return row;
}

QWidget* typingRow(const ChatBackend& backend)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(new AvatarView(avatarOf(backend), DerivedRowsStore::title(backend), 20, false, row));
    auto* dots = new TypingDots(row);
    dots->setContentsMargins(0, 14, 0, 14);
    layout->addWidget(dots);
    layout->addStretch(1);
    return row;
}

// The chips' labels: the answer row is the same row while they are.
QStringList labelsOf(const QList<SoloChoiceChip>& chips)
{
    QStringList labels;
    for (const SoloChoiceChip& chip : chips)
        labels.append(chip.label);
    return labels;
}

} // namespace

// Signals are connected before the first rebuild, and the tick bar is created before it as well,
// because rebuild() hands sections to it.
ChatTranscriptView::ChatTranscriptView(MessageListModel& model, QWidget* parent) : MessageListView(parent), m_model(model)
{
    connect(&m_model, &MessageListModel::rowsChanged, this, [this](qsizetype first) { modelChanged(first); });
    connect(&m_model, &MessageListModel::statusChanged, this, &ChatTranscriptView::surroundingsChanged);
    connect(&m_model.chat().history(), &ChatHistorySync::isLoadingOlderChanged, this,
            &ChatTranscriptView::surroundingsChanged);
    connect(&m_model, &MessageListModel::scrollToBottomRequested, this, &ChatTranscriptView::scrollToEnd);

    // Only the visible bar is switched off. The scroll bar object still holds the position and
    // range, which the scrolling code below reads and sets.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tickBar = new TickScrollBarOverlay(m_model.scrollBar(), this);
    // The tick bar lies over the trailing edge whenever the transcript scrolls: the rows keep
    // clear of it always, so that they do not change width when it comes and goes.
    setTrailingInset(TickScrollBarOverlay::trailingInset());
    m_tickBar->setOnJump([this](qint64 id) { scrollToRow(id); });

    m_jump = new JumpToLatestButton(this);
    // The signal below reports changes only, so the starting state has to be set here.
    m_jump->setShown(!m_model.isNearBottom());
    connect(m_jump, &QAbstractButton::clicked, &m_model, &MessageListModel::jumpToLatest);
    connect(&m_model, &MessageListModel::isNearBottomChanged, this,
            [this] { m_jump->setShown(!m_model.isNearBottom()); });
    connect(m_jump, &JumpToLatestButton::shownAmountChanged, this, &ChatTranscriptView::placeJumpButton);

    m_toEnd = new QVariantAnimation(this);
    m_toEnd->setDuration(jumpAnimationMs);
    m_toEnd->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_toEnd, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { verticalScrollBar()->setValue(value.toInt()); });
    // The end value is fixed when the animation starts, but rows may grow meanwhile. If the
    // maximum goes from 900 to 960 during the run, the animation ends at 900 and this covers the
    // last 60. Stopping it midway does not emit the signal, so an interrupted run does not jump to
    // the end.
    connect(m_toEnd, &QVariantAnimation::finished, this, [this] { scrollToBottom(); });
    new ArtifactPreviewSheet(m_model, this);
    // Calls rebuild() directly, because modelChanged() would put it off: the view is not visible
    // yet.
    rebuild(0);
}

void ChatTranscriptView::scrollToEnd(bool animated)
{
    // Stops a running animation in both cases; otherwise its next step would pull the list away
    // from the position set below.
    m_toEnd->stop();
    if (!animated) {
        scrollToBottom();
        return;
    }
    m_toEnd->setStartValue(scrollOffset());
    m_toEnd->setEndValue(verticalScrollBar()->maximum());
    m_toEnd->start();
}

// The button's top relative to the viewport, or nothing while that row is absent. A row at 0 with
// the list scrolled by 120 gives -120, so negative values lie above the visible area.
std::optional<int> ChatTranscriptView::earlierButtonTop() const
{
    const std::optional<qsizetype> index = indexOf(earlierRowId());
    if (!index)
        return std::nullopt;
    return rowTop(*index) - scrollOffset();
}

void ChatTranscriptView::laidOut()
{
    const int height = viewport()->height();
    // Without height there is nothing useful to measure, and the remembered button position is
    // left as it was.
    if (height <= 0)
        return;
    m_model.applyMeasurement(ScrollMetrics{double(scrollOffset()), double(contentHeight())}, height);

    // The earlier button's movements (not where it first appears) reach the model one turn
    // later, so that a reveal they cause never runs inside this layout.
    const std::optional<int> top = earlierButtonTop();
    // Both an old and a new position are needed, so the first appearance does not count as a
    // movement. The flag allows one pending report at a time: going from -120 to -80 and then to
    // -40 within the same turn sends only -40.
    if (top && m_earlierTop && *top != *m_earlierTop && !m_earlierMoved) {
        m_earlierMoved = true;
        QTimer::singleShot(0, this, [this] {
            m_earlierMoved = false;
            // The position is read again because it may have changed since, and the button may be
            // gone.
            if (const std::optional<int> now = earlierButtonTop())
                m_model.earlierButtonMoved(*now);
        });
    }
    m_earlierTop = top;
}

// Runs on a resize and on each step of the button's appearance, and places the tick bar along with
// it.
void ChatTranscriptView::placeJumpButton()
{
    m_tickBar->place(viewport()->geometry());
    const QRect area = viewport()->geometry();
    const QSize size = m_jump->size();
    const int margin = JumpToLatestButton::shadowMargin;
    // In place 10 points above the bottom edge; coming and going, from below that edge.
    const int away = qRound((1 - m_jump->shownAmount()) * (jumpBottomMargin + JumpToLatestButton::side));
    // QRect::bottom() is one less than the true edge: a viewport 600 high from 0 has bottom 599,
    // hence the + 1. Adding the margin lets the button's shadow hang below the line, so that the
    // distance is measured from the button itself.
    m_jump->move(area.left() + (area.width() - size.width()) / 2,
                 area.bottom() + 1 - jumpBottomMargin - size.height() + margin + away);
}

void ChatTranscriptView::resizeEvent(QResizeEvent* event)
{
    MessageListView::resizeEvent(event);
    placeJumpButton();
}

void ChatTranscriptView::hideEvent(QHideEvent* event)
{
    MessageListView::hideEvent(event);
    // Stopped before the model is told, so that no animation step moves the list after the model
    // has been left.
    m_toEnd->stop();
    m_model.leave();
}

// These ids are derived from fixed names, so the same extra row keeps its id from one rebuild to
// the next. Each name must stay distinct from the others.
qint64 ChatTranscriptView::loadingRowId() { return ChatRowItem::syntheticId(u"transcript-loading"); }
qint64 ChatTranscriptView::emptyRowId() { return ChatRowItem::syntheticId(u"transcript-empty"); }
qint64 ChatTranscriptView::earlierRowId() { return ChatRowItem::syntheticId(u"transcript-earlier"); }
qint64 ChatTranscriptView::choicesRowId() { return ChatRowItem::syntheticId(u"transcript-choices"); }
qint64 ChatTranscriptView::workingRowId() { return ChatRowItem::syntheticId(u"transcript-working"); }

int ChatTranscriptView::estimateFor(const ChatRowItem& row)
{
    switch (row.kind()) {
    case ChatRowItem::Kind::stepGroup: return 60;
    case ChatRowItem::Kind::artifactChips: return 34;
    case ChatRowItem::Kind::goalReview: return 40;
    // Only a single row goes on to the text estimate, since the code below dereferences its
    // message.
    case ChatRowItem::Kind::single: break;
    }
    // About 90 characters a line of 22 points under a name line.
    const qsizetype length = row.message()->content.size();
    // 200 characters give 200 / 90 + 1 = 3 lines, so 40 + 66 = 106; an empty message counts as one
    // line and gives 62. The cap of 4000 is reached at 180 lines, and taking the minimum before
    // the cast keeps huge texts within an int.
    return int(std::min<qsizetype>(40 + 22 * (length / 90 + 1), 4000));
}

// Completes a row whose id and hairline the caller has already set, which is why the row is passed
// in and returned. It needs a review item at `index` and card actions in the model, as neither is
// checked.
MessageListView::Row ChatTranscriptView::reviewRow(const QList<ChatRowItem>& items, qsizetype index, Row row)
{
    const GoalReviewItem review = *items.at(index).review();
    const bool anchored = MessageListRules::isReviewAnchored(items, index);
    ChatCardActions& cards = *m_model.cards(); // reviews come from the card actions
    const bool busy = cards.goalReviewBusy().contains(review.runId);
    const std::optional<QString> error = cards.goalReviewErrors().contains(review.runId)
        ? std::optional(cards.goalReviewErrors().value(review.runId))
        : std::nullopt;
    row.estimate = 220;
    // Covers the values that the card is built from, so a new error or busy state changes the
    // revision. The last argument separates an empty error text from no error at all. A field
    // newly shown on the card belongs here too.
    row.revision = qHashMulti(0, review.objective, review.definitionOfDone, review.version,
                              review.reviewDeadline.value_or(QString()), review.onExpiry.value_or(QString()), anchored,
                              busy, error.value_or(QString()), error.has_value());
    // The factory may run after this function has returned, so it holds copies of the values. The
    // card actions are held by pointer and must outlive the card.
    row.make = [review, anchored, busy, error, model = &cards] {
        auto decide = [model, review](const QString& decision, const QString& feedback) {
            auto sending = model->submitGoalReview(review, decision, feedback); // runs on by itself
        };
        return new GoalReviewCardView(review, anchored, busy, error, decide);
    };
    return row;
}

void ChatTranscriptView::modelChanged(qsizetype first)
{
    // The transcript hides as its window closes, and the chat it then stops reports changes:
    // rows made then would be put into a window being torn down. A hidden transcript catches
    // up on the next turn of the loop (or at once, with the next change while it shows).
    const bool waiting = m_pendingFirst.has_value();
    // Keeps the lowest index seen: a change from row 7 followed by one from row 3 leaves 3, so
    // nothing changed is skipped.
    m_pendingFirst = std::min(m_pendingFirst.value_or(first), first);
    if (isVisible()) {
        rebuild(*m_pendingFirst);
        return;
    }
    // One timer is enough for any number of changes while hidden, as later ones only lower the
    // pending index.
    if (!waiting)
        QTimer::singleShot(0, this, [this] {
            // The index is gone if a change rebuilt the list before this ran, for instance after
            // the view was shown again.
            if (m_pendingFirst)
                rebuild(*m_pendingFirst);
        });
}

ChatTranscriptView::Surroundings ChatTranscriptView::surroundings() const
{
    Surroundings now;
    now.status = m_model.status();
    now.earlierRows = m_model.hasEarlierRows();
    now.loadingOlder = m_model.chat().history().isLoadingOlder();
    now.chips = m_model.soloChoiceChips();
    return now;
}

bool ChatTranscriptView::Surroundings::operator==(const Surroundings& other) const
{
    return status == other.status && earlierRows == other.earlierRows && loadingOlder == other.loadingOlder
        && labelsOf(chips) == labelsOf(other.chips);
}

// Compares the current state with the one last built and does nothing when they match. While a
// rebuild is pending the comparison is passed over. The row count as index means that no model row
// has changed, so an earlier pending index stays the lower one.
void ChatTranscriptView::surroundingsChanged()
{
    if (!m_pendingFirst && m_built && *m_built == surroundings())
        return;
    modelChanged(m_model.rows().size());
}

// Describes the whole list again; `firstChanged` tells only from which model row on the content
// may differ. It may be called directly, so it takes in any pending index before clearing it.
void ChatTranscriptView::rebuild(qsizetype firstChanged)
{
    firstChanged = std::min(firstChanged, m_pendingFirst.value_or(firstChanged));
    m_pendingFirst.reset();
    ChatViewModel& chat = m_model.chat();
    m_built = surroundings();
    const TranscriptStatus& status = m_built->status;
    QList<Row> rows;
    // Four more for the extra rows: loading or empty, earlier messages, choices, and work in
    // progress.
    rows.reserve(m_model.rows().size() + 4);
    // Counts the rows put before the model's own, to shift model indexes to list indexes at the
    // end.
    qsizetype leading = 0;

    // Loading and empty share this place, and loading wins if both are set.
    if (status.loadingRow || status.emptyRow) {
        Row row;
        row.id = status.loadingRow ? loadingRowId() : emptyRowId();
        row.topPadding = status.loadingRow ? 64 : 72;
        row.estimate = status.loadingRow ? 40 : 110;
        const ChatBackend backend = chat.backend();
        row.revision = qHash(DerivedRowsStore::title(backend));
        row.anchorable = false;
        row.make = status.loadingRow ? std::function<QWidget*()>(loadingRow)
                                     : std::function<QWidget*()>([backend] { return emptyRow(backend); });
        rows.append(row);
        ++leading;
    }
    if (m_built->earlierRows) {
        Row row;
        row.id = earlierRowId();
        row.estimate = 30;
        row.anchorable = false;
        const bool loading = m_built->loadingOlder;
        // The button is built for one loading state, so the revision changes with that state.
        row.revision = loading ? 1 : 0;
        row.make = [this, loading] {
            auto* button = new EarlierMessagesButton(loading);
            // Queued: the reveal may take this very button away.
            connect(button, &QAbstractButton::clicked, &m_model, &MessageListModel::triggerEarlier, Qt::QueuedConnection);
            return button;
        };
        rows.append(row);
        ++leading;
    }

    const QList<ChatRowItem>& items = m_model.rows();
    // Separators and cells are read by the same index as the rows, so the three lists must have
    // equal length.
    for (qsizetype i = 0; i < items.size(); ++i) {
        Row row;
        row.id = items.at(i).scrollId();
        row.hairline = m_model.separators().at(i);
        row.estimate = estimateFor(items.at(i));
        row.inputs = m_model.cells().at(i);
        // Rows with cell inputs become a ChatRowCell; those without are taken to be goal reviews.
        // The factory shares ownership of the inputs, so they stay alive until the widget is made,
        // even if the model replaces its own.
        if (row.inputs) {
            const std::shared_ptr<const ChatRowCellInputs> inputs = row.inputs;
            row.make = [inputs] { return new ChatRowCell(*inputs); };
        } else {
            row = reviewRow(items, i, std::move(row));
        }
        rows.append(std::move(row));
    }

    const QList<SoloChoiceChip>& chips = m_built->chips;
    if (!chips.isEmpty()) {
        Row row;
        row.id = choicesRowId();
        row.estimate = 34;
        row.revision = qHash(labelsOf(chips));
        row.make = [this, chips] {
            return new SoloChoiceBar(m_model.chat(), chips, [this] { m_model.openGoalFromReport(); });
        };
        rows.append(row);
    }
    if (status.startingWorkCard || status.typingRow) {
        Row row;
        row.id = workingRowId();
        row.estimate = 40;
        // Both forms use the same id, so the revision is what tells them apart when typing dots
        // give way to the starting card.
        row.revision = status.startingWorkCard ? 1 : 2;
        const ChatBackend backend = chat.backend();
        if (status.startingWorkCard)
            row.make = [] { return new ChatReasoningCardView(ReasoningCardModel::startingWork()); };
        else
            row.make = [backend] { return typingRow(backend); };
        rows.append(row);
    }
    // The range covers the model rows ahead of the first change, in list positions. With one
    // leading row, 50 items and a first change at 48 it is 1 to 49. The clamp handles an index
    // that is past the end because the list has become shorter.
    setRows(std::move(rows), Range{leading, leading + std::clamp<qsizetype>(firstChanged, 0, items.size())});
    // The count is checked as well, because rows may drop off the end: going from 50 to 48 with a
    // first change at 48 fails the first test, yet the sections are out of date.
    if (firstChanged < items.size() || m_sectionsFor != items.size()) {
        m_sectionsFor = items.size();
        m_tickBar->setSections(ChatSections::fromRows(items, DerivedRowsStore::title(chat.backend())));
    }
}
