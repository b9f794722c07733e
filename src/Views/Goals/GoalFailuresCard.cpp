/*
 * Shows a goal's open failures as a column of rows and keeps it in step with the model. Clicks and
 * typing only call the model; its changed signal runs sync, which reads the state back into the
 * widgets. makeRow files a new row's controls in m_rowOf under its frame, and rebuildRows then
 * lists them in m_rows in the order shown. A row has either the offer button or the drop form,
 * depending on whether the model's waivingID is its id, and the pointers of the other stay null.
 */
#include "Views/Goals/GoalFailuresCard.h"

#include "Views/Widgets/ChatCardFrame.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/ClampedLabel.h"
#include "Views/Widgets/ComposerField.h"
#include "Views/Widgets/FieldBox.h"
#include "Views/Widgets/KeyedRows.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/Theme.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

ThemedLabel* wrappingLabel(const QString& text, const QFont& font, const ThemeColor& token, QWidget* parent)
{
    auto* label = new ThemedLabel(text, font, token, parent);
    label->setWordWrap(true);
    return label;
}

const QString untitledStep = QStringLiteral("A step of this goal");

} // namespace

GoalFailuresCard::GoalFailuresCard(GoalFailuresModel* model, bool load, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    if (!m_model->parent())
        m_model->setParent(this); // a model nobody keeps goes with the card
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_block = new ChatCardFrame(this);
    m_block->setShape(11);
    m_block->setFill(Theme::dangerSurface);
    m_block->setOutline(Theme::dangerBorder);
    outer->addWidget(m_block);

    auto* layout = new QVBoxLayout(m_block);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(9);
    m_header = new ThemedLabel(QString(), AppFonts::mono(9, QFont::Bold), Theme::danger, m_block);
    layout->addWidget(m_header);
    // The rows share a box so that one setVisible in sync hides them all; once hidden, it takes
    // neither room nor spacing in the card's layout.
    m_rowBox = new QWidget(m_block);
    m_rowLayout = new QVBoxLayout(m_rowBox);
    m_rowLayout->setContentsMargins(0, 0, 0, 0);
    m_rowLayout->setSpacing(9);
    layout->addWidget(m_rowBox);
    m_error = wrappingLabel(QString(), AppFonts::inter(11), Theme::danger, m_block);
    layout->addWidget(m_error);
    m_notice = wrappingLabel(QString(), AppFonts::inter(11), Theme::danger, m_block);
    layout->addWidget(m_notice);

    connect(m_model, &GoalFailuresModel::changed, this, &GoalFailuresCard::sync);
    // Called by hand to show what the model already holds, since no changed signal need follow
    // when load is false.
    sync();
    if (load)
        auto loading = m_model->load(); // runs on by itself, ended with the model
}

void GoalFailuresCard::sync()
{
    const QList<GoalFailureResolution> open = m_model->openOnes();
    setVisible(m_model->isShown());
    m_header->setText(GoalFailuresModel::headerText(open.size()));
    m_header->setVisible(!open.isEmpty());
    m_rowBox->setVisible(!open.isEmpty());
    // Has to come before the loop, which must see the rows just arranged. What rowInputs leaves
    // out (busy, the reason's text, canDrop) is then set on kept rows without remaking them.
    rebuildRows();
    for (const Row& row : std::as_const(m_rows)) {
        if (row.offer)
            row.offer->setEnabled(!m_model->busy());
        // setPlainText would reset the cursor, clear the undo history and send textChanged on to
        // setReason, so it runs only when the texts differ.
        if (row.reason && row.reason->toPlainText() != m_model->reason())
            row.reason->setPlainText(m_model->reason());
        if (row.drop) {
            row.drop->setText(m_model->busy() ? QStringLiteral("Dropping\u2026") : QStringLiteral("Drop this step"));
            row.drop->setEnabled(m_model->canDrop());
        }
    }
    m_error->setText(m_model->errorText());
    // With no open failure the error stays hidden even if the model has one; the load notice does
    // not depend on the list.
    m_error->setVisible(!m_model->errorText().isEmpty() && !open.isEmpty());
    m_notice->setText(m_model->loadNotice());
    m_notice->setVisible(!m_model->loadNotice().isEmpty());
}

QStringList GoalFailuresCard::rowInputs(const GoalFailureResolution& resolution) const
{
    // Must cover every text and choice makeRow takes from the resolution, or a kept row would go
    // stale. The line break tells a missing failedChild from one with an empty objective, because
    // makeRow shows untitledStep only for the former. A missing and an empty replacement count as
    // the same, as neither gets a line. For example, id "a", objective "Ship it", no replacement
    // and an open form give "a", "Ship it", "", "waiving"; closing the form empties the last
    // entry, so the row is remade.
    return {resolution.id, resolution.failedChild ? resolution.failedChild->objective : QStringLiteral("\n"),
            resolution.replacementGoal ? resolution.replacementGoal->objective : QString(),
            m_model->waivingID() == resolution.id ? QStringLiteral("waiving") : QString()};
}

