/*
 * Checks how the billing dashboard's JSON is read, and the labels and decisions derived from it.
 * Reading is lenient inside the reply: a section or figure that cannot be read becomes absent,
 * empty or 0, and only a body that is no object raises DecodeError. The funnel is a map from event
 * key to count; stageLabel() and isReversal() work on such keys alone, while isWorthShowing()
 * looks at the dashboard as read. Test bodies reach the model through the read() helper.
 */
#include "Models/Billing/EconomicsDashboard.h"
#include "Models/Json/JsonDecode.h"

#include <QTest>

namespace {

// Parses and decodes in one step and catches nothing, so a DecodeError reaches the test that
// expects it.
EconomicsDashboard read(const QByteArray& json)
{
    return EconomicsDashboard::fromJson(Json::parseDocument(json));
}

using Money = EconomicsDashboard::Money;
using DataHealth = EconomicsDashboard::DataHealth;
using Funnel = QMap<QString, qint64>;

} // namespace

// Has to stand at global scope, after the anonymous namespace is closed, because the macro
// specializes a template of Qt's. It uses the full type names, and the shorter aliases in the
// columns name the same types.
Q_DECLARE_METATYPE(std::optional<EconomicsDashboard::Money>)
Q_DECLARE_METATYPE(std::optional<EconomicsDashboard::DataHealth>)

