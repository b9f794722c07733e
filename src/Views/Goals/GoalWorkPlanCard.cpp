/*
 * Builds the card's widgets once in the constructor and from then on copies the model's state into
 * them. Buttons and text fields only call the model; its changed signal leads back to sync, which
 * sets texts, visibility and enabled states. The step rows are the exception: they are built anew,
 * but only when the plan differs from the copy in m_shownPlan, so typing is not disturbed. A row's
 * position ties together the plan's item, the model's edit and the field.
 */
#include "Views/Goals/GoalWorkPlanCard.h"

#include "Views/Widgets/ChatCardFrame.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/ClampedLabel.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedLineEdit.h"
#include "Views/Widgets/ThemedSpinner.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using Action = GoalWorkPlanModel::Action;
using Display = GoalWorkPlanModel::Display;

// The box is made without a parent; adding it to a widget's layout is what gives it an owner.
ChatCardFrame* roundedBox(qreal radius, const ThemeColor& fill, const ThemeColor& outline)
{
    auto* frame = new ChatCardFrame;
    frame->setShape(radius);
    frame->setFill(fill);
    frame->setOutline(outline);
    return frame;
}

ThemedLabel* wrapping(const QString& text, const QFont& font, const ThemeColor& token)
{
    auto* label = new ThemedLabel(text, font, token);
    label->setWordWrap(true);
    return label;
}

// The note grows with its text from two lines up to four.
class NoteField : public QPlainTextEdit {
public:
    NoteField()
    {
        setFont(AppFonts::inter(12));
        setTabChangesFocus(true);
        setPlaceholderText(QStringLiteral("What is wrong with it? The next plan starts from this."));
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // The height can change in two ways: a new paragraph alters the block count, while
        // wrapping a long one alters only the document's size. Both lead to fit.
        connect(this, &QPlainTextEdit::blockCountChanged, this, &NoteField::fit);
        connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
                &NoteField::fit);
        fit();
    }

private:
    void fit()
    {
        const int line = fontMetrics().lineSpacing();
        // For a plain text edit the document's height counts lines, not pixels, so it can be
        // clamped directly. With a line spacing of 15, one line still gives 2 * 15 + 14 = 44
        // pixels, and six lines stop at 4 * 15 + 14 = 74; beyond that the scroll bar takes over.
        const int lines = std::clamp(int(document()->size().height()), 2, 4);
        setFixedHeight(lines * line + 14);
    }
};

} // namespace