void GoalFailuresCard::rebuildRows()
{
    // The rows are kept by resolution and remade only when what they show changes (the step,
    // its replacement, whether its form is open), so typing, or a focus on another row, stays.
    const QList<GoalFailureResolution> open = m_model->openOnes();
    const QList<QWidget*> frames = KeyedRows::arrange(
        m_rowLayout, open, [](const GoalFailureResolution& resolution) { return resolution.id; },
        [this](const GoalFailureResolution& resolution) { return makeRow(resolution); },
        [this](const GoalFailureResolution& resolution) { return rowInputs(resolution); });
    // Rows made during arrange are already in m_rowOf. Copying only the returned frames into a new
    // hash drops the entries of frames no longer shown.
    QHash<const QWidget*, Row> kept;
    m_rows.clear();
    for (QWidget* frame : frames) {
        const Row row = m_rowOf.value(frame);
        kept.insert(frame, row);
        m_rows.append(row);
    }
    m_rowOf = std::move(kept);
}

QWidget* GoalFailuresCard::makeRow(const GoalFailureResolution& resolution)
{
    Row row;
    row.id = resolution.id;
    auto* frame = new ChatCardFrame(m_rowBox);
    frame->setShape(8);
    frame->setFill(Theme::surface);
    frame->setOutline(Theme::borderSoft);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(9, 9, 9, 9);
    layout->setSpacing(6);
    row.title = wrappingLabel(resolution.failedChild ? resolution.failedChild->objective : untitledStep,
                              AppFonts::inter(12.5, QFont::Medium), Theme::textPrimary, frame);
    layout->addWidget(row.title);
    if (resolution.replacementGoal && !resolution.replacementGoal->objective.isEmpty()) {
        row.replacement = new ClampedLabel(
            QStringLiteral("Replacement in flight: ") + resolution.replacementGoal->objective, AppFonts::inter(11),
            Theme::textSecondary, 2, frame);
        layout->addWidget(row.replacement);
    }
    if (m_model->waivingID() == resolution.id) {
        auto* form = new QVBoxLayout;
        form->setSpacing(5);
        row.reason = new ComposerField(2, 3);
        row.reason->setFont(AppFonts::inter(12));
        row.reason->setPlaceholderText(QStringLiteral("Why drop it? The cycle stops planning a replacement."));
        // Filled before textChanged is connected, so restoring the reason does not write it back
        // to the model.
        row.reason->setPlainText(m_model->reason());
        connect(row.reason, &QPlainTextEdit::textChanged, this,
                [this, field = row.reason] { m_model->setReason(field->toPlainText()); });
        auto* box = new FieldBox(row.reason, QMargins(8, 6, 8, 6), 7, Theme::bg, Theme::border, frame);
        box->setFocusOutline(Theme::accent);
        form->addWidget(box);
        auto* buttons = new QHBoxLayout;
        buttons->setSpacing(10);
        row.drop = new QPushButton(QStringLiteral("Drop this step"), frame);
        row.cancel = new CardButton(QStringLiteral("Cancel"), CardButton::Look::borderless, Theme::textSecondary,
                                    frame);
        buttons->addWidget(row.drop);
        buttons->addWidget(row.cancel);
        buttons->addStretch(1);
        form->addLayout(buttons);
        layout->addLayout(form);
        // The lambda holds its own copy of the resolution, since the reference passed in need not
        // outlive this call.
        connect(row.drop, &QAbstractButton::clicked, this,
                [this, resolution] { auto dropping = m_model->waive(resolution); });
        connect(row.cancel, &QAbstractButton::clicked, m_model, &GoalFailuresModel::closeForm);
    } else {
        auto* offerRow = new QHBoxLayout;
        row.offer = new CardButton(QStringLiteral("We are not doing this"), CardButton::Look::borderless,
                                   Theme::link, frame);
        row.offer->setFont(AppFonts::inter(11.5, QFont::Medium));
        offerRow->addWidget(row.offer);
        offerRow->addStretch(1);
        layout->addLayout(offerRow);
        connect(row.offer, &QAbstractButton::clicked, this,
                [this, id = resolution.id] { m_model->openForm(id); });
    }
    // rebuildRows finds the controls by this frame; without the entry it would get an empty Row,
    // and sync would pass over the row's controls.
    m_rowOf.insert(frame, row);
    return frame;
}
