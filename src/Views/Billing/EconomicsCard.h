#pragma once

#include <QWidget>

class EconomicsModel;
class QLabel;

// The money the account's employees brought in: cash over 7 and 30 days and the refunds as
// tiles, a count per money event (those of money going back in `danger`), and how many
// payments still await reconciliation. Loads its model when first shown; draws nothing until
// a dashboard worth showing arrived, and never shows a failure.
class EconomicsCard : public QWidget {
    Q_OBJECT
public:
    static inline const QString header = QStringLiteral("MONEY YOUR EMPLOYEES BROUGHT IN");

    explicit EconomicsCard(EconomicsModel& model, QWidget* parent = nullptr);

    // The tile's value with this label ("last 7 days", "refunded"), or null.
    QLabel* tileValue(const QString& label) const;
    // The funnel's counts and labels, in the order shown.
    QList<QLabel*> funnelCounts() const;
    QList<QLabel*> funnelLabels() const;
    // The reconciliation warning, or null.
    QLabel* unreconciledLabel() const { return m_unreconciled; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();

    EconomicsModel& m_model;
    QWidget* m_content = nullptr;
    QLabel* m_unreconciled = nullptr;
};