class TestEconomicsDashboard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decoding_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<std::optional<Money>>("money");
        QTest::addColumn<std::optional<DataHealth>>("data");
        QTest::addColumn<Funnel>("funnel");
        QTest::newRow("everything")
            << QByteArray(R"({"money": {"cash_in_7d": 120, "cash_in_30d": 1500, "refunds_30d": 12.5, "outstanding_checkouts_30d": 40},
                              "data": {"money_events_30d": 9, "unreconciled_30d": 2},
                              "funnel": {"payment.captured": 3, "chargeback.opened": 1}})")
            << std::optional<Money>(Money{120, 1500, 12.5, 40}) << std::optional<DataHealth>(DataHealth{9, 2})
            << Funnel{{QStringLiteral("payment.captured"), 3}, {QStringLiteral("chargeback.opened"), 1}};
        // An amount may be text: "12.50" reads as 12.5. The money section exists, so the three
        // amounts it lacks are 0 and the section itself is not absent.
        QTest::newRow("a lone seven-day amount as text")
            << QByteArray(R"({"money": {"cash_in_7d": "12.50"}})") << std::optional<Money>(Money{12.5, 0, 0, 0})
            << std::optional<DataHealth>() << Funnel{};
        // A section of the wrong type is dropped by itself and does not touch the others. In the
        // data section "4" reads as 4, and 1.9 is cut to 1, not rounded to 2.
        QTest::newRow("money as text is none, the rest still read")
            << QByteArray(R"({"money": "lots", "data": {"money_events_30d": "4", "unreconciled_30d": 1.9}, "funnel": {"cash.received": 2}})")
            << std::optional<Money>() << std::optional<DataHealth>(DataHealth{4, 1})
            << Funnel{{QStringLiteral("cash.received"), 2}};
        // Text without a number, null and a list each count as 0. The sections are still present,
        // which is different from nullopt.
        QTest::newRow("unreadable figures are 0")
            << QByteArray(R"({"money": {"cash_in_30d": "a lot", "refunds_30d": null}, "data": {"money_events_30d": [1]}})")
            << std::optional<Money>(Money{}) << std::optional<DataHealth>(DataHealth{}) << Funnel{};
        // The funnel is all or nothing: one fraction also discards the valid 3 beside it. Keeping
        // the readable part would show a funnel with stages silently left out.
        QTest::newRow("a funnel holding a fraction is empty")
            << QByteArray(R"({"funnel": {"payment.captured": 3, "cash.received": 1.5}})") << std::optional<Money>()
            << std::optional<DataHealth>() << Funnel{};
        // Counts in the funnel must be JSON numbers, although the data section accepts "4" as
        // text.
        QTest::newRow("a funnel holding text is empty")
            << QByteArray(R"({"funnel": {"payment.captured": "3"}})") << std::optional<Money>()
            << std::optional<DataHealth>() << Funnel{};
        QTest::newRow("a funnel that is a list is empty")
            << QByteArray(R"({"funnel": [1, 2]})") << std::optional<Money>() << std::optional<DataHealth>() << Funnel{};
        // Absent sections stay nullopt, so callers can tell "not sent" from figures of 0.
        QTest::newRow("nothing") << QByteArray("{}") << std::optional<Money>() << std::optional<DataHealth>() << Funnel{};
    }
    void decoding()
    {
        QFETCH(QByteArray, json);
        QFETCH(std::optional<Money>, money);
        QFETCH(std::optional<DataHealth>, data);
        QFETCH(Funnel, funnel);
        const EconomicsDashboard d = read(json);
        QCOMPARE(d.money, money);
        QCOMPARE(d.data, data);
        QCOMPARE(d.funnel, funnel);
    }

    void aBodyThatIsNoObjectFails()
    {
        // Both bodies are well-formed JSON, so it is their outer type that is refused, not their
        // syntax.
        QVERIFY_THROWS_EXCEPTION(DecodeError, read("[]"));
        QVERIFY_THROWS_EXCEPTION(DecodeError, read("3"));
    }

    void funnelKeysInPlainOrder()
    {
        // The keys are sent in a different order from the expected one: QMap sorts by key, so the
        // order of the JSON is lost.
        const EconomicsDashboard d = read(R"({"funnel": {"payment.captured": 3, "commitment.received": 2, "chargeback.opened": 1, "billable_item.created": 5}})");
        QCOMPARE(d.funnel.keys(), (QStringList{"billable_item.created", "chargeback.opened", "commitment.received", "payment.captured"}));
    }

    void stageLabel_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("label");
        QTest::newRow("lead.qualified") << "lead.qualified" << "Qualified";
        QTest::newRow("commitment.received") << "commitment.received" << "Committed";
        QTest::newRow("billable_item.created") << "billable_item.created" << "Billed";
        QTest::newRow("payment.captured") << "payment.captured" << "Paid";
        QTest::newRow("funds.settled") << "funds.settled" << "Settled";
        QTest::newRow("cash.received") << "cash.received" << "Cash received";
        QTest::newRow("cash.reconciled") << "cash.reconciled" << "Reconciled";
        QTest::newRow("cash.reversed") << "cash.reversed" << "Refunded";
        QTest::newRow("chargeback.opened") << "chargeback.opened" << "Chargeback";
        // Known keys are matched exactly. This one misses "cash.reversed", so it gets the
        // fallback, which puts spaces for dots and capitalizes the words, and not "Refunded".
        QTest::newRow("another case is not matched") << "Cash.Reversed" << "Cash Reversed";
        QTest::newRow("an unknown key") << "refund.issued" << "Refund Issued";
        // The fallback splits at dots only, so the part after the underscore keeps its small
        // letter.
        QTest::newRow("underscores stay") << "invoice_item.voided" << "Invoice_item Voided";
        QTest::newRow("empty") << "" << "";
    }
    void stageLabel()
    {
        QFETCH(QString, key);
        QFETCH(QString, label);
        QCOMPARE(EconomicsDashboard::stageLabel(key), label);
    }

    void reversals()
    {
        QVERIFY(EconomicsDashboard::isReversal(QStringLiteral("cash.reversed")));
        // A key is matched by how it begins, so a longer key below "cash.reversed" is a reversal
        // as well.
        QVERIFY(EconomicsDashboard::isReversal(QStringLiteral("cash.reversed.partial")));
        QVERIFY(EconomicsDashboard::isReversal(QStringLiteral("chargeback.opened")));
        QVERIFY(!EconomicsDashboard::isReversal(QStringLiteral("cash.received")));
        // The word counts only at the start of the key, not in a later part.
        QVERIFY(!EconomicsDashboard::isReversal(QStringLiteral("payment.chargeback")));
    }

    void worthShowing_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("shown");
        QTest::newRow("money events") << QByteArray(R"({"data": {"money_events_30d": 1}})") << true;
        QTest::newRow("thirty-day cash") << QByteArray(R"({"money": {"cash_in_30d": 0.5}})") << true;
        // The presence of a key is enough, even with a count of 0.
        QTest::newRow("a funnel key") << QByteArray(R"({"funnel": {"lead.qualified": 0}})") << true;
        // Only thirty-day cash, money events and funnel keys count towards showing. The 40 of the
        // last seven days does not, nor do the refunds and unreconciled events in the rows below.
        QTest::newRow("seven-day cash alone")
            << QByteArray(R"({"money": {"cash_in_7d": 40, "cash_in_30d": 0}, "data": {"money_events_30d": 0}})") << false;
        QTest::newRow("refunds alone") << QByteArray(R"({"money": {"refunds_30d": 12}})") << false;
        QTest::newRow("unreconciled alone") << QByteArray(R"({"data": {"unreconciled_30d": 3}})") << false;
        QTest::newRow("nothing") << QByteArray("{}") << false;
    }
    void worthShowing()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, shown);
        QCOMPARE(read(json).isWorthShowing(), shown);
    }
};

// Runs the tests without creating an application object, so the code they call must not need one.
QTEST_APPLESS_MAIN(TestEconomicsDashboard)
#include "tst_EconomicsDashboard.moc"
