/*
 * Turns the chat's row model into the rows of a scrolling list. Both model signals it listens to
 * lead to a full rebuild, which puts together, in fixed order, an optional status row, the control
 * for earlier messages, the message rows, the answer choices and a working indicator. A row
 * carries an id, a height estimate, a revision or shared inputs, and a function that builds its
 * widget when called. The rebuild also hands the list the range of message rows that lie before
 * the first change.
 */
#include "Views/ArtifactPreviewSheet.h"
#include "Views/ChatTranscriptView.h"

#include "Models/ChatRenderBatchPlanner.h"
#include "Models/ChatRowItem.h"
#include "Models/DerivedRowsStore.h"
#include "ViewModels/ChatViewModel.h"
#include "ViewModels/MessageListModel.h"
#include "Views/AppFonts.h"
#include "Views/AvatarView.h"
#include "Views/ChatReasoningCardView.h"
#include "Views/ChatRowCell.h"
#include "Views/SoloChoiceBar.h"
#include "Views/Theme.h"
#include "Views/ThemedSpinner.h"
#include "Views/TypingDots.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The colour is resolved against the parent once, when the label is made, and then stays fixed in
// the style sheet.
QLabel* label(const QString& text, const QFont& font, const ThemeColor& token, QWidget* parent)
{
    auto* out = new QLabel(text, parent);
    out->setFont(font);
    // A style sheet, which the window's appearance palette does not replace.
    out->setStyleSheet(QStringLiteral("color:%1;").arg(token.on(parent).name()));
    return out;
}

QFont tracked(QFont font, qreal tracking)
{
    font.setLetterSpacing(QFont::AbsoluteSpacing, tracking);
    return font;
}

// A team is asked first, then the agent; a backend with neither gives no avatar.
std::optional<QString> avatarOf(const ChatBackend& backend)
{
    if (const ChatBackend::Team* team = backend.team())
        return team->avatar;
    return backend.agent() ? backend.agent()->avatarUrl : std::nullopt;
}

// Returned without a parent, like the other row builders' widgets, so whoever calls the row's make
// function has to take ownership.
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
    QLabel* invite = label(QStringLiteral("Send a message to start chatting with ") + title + QLatin1Char('.'),
                           AppFonts::inter(12.5), Theme::textSecondary, row);
    invite->setWordWrap(true);
    invite->setAlignment(Qt::AlignHCenter);
    // Added without a layout alignment, so the label gets the full width to wrap in; its text is
    // centred by setAlignment instead.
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
    // Takes the spare width, so the avatar and the dots stay together at the leading edge.
    layout->addStretch(1);
    return row;
}

// A goal review's own card is not drawn yet: its objective in one quiet line.
QWidget* reviewRow(const GoalReviewItem& review)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    QLabel* text = label(QStringLiteral("Goal review: ") + review.objective, AppFonts::inter(12), Theme::textSecondary, row);
    text->setWordWrap(true);
    layout->addWidget(text);
    return row;
}

} // namespace

ChatTranscriptView::ChatTranscriptView(MessageListModel& model, QWidget* parent) : MessageListView(parent), m_model(model)
{
    connect(&m_model, &MessageListModel::rowsChanged, this, [this](qsizetype first) { rebuild(first); });
    // A status change leaves the message rows as they are. Passing their full count as the first
    // changed index puts them all in the unchanged range.
    connect(&m_model, &MessageListModel::statusChanged, this, [this] { rebuild(m_model.rows().size()); });
    new ArtifactPreviewSheet(m_model, this);
    // The signals report later changes only; rows already in the model need this first build.
    rebuild(0);
}

// These ids come from fixed names, not positions, so such a row keeps its identity when messages
// are added around it.
qint64 ChatTranscriptView::loadingRowId() { return ChatRowItem::syntheticId(u"transcript-loading"); }
qint64 ChatTranscriptView::emptyRowId() { return ChatRowItem::syntheticId(u"transcript-empty"); }
qint64 ChatTranscriptView::earlierRowId() { return ChatRowItem::syntheticId(u"transcript-earlier"); }
qint64 ChatTranscriptView::choicesRowId() { return ChatRowItem::syntheticId(u"transcript-choices"); }
qint64 ChatTranscriptView::workingRowId() { return ChatRowItem::syntheticId(u"transcript-working"); }

// Guesses a height from the kind or the text length, without building a widget. 200 characters
// give 200 / 90 + 1 = 3 lines, so 40 + 3 * 22 = 106; an empty message gives 62. The cap of 4000 is
// reached at 16110 characters. A row of kind single must hold a message, which is read unchecked.
int ChatTranscriptView::estimateFor(const ChatRowItem& row)
{
    switch (row.kind()) {
    case ChatRowItem::Kind::stepGroup: return 60;
    case ChatRowItem::Kind::artifactChips: return 34;
    case ChatRowItem::Kind::goalReview: return 40;
    case ChatRowItem::Kind::single: break;
    }
    // About 90 characters a line of 22 points under a name line.
    const qsizetype length = row.message()->content.size();
    return int(std::min<qsizetype>(40 + 22 * (length / 90 + 1), 4000));
}

