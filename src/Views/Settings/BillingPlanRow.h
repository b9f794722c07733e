#pragma once

#include "Models/Settings/PlanOption.h"

#include <QWidget>

class QLabel;

// One plan on offer: a radio mark (filled in `green` for the current plan), the plan's name
// with a "CURRENT" badge when it is the one the account is on, its monthly allowance, and its
// price at the right.
class BillingPlanRow : public QWidget {
    Q_OBJECT
public:
    BillingPlanRow(const PlanOption& option, bool current, QWidget* parent = nullptr);

    bool isCurrent() const { return m_current; }
    QLabel* nameLabel() const { return m_name; }
    // Null unless current.
    QLabel* badge() const { return m_badge; }
    // Null without an allowance.
    QLabel* allowanceLabel() const { return m_allowance; }
    QLabel* priceLabel() const { return m_price; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_current;
    QWidget* m_mark;
    QLabel* m_name;
    QLabel* m_badge = nullptr;
    QLabel* m_allowance = nullptr;
    QLabel* m_price;
};
