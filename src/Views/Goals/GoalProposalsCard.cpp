/*
 * Turns the model's pending proposals into rows with an editable objective and two buttons. The
 * state lives in the model: typing and clicks call into it, and its `changed` signal leads back to
 * sync, which first brings the rows in line with the pending list and then refreshes their text
 * and buttons. A hash from each row's frame to its controls lets a frame that is kept find its
 * controls again. The constructor has to build the widgets before it calls sync, which uses them
 * unchecked.
 */
#include "Views/Goals/GoalProposalsCard.h"

#include "Views/Widgets/ChatCardFrame.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/ClampedLabel.h"
#include "Views/Widgets/KeyedRows.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedLineEdit.h"
#include "Views/Widgets/ThemedSpinner.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

GoalProposalsCard::GoalProposalsCard(GoalProposalsModel* model, bool load, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("goalProposalsCard"));
    if (!m_model->parent())
        m_model->setParent(this); // a model nobody keeps goes with the card
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_block = new ChatCardFrame(this);
    m_block->setShape(11);
    m_block->setFill(Theme::actionSurface);
    m_block->setOutline(Theme::actionBorder);
    outer->addWidget(m_block);

    auto* column = new QVBoxLayout(m_block);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);
    auto* head = new QHBoxLayout;
    head->setSpacing(8);
    m_header = new ThemedLabel(QString(), AppFonts::mono(9, QFont::Bold), Theme::warning, m_block);
    head->addWidget(m_header);
    head->addStretch(1);
    m_spinner = new ThemedSpinner(Theme::warning, 12, m_block);
    head->addWidget(m_spinner);
    column->addLayout(head);
    m_rowLayout = new QVBoxLayout;
    m_rowLayout->setSpacing(10);
    column->addLayout(m_rowLayout);
    m_error = new ThemedLabel(QString(), AppFonts::inter(11), Theme::danger, m_block);
    m_error->setWordWrap(true);
    column->addWidget(m_error);
    m_notice = new ThemedLabel(QString(), AppFonts::inter(11), Theme::danger, m_block);
    m_notice->setWordWrap(true);
    column->addWidget(m_notice);

    // Connected before the load starts, so that what the load changes reaches the card; the direct
    // call shows what the model holds already.
    connect(m_model, &GoalProposalsModel::changed, this, &GoalProposalsCard::sync);
    sync();
    if (load)
        auto loading = m_model->load(); // runs on by itself, ended with the model
}

QWidget* GoalProposalsCard::spinner() const
{
    return m_spinner;
}

void GoalProposalsCard::sync()
{
    const QList<GoalProposal> pending = m_model->pendingOnes();
    // The model decides whether the card shows, not the number of rows, so the header needs its
    // own check for an empty list.
    setVisible(m_model->isShown());
    m_header->setText(GoalProposalsModel::headerText(pending.size()));
    m_header->setVisible(!pending.isEmpty());
    m_spinner->setVisible(m_model->isBusy());
    // Comes before the loop, which walks m_rows: new rows get their button states there too.
    rebuildRows();
    for (const Row& row : std::as_const(m_rows)) {
        const QString draft = m_model->draft(row.id);
        // setText moves the cursor to the end and drops the undo history, so it runs only when the
        // draft differs from the field. It does not emit textEdited, so setDraft is not called
        // back from here.
        if (row.objective->text() != draft)
            row.objective->setText(draft);
        // Only the row being started changes its wording, but a busy model disables the buttons of
        // all rows, so no second decision can be made meanwhile.
        row.start->setText(m_model->isStarting(row.id) ? QStringLiteral("Starting\u2026") : QStringLiteral("Start it"));
        row.start->setEnabled(!m_model->isBusy());
        row.dismiss->setEnabled(!m_model->isBusy());
    }
    m_error->setText(m_model->errorText());
    m_error->setVisible(!m_model->errorText().isEmpty());
    m_notice->setText(m_model->reloadNotice());
    m_notice->setVisible(!m_model->reloadNotice().isEmpty());
}