GoalWorkPlanCard::GoalWorkPlanCard(GoalWorkPlanModel* model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    if (!m_model->parent())
        m_model->setParent(this); // a model nobody keeps goes with the card
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_cooling = wrapping(GoalWorkPlanModel::coolingText, AppFonts::inter(11), Theme::textFaint);
    m_cooling->setObjectName(QStringLiteral("workPlanCooling"));
    column->addWidget(m_cooling);

    m_panel = roundedBox(11, Theme::actionSurface, Theme::actionBorder);
    m_panel->setObjectName(QStringLiteral("workPlanPanel"));
    column->addWidget(m_panel);
    auto* parts = new QVBoxLayout(m_panel);
    parts->setContentsMargins(12, 12, 12, 12);
    parts->setSpacing(9);

    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    QFont caps = AppFonts::mono(9, QFont::Bold);
    header->addWidget(new ThemedLabel(QStringLiteral("PLAN OF WORK"), caps, Theme::warning));
    header->addStretch(1);
    m_spinner = new ThemedSpinner(Theme::warning, 11);
    m_spinner->setObjectName(QStringLiteral("workPlanSpinner"));
    header->addWidget(m_spinner);
    parts->addLayout(header);

    m_costRow = new QWidget;
    auto* costRow = new QHBoxLayout(m_costRow);
    costRow->setContentsMargins(0, 0, 0, 0);
    costRow->setSpacing(5);
    auto* costSymbol = new SymbolView(QStringLiteral("exclamationmark.circle"), 11);
    costSymbol->setColor(Theme::warning);
    costRow->addWidget(costSymbol, 0, Qt::AlignTop);
    m_costWarning = wrapping(QString(), AppFonts::inter(11), Theme::warning);
    m_costWarning->setObjectName(QStringLiteral("workPlanCost"));
    costRow->addWidget(m_costWarning, 1);
    parts->addWidget(m_costRow);

    // Stays empty until sync receives a plan and calls rebuildSteps.
    m_stepLayout = new QVBoxLayout;
    m_stepLayout->setSpacing(9);
    parts->addLayout(m_stepLayout);

    // This row of answers and the note form below take turns: sync shows one and hides the other,
    // following showsDismissForm.
    m_decision = new QWidget;
    auto* decision = new QHBoxLayout(m_decision);
    decision->setContentsMargins(0, 0, 0, 0);
    decision->setSpacing(12);
    m_start = new CardButton(QStringLiteral("Start this"), CardButton::Look::prominent, Theme::ink);
    m_start->setObjectName(QStringLiteral("workPlanStart"));
    m_start->setFont(AppFonts::inter(12, QFont::DemiBold));
    m_notThis = new CardButton(QStringLiteral("Not this"), CardButton::Look::borderless, Theme::textSecondary);
    m_notThis->setObjectName(QStringLiteral("workPlanNotThis"));
    m_notThis->setFont(AppFonts::inter(12, QFont::Medium));
    m_let = new CardButton(QStringLiteral("Let them decide"), CardButton::Look::borderless, Theme::link);
    m_let->setObjectName(QStringLiteral("workPlanLet"));
    m_let->setFont(AppFonts::inter(12, QFont::Medium));
    decision->addWidget(m_start);
    decision->addWidget(m_notThis);
    decision->addWidget(m_let);
    decision->addStretch(1);
    parts->addWidget(m_decision);

    m_form = new QWidget;
    m_form->setObjectName(QStringLiteral("workPlanForm"));
    auto* form = new QVBoxLayout(m_form);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(5);
    m_feedback = new NoteField;
    m_feedback->setObjectName(QStringLiteral("workPlanFeedback"));
    form->addWidget(m_feedback);
    auto* formButtons = new QHBoxLayout;
    formButtons->setSpacing(10);
    m_sendBack = new CardButton(QStringLiteral("Send it back"), CardButton::Look::bordered, Theme::textPrimary);
    m_sendBack->setObjectName(QStringLiteral("workPlanSendBack"));
    m_cancel = new CardButton(QStringLiteral("Cancel"), CardButton::Look::borderless, Theme::textSecondary);
    m_cancel->setObjectName(QStringLiteral("workPlanCancel"));
    formButtons->addWidget(m_sendBack);
    formButtons->addWidget(m_cancel);
    formButtons->addStretch(1);
    form->addLayout(formButtons);
    parts->addWidget(m_form);

    m_error = wrapping(QString(), AppFonts::inter(11), Theme::danger);
    m_error->setObjectName(QStringLiteral("workPlanError"));
    parts->addWidget(m_error);

    connect(m_start, &QAbstractButton::clicked, m_model, [this] { auto starting = m_model->accept(); });
    connect(m_notThis, &QAbstractButton::clicked, m_model, &GoalWorkPlanModel::openDismissForm);
    connect(m_let, &QAbstractButton::clicked, m_model, [this] { auto handing = m_model->letThemDecide(); });
    connect(m_sendBack, &QAbstractButton::clicked, m_model, [this] { auto sending = m_model->dismiss(); });
    connect(m_cancel, &QAbstractButton::clicked, m_model, &GoalWorkPlanModel::closeDismissForm);
    // textChanged also fires when sync sets the text itself. That hands the model the text it
    // already has, and the comparison in sync keeps the two from setting each other again.
    connect(m_feedback, &QPlainTextEdit::textChanged, m_model,
            [this] { m_model->setFeedback(m_feedback->toPlainText()); });
    // Connected before load is called, so that a change announced while loading already reaches
    // sync.
    connect(m_model, &GoalWorkPlanModel::changed, this, &GoalWorkPlanCard::sync);

    applyColors();
    // Shows the model's present state first; without this call the panel and the cooling line
    // would both be visible until the first change.
    sync();
    auto loading = m_model->load(); // runs on by itself; abandoned with the card
}

// Defined here because the header only declares ChatCardFrame by name, and turning its pointer
// into a QWidget pointer needs the full class.
QWidget* GoalWorkPlanCard::panel() const
{
    return m_panel;
}

// An empty result, given for zero or less, is also the sign for sync to hide the whole row with
// its symbol. One has its own sentence; 3 gives "3 steps bring somebody new on board".
QString GoalWorkPlanCard::costWarningText(qsizetype payingItems)
{
    if (payingItems < 1)
        return {};
    if (payingItems == 1)
        return QStringLiteral("One step brings somebody new on board — that costs tokens.");
    return QString::number(payingItems) + QStringLiteral(" steps bring somebody new on board — that costs tokens.");
}

