/*
 * Checks the rules around a goal's revenue at two levels. The static functions of GoalRevenue get
 * plain strings: an attestation's three fields, an amount, a currency code or a stage key. The
 * records get whole JSON panels through decoded(), and their derived texts (label, proof line, id,
 * summary) are compared with the exact wording. The table-driven tests take one row at a time from
 * the _data slot of the same name, and an added case is usually just an added row.
 */
#include "Models/Goals/GoalRevenue.h"
#include "Models/Goals/GoalRevenueResponse.h"

#include <QJsonDocument>
#include <QTest>

namespace {

// Input that does not parse as an object becomes an empty one and then reads as a default panel,
// so a test that expects defaults cannot tell a broken literal from a lenient read.
GoalRevenueResponse decoded(const char* json)
{
    return GoalRevenueResponse::fromJson(QJsonDocument::fromJson(json).object());
}

} // namespace

// The revenue panel's records, their texts and the check of the owner's cash attestation.
class TestGoalRevenue : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void attestation_data()
    {
        QTest::addColumn<QString>("bankRef");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("problem"); // empty: may be sent

        const QString none;
        const QString amount = GoalRevenue::amountProblem;
        const QString currency = GoalRevenue::currencyProblem;
        QTest::newRow("plain") << "TX-1" << "250" << "USD" << none;
        // A single comma with two digits after it is taken as the decimal point: "250,50" is
        // 250.5.
        QTest::newRow("comma as the point") << "TX-1" << "250,50" << "USD" << none;
        QTest::newRow("padded amount") << "TX-1" << "  250 \n" << "USD" << none;
        QTest::newRow("exponent") << "TX-1" << "1e3" << "USD" << none;
        QTest::newRow("fraction only") << "TX-1" << ".5" << "USD" << none;
        // Comma and point together are refused, even though the grouping would be clear to a
        // person.
        QTest::newRow("grouped thousands") << "TX-1" << "1,000.50" << "USD" << amount;
        // A comma before exactly three digits could group thousands: refused, never read as 1.
        QTest::newRow("a thousand, or one") << "TX-1" << "1,000" << "USD" << amount;
        // Padding does not get round the three-digit rule: " 12,500 " has three digits after its
        // comma once trimmed, so it is refused like "1,000".
        QTest::newRow("twelve thousand five hundred, or 12.5") << "TX-1" << " 12,500 " << "USD" << amount;
        QTest::newRow("a decimal comma") << "TX-1" << "12,50" << "USD" << none;
        // The exception to the three-digit rule: a lone 0 before the comma cannot be a group of
        // thousands, so "0,125" can mean just 0.125 and is accepted.
        QTest::newRow("a fraction of one with a comma") << "TX-1" << "0,125" << "USD" << none;
        QTest::newRow("amount with its currency") << "TX-1" << "250 USD" << "USD" << amount;
        QTest::newRow("zero") << "TX-1" << "0" << "USD" << amount;
        QTest::newRow("negative") << "TX-1" << "-5" << "USD" << amount;
        // The next rows hold text that some number parsers accept ("inf", "nan", "0x10"). An
        // amount has to be a finite decimal number above zero, so each of them must give the
        // amount problem.
        QTest::newRow("infinity") << "TX-1" << "inf" << "USD" << amount;
        QTest::newRow("not a number") << "TX-1" << "nan" << "USD" << amount;
        QTest::newRow("hexadecimal") << "TX-1" << "0x10" << "USD" << amount;
        // 1e999 is well formed but larger than a double can hold (about 1.8e308), so it must be
        // refused and not become infinity.
        QTest::newRow("overflow") << "TX-1" << "1e999" << "USD" << amount;
        QTest::newRow("bare exponent") << "TX-1" << "1e" << "USD" << amount;
        QTest::newRow("empty amount") << "TX-1" << "" << "USD" << amount;
        // Letter case and outer blanks do not block sending; currencyCode() is what turns such
        // input into the form "USD".
        QTest::newRow("lower-case currency") << "TX-1" << "250" << "usd" << none;
        QTest::newRow("padded currency") << "TX-1" << "250" << " \tEUR  " << none;
        QTest::newRow("four letters") << "TX-1" << "250" << "EURO" << currency;
        QTest::newRow("empty currency") << "TX-1" << "250" << "" << currency;
        // Three user-perceived characters, five code units: a combining mark and an emoji.
        QTest::newRow("graphemes, not code units") << "TX-1" << "250" << QStringLiteral("E\u0301U\U0001F4B6") << none;
        // The reference is checked first, whatever the rest holds.
        QTest::newRow("blank reference first") << " \n\t" << "inf" << "EURO" << GoalRevenue::bankRefProblem;
    }
    void attestation()
    {
        QFETCH(QString, bankRef);
        QFETCH(QString, amount);
        QFETCH(QString, currency);
        QFETCH(QString, problem);
        // attestProblem() gives no value when the attestation may be sent, and value_or() turns
        // that into the empty string of the rows. The comparison with the exact problem text also
        // proves which of the three fields was blamed.
        QCOMPARE(GoalRevenue::attestProblem(bankRef, amount, currency).value_or(QString()), problem);
    }

    void amountsAndCodesAsSent()
    {
        // The amount is read by the same rules that attestation() checks: blanks are cut and a
        // decimal comma becomes a point, so " 250,50 " gives 250.5.
        QCOMPARE(GoalRevenue::amount(u"1e3"), std::optional<double>(1000));
        QCOMPARE(GoalRevenue::amount(u" 250,50 "), std::optional<double>(250.5));
        QCOMPARE(GoalRevenue::currencyCode(u" usd\t"), QStringLiteral("USD"));
        // Upper-casing does not follow the user's locale (a Turkish "i" would become "İ").
        const QLocale before;
        // The default locale belongs to the whole process. The earlier one was copied into
        // "before" and is put back afterwards, since a Turkish default would otherwise reach the
        // tests that run later.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        QCOMPARE(GoalRevenue::currencyCode(u"inr"), QStringLiteral("INR"));
        QLocale::setDefault(before);
    }

    void stageLabels_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("label");
        QTest::newRow("known") << "cash.reversed" << "Refunded";
        // The lookup is exact, so a key in another case is not known and comes back as it was
        // sent.
        QTest::newRow("case counts") << "Cash.received" << "Cash.received";
        // An unknown key has its underscores turned into spaces, while the dot stays:
        // "custom_state.step" reads "custom state.step".
        QTest::newRow("underscores") << "custom_state.step" << "custom state.step";
        QTest::newRow("empty") << "" << "\u2014";
    }
    void stageLabels()
    {
        QFETCH(QString, key);
        QFETCH(QString, label);
        QCOMPARE(GoalRevenue::stageLabel(key), label);
    }

    void transitionTexts()
    {
        // Three transitions with different gaps: the first has no from_state, the second a blank
        // proof kind, the third neither proof kind nor reference.
        const GoalRevenueResponse panel = decoded(R"({"transitions":[
            {"to_state":"cash.received","proof_kind":"  bank_transfer ","proof_ref":"TX-1","created_at":"2026-03-07T09:30:00Z"},
            {"from_state":"offer.presented","to_state":"chargeback.opened","proof_kind":" ","proof_ref":"TX-2"},
            {"object_key":"pay-1","to_state":"payment.captured"}]})");
        // The size is checked first because a failed QCOMPARE leaves the test, which keeps the
        // indexing below within the list.
        QCOMPARE(panel.transitions.size(), 3);
        // The missing from_state shows as a dash in front of the arrow.
        QCOMPARE(panel.transitions[0].label(), QStringLiteral("\u2014 \u2192 Cash received"));
        QCOMPARE(panel.transitions[0].proofLine(), QStringLiteral("bank_transfer: TX-1"));
        // With no object_key in the reply, the id joins the target state, the reference and the
        // creation time with bars.
        QCOMPARE(panel.transitions[0].id(), QStringLiteral("cash.received|TX-1|2026-03-07T09:30:00Z"));
        QVERIFY(!panel.transitions[0].isNegative());
        // A blank proof kind leaves out the colon as well, so the line is the bare reference.
        QCOMPARE(panel.transitions[1].proofLine(), QStringLiteral("TX-2"));
        QVERIFY(panel.transitions[1].isNegative());
        QCOMPARE(panel.transitions[2].proofLine(), QString());
    }

    void lenientPanel()
    {
        // An empty reply must equal a default-constructed one, which covers the members that
        // operator== compares without naming them here.
        QCOMPARE(decoded("{}"), GoalRevenueResponse());
        QVERIFY(!decoded(R"({"play":null})").play);
        // One element that is not an object empties the list; an object always reads.
        QVERIFY(decoded(R"({"transitions":[{"to_state":"cash.received"},"x"]})").transitions.isEmpty());
        // A mistyped member costs just that member: the transition with to_state 5 stays in the
        // list and equals a default one.
        const GoalRevenueResponse odd = decoded(R"({"transitions":[{"to_state":5}]})");
        QCOMPARE(odd.transitions.size(), 1);
        QCOMPARE(odd.transitions[0], GoalRevenueTransition());

        // The score is read from the text "12", but the price " 249.99" is not read because of its
        // leading blank: text from the service is not trimmed as the owner's typed amount is. The
        // dereference needs a play to be present, which any object under "play" gives.
        const GoalRevenuePlay play = *decoded(R"({"play":{"ress_score":"12","price":" 249.99"}})").play;
        QCOMPARE(play.ressScore, 12);
        QCOMPARE(play.currency, QStringLiteral("USD"));
        QCOMPARE(play.offer, QString());
        QVERIFY(!play.price);
        QCOMPARE(decoded(R"({"play":{"ress_score":12.9,"price":"249.99"}})").play->price, std::optional<double>(249.99));
        // A fractional score is cut and not rounded: 12.9 gives 12.
        QCOMPARE(decoded(R"({"play":{"ress_score":12.9}})").play->ressScore, 12);
    }

    void summaries_data()
    {
        QTest::addColumn<QByteArray>("play");
        QTest::addColumn<QString>("summary");
        // The offer is trimmed, a whole price has no decimals, and connector_stripe has a name of
        // its own.
        QTest::newRow("named") << QByteArray(R"({"offer":"  Logo pack ","price":250,"currency":"EUR","collection_method":"connector_stripe"})")
                               << "Logo pack \u00b7 250 EUR \u00b7 via Stripe";
        QTest::newRow("nothing named") << QByteArray(R"({"offer":" "})")
                                       << "offer not named \u00b7 price per rule \u00b7 via no payment route set";
        // 249.994 is shown with two decimals as 249.99. The absent currency falls back to USD, and
        // a route without its own name is shown with its underscores as spaces.
        QTest::newRow("other route") << QByteArray(R"({"offer":"Audit","price":249.994,"collection_method":"crypto_wallet"})")
                                     << "Audit \u00b7 249.99 USD \u00b7 via crypto wallet";
        // 249.996 rounds to 250.00 at two decimals and is then written as a whole price, so
        // whether decimals are shown depends on the rounded value.
        QTest::newRow("rounds up when close") << QByteArray(R"({"offer":"Audit","price":249.996})")
                                              << "Audit \u00b7 250 USD \u00b7 via no payment route set";
        QTest::newRow("negative") << QByteArray(R"({"offer":"Audit","price":-5})")
                                  << "Audit \u00b7 -5 USD \u00b7 via no payment route set";
        // 1e20 is whole but beyond the largest signed 64-bit integer (about 9.2e18), so it keeps
        // its two decimals instead of going through an integer that cannot hold it.
        QTest::newRow("beyond 64 bits") << QByteArray(R"({"offer":"Audit","price":1e20})")
                                        << "Audit \u00b7 100000000000000000000.00 USD \u00b7 via no payment route set";
    }
    void summaries()
    {
        QFETCH(QByteArray, play);
        QFETCH(QString, summary);
        // The row holds just the inner object; it is wrapped here so that the summary is reached
        // through the same decoding as a real panel.
        const QByteArray json = "{\"play\":" + play + "}";
        QCOMPARE(decoded(json.constData()).play->summary(), summary);
    }
};

QTEST_GUILESS_MAIN(TestGoalRevenue)
#include "tst_GoalRevenue.moc"