void GoalProposalsCard::rebuildRows()
{
    // The rows are kept by proposal: only a proposal that changed, came or went changes its row,
    // so typing, or a focus on another row, stays.
    const QList<GoalProposal> pending = m_model->pendingOnes();
    // sync comes here on each `changed`, whatever the reason; an equal list in the same order
    // leaves rows and hash untouched.
    if (pending == m_shown)
        return;
    m_shown = pending;
    // makeRow enters each new frame in m_rowOf during this call, so afterwards the hash knows the
    // kept frames and the new ones.
    const QList<QWidget*> frames = KeyedRows::arrange(
        m_rowLayout, pending, [](const GoalProposal& proposal) { return proposal.id; },
        [this](const GoalProposal& proposal) { return makeRow(proposal); });
    // Carries over only the frames still in use, in list order. If proposals 1 and 2 were shown
    // and now 2 and 3 are, m_rowOf holds all three here and `kept` takes 2 and 3, so no pointers
    // to the controls of row 1 stay behind.
    QHash<const QWidget*, Row> kept;
    m_rows.clear();
    for (QWidget* frame : frames) {
        const Row row = m_rowOf.value(frame);
        kept.insert(frame, row);
        m_rows.append(row);
    }
    m_rowOf = std::move(kept);
}

// Builds the frame for one proposal and files its controls under it, but leaves placing it to the
// caller. Rationale, kind and metric are written only here; sync later touches just the field and
// the buttons.
QWidget* GoalProposalsCard::makeRow(const GoalProposal& proposal)
{
    Row row;
    row.id = proposal.id;
    auto* frame = new ChatCardFrame(m_block);
    frame->setShape(8);
    frame->setFill(Theme::surface);
    frame->setOutline(Theme::borderSoft);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(6);
    row.objective = new ThemedLineEdit(proposal.objective, AppFonts::inter(13, QFont::Medium), frame);
    row.objective->setText(m_model->draft(proposal.id));
    column->addWidget(row.objective);
    if (!proposal.rationale.isEmpty()) {
        row.rationale = new ClampedLabel(proposal.rationale, AppFonts::inter(11), Theme::textSecondary, 4, frame);
        column->addWidget(row.rationale);
    }
    auto* detail = new QHBoxLayout;
    detail->setSpacing(6);
    row.kind = new ThemedLabel(GoalProposalsModel::kindText(proposal.kind), AppFonts::mono(9), Theme::textFaint, frame);
    detail->addWidget(row.kind);
    const QString metric = GoalProposalsModel::metricText(proposal);
    if (!metric.isEmpty()) {
        row.metric = new ThemedLabel(metric, AppFonts::mono(9), Theme::textFaint, frame);
        detail->addWidget(row.metric);
    }
    detail->addStretch(1);
    column->addLayout(detail);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    row.start = new CardButton(QStringLiteral("Start it"), CardButton::Look::prominent, Theme::accent, frame);
    row.start->setFont(AppFonts::inter(12, QFont::DemiBold));
    buttons->addWidget(row.start);
    row.dismiss = new CardButton(QStringLiteral("Not now"), CardButton::Look::borderless, Theme::textSecondary, frame);
    row.dismiss->setFont(AppFonts::inter(12, QFont::Medium));
    buttons->addWidget(row.dismiss);
    buttons->addStretch(1);
    column->addLayout(buttons);
    // Return in the field, or leaving it, starts nothing: only the buttons act.
    connect(row.objective, &QLineEdit::textEdited, this,
            [this, id = proposal.id](const QString& text) { m_model->setDraft(id, text); });
    // Both buttons hold their own copy of the proposal, so a click acts on the one this row was
    // built for even after the model's list has moved on. The owner's rewording is not in that
    // copy: it went to the model under the id.
    connect(row.start, &QAbstractButton::clicked, this,
            [this, proposal] { auto starting = m_model->accept(proposal); });
    connect(row.dismiss, &QAbstractButton::clicked, this,
            [this, proposal] { auto dismissing = m_model->dismiss(proposal); });
    m_rowOf.insert(frame, row);
    return frame;
}
