/*
 * Shows the state of the goals model and its creation model at the top of the tab and passes the
 * owner's input back to them. Control runs in a circle: a click or keystroke calls a model, the
 * model emits changed, and sync() writes the new state into the widgets. The draft, the owner
 * choice and the form's visibility thus live in the creation model, not here. sync() may run at
 * any time and any number of times, so it replaces chips and picker entries just when they differ.
 */
#include "Views/Goals/ProjectGoalsHeaderCard.h"

#include "Models/Goals/ProjectGoalSummaryChip.h"
#include "ViewModels/Goals/ProjectGoalsModel.h"
#include "Views/Widgets/ChatCardFrame.h"
#include "Views/Goals/GoalAutoStartSheet.h"
#include "Views/Goals/GoalToneColor.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ClampedLabel.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/DialogHost.h"
#include "Views/Widgets/FieldBox.h"
#include "Views/Widgets/FlowLayout.h"
#include "Views/Widgets/SymbolLabel.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedLineEdit.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// One count: its symbol and number in the chip's tone, the words after it faint, on a
// capsule.
QWidget* makeChip(const ProjectGoalSummaryChip& chip)
{
    auto* frame = new ChatCardFrame;
    frame->setObjectName(QStringLiteral("goalsSummaryChip"));
    frame->setShape(-1);
    frame->setFill(Theme::surface, 0.72);
    frame->setOutline(Theme::borderSoft);
    frame->setFixedHeight(28);
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(10, 0, 11, 0);
    row->setSpacing(5);
    auto* symbol = new SymbolView(chip.symbol, 10.5, frame);
    symbol->setColor(goalToneColor(chip.tone));
    row->addWidget(symbol);
    row->addWidget(new ThemedLabel(chip.value, AppFonts::mono(11, QFont::DemiBold), goalToneColor(chip.tone), frame));
    row->addWidget(new ThemedLabel(chip.label, AppFonts::inter(10.5), Theme::textFaint, frame));
    // The number and its words are separate labels; the joined name lets a screen reader say "3
    // goals" as one phrase.
    frame->setAccessibleName(chip.value + QLatin1Char(' ') + chip.label);
    return frame;
}

} // namespace

