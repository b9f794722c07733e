#pragma once

#include "Views/Tools/ToolCard.h"
#include "Views/Widgets/ThemedLabel.h"
#include "ViewModels/Goals/GoalRevenueModel.h"

#include <QList>
#include <QString>
#include <QWidget>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QVBoxLayout;

// The money side of one goal of one employee, unfolded under its row in the goal panel:
// how ready the revenue play is (a level, the score out of 16 and a bar), what is sold for
// how much and how, the stage at which the deal counts as paid, the proven steps of the
// deal, and "MONEY LANDED? RECORD IT", where the owner attests cash that arrived.
//
// Before the first answer it says it is checking; for a goal that is no revenue play it
// says so (both only with `showsAbsence`); when the panel could not be read it says so and
// offers Retry, keeping a play it already shows. Loads when it is made.
class GoalRevenueCard : public QWidget {
    Q_OBJECT
public:
    static inline const QString checkingText = QStringLiteral("Checking the deal\u2026");
    static inline const QString noPlayText =
        QStringLiteral("This goal isn\u2019t a revenue play \u2014 there is no money to prove or attest.");
    static inline const QString noStepsText =
        QStringLiteral("No proven steps yet \u2014 nothing about this deal has been confirmed by evidence.");

    // Over a model its owner keeps (one nobody keeps becomes the card's child); loads when `load`
    // is set.
    GoalRevenueCard(GoalRevenueModel* model, bool showsAbsence, bool load = true, QWidget* parent = nullptr);

    GoalRevenueModel& model() const { return *m_model; }
    const QString& agentId() const { return m_model->agentID(); }
    const QString& goalId() const { return m_model->goalID(); }
    bool showsAbsence() const { return m_showsAbsence; }

    // What is shown now, for tests.
    QWidget* loadingRow() const { return m_loading; }
    QLabel* absenceLabel() const { return m_absent; }
    QWidget* failureRow() const { return m_failure; }
    QAbstractButton* retryButton() const { return m_retry; }
    QWidget* playCard() const { return m_play; }
    QLabel* levelLabel() const { return m_level; }
    QLabel* scoreLabel() const { return m_score; }
    QLabel* summaryLabel() const { return m_summary; }
    QLabel* paidWhenLabel() const { return m_paidWhen; }
    QLabel* noStepsLabel() const { return m_noSteps; }
    QLabel* earlierLabel() const { return m_earlier; }
    // One label per shown step, in order.
    const QList<QLabel*>& stepLabels() const { return m_stepLabels; }
    QLineEdit* bankRefField() const { return m_bankRef; }
    QLineEdit* amountField() const { return m_amount; }
    QLineEdit* currencyField() const { return m_currency; }
    QAbstractButton* recordButton() const { return m_record; }
    QLabel* problemLabel() const { return m_problem; }
    QLabel* noticeLabel() const { return m_notice; }

    // The bar's filled share of its track, for tests.
    double barFraction() const;

private:
    void build();
    void sync();
    void rebuildSteps();
    QWidget* makeStep(const GoalRevenueTransition& step);

    GoalRevenueModel* m_model;
    const bool m_showsAbsence;
    QWidget* m_loading = nullptr;
    ThemedLabel* m_absent = nullptr;
    QWidget* m_failure = nullptr;
    QAbstractButton* m_retry = nullptr;
    ToolCard* m_play = nullptr;
    QWidget* m_pill = nullptr;
    ThemedLabel* m_level = nullptr;
    ThemedLabel* m_score = nullptr;
    QWidget* m_bar = nullptr;
    ThemedLabel* m_summary = nullptr;
    ThemedLabel* m_paidWhen = nullptr;
    ThemedLabel* m_noSteps = nullptr;
    QWidget* m_steps = nullptr;
    QVBoxLayout* m_stepsLayout = nullptr;
    ThemedLabel* m_earlier = nullptr;
    QList<QLabel*> m_stepLabels;
    QList<GoalRevenueTransition> m_shownSteps;
    QLineEdit* m_bankRef = nullptr;
    QLineEdit* m_amount = nullptr;
    QLineEdit* m_currency = nullptr;
    QAbstractButton* m_record = nullptr;
    ThemedLabel* m_problem = nullptr;
    ThemedLabel* m_notice = nullptr;
    QWidget* m_playFailure = nullptr;
    QAbstractButton* m_playRetry = nullptr;
};
