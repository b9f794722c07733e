// The staffing of a goal as the service reports it: every member read on its own (a wrong
// type gives the default and fails nothing), nested offers that cannot be read, and when
// the owner has something to answer.

#include "Decoded.h"
#include "Models/Goals/GoalStaffingState.h"

#include <QTest>

#include <cmath>

// The tests look at two levels of absence. decoded() gives an empty optional when the whole reply
// cannot be read, and inside a state that was read, the candidate and the two offers are optional
// again. That is why the tests check the outer value before they follow it.
class TestGoalStaffingState : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void emptyObjectGivesDefaults()
    {
        const auto state = decoded<GoalStaffingState>(QStringLiteral("{}"));
        QVERIFY(state);
        QVERIFY(!state->candidate && !state->playbookOffer && !state->buildOffer);
        QVERIFY(!state->needed && !state->needsOwner);
        QCOMPARE(state->message, QString());
        // With no candidate, no offer and no message there is nothing for the owner to answer.
        QVERIFY(!state->hasAnyDoor());
    }

    void onlyAnObjectIsAState_data()
    {
        QTest::addColumn<QString>("json");
        // The three kinds of JSON value here are valid JSON but no object. They must give no
        // state, which differs from the default state that "{}" gives.
        QTest::newRow("array") << "[]";
        QTest::newRow("text") << R"("staffing")";
        QTest::newRow("null") << "null";
    }
    void onlyAnObjectIsAState()
    {
        QFETCH(QString, json);
        QVERIFY(!decoded<GoalStaffingState>(json));
    }

    // Wrong types fall back member by member while the rest of the reply still reads.
    void mistypedMembers()
    {
        // Each mistyped member stands beside a good one: "yes" and 1 are no booleans, the
        // candidate is text, the roster fit a number. The message and the mode show that reading
        // went on past them.
        const auto state = decoded<GoalStaffingState>(QStringLiteral(
            R"({"needed":"yes","needs_owner":1,"candidate":"Ines","roster_fit":7,"message":"Pick one",
                "playbook_offer":{"available":"true","key":"fair","name":3},
                "build_offer":{"available":true,"brief":["x"]},"staffing_mode":"approve"})"));
        QVERIFY(state);
        QVERIFY(!state->needed);
        QVERIFY(!state->needsOwner);
        QVERIFY(!state->candidate);
        QVERIFY(!state->rosterFit);
        QCOMPARE(state->message, QStringLiteral("Pick one"));
        QCOMPARE(state->staffingMode, QStringLiteral("approve"));
        // The offer survives its own bad members. "true" as text is not taken for a boolean, so
        // the offer is there but not available, with its key kept and its name empty.
        QVERIFY(state->playbookOffer);
        QVERIFY(!state->playbookOffer->available);
        QCOMPARE(state->playbookOffer->key, QStringLiteral("fair"));
        QCOMPARE(state->playbookOffer->name, QString());
        QVERIFY(state->buildOffer && state->buildOffer->available);
        QCOMPARE(state->buildOffer->brief, QString());
    }

    void price_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<std::optional<double>>("expected");
        // The rows hold raw JSON that is put into the reply as it stands, so a price sent as text
        // needs its own quotes.
        QTest::newRow("number") << "49.5" << std::optional<double>(49.5);
        QTest::newRow("numeric text") << R"("39.90")" << std::optional<double>(39.9);
        QTest::newRow("words") << R"("forty")" << std::optional<double>();
        // Numeric text is not trimmed: " 12" with its leading blank gives no price, while "39.90"
        // gives 39.9.
        QTest::newRow("padded text") << R"(" 12")" << std::optional<double>();
        QTest::newRow("null") << "null" << std::optional<double>();
    }
    void price()
    {
        QFETCH(QString, price);
        QFETCH(std::optional<double>, expected);
        const auto state = decoded<GoalStaffingState>(
            QStringLiteral(R"({"candidate":{"listing_id":"l1","name":"Ines","monthly_price_usd":%1}})").arg(price));
        // Must come before the comparisons, which follow both optionals.
        QVERIFY(state && state->candidate);
        QCOMPARE(state->candidate->monthlyPriceUsd, expected);
        // A price that cannot be read does not cost the candidate its other members.
        QCOMPARE(state->candidate->name, QStringLiteral("Ines"));
    }

    void doors_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("door");
        // A candidate is enough by being there, whatever its "ready" says, while an offer has to
        // be available to count.
        QTest::newRow("a candidate not ready yet") << R"({"candidate":{"ready":false}})" << true;
        QTest::newRow("an available catalogue role") << R"({"playbook_offer":{"available":true}})" << true;
        QTest::newRow("a catalogue role not available") << R"({"playbook_offer":{"available":false,"key":"k"}})" << false;
        // Availability that is not sent counts as false, so a key alone opens nothing.
        QTest::newRow("a catalogue role without availability") << R"({"playbook_offer":{"key":"k"}})" << false;
        QTest::newRow("an available build") << R"({"build_offer":{"available":true}})" << true;
        QTest::newRow("a build not available") << R"({"build_offer":{"brief":"b"}})" << false;
        // The message is not trimmed for this question: a single blank is not empty and therefore
        // counts.
        QTest::newRow("a message of one blank") << R"({"message":" "})" << true;
        // The flags "needed" and "needs_owner" do not open a door, nor does the name of a fitting
        // roster member; without an offer, a candidate or a message there is nothing to act on.
        QTest::newRow("only a roster fit and the owner's click")
            << R"({"roster_fit":"Mira","needs_owner":true,"needed":true})" << false;
    }
    void doors()
    {
        QFETCH(QString, json);
        QFETCH(bool, door);
        const auto state = decoded<GoalStaffingState>(json);
        QVERIFY(state);
        QCOMPARE(state->hasAnyDoor(), door);
    }

    // A candidate writes itself back as one that reads the same; absent members stay absent.
    void candidateRoundTrip()
    {
        // The slug is left unset on purpose, to see how an absent member is written.
        StaffingCandidate c;
        c.listingID = QStringLiteral("lst_1");
        c.name = QStringLiteral("Ines");
        c.ready = true;
        c.monthlyPriceUsd = 49;
        const QJsonObject written = c.toJson();
        // An absent slug is left out and not written as null or empty text.
        QVERIFY(!written.contains(QStringLiteral("slug")));
        QCOMPARE(StaffingCandidate::fromJson(written), c);
        StaffingCandidate withSlug = c;
        // An empty slug is a value and differs from no slug. Equality and hash both have to see
        // it; an equal hash alone would be a legal collision, but this test asks for different
        // ones.
        withSlug.slug = QString();
        QVERIFY(withSlug != c);
        QVERIFY(qHash(withSlug) != qHash(c));
    }

    // Values that compare equal must have the same hash, or a QHash or QSet could hold both and
    // miss one on lookup. 0.0 and -0.0 are equal but differ in their bits, so hashing the raw bits
    // would break the rule.
    void zeroPricesHashAlike()
    {
        StaffingCandidate plus;
        plus.monthlyPriceUsd = 0.0;
        StaffingCandidate minus;
        minus.monthlyPriceUsd = -0.0;
        // Makes sure that the minus sign really arrived; without it the test would compare two
        // identical zeros.
        QVERIFY(std::signbit(*minus.monthlyPriceUsd));
        QCOMPARE(plus, minus);
        // Both calls use the same seed, as hashes made with different seeds cannot be compared.
        QCOMPARE(qHash(plus, 7), qHash(minus, 7));
    }
};

QTEST_MAIN(TestGoalStaffingState)
#include "tst_GoalStaffingState.moc"
