/*
 * Shows one goal result and takes the owner's decision in two steps: a choice between accepting
 * and asking for changes, then a confirmation or a feedback text that goes out through a callback.
 * The areas for all modes are built at once, and setMode shows the one in use. Busy state and
 * error are applied while the card is built; mode and feedback can be saved as a view state and
 * put back, also into another card. draftEdited reports what the user changes, while restoring
 * stays silent.
 */
#include "Views/Goals/GoalReviewCardView.h"

#include "Models/Goals/GoalReviewLabels.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/ChatCardFrame.h"
#include "Views/Widgets/PlainLabel.h"
#include "Views/Widgets/Theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// A rounded box of the card (the definition of done, the accept and revision boxes).
ChatCardFrame* roundedBox(const ThemeColor& outline, QWidget* parent)
{
    auto* frame = new ChatCardFrame(parent);
    frame->setShape(11);
    frame->setFill(Theme::elev);
    frame->setOutline(outline);
    return frame;
}

// A caps label's face: "JetBrains Mono" 9 semibold, letters `spacing` points apart.
QFont caps(qreal spacing)
{
    QFont font = AppFonts::mono(9, QFont::DemiBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    return font;
}

QVBoxLayout* boxLayout(QWidget* box, int spacing)
{
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(spacing);
    return layout;
}

// A row of buttons at the trailing edge.
QHBoxLayout* trailingRow(QVBoxLayout* parent)
{
    // The stretch goes in before any button, so what the callers add afterwards lands at the right
    // end.
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addStretch(1);
    parent->addLayout(row);
    return row;
}

} // namespace