// The model must not be null here, as its creation model is fetched for the connections. The
// widgets come first, the connections next and sync() last, because sync() touches nearly all of
// them.
ProjectGoalsHeaderCard::ProjectGoalsHeaderCard(ProjectGoalsModel* model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("goalsHeaderCard"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new ChatCardFrame(this);
    card->setShape(14);
    card->setFill(Theme::elev);
    card->setOutline(Theme::border);
    outer->addWidget(card);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(18, 18, 18, 18);
    column->setSpacing(12);

    auto* title = new QHBoxLayout;
    title->setSpacing(12);
    title->addWidget(new SymbolLabel(QStringLiteral("scope"), QStringLiteral("Goals"),
                                     AppFonts::inter(13.5, QFont::DemiBold), Theme::textPrimary, card));
    title->addStretch(1);
    m_startWithAI = new CardButton(QStringLiteral("Start with AI"), CardButton::Look::borderless, Theme::link, card);
    m_startWithAI->setFont(AppFonts::inter(11.5, QFont::Medium));
    title->addWidget(m_startWithAI);
    m_newGoal = new CardButton(QStringLiteral("New goal"), CardButton::Look::borderless, Theme::link, card);
    m_newGoal->setFont(AppFonts::inter(11.5, QFont::Medium));
    title->addWidget(m_newGoal);
    column->addLayout(title);

    m_chips = new FlowLayout(8, 8, Qt::AlignLeft);
    column->addLayout(m_chips);

    m_form = new ChatCardFrame(card);
    m_form->setObjectName(QStringLiteral("goalCreateForm"));
    m_form->setShape(10);
    m_form->setFill(Theme::surface);
    m_form->setOutline(Theme::surface, 0);
    auto* form = new QVBoxLayout(m_form);
    form->setContentsMargins(12, 12, 12, 12);
    form->setSpacing(9);
    m_objective = new ThemedLineEdit(objectivePlaceholder, AppFonts::inter(12.5));
    auto* objectiveBox = new FieldBox(m_objective, QMargins(9, 6, 9, 6), 7, Theme::bg, Theme::border, m_form);
    objectiveBox->setFocusOutline(Theme::accent);
    form->addWidget(objectiveBox);
    auto* ownerRow = new QHBoxLayout;
    ownerRow->setSpacing(8);
    ownerRow->addWidget(new ThemedLabel(QStringLiteral("Owner"), AppFonts::inter(11.5), Theme::textSecondary, m_form));
    m_owner = new QComboBox(m_form);
    m_owner->setFont(AppFonts::inter(11.5));
    ownerRow->addWidget(m_owner, 1);
    form->addLayout(ownerRow);
    // At most three lines of the service's reason: a long one never makes the card tall.
    m_error = new ClampedLabel(QString(), AppFonts::inter(11.5), Theme::danger, 3, m_form);
    form->addWidget(m_error);
    auto* footer = new QHBoxLayout;
    footer->addWidget(new ThemedLabel(reviewNote, AppFonts::inter(10.5), Theme::textFaint, m_form));
    footer->addStretch(1);
    m_create = new CardButton(QStringLiteral("Create goal"), CardButton::Look::prominent, Theme::accent, m_form);
    m_create->setFont(AppFonts::inter(11.5, QFont::DemiBold));
    footer->addWidget(m_create);
    form->addLayout(footer);
    column->addWidget(m_form);

    m_shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G), this);
    // The shortcut clicks the button instead of calling the model, so keyboard and mouse take the
    // same path.
    connect(m_shortcut, &QShortcut::activated, m_newGoal, &QAbstractButton::click);

    ProjectGoalCreateModel* creation = &model->creation();
    connect(m_startWithAI, &QAbstractButton::clicked, this, &ProjectGoalsHeaderCard::openAutoStart);
    connect(m_newGoal, &QAbstractButton::clicked, creation, &ProjectGoalCreateModel::toggleForm);
    // textEdited fires for the owner's typing but not for setText(), so sync() can write the draft
    // back without starting a loop.
    connect(m_objective, &QLineEdit::textEdited, creation, &ProjectGoalCreateModel::setDraft);
    // Return in the field presses the form's default button.
    connect(m_objective, &QLineEdit::returnPressed, m_create, &QAbstractButton::click);
    // activated fires for a choice made by the owner, not for setCurrentIndex(), so syncPicker()
    // does not report its own selection as a new one.
    connect(m_owner, &QComboBox::activated, this,
            [this, creation](int index) { creation->setAssignee(m_owner->itemData(index).toString()); });
    connect(m_create, &QAbstractButton::clicked, this, [creation] { auto creating = creation->create(); });
    // sync() reads both models, so a change in either one has to trigger it.
    connect(model, &ProjectGoalsModel::changed, this, &ProjectGoalsHeaderCard::sync);
    connect(creation, &ProjectGoalCreateModel::changed, this, &ProjectGoalsHeaderCard::sync);
    sync();
}

QStringList ProjectGoalsHeaderCard::chipTexts() const
{
    return m_chipTexts;
}

