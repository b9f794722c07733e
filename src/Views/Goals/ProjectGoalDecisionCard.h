#pragma once

#include "Models/Goals/GoalOwnerDecision.h"

#include <QAbstractButton>
#include <QList>
#include <QWidget>

#include <functional>

class SymbolView;
class ThemedLabel;

// The question a goal's running work puts to the owner: a fixed heading and question,
// then one row per option saying how ready it is and whom it reaches. Pressing a row
// hands the option back, with whether picking it means signing in first; the card keeps
// no selection — the mark shows what the service says is chosen. No row reacts while an
// action on the goal runs.
class ProjectGoalDecisionCard : public QWidget {
    Q_OBJECT
public:
    using Pick = std::function<void(const GoalOwnerDecision::Option& option, bool signedIn)>;

    // One option: the whole rounded row answers to a press.
    class OptionRow : public QAbstractButton {
    public:
        OptionRow(const GoalOwnerDecision::Option& option, QWidget* parent = nullptr);
        const GoalOwnerDecision::Option& option() const { return m_option; }
        ThemedLabel* hintLabel() const { return m_hint; }
        SymbolView* mark() const { return m_mark; }
        // Null unless the option fits the market.
        ThemedLabel* marketTag() const { return m_market; }
        QSize sizeHint() const override;
        QSize minimumSizeHint() const override;
        bool hasHeightForWidth() const override { return true; }
        int heightForWidth(int width) const override;

    protected:
        void paintEvent(QPaintEvent* event) override;

    private:
        GoalOwnerDecision::Option m_option;
        SymbolView* m_mark = nullptr;
        ThemedLabel* m_hint = nullptr;
        ThemedLabel* m_market = nullptr;
    };

    ProjectGoalDecisionCard(const GoalOwnerDecision& decision, bool busy, Pick onPick, QWidget* parent = nullptr);

    const QList<OptionRow*>& rows() const { return m_rows; }

private:
    QList<OptionRow*> m_rows;
};