// `review` and `onDecide` are moved into the members, so the body has to read m_review and
// m_onDecide; the parameters are left in a moved-from state. `busy` is a plain copy and can still
// be used.
GoalReviewCardView::GoalReviewCardView(GoalReviewItem review, bool anchored, bool busy, std::optional<QString> error,
                                       Decide onDecide, QWidget* parent)
    : ChatCardFrame(parent)
    , m_review(std::move(review))
    , m_busy(busy)
    , m_onDecide(std::move(onDecide))
{
    setShape(radius);
    setFill(Theme::actionSurface);
    setOutline(Theme::actionBorder);
    setAccessibleName(QStringLiteral("Goal result ready for your review: ") + m_review.objective);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(spacing);

    // Header.
    auto* header = new QVBoxLayout;
    header->setSpacing(4);
    header->addWidget(
        addLabel(QStringLiteral("RESULT READY FOR YOUR REVIEW"), caps(1.2), Theme::warning, this));
    header->addWidget(addLabel(m_review.objective, AppFonts::inter(13.5, QFont::Bold), Theme::textPrimary, this));
    header->addWidget(addLabel(GoalReviewLabels::instruction(anchored), AppFonts::inter(12), Theme::textSecondary, this));
    header->addWidget(addLabel(GoalReviewLabels::deadlineLabel(m_review), AppFonts::inter(11), Theme::textFaint, this));
    header->addWidget(addLabel(GoalReviewLabels::expiryLabel(m_review), AppFonts::inter(11), Theme::warning, this));
    layout->addLayout(header);

    // Definition of done.
    if (!m_review.definitionOfDone.isEmpty()) {
        // Built only for a definition that has text, so an empty one leaves neither a box nor its
        // heading.
        auto* box = roundedBox(Theme::border, this);
        QVBoxLayout* inner = boxLayout(box, 3);
        inner->addWidget(addLabel(QStringLiteral("DEFINITION OF DONE"), caps(1.0), Theme::textFaint, box));
        inner->addWidget(addLabel(m_review.definitionOfDone, AppFonts::inter(11.5), Theme::textSecondary, box));
        layout->addWidget(box);
    }

    // Idle: the two ways on, at the leading edge, never disabled.
    m_idleRow = new QWidget(this);
    auto* idle = new QHBoxLayout(m_idleRow);
    idle->setContentsMargins(0, 0, 0, 0);
    idle->setSpacing(8);
    m_accept = new CardButton(QStringLiteral("Accept result"), CardButton::Look::prominent, Theme::success, m_idleRow);
    m_needsWork = new CardButton(QStringLiteral("Needs work"), CardButton::Look::bordered, Theme::warning, m_idleRow);
    idle->addWidget(m_accept);
    idle->addWidget(m_needsWork);
    idle->addStretch(1);
    // Nothing is decided yet, this only opens the confirmation. The mode is set before the signal,
    // so a listener that reads rowViewState gets the new one.
    connect(m_accept, &QAbstractButton::clicked, this, [this] {
        setMode(Mode::accept);
        Q_EMIT draftEdited();
    });
    connect(m_needsWork, &QAbstractButton::clicked, this, [this] {
        setMode(Mode::needsWork);
        Q_EMIT draftEdited();
    });
    layout->addWidget(m_idleRow);

    // Accept: the confirmation.
    m_acceptBox = roundedBox(Theme::successBorder, this);
    QVBoxLayout* accept = boxLayout(m_acceptBox, 9);
    accept->addWidget(addLabel(
        QStringLiteral("Accepting confirms the result and closes this work. The only cost is the tokens it burned."),
        AppFonts::inter(12), Theme::textSecondary, m_acceptBox));
    QHBoxLayout* acceptButtons = trailingRow(accept);
    m_cancelAccept =
        new CardButton(QStringLiteral("Cancel"), CardButton::Look::bordered, Theme::textSecondary, m_acceptBox);
    m_confirm = new CardButton(busy ? QStringLiteral("Accepting\u2026") : QStringLiteral("Yes, accept the result"),
                               CardButton::Look::prominent, Theme::success, m_acceptBox);
    acceptButtons->addWidget(m_cancelAccept);
    acceptButtons->addWidget(m_confirm);
    // Going back leaves the feedback field alone, unlike the Cancel of the revision box, which
    // empties it.
    connect(m_cancelAccept, &QAbstractButton::clicked, this, [this] {
        setMode(Mode::idle);
        Q_EMIT draftEdited();
    });
    // Accepting sends an empty feedback text. The card does not change itself afterwards: it stays
    // in this mode until its user acts on the decision.
    connect(m_confirm, &QAbstractButton::clicked, this, [this] {
        if (m_onDecide)
            m_onDecide(QStringLiteral("accept"), QString());
    });
    layout->addWidget(m_acceptBox);

    // Needs work: the revision request.
    m_revisionBox = roundedBox(Theme::actionBorder, this);
    QVBoxLayout* revision = boxLayout(m_revisionBox, 9);
    revision->addWidget(addLabel(QStringLiteral("What should be changed?"), AppFonts::inter(12, QFont::DemiBold),
                                 Theme::textPrimary, m_revisionBox));
    m_feedback = new QPlainTextEdit(m_revisionBox);
    m_feedback->setTabChangesFocus(true); // Tab moves on, as in any form
    m_feedback->setFont(AppFonts::inter(12.5));
    // The field can grow from 64 to 110; longer text scrolls inside it, so a long request does not
    // stretch the card.
    m_feedback->setMinimumHeight(64);
    m_feedback->setMaximumHeight(110);
    m_feedback->setAccessibleName(QStringLiteral("Revision feedback against Definition of Done"));
    revision->addWidget(m_feedback);
    // textChanged also fires when code sets the text, which is why showDraft has to block it.
    connect(m_feedback, &QPlainTextEdit::textChanged, this, &GoalReviewCardView::draftEdited);
    QHBoxLayout* revisionButtons = trailingRow(revision);
    m_cancelRevision =
        new CardButton(QStringLiteral("Cancel"), CardButton::Look::bordered, Theme::textSecondary, m_revisionBox);
    m_send = new CardButton(busy ? QStringLiteral("Sending\u2026") : QStringLiteral("Send revision request"),
                            CardButton::Look::prominent, Theme::warning, m_revisionBox);
    revisionButtons->addWidget(m_cancelRevision);
    revisionButtons->addWidget(m_send);
    // Clearing first drops the draft, so that the idle card has nothing left to save. clear can
    // itself set off draftEdited while the mode is still needsWork; the signal after setMode
    // reports the final state.
    connect(m_cancelRevision, &QAbstractButton::clicked, this, [this] {
        m_feedback->clear();
        setMode(Mode::idle);
        Q_EMIT draftEdited();
    });
    // The text goes out exactly as typed, without trimming; an empty field gives an empty string.
    connect(m_send, &QAbstractButton::clicked, this, [this] {
        if (m_onDecide)
            m_onDecide(QStringLiteral("needs_work"), m_feedback->toPlainText());
    });
    layout->addWidget(m_revisionBox);

    // While a decision is under way, all four buttons of the two boxes are off, so it can be
    // neither sent twice nor cancelled. The feedback field stays open.
    for (QAbstractButton* button : {m_confirm, m_cancelAccept, m_send, m_cancelRevision})
        button->setEnabled(!busy);

    // An error that is set but empty counts as none, so no blank line appears.
    if (error && !error->isEmpty()) {
        m_error = addLabel(*error, AppFonts::inter(11.5, QFont::DemiBold), Theme::danger, this);
        m_error->setAccessibleName(*error);
        layout->addWidget(m_error);
    }

    // Both calls come last: setMode touches all three areas unchecked, and applyColors colours
    // only the labels listed by then.
    setMode(Mode::idle);
    applyColors();
}

