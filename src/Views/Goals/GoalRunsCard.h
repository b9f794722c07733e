#pragma once

#include "ViewModels/Goals/GoalRunsModel.h"

#include <QAbstractButton>
#include <QWidget>

class CardButton;
class QVBoxLayout;
class SymbolView;
class ThemedLabel;

// The "What happened" section of a project goal's card: a header that opens and closes it
// and, while open, the goal's latest cycles, each with how it ended, what started it, what
// it cost, what it did and why it failed; "No cycles yet." without any, and the reason with
// Retry when they could not be loaded or read.
class GoalRunsCard : public QWidget {
    Q_OBJECT
public:
    // Over a model its owner keeps (one nobody keeps, as in previews, the card takes over).
    explicit GoalRunsCard(GoalRunsModel* model, QWidget* parent = nullptr);

    GoalRunsModel& model() const { return *m_model; }
    QAbstractButton* header() const { return m_header; }
    // The line under the header while there are no rows: "Loading…", "No cycles yet." or
    // the reason the cycles are missing.
    ThemedLabel* stateLabel() const { return m_stateLabel; }
    CardButton* retryButton() const { return m_retry; }
    // One per cycle shown, in order.
    QList<QWidget*> rows() const { return m_rows; }

    // The top line's cost: a positive cost in tokens (US dollars × 2000), else nothing.
    static QString costText(const GoalRun& run);

private:
    void sync();
    QWidget* makeRow(const GoalRun& run);

    GoalRunsModel* m_model;
    QAbstractButton* m_header = nullptr;
    SymbolView* m_chevron = nullptr;
    QWidget* m_stateRow = nullptr;
    QWidget* m_spinner = nullptr;
    ThemedLabel* m_stateLabel = nullptr;
    CardButton* m_retry = nullptr;
    QWidget* m_rowBox = nullptr;
    QVBoxLayout* m_rowLayout = nullptr;
    QList<QWidget*> m_rows;
    QList<GoalRun> m_shownRuns;
};
