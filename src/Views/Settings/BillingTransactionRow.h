#pragma once

#include "Models/Billing/WalletTransaction.h"

#include <QWidget>

class QLabel;

// One booking of the charge history: its type over its description (or its day and time),
// and at the right its signed token amount (a charge in `textPrimary`, a credit in `success`)
// over the balance it left.
class BillingTransactionRow : public QWidget {
    Q_OBJECT
public:
    explicit BillingTransactionRow(const WalletTransaction& transaction, QWidget* parent = nullptr);

    const WalletTransaction& transaction() const { return m_transaction; }
    QLabel* typeLabel() const { return m_type; }
    QLabel* secondLine() const { return m_second; }
    QLabel* amountLabel() const { return m_amount; }
    QLabel* balanceLabel() const { return m_balance; }

private:
    WalletTransaction m_transaction;
    QLabel* m_type;
    QLabel* m_second;
    QLabel* m_amount;
    QLabel* m_balance;
};