// Writes the models' present state into the card. It does nothing once the goals model is gone,
// which the QPointer shows as null.
void ProjectGoalsHeaderCard::sync()
{
    if (!m_model)
        return;
    const ProjectGoalCreateModel& creation = m_model->creation();
    const bool archived = m_model->isArchived();
    m_startWithAI->setVisible(!archived);
    m_newGoal->setVisible(!archived);
    // Hiding the button is not enough: click() still works on a hidden button, so the shortcut has
    // to be switched off as well.
    m_shortcut->setEnabled(!archived);
    m_newGoal->setText(creation.formVisible() ? QStringLiteral("Cancel") : QStringLiteral("New goal"));
    syncChips();

    // The form opens with the keyboard in its objective.
    const bool opening = creation.formVisible() && m_form->isHidden();
    // The opening flag has to be taken before this call, which ends the hidden state it tests.
    // Focus moves just on the step from hidden to shown, so later syncs leave it where the owner
    // put it, and a card that is itself not visible does not take it.
    m_form->setVisible(creation.formVisible());
    if (opening && isVisible())
        m_objective->setFocus();
    // setText() moves the cursor to the end and clears the undo history. While the owner types in
    // the middle of the objective, field and draft are equal, and the comparison leaves the field
    // alone.
    if (m_objective->text() != creation.draft())
        m_objective->setText(creation.draft());
    syncPicker();
    m_error->setText(creation.error());
    m_error->setVisible(!creation.error().isEmpty());
    m_create->setText(creation.creating() ? QStringLiteral("Creating\u2026") : QStringLiteral("Create goal"));
    // This also governs Return in the objective: it clicks this button, and click() does nothing
    // while the button is disabled.
    m_create->setEnabled(creation.canCreate());
}

// Compares the new chip texts with those on show and replaces the whole set if one differs: "3
// goals" becoming "4 goals" rebuilds all the chips, while an equal list leaves the widgets
// standing.
void ProjectGoalsHeaderCard::syncChips()
{
    // Goals not read yet are not counted as none.
    const QList<ProjectGoalSummaryChip> chips =
        m_model->goalsRead() ? ProjectGoalSummaryChip::of(m_model->summary(), m_model->goals().size())
                             : QList<ProjectGoalSummaryChip>{{QStringLiteral("scope"), QStringLiteral("\u2014"),
                                                              QStringLiteral("goals"), GoalTone::primary}};
    QStringList texts;
    for (const ProjectGoalSummaryChip& chip : chips)
        texts.append(chip.value + QLatin1Char(' ') + chip.label);
    if (texts == m_chipTexts)
        return;
    m_chipTexts = texts;
    // Deleting a widget also takes it out of its layout. The list has to be cleared with it, or
    // the next change would delete the same chips twice.
    qDeleteAll(m_chipWidgets);
    m_chipWidgets.clear();
    for (const ProjectGoalSummaryChip& chip : chips) {
        QWidget* widget = makeChip(chip);
        m_chips->addWidget(widget);
        m_chipWidgets.append(widget);
    }
}

// Refills the picker when the number, a value or a label of the entries has changed, then selects
// the model's assignee. Changes elsewhere in the models, such as each typed letter of the draft,
// thus leave the entries in place.
void ProjectGoalsHeaderCard::syncPicker()
{
    const ProjectGoalCreateModel& creation = m_model->creation();
    const QList<ProjectAssigneeOption> entries = creation.entries();
    bool same = m_owner->count() == entries.size();
    for (int i = 0; same && i < entries.size(); ++i)
        same = m_owner->itemData(i).toString() == entries[i].value && m_owner->itemText(i) == entries[i].label;
    if (!same) {
        m_owner->clear();
        for (const ProjectAssigneeOption& entry : entries)
            m_owner->addItem(entry.label, entry.value);
    }
    // The empty choice matches no entry and means the whole project, as the first entry does.
    const int chosen = m_owner->findData(creation.assignee());
    m_owner->setCurrentIndex(chosen < 0 ? 0 : chosen);
}

void ProjectGoalsHeaderCard::openAutoStart()
{
    // m_sheet turns null by itself when the closed sheet is deleted, so a second click finds the
    // open sheet and stops here, while a click after closing gets a new one.
    if (!m_model || m_sheet)
        return;
    auto* sheet = new GoalAutoStartSheet(m_model->startWithAI(), DialogHost::of(this));
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    m_sheet = sheet;
    sheet->open();
}