void GoalWorkPlanCard::rebuildSteps(const GoalWorkPlan& plan)
{
    // Deleting a row takes its field and labels with it and removes it from m_stepLayout. The
    // three lists must therefore be emptied together, or m_fields and m_assignees would keep
    // pointers to deleted widgets.
    qDeleteAll(m_stepRows);
    m_stepRows.clear();
    m_fields.clear();
    m_assignees.clear();
    for (qsizetype position = 0; position < plan.items.size(); ++position) {
        const GoalWorkPlanItem& item = plan.items.at(position);
        auto* row = roundedBox(8, Theme::surface, Theme::borderSoft);
        row->setObjectName(QStringLiteral("workPlanStep"));
        auto* lines = new QVBoxLayout(row);
        lines->setContentsMargins(9, 9, 9, 9);
        lines->setSpacing(3);
        auto* field = new ThemedLineEdit(item.objective, AppFonts::inter(12.5, QFont::Medium));
        field->setObjectName(QStringLiteral("workPlanObjective"));
        // textEdited reports only what the user types, not setText, so the texts that sync fills
        // in are not sent back as edits. The position is captured by value and fits the plan this
        // row was built from.
        connect(field, &QLineEdit::textEdited, m_model,
                [this, position](const QString& text) { m_model->setEdit(position, text); });
        lines->addWidget(field);
        auto* who = new QHBoxLayout;
        who->setSpacing(6);
        auto* assignee = new ThemedLabel(item.assigneeLine(), AppFonts::mono(9.5),
                                         item.bringsSomebodyNew() ? Theme::warning : Theme::textSecondary);
        assignee->setObjectName(QStringLiteral("workPlanAssignee"));
        who->addWidget(assignee, 0, Qt::AlignTop);
        // Without a rationale a stretch takes the free space, so the assignee stays at the left in
        // both cases.
        if (!item.rationale.isEmpty()) {
            auto* why = new ClampedLabel(QStringLiteral("· ") + item.rationale, AppFonts::inter(10.5), Theme::textFaint, 2);
            why->setObjectName(QStringLiteral("workPlanRationale"));
            who->addWidget(why, 1);
        } else {
            who->addStretch(1);
        }
        lines->addLayout(who);
        m_stepLayout->addWidget(row);
        m_stepRows.append(row);
        m_fields.append(field);
        m_assignees.append(assignee);
    }
}

void GoalWorkPlanCard::sync()
{
    const Display display = m_model->display();
    m_cooling->setVisible(display == Display::Cooling);
    m_panel->setVisible(display == Display::Plan);
    const GoalWorkPlan* plan = m_model->shownPlan();
    // Without a plan the rest is left as it stands. Forgetting the shown plan makes the next one
    // build its rows afresh, even if it equals the last.
    if (!plan) {
        m_shownPlan.reset();
        return;
    }
    // Rebuilding destroys the fields, and with them the keyboard focus and the cursor, so it
    // happens only when the plan's content differs. The card compares with its own copy, since a
    // pointer into the model could not tell that the content behind it had changed.
    if (!m_shownPlan || *m_shownPlan != *plan) {
        rebuildSteps(*plan);
        m_shownPlan = *plan;
    }
    for (qsizetype position = 0; position < m_fields.size(); ++position) {
        QLineEdit* field = m_fields.at(position);
        const QString text = m_model->editAt(position);
        // setText moves the cursor to the end. When the user types in the middle of a step, the
        // model already holds that same text, so the field is left alone and the cursor stays.
        if (field->text() != text)
            field->setText(text);
    }
    const QString warning = costWarningText(plan->payingItems());
    m_costRow->setVisible(!warning.isEmpty());
    m_costWarning->setText(warning);

    const bool busy = m_model->isBusy();
    m_spinner->setVisible(busy);
    // The label changes only while the accept action runs; during another action the button is
    // disabled but keeps its usual text.
    m_start->setText(m_model->busy() == Action::Accept ? QStringLiteral("Starting…") : QStringLiteral("Start this"));
    m_start->setEnabled(!busy);
    m_notThis->setEnabled(!busy);
    m_let->setEnabled(!busy);
    m_sendBack->setEnabled(!busy);
    m_decision->setVisible(!m_model->showsDismissForm());
    m_form->setVisible(m_model->showsDismissForm());
    // Setting the text would reset the cursor and the undo history, so it is done only when the
    // model holds something else, such as a note it has cleared.
    if (m_feedback->toPlainText() != m_model->feedback())
        m_feedback->setPlainText(m_model->feedback());
    m_error->setText(m_model->errorText());
    m_error->setVisible(!m_model->errorText().isEmpty());
}

void GoalWorkPlanCard::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The note's style sheet holds its colours as fixed text, which does not follow the theme.
    // They are looked up again when the palette changes or the card moves to another parent.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange)
        applyColors();
}

void GoalWorkPlanCard::applyColors()
{
    m_feedback->setStyleSheet(QStringLiteral("QPlainTextEdit{background:%1;color:%2;border:1px solid %3;"
                                             "border-radius:7px;padding:4px;}")
                                  .arg(Theme::surface.on(this).name(), Theme::textPrimary.on(this).name(),
                                       Theme::border.on(this).name()));
}
