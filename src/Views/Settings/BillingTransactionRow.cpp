/*
 * Lays out one wallet transaction as two columns of two labels, all built in the constructor. The
 * row keeps its own copy of the transaction, and no method here rebuilds the labels from a changed
 * one.
 */
#include "Views/Settings/BillingTransactionRow.h"

#include "ViewModels/Billing/WalletTexts.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ClampedLabel.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

BillingTransactionRow::BillingTransactionRow(const WalletTransaction& transaction, QWidget* parent)
    : QWidget(parent)
    , m_transaction(transaction)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(12);

    auto* left = new QVBoxLayout;
    left->setSpacing(2);
    m_type = new ThemedLabel(transaction.typeLabel(), AppFonts::inter(13, QFont::Medium), Theme::textPrimary, this);
    left->addWidget(m_type);
    // The optional is tested before it is dereferenced. An absent and an empty description both
    // take the fallback, so the second line still has a text source.
    if (transaction.description && !transaction.description->isEmpty())
        m_second = new ClampedLabel(*transaction.description, AppFonts::inter(11), Theme::textSecondary, 1, this);
    else
        m_second = new ThemedLabel(WalletTexts::secondLine(transaction), AppFonts::mono(10), Theme::textFaint, this);
    left->addWidget(m_second);
    // Stretch 1 gives the spare width to the left column; the amounts keep to the width they ask
    // for.
    row->addLayout(left, 1);
    row->addSpacing(12);

    auto* right = new QVBoxLayout;
    right->setSpacing(2);
    m_amount = new ThemedLabel(WalletTexts::signedAmount(transaction.amountUsd), AppFonts::mono(12.5, QFont::Medium),
                               transaction.isCharge() ? Theme::textPrimary : Theme::success, this);
    m_balance = new ThemedLabel(WalletTexts::balanceAfter(transaction.balanceAfter), AppFonts::mono(10), Theme::textFaint,
                                this);
    right->addWidget(m_amount, 0, Qt::AlignRight);
    right->addWidget(m_balance, 0, Qt::AlignRight);
    row->addLayout(right);
}
