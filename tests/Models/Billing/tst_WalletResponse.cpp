/*
 * Checks WalletResponse::fromJson(), which reads a wallet's figures and its recent bookings from
 * one reply. The JSON is put together from the shared wallet and booking pieces, parsed by read()
 * and decoded. One test follows a full reply down to its optional members; the other breaks one
 * thing per row and expects DecodeError.
 */
#include "Models/Billing/WalletResponse.h"
#include "Models/Json/JsonDecode.h"

#include <QTest>

namespace {

WalletResponse read(const QByteArray& json)
{
    return WalletResponse::fromJson(Json::parseDocument(json));
}

// A bare member, not an object: the tests add the outer braces and set the booking list beside it.
// The figures 1.5, 0.25 and 1.25 are exact in binary, so reading them brings no rounding.
const QByteArray wallet = R"("wallet": {"balance_credits": 1.5, "held_credits": 0.25, "available_credits": 1.25, "currency": "USD"})";
const QByteArray booking = R"({"id": "t1", "type": "llm_charge", "amount_usd": -0.01, "balance_after": 2})";

} // namespace

class TestWalletResponse : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsTheSnapshotAndTheBookings()
    {
        const WalletResponse r = read("{" + wallet + R"(, "recent_transactions": [)" + booking +
                                      R"(, {"id": "t2", "type": "topup", "amount_usd": 0, "balance_after": 2.01,
                                            "description": "Card", "created_at": "2026-12-20T10:00:00Z", "extra": 1}]})");
        // The extra parentheses keep the commas inside the braces from splitting the value into
        // several macro arguments.
        QCOMPARE(r.wallet, (WalletSnapshot{1.5, 0.25, 1.25, QStringLiteral("USD")}));
        QCOMPARE(r.recentTransactions.size(), 2);
        QCOMPARE(r.recentTransactions[0].amountUsd, -0.01);
        QVERIFY(r.recentTransactions[0].isCharge());
        // An absent optional member gives no value, which is not the same as an empty text.
        QVERIFY(!r.recentTransactions[0].description);
        QCOMPARE(r.recentTransactions[1].description, std::optional<QString>(QStringLiteral("Card")));
        // The time stays the text that came. The unknown key "extra" in the same booking does not
        // make the reply fail.
        QCOMPARE(r.recentTransactions[1].createdAt, std::optional<QString>(QStringLiteral("2026-12-20T10:00:00Z")));
        QVERIFY(!r.recentTransactions[1].isCharge()); // zero is a credit
    }

    // Strict: any of these fails the whole reply.
    void unreadable_data()
    {
        QTest::addColumn<QByteArray>("json");
        // An empty list is valid, so the rows that append this can fail by their wallet alone.
        const QByteArray recent = R"(, "recent_transactions": [])";
        QTest::newRow("an amount as text")
            << QByteArray(R"({"wallet": {"balance_credits": "1.5", "held_credits": 0, "available_credits": 0, "currency": "USD"})" + recent + "}");
        QTest::newRow("a null figure")
            << QByteArray(R"({"wallet": {"balance_credits": 1, "held_credits": null, "available_credits": 0, "currency": "USD"})" + recent + "}");
        QTest::newRow("no currency")
            << QByteArray(R"({"wallet": {"balance_credits": 1, "held_credits": 0, "available_credits": 0})" + recent + "}");
        QTest::newRow("no wallet") << QByteArray(R"({"recent_transactions": []})");
        QTest::newRow("no recent list") << QByteArray("{" + wallet + "}");
        QTest::newRow("a recent list that is an object") << QByteArray("{" + wallet + R"(, "recent_transactions": {}})");
        // The good booking comes first, so the failure has to come from the second: an id of 7 is
        // not turned into text.
        QTest::newRow("one booking with a numeric id")
            << QByteArray("{" + wallet + R"(, "recent_transactions": [)" + booking +
                          R"(, {"id": 7, "type": "charge", "amount_usd": -1, "balance_after": 0}]})");
        QTest::newRow("one booking without its balance")
            << QByteArray("{" + wallet + R"(, "recent_transactions": [{"id": "t", "type": "charge", "amount_usd": -1}]})");
        // An optional member may be left out, but once present it must hold the right type.
        QTest::newRow("a description that is a number")
            << QByteArray("{" + wallet + R"(, "recent_transactions": [{"id": "t", "type": "charge", "amount_usd": -1, "balance_after": 0, "description": 3}]})");
        QTest::newRow("a list") << QByteArray("[]");
    }
    void unreadable()
    {
        QFETCH(QByteArray, json);
        QVERIFY_THROWS_EXCEPTION(DecodeError, read(json));
    }
};

QTEST_APPLESS_MAIN(TestWalletResponse)
#include "tst_WalletResponse.moc"
