/*
 * Draws one project goal, with its subgoals as nested cards of the same class, from a
 * GoalCardState. A different state comes in through apply, which replaces the whole content
 * instead of updating single widgets: holdFocus notes where the keyboard was, draw builds a new
 * frame and retires the old one, and returnFocus looks for the matching control. Cards of the
 * goal's work come from the shared ProjectGoalEmbeddedCards and can move from frame to frame.
 * Handlers call the model with an id or a copy of the goal.
 */
#include "Views/Goals/ProjectGoalCard.h"

#include "Models/Goals/ProjectGoalActionRow.h"
#include "ViewModels/Goals/ProjectGoalsModel.h"
#include "Views/Widgets/ChatCardFrame.h"
#include "Views/Goals/GoalFailuresCard.h"
#include "Views/Goals/GoalReviewCardView.h"
#include "Views/Goals/GoalRunsCard.h"
#include "Views/Goals/GoalStaffingCard.h"
#include "Views/Goals/GoalWorkPlanCard.h"
#include "Views/Goals/ProjectGoalDecisionCard.h"
#include "Views/Goals/ProjectGoalEmbeddedCards.h"
#include "Views/Goals/ProjectGoalHeaderRow.h"
#include "Views/Goals/ProjectGoalProgressRow.h"
#include "Views/Goals/ProjectGoalRevisionForm.h"
#include "Views/Goals/ProjectGoalStageMap.h"
#include "Views/Goals/ProjectGoalWallRow.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/FlowLayout.h"
#include "Views/Widgets/SymbolLabel.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedSpinner.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The name is more than a label: returnFocus uses it to find the same button again after the card
// is redrawn, so it should be unique within one card and stay the same between drawings.
CardButton* actionButton(const QString& text, CardButton::Look look, const ThemeColor& tint, const char* name)
{
    auto* button = new CardButton(text, look, tint);
    button->setObjectName(QLatin1String(name));
    button->setFont(AppFonts::inter(11.5, QFont::Medium));
    return button;
}

// The review card's open box, as the tab keeps it and as the card shows it.
GoalReviewCardView::Mode reviewMode(GoalReviewDraft::Box box)
{
    switch (box) {
    case GoalReviewDraft::Box::none:
        break;
    case GoalReviewDraft::Box::accept:
        return GoalReviewCardView::Mode::accept;
    case GoalReviewDraft::Box::revision:
        return GoalReviewCardView::Mode::needsWork;
    }
    return GoalReviewCardView::Mode::idle;
}

// The inverse of reviewMode, needsWork standing for revision. Drafts are stored through this
// function and shown again through the other, so a value added to only one of them would come back
// as a closed box after the next drawing.
GoalReviewDraft::Box reviewBox(GoalReviewCardView::Mode mode)
{
    switch (mode) {
    case GoalReviewCardView::Mode::idle:
        break;
    case GoalReviewCardView::Mode::accept:
        return GoalReviewDraft::Box::accept;
    case GoalReviewCardView::Mode::needsWork:
        return GoalReviewDraft::Box::revision;
    }
    return GoalReviewDraft::Box::none;
}

// The innermost goal card a widget sits in; null outside every card.
ProjectGoalCard* cardAround(QWidget* widget)
{
    // The search starts at the widget itself, so a card yields itself. A button in a subgoal's
    // card yields that inner card, not the goal's card around it.
    for (QWidget* at = widget; at; at = at->parentWidget())
        if (auto* card = qobject_cast<ProjectGoalCard*>(at))
            return card;
    return nullptr;
}

// The controls of a card (not of its subgoals' cards) that Tab reaches, in the card's order.
QList<QWidget*> keyboardStops(ProjectGoalCard* card)
{
    QList<QWidget*> stops;
    // findChildren also descends into the subgoals' cards, which the cardAround test filters out.
    // isVisibleTo asks about visibility below the card, so it works even while the card itself is
    // not on screen. Disabled controls stay in the list: returnFocus relies on finding them to
    // know that it has to wait.
    for (QWidget* child : card->findChildren<QWidget*>())
        if ((child->focusPolicy() & Qt::TabFocus) && child->isVisibleTo(card) && cardAround(child) == card)
            stops.append(child);
    return stops;
}

} // namespace

