/*
 * Checks WalletTransaction::typeLabel(), which turns a booking's type code into words for display.
 * Known codes have fixed labels and are matched by exact case; for other codes underscores become
 * spaces and each word gets one capital followed by small letters.
 */
#include "Models/Billing/WalletTransaction.h"

#include <QTest>

class TestWalletTransaction : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void typeLabel_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("label");
        QTest::newRow("topup") << "topup" << "Top-up";
        QTest::newRow("charge") << "charge" << "Charge";
        QTest::newRow("refund") << "refund" << "Refund";
        QTest::newRow("payout") << "payout" << "Payout";
        QTest::newRow("escrow_hold") << "escrow_hold" << "Escrow hold";
        QTest::newRow("escrow_release") << "escrow_release" << "Escrow release";
        QTest::newRow("builder_credit") << "builder_credit" << "Builder credit";
        QTest::newRow("platform_credit") << "platform_credit" << "Platform credit";
        // A fixed label: the general rule would give "Llm Charge", as it does for the capital
        // spelling below.
        QTest::newRow("llm_charge") << "llm_charge" << "LLM usage";
        // escrow_fee has no fixed label, so both words get a capital, unlike the fixed "Escrow
        // hold".
        QTest::newRow("unlisted with underscores") << "escrow_fee" << "Escrow Fee";
        QTest::newRow("a known code in capitals falls to the rule") << "TOPUP" << "Topup";
        QTest::newRow("Charge falls to the rule") << "Charge" << "Charge";
        QTest::newRow("mixed case is lowered after the first letter") << "LLM_CHARGE" << "Llm Charge";
        QTest::newRow("empty") << "" << "";
    }
    void typeLabel()
    {
        QFETCH(QString, type);
        QFETCH(QString, label);
        QCOMPARE(WalletTransaction::typeLabel(type), label);
    }
};

QTEST_APPLESS_MAIN(TestWalletTransaction)
#include "tst_WalletTransaction.moc"
