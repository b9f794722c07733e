#pragma once

#include "ViewModels/Goals/GoalCardState.h"
#include "ViewModels/Goals/ProjectGoalsModel.h"
#include "Views/Goals/ProjectGoalEmbeddedCards.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class AlertBox;
class GoalPlanOutlineSheet;
class ProjectGoalCard;
class ProjectGoalsHeaderCard;
class QVBoxLayout;
class SectionFailureRow;
class WindowedColumn;

// The goals tab of a project: the top-level goals as cards in three sections — what waits
// for the owner ("Waiting for you"), what is still running ("In flight") and what has
// ended ("Finished") — each goal's subgoals inside its card, and a card that explains
// goals when there are none. A section without goals is left out.
//
// The section titles and the top-level cards are the rows of one windowed column, kept by
// goal: a card is made only when its goal comes near what the page shows (and with it
// the cards of its work and what they read). When the model changes (the tab follows on the
// next turn of the event loop, so a button may change the model from its own click) each
// kept card is handed its new state and draws again only when that differs, in place: the
// keyboard, a caret and the page's scroll position stay where they were.
class ProjectGoalsView : public QWidget {
    Q_OBJECT
public:
    static inline const QString emptyTitle = QStringLiteral("No goals yet");
    static inline const QString emptyText =
        QStringLiteral("A goal is an outcome the project owes you \u2014 not a task. Give it to the project and it "
                       "splits into stages, or hand it to one participant.");

    // Over a model its owner keeps (one nobody keeps goes with the view).
    explicit ProjectGoalsView(ProjectGoalsModel* model, QWidget* parent = nullptr);

    ProjectGoalsModel* model() const { return m_model; }
    // The title, the goal counts and the creation form, above the goals; always shown.
    ProjectGoalsHeaderCard* headerCard() const { return m_header; }
    // The section titles shown, in order ("WAITING FOR YOU", "IN FLIGHT", "FINISHED").
    QStringList sectionTitles() const;
    // The top-level cards that exist now (those near what the page shows), in order.
    QList<ProjectGoalCard*> cards() const;
    // The goals of the top-level cards, in order, whether or not their cards exist now.
    QStringList cardGoals() const;
    // The column of section titles and top-level cards.
    WindowedColumn* column() const { return m_column; }
    // The card of a goal anywhere in the tab (nested ones included); null when not drawn.
    ProjectGoalCard* cardOf(const QString& goalId) const;
    // Null while there are goals.
    QWidget* emptyCard() const { return m_empty; }
    // Why the goals could not be read, with Retry; null unless shown.
    SectionFailureRow* failureRow() const { return m_failure; }
    // The open ceiling question; null while none is asked.
    AlertBox* ceilingDialog() const;
    // The open stop question; null while none is asked.
    AlertBox* stopDialog() const;
    // The open plan outline sheet; null while none is open.
    GoalPlanOutlineSheet* planSheet() const;

private:
    void scheduleRebuild();
    void rebuild();
    QWidget* makeRow(qsizetype row);
    // The state of the card of a row, as the model has it now.
    const GoalCardState& stateOf(qsizetype row);
    void askCeiling();
    void askStop();
    void openPlanSheet();

    QPointer<ProjectGoalsModel> m_model;
    QVBoxLayout* m_layout = nullptr;
    ProjectGoalsHeaderCard* m_header = nullptr;
    WindowedColumn* m_column = nullptr;
    QWidget* m_empty = nullptr;
    SectionFailureRow* m_failure = nullptr;
    // Per row of the column: its identity (a goal's id, or a section title's mark), and
    // whether it is a goal's card (0 and up) or a section's title (-1 - the section).
    QStringList m_rows;
    QList<qsizetype> m_goalOf;
    QStringList m_titles;
    // The state last asked for, which a check of a card and its update share.
    qsizetype m_stateRow = -1;
    GoalCardState m_state;
    QPointer<AlertBox> m_ceiling;
    QPointer<AlertBox> m_stop;
    QPointer<GoalPlanOutlineSheet> m_planSheet;
    ProjectGoalEmbeddedCards m_embedded;
    bool m_rebuildPending = false;
};