void ChatTranscriptView::rebuild(qsizetype firstChanged)
{
    ChatViewModel& chat = m_model.chat();
    const TranscriptStatus status = m_model.status();
    QList<Row> rows;
    // Room for the four rows that can join the messages: status, earlier, choices and working.
    rows.reserve(m_model.rows().size() + 4);
    qsizetype leading = 0;

    // One row serves both states, and loading wins when both are set.
    if (status.loadingRow || status.emptyRow) {
        Row row;
        row.id = status.loadingRow ? loadingRowId() : emptyRowId();
        row.topPadding = status.loadingRow ? 64 : 72;
        row.estimate = status.loadingRow ? 40 : 110;
        const ChatBackend backend = chat.backend();
        // The title is shown in the empty row, so a renamed partner has to give a new revision.
        row.revision = qHash(DerivedRowsStore::title(backend));
        row.make = status.loadingRow ? std::function<QWidget*()>(loadingRow)
                                     : std::function<QWidget*()>([backend] { return emptyRow(backend); });
        rows.append(row);
        ++leading;
    }
    if (m_model.hasEarlierRows()) {
        Row row;
        row.id = earlierRowId();
        row.estimate = 30;
        row.revision = chat.isLoadingOlder() ? 1 : 0;
        const bool loading = chat.isLoadingOlder();
        row.make = [this, loading] {
            auto* button = new QPushButton(loading ? QStringLiteral("LOADING EARLIER MESSAGES")
                                                   : QStringLiteral("SHOW EARLIER MESSAGES"));
            button->setFlat(true);
            button->setFont(tracked(AppFonts::mono(10), 1.5));
            button->setEnabled(!loading);
            // The batch is counted at the click, not when the button is made, because the window
            // or the rows may have changed since. The render window grows first; older history is
            // requested only when the planner offers no further rows.
            connect(button, &QPushButton::clicked, this, [this] {
                const int more = ChatRenderBatchPlanner::earlierBatchCount(m_model.rows(), m_model.renderWindow());
                if (more > 0)
                    m_model.setRenderWindow(m_model.renderWindow() + more);
                else
                    auto loadingOlder = m_model.chat().loadOlderHistory();
            });
            return button;
        };
        rows.append(row);
        ++leading;
    }

    const QList<ChatRowItem>& items = m_model.rows();
    // Rows, separators and cells are parallel lists: index i must mean the same message in all
    // three.
    for (qsizetype i = 0; i < items.size(); ++i) {
        Row row;
        row.id = items.at(i).scrollId();
        row.hairline = m_model.separators().at(i);
        row.estimate = estimateFor(items.at(i));
        row.inputs = m_model.cells().at(i);
        if (row.inputs) {
            const std::shared_ptr<const ChatRowCellInputs> inputs = row.inputs;
            row.make = [inputs] { return new ChatRowCell(*inputs); };
        } else {
            // A row without cell inputs has to be a goal review, which is read unchecked. The copy
            // lets the make function outlive the model's current list.
            const GoalReviewItem review = *items.at(i).review();
            // Mixing in the version gives a new revision even when the objective reads the same,
            // as when version 3 becomes 4.
            row.revision = qHash(review.objective) ^ quint64(review.version);
            row.make = [review] { return reviewRow(review); };
        }
        rows.append(std::move(row));
    }

    const QList<SoloChoiceChip> chips = m_model.soloChoiceChips();
    if (!chips.isEmpty()) {
        Row row;
        row.id = choicesRowId();
        row.estimate = 34;
        QStringList labels;
        for (const SoloChoiceChip& chip : chips)
            labels.append(chip.label);
        // Only the labels count: the same labels in the same order give the same revision.
        row.revision = qHash(labels);
        row.make = [this, chips] {
            return new SoloChoiceBar(m_model.chat(), chips, [this] { m_model.openGoalFromReport(); });
        };
        rows.append(row);
    }
    if (status.startingWorkCard || status.typingRow) {
        Row row;
        row.id = workingRowId();
        row.estimate = 40;
        // The card and the dots share one row id, so the revision has to tell them apart.
        row.revision = status.startingWorkCard ? 1 : 2;
        const ChatBackend backend = chat.backend();
        if (status.startingWorkCard)
            row.make = [] { return new ChatReasoningCardView(ReasoningCardModel::startingWork()); };
        else
            row.make = [backend] { return typingRow(backend); };
        rows.append(row);
    }
    // Shifts the model index by the rows put in front. With only the earlier row leading and a
    // first change at 5 of 20 messages, the range is 1 to 6, end excluded. The clamp keeps an
    // index past the end from reaching into the choices or working row.
    setRows(std::move(rows), Range{leading, leading + std::clamp<qsizetype>(firstChanged, 0, items.size())});
}