// Makes a wrapping label and lists it with its colour for applyColors; placing it in a layout is
// left to the caller. The list keeps the address of `token`, not a copy, so the colour has to
// outlive the card and must not be a temporary.
QLabel* GoalReviewCardView::addLabel(const QString& text, const QFont& font, const ThemeColor& token, QWidget* parent)
{
    auto* label = new PlainLabel(text, parent);
    label->setWordWrap(true);
    label->setFont(font);
    m_tokens.append({label, &token});
    return label;
}

// An idle card without text gives an invalid value, meaning there is nothing to keep. Otherwise
// the result is a list of two: in needsWork with "Add a chart" typed, the number of that mode and
// the text.
QVariant GoalReviewCardView::rowViewState() const
{
    const QString feedback = this->feedback();
    if (m_mode == Mode::idle && feedback.isEmpty())
        return {};
    return QVariantList{int(m_mode), feedback};
}

void GoalReviewCardView::restoreRowViewState(const QVariant& state)
{
    // An invalid or foreign value does not yield two entries, and the card then stays as it is.
    const QVariantList saved = state.toList();
    if (saved.size() != 2)
        return;
    // The number is compared with the known modes instead of being cast, so an unknown one ends as
    // idle.
    const int mode = saved.at(0).toInt();
    showDraft(mode == int(Mode::accept) ? Mode::accept : mode == int(Mode::needsWork) ? Mode::needsWork : Mode::idle,
              saved.at(1).toString());
}

QString GoalReviewCardView::feedback() const
{
    return m_feedback->toPlainText();
}

void GoalReviewCardView::showDraft(Mode mode, const QString& feedback)
{
    // Blocks until the function ends, which covers setPlainText; setMode emits nothing, so a
    // restored draft does not set off draftEdited.
    const QSignalBlocker quiet(m_feedback); // what was left is not a new edit
    m_feedback->setPlainText(feedback);
    setMode(mode);
}

// Keeps m_mode and the visible area in step. It emits no signal: the click handlers do that
// themselves, so restoring can use the same method quietly.
void GoalReviewCardView::setMode(Mode mode)
{
    m_mode = mode;
    m_idleRow->setVisible(mode == Mode::idle);
    m_acceptBox->setVisible(mode == Mode::accept);
    m_revisionBox->setVisible(mode == Mode::needsWork);
}

void GoalReviewCardView::changeEvent(QEvent* event)
{
    ChatCardFrame::changeEvent(event);
    // The appearance is known once the card sits in a window, and follows its changes.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange)
        applyColors();
}

// Colours are looked up for the card, not for each label, so all parts follow one appearance.
// name() gives the form "#rrggbb" without alpha, so a translucent colour would come out opaque.
void GoalReviewCardView::applyColors()
{
    // Each label's own style sheet: a palette set on a label is replaced when the window's
    // appearance palette is handed down.
    for (const auto& [label, token] : m_tokens)
        label->setStyleSheet(QStringLiteral("color:%1;").arg(token->on(this).name()));
    // The rule names QPlainTextEdit, so border and padding do not spread to the widgets inside the
    // field, such as its scroll bars.
    m_feedback->setStyleSheet(QStringLiteral("QPlainTextEdit{background:%1;color:%2;border:1px solid %3;"
                                             "border-radius:8px;padding:6px;}")
                                  .arg(Theme::surface.on(this).name(), Theme::textPrimary.on(this).name(),
                                       Theme::actionBorder.on(this).name()));
}