ProjectGoalCard::ProjectGoalCard(ProjectGoalsModel* model, ProjectGoalEmbeddedCards& cards, GoalCardState state,
                                 QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_cards(cards)
    , m_state(std::move(state))
{
    setObjectName(QStringLiteral("goalCard"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The first drawing needs no care for the keyboard, as there is no earlier content that could
    // hold it.
    draw();
}

void ProjectGoalCard::apply(GoalCardState state)
{
    // An equal state leaves every widget in place, and with them the cursor, the selection and the
    // focus.
    if (state == m_state)
        return;
    m_state = std::move(state);
    // The order matters: the focus has to be noted while the old widgets still show, and it can be
    // given back only after draw has put the new ones in.
    holdFocus();
    draw();
    returnFocus();
}

// Only forgets the pointers and deletes nothing; draw keeps the old frame and disposes of it at
// the end. Most parts are made under a condition, so a null pointer afterwards means that the part
// is not shown.
void ProjectGoalCard::clearParts()
{
    m_frame = nullptr;
    m_header = nullptr;
    m_progress = nullptr;
    m_stageMap = nullptr;
    m_changePath = nullptr;
    m_wall = nullptr;
    m_workPlan = nullptr;
    m_failures = nullptr;
    m_staffing = nullptr;
    m_decision = nullptr;
    m_review = nullptr;
    m_runs = nullptr;
    m_resume = nullptr;
    m_pause = nullptr;
    m_revise = nullptr;
    m_stop = nullptr;
    m_openChat = nullptr;
    m_form = nullptr;
    m_error = nullptr;
    m_notice = nullptr;
    m_spinner = nullptr;
    m_subgoals.clear();
}

void ProjectGoalCard::holdFocus()
{
    QWidget* focused = QApplication::focusWidget();
    // isAncestorOf is false for the card itself. If the card holds the keyboard from an earlier
    // drawing, the note is kept and the wait goes on; with the focus anywhere else it is dropped,
    // so the card does not pull the keyboard back later.
    if (!focused || !isAncestorOf(focused)) {
        // The keyboard left the card since it last waited on it.
        if (focused != this)
            m_focusGoal.clear();
        return;
    }
    ProjectGoalCard* card = cardAround(focused);
    m_focused = focused;
    m_focusGoal = card->goal().id;
    m_focusName = focused->objectName();
    // The place among the card's stops is the fallback when the name is not found again; it is -1
    // if the widget is not one of them.
    m_focusStop = keyboardStops(card).indexOf(focused);
    m_caret = -1;
    if (auto* editor = qobject_cast<QPlainTextEdit*>(focused))
        m_caret = editor->textCursor().position();
    // The card itself holds the keyboard while its content is drawn again: hiding the content
    // would hand it to the window's next field, and the page would scroll there.
    setFocus(Qt::OtherFocusReason);
}

void ProjectGoalCard::returnFocus()
{
    // A non-empty m_focusGoal means that the keyboard is still owed to a control. If the card has
    // lost the focus meanwhile, the user has moved on and it is not taken back.
    if (m_focusGoal.isEmpty() || !hasFocus())
        return;
    // A card of its work, kept across the drawing, takes the keyboard back as it was.
    if (m_focused && isAncestorOf(m_focused) && m_focused->isVisible() && m_focused->isEnabled()) {
        m_focused->setFocus(Qt::OtherFocusReason);
        m_focusGoal.clear();
        return;
    }
    ProjectGoalCard* card = m_focusGoal == goal().id ? this : nullptr;
    for (ProjectGoalCard* inner : findChildren<ProjectGoalCard*>())
        if (!card && inner->goal().id == m_focusGoal)
            card = inner;
    if (!card)
        return;
    const QList<QWidget*> stops = keyboardStops(card);
    QWidget* target = nullptr;
    // The first stop with the noted name wins. Widgets without a name are skipped, or an unnamed
    // control would match any other unnamed one.
    for (QWidget* stop : stops)
        if (!target && !m_focusName.isEmpty() && stop->objectName() == m_focusName)
            target = stop;
    // The control acted on may have given way to another in its place (Pause to Resume).
    if (!target && !stops.isEmpty() && m_focusStop >= 0)
        target = stops.at(std::min(m_focusStop, stops.size() - 1));
    // While the card's action runs its controls stand disabled: the keyboard waits on the card.
    if (!target || !target->isEnabled())
        return;
    target->setFocus(Qt::OtherFocusReason);
    if (auto* editor = qobject_cast<QPlainTextEdit*>(target); editor && m_caret >= 0) {
        QTextCursor cursor = editor->textCursor();
        // The text may be shorter than before, and a cursor does not accept a position past its
        // end: a caret noted at 40 goes to 12 in a text of 12 characters.
        cursor.setPosition(std::min(m_caret, int(editor->toPlainText().size())));
        editor->setTextCursor(cursor);
    }
    // Ends the wait. The early returns above leave the note in place, so that the next apply can
    // try again.
    m_focusGoal.clear();
}

void ProjectGoalCard::draw()
{
    ++m_drawings;
    ProjectGoalsModel* model = m_model;
    ProjectGoalEmbeddedCards& cards = m_cards;
    const GoalCardState& state = m_state;
    // This reference points into m_state, which the next apply overwrites. Handlers that outlive
    // this call therefore capture the id or their own copy of the goal, never this name.
    const ProjectGoal& goalShown = m_state.goal;
    const QString id = goalShown.id;
    const bool busy = state.busy;
    const int depth = state.depth;
    // Has to be read before clearParts, which sets m_frame to null.
    QWidget* old = m_frame;
    clearParts();

    m_frame = new ChatCardFrame;
    m_frame->setShape(14);
    if (depth == 0)
        m_frame->setFill(Theme::elev);
    else
        m_frame->setFill(Theme::surface, 0.55);
    m_frame->setOutline(state.needsOwner ? Theme::actionBorder : Theme::border);

    auto* column = new QVBoxLayout(m_frame);
    const int padding = depth == 0 ? 16 : 13;
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(11);

    m_header = new ProjectGoalHeaderRow(goalShown, state.subgoalCount, state.open, [model, id] {
        model->toggle(id);
    });
    column->addWidget(m_header);
    m_progress = new ProjectGoalProgressRow(goalShown);
    if (m_progress->isEmpty())
        m_progress->hide();
    column->addWidget(m_progress);

    // The button for changing the path belongs to the stage map: without an outline neither
    // appears, whatever state.changePath says.
    if (goalShown.planOutline && !goalShown.planOutline->isEmpty()) {
        m_stageMap = new ProjectGoalStageMap(*goalShown.planOutline, goalShown.planStageKey);
        column->addWidget(m_stageMap);
        if (state.changePath) {
            m_changePath = new CardButton(QStringLiteral("Change the path"), CardButton::Look::borderless, Theme::link);
            m_changePath->setObjectName(QStringLiteral("goalChangePath"));
            m_changePath->setFont(AppFonts::inter(11, QFont::Medium));
            connect(m_changePath, &QAbstractButton::clicked, this, [model, id] { model->editStages(id); });
            auto* row = new QHBoxLayout;
            row->addWidget(m_changePath);
            row->addStretch(1);
            column->addLayout(row);
        }
    }

    if (state.wallLine) {
        const ProjectGoal goal = goalShown;
        m_wall = new ProjectGoalWallRow(*state.wallLine, state.doorHint, state.doorLabel, busy,
                                        [model, goal] { model->runDoor(goal); });
        column->addWidget(m_wall);
    }

    // The cards of the goal's work are asked for by goal id and handed the new frame, not created
    // here, so one that is kept carries its content over. This must happen before the old frame is
    // deleted, because whatever is still inside goes with it.
    if (state.workPlan) {
        m_workPlan = cards.workPlan(id, m_frame);
        ProjectGoalEmbeddedCards::place(column, m_workPlan);
    }
    if (state.failures) {
        m_failures = cards.failures(id, m_frame);
        ProjectGoalEmbeddedCards::place(column, m_failures);
    }
    if (state.staffing) {
        m_staffing = cards.staffing(id, m_frame);
        ProjectGoalEmbeddedCards::place(column, m_staffing);
    }

    if (goalShown.ownerDecision) {
        const ProjectGoal goal = goalShown;
        m_decision = new ProjectGoalDecisionCard(
            *goalShown.ownerDecision, busy, [model, goal](const GoalOwnerDecision::Option& option, bool signedIn) {
                auto answering = model->answerDecision(goal, option.id, signedIn); // runs on by itself
            });
        column->addWidget(m_decision);
    }

    if (const std::optional<GoalReviewItem>& item = state.review) {
        const ProjectGoal goal = goalShown;
        m_review = new GoalReviewCardView(*item, false, busy, state.reviewError,
                                          [model, goal](const QString& decision, const QString& feedback) {
                                              auto deciding = model->decide(goal, decision, feedback); // runs on
                                          });
        // The box and the feedback are the tab's: they outlive a drawing of the card.
        const GoalReviewDraft draft = model->reviewDraft(id, item->runId);
        m_review->showDraft(reviewMode(draft.box), draft.feedback);
        // Connected only after showDraft, so that putting the stored draft back is not itself
        // reported as an edit. The run's id is copied, as item refers into the card's state.
        connect(m_review, &GoalReviewCardView::draftEdited, this, [model, id, run = item->runId, review = m_review] {
            model->setReviewDraft(id, {run, reviewBox(review->mode()), review->feedback()});
        });
        column->addWidget(m_review);
    }

    // Unlike the cards above, this one is requested in every drawing, without a condition in the
    // state.
    m_runs = cards.runs(id, m_frame);
    ProjectGoalEmbeddedCards::place(column, m_runs);

    const ProjectGoalActionRow& row = state.actions;
    auto* actions = new FlowLayout(8, 8, Qt::AlignLeft);
    if (row.resume) {
        m_resume = actionButton(*row.resume, CardButton::Look::prominent, Theme::accent, "goalResume");
        m_resume->setEnabled(!busy);
        const ProjectGoal goal = goalShown;
        connect(m_resume, &QAbstractButton::clicked, this,
                [model, goal] { auto resuming = model->transition(goal, QStringLiteral("resume")); });
        actions->addWidget(m_resume);
    }
    if (row.pause) {
        m_pause = actionButton(QStringLiteral("Pause"), CardButton::Look::bordered, Theme::textSecondary, "goalPause");
        m_pause->setEnabled(!busy);
        const ProjectGoal goal = goalShown;
        connect(m_pause, &QAbstractButton::clicked, this,
                [model, goal] { auto pausing = model->transition(goal, QStringLiteral("pause")); });
        actions->addWidget(m_pause);
    }
    if (row.note) {
        m_revise = actionButton(state.noteLabel, CardButton::Look::bordered, Theme::textSecondary, "goalRevise");
        m_revise->setEnabled(!busy);
        connect(m_revise, &QAbstractButton::clicked, this, [model, id] { model->toggleRevision(id); });
        actions->addWidget(m_revise);
    }
    if (row.stop) {
        m_stop = actionButton(*row.stop, CardButton::Look::bordered, Theme::danger, "goalStop");
        m_stop->setEnabled(!busy);
        const ProjectGoal goal = goalShown;
        connect(m_stop, &QAbstractButton::clicked, this, [model, goal] {
            // A subgoal is cancelled directly with this click, while any other goal goes through
            // askStop, which gets only the id.
            if (ProjectGoalActionRow::isSubgoal(goal))
                auto cancelling = model->cancelSubgoal(goal); // runs on by itself
            else
                model->askStop(goal.id);
        });
        actions->addWidget(m_stop);
    }
    if (row.openChat) {
        m_openChat = actionButton(QStringLiteral("Open chat"), CardButton::Look::borderless, Theme::link, "goalOpenChat");
        const ProjectGoal goal = goalShown;
        connect(m_openChat, &QAbstractButton::clicked, this, [model, goal] { model->openOwnerChat(goal); });
        actions->addWidget(m_openChat);
    }
    // The spinner counts as an entry of the row, so a busy goal without a single button still gets
    // one.
    if (busy) {
        m_spinner = new ThemedSpinner(Theme::textSecondary, 12);
        m_spinner->setObjectName(QStringLiteral("goalBusy"));
        actions->addWidget(m_spinner);
    }
    // Adding the layout to the column gives it an owner. An empty one is left out, so it has no
    // owner and must be deleted by hand.
    if (actions->count() > 0)
        column->addLayout(actions);
    else
        delete actions;

    if (state.revising) {
        m_form = new ProjectGoalRevisionForm(model, goalShown);
        column->addWidget(m_form);
    }

    if (const std::optional<QString>& error = state.errorLine) {
        m_error = new ThemedLabel(*error, AppFonts::inter(11.5, QFont::DemiBold), Theme::danger);
        m_error->setObjectName(QStringLiteral("goalError"));
        m_error->setWordWrap(true);
        column->addWidget(m_error);
    }
    if (const std::optional<QString>& notice = state.noticeLine) {
        m_notice = new SymbolLabel(QStringLiteral("checkmark.circle.fill"), *notice, AppFonts::inter(11.5),
                                   Theme::success, true);
        m_notice->setObjectName(QStringLiteral("goalNotice"));
        column->addWidget(m_notice);
    }

    if (!state.subgoals.isEmpty()) {
        auto* subgoals = new QVBoxLayout;
        subgoals->setContentsMargins(0, 2, 0, 0);
        subgoals->setSpacing(10);
        subgoals->addWidget(new ThemedLabel(QStringLiteral("SUBGOALS"), AppFonts::mono(9, QFont::Bold), Theme::textFaint));
        // Each child state draws a complete card, which does the same for its own subgoals until a
        // state has none. The inner cards are new in every drawing of the outer one, and how deep
        // a card sits is read from its state, not counted here.
        for (const GoalCardState& child : state.subgoals) {
            auto* card = new ProjectGoalCard(model, cards, child);
            subgoals->addWidget(card);
            m_subgoals.append(card);
        }
        column->addLayout(subgoals);
    }

    // The new content takes the old one's place; the old goes once the new shows (a button of it
    // may still be in its click), with the cards of its work that the new one did not take.
    layout()->addWidget(m_frame);
    // The first drawing has no old frame. Hiding it at once keeps both contents from showing
    // together, and lets returnFocus tell by isVisible whether the noted widget moved to the new
    // frame or stayed behind.
    if (old) {
        old->hide();
        old->deleteLater();
    }
}
