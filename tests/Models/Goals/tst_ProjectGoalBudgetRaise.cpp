#include "CodePoints.h"
#include "Decoded.h"
#include "Models/Goals/ProjectGoalBudgetRaise.h"

#include <QLocale>
#include <QTest>

// The raised ceiling's reply and its before-and-after line.
class TestProjectGoalBudgetRaise : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Token amounts are grouped as the user's locale groups them; these read in English.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void summary_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("summary");
        // With no dimension the amounts count as spend: 20 × 2,000 = 40,000 and 40 × 2,000 =
        // 80,000.
        QTest::newRow("spend without a dimension, as tokens") << R"({"budget":{"from":20,"to":40}})"
                                                              << "\u25C6 40,000 \u2192 \u25C6 80,000";
        QTest::newRow("spend") << R"({"budget":{"from":5,"to":10,"dimension":"cost_usd"}})"
                               << "\u25C6 10,000 \u2192 \u25C6 20,000";
        // The dimension is compared with case, so "Cycles" is not the cycle unit and falls back to
        // spend.
        QTest::newRow("Cycles with a capital C is spend") << R"({"budget":{"from":20,"to":40,"dimension":"Cycles"}})"
                                                          << "\u25C6 40,000 \u2192 \u25C6 80,000";
        // Rounding comes after the conversion: 0.0004 × 2,000 = 0.8 becomes 1, and 1.0006 × 2,000
        // = 2,001.2 becomes 2,001. Rounding first would give 0 and 2,000.
        QTest::newRow("tokens round to whole ones") << R"({"budget":{"from":0.0004,"to":1.0006}})"
                                                    << "\u25C6 1 \u2192 \u25C6 2,001";
        // -3 would convert to -6,000 tokens; the display stops at 0 instead.
        QTest::newRow("a negative ceiling shows as no tokens") << R"({"budget":{"from":-3,"to":0}})"
                                                               << "\u25C6 0 \u2192 \u25C6 0";
        // Cycles are truncated, not rounded: 2.9 reads 2 and 5.5 reads 5.
        QTest::newRow("cycles cut toward zero") << R"({"budget":{"from":2.9,"to":5.5,"dimension":"cycles"}})"
                                                << "2 \u2192 5 cycles";
        QTest::newRow("cycles, running again")
            << R"({"budget":{"from":2.9,"to":5.5,"dimension":"cycles","resumed":true}})"
            << "2 \u2192 5 cycles \u00B7 running again";
        // Truncation toward zero turns -1.5 into -1, where a floor would give -2. Unlike tokens,
        // cycles keep their sign and get no separators, even in the English locale.
        QTest::newRow("negative and large cycles, no grouping")
            << R"({"budget":{"from":-1.5,"to":1234567,"dimension":"cycles","resumed":false}})" << "-1 \u2192 1234567 cycles";
        // 1e20 is beyond the range of a 64-bit integer, so the text cannot be made by casting to
        // qint64.
        QTest::newRow("cycles past 64 bits") << R"({"budget":{"from":3,"to":1e20,"dimension":"cycles"}})"
                                             << "3 \u2192 100000000000000000000 cycles";
        QTest::newRow("spend, running again") << R"({"budget":{"from":60,"to":90,"resumed":true}})"
                                              << "\u25C6 120,000 \u2192 \u25C6 180,000 \u00B7 running again";
        // Without both bounds there is no line at all; "running again" must not appear alone.
        QTest::newRow("no to, even when resumed") << R"({"budget":{"from":20,"resumed":true}})" << "";
        QTest::newRow("no from") << R"({"budget":{"to":20,"dimension":"cycles"}})" << "";
        QTest::newRow("a null budget") << R"({"budget":null})" << "";
        QTest::newRow("no budget") << R"({})" << "";
    }
    void summary()
    {
        QFETCH(QString, reply);
        QFETCH(QString, summary);
        const auto raise = decoded<ProjectGoalBudgetRaise>(reply);
        QVERIFY(raise);
        // An empty mismatch means the two texts are equal; otherwise it becomes the failure
        // message.
        const QString mismatch = codePointMismatch(raise->summary(), summary);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // Each member may be missing or null; one of another type makes the reply unreadable.
    void decoding_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("reads");
        QTest::newRow("empty") << "{}" << true;
        // Null reads the same as absent, inside the budget as well as at the top level.
        QTest::newRow("nulls") << R"({"goal":null,"budget":{"from":null,"to":null,"dimension":null,"resumed":null}})" << true;
        QTest::newRow("a readable goal") << R"({"goal":{"id":"g","objective":"o","status":"active"},"budget":{}})" << true;
        // The goal lacks its objective, and that failure spreads to the whole reply instead of
        // just dropping the goal.
        QTest::newRow("a goal that cannot be read") << R"({"goal":{"id":"g","status":"active"}})" << false;
        // Numbers in quotes are not converted, so "20" fails although it looks like a valid
        // amount.
        QTest::newRow("a ceiling as text") << R"({"budget":{"from":"20","to":40}})" << false;
        QTest::newRow("resumed as a number") << R"({"budget":{"resumed":1}})" << false;
        QTest::newRow("a dimension that is a number") << R"({"budget":{"dimension":2}})" << false;
        QTest::newRow("a budget that is a list") << R"({"budget":[]})" << false;
        QTest::newRow("not an object") << "[]" << false;
    }
    void decoding()
    {
        QFETCH(QString, reply);
        QFETCH(bool, reads);
        QCOMPARE(decoded<ProjectGoalBudgetRaise>(reply).has_value(), reads);
    }

    void encodesWhatItRead()
    {
        const QString reply = QStringLiteral(R"({"goal":{"id":"g","objective":"o","status":"active","version":2},)"
                                             R"("budget":{"from":2.5,"to":6,"dimension":"cycles","resumed":true}})");
        const auto raise = decoded<ProjectGoalBudgetRaise>(reply);
        QVERIFY(raise);
        // Comparing parsed objects ignores key order and spacing. It also proves that the goal's
        // version survives the trip.
        QCOMPARE(raise->toJson(), Json::parseDocument(reply.toUtf8()).toObject());
        QCOMPARE(ProjectGoalBudgetRaise::fromJson(raise->toJson()), *raise);
        // Unset members are left out when encoding, not written as null, so a default value gives
        // an empty object.
        QCOMPARE(ProjectGoalBudgetRaise().toJson(), QJsonObject());
    }
};

QTEST_GUILESS_MAIN(TestProjectGoalBudgetRaise)
#include "tst_ProjectGoalBudgetRaise.moc"
