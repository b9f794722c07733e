#pragma once

#include "Views/Metrics/MetricsCard.h"

#include <QPointer>

class CardButton;
class ProjectMetricsModel;
class SymbolLabel;
class ThemedLabel;

// The Metrics tab's finance card, made from the document the tab shows: "Record a month", and
// with a connected payment account "Sync now" and "Reconnect" (else "Connect your payment
// account"); the line on the connected account; the first six months with MRR, revenue,
// expenses and profit, or the note that none is recorded. `sync` follows the running sync.
class ProjectFinanceCard : public MetricsCard {
    Q_OBJECT
public:
    static inline const QString emptyText =
        QStringLiteral("No months recorded yet. Expenses and cash stay with you \u2014 a payment provider cannot "
                       "know them.");

    explicit ProjectFinanceCard(ProjectMetricsModel* model, QWidget* parent = nullptr);

    void sync();

    CardButton* recordButton() const { return m_record; }
    // Null without a connected account.
    CardButton* syncButton() const { return m_sync; }
    CardButton* reconnectButton() const { return m_reconnect; }
    // Null with a connected account.
    CardButton* connectButton() const { return m_connect; }
    // Null without a connected account.
    SymbolLabel* revenueLine() const { return m_revenueLine; }
    // The month shown on each row, in order.
    QStringList shownMonths() const;
    // A row's cell value, by row and column (0 MRR .. 3 profit).
    ThemedLabel* cellValue(int row, int column) const;
    ThemedLabel* emptyLabel() const { return m_empty; }

private:
    QPointer<ProjectMetricsModel> m_model;
    CardButton* m_record = nullptr;
    CardButton* m_sync = nullptr;
    CardButton* m_reconnect = nullptr;
    CardButton* m_connect = nullptr;
    SymbolLabel* m_revenueLine = nullptr;
    ThemedLabel* m_empty = nullptr;
    QStringList m_months;
    QList<QList<ThemedLabel*>> m_cells;
};
