// What the sidebar's usage card shows of the plan reply: the amount used and the allowance at
// 100 tokens a unit, and the bar's share, clamped.

#include "Models/Settings/SidebarUsageSnapshot.h"

#include <QJsonDocument>
#include <QLocale>
#include <QTest>

class TestSidebarUsageSnapshot : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QTest calls this once before the first test. The expected texts group thousands with a
    // comma, as in "1,250", which depends on the default locale, so it is fixed here instead of
    // taken from the machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // A snapshot needs an amount used and a limit above zero; without either there is none, and
    // the text cells of such rows are just fillers.
    void make_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("spent");
        QTest::addColumn<QString>("limit");
        QTest::addColumn<double>("progress");
        // 12.5 × 100 gives 1,250 and 500 × 100 gives 50,000. With no percent sent, the bar is 12.5
        // / 500 = 0.025.
        QTest::newRow("spent of the usage's limit, no percent")
            << QByteArray(R"({"usage":{"spent_tokens":12.5,"token_limit":500}})") << true << "spent \u25C6 1,250"
            << "\u25C6 50,000 / mo" << 0.025;
        // The same figures with percent_used 40 give 40 / 100 = 0.4 and not 0.025. The percent
        // changes the bar alone; both texts still come from the tokens.
        QTest::newRow("the percent leads the bar")
            << QByteArray(R"({"usage":{"spent_tokens":12.5,"token_limit":500,"percent_used":40}})") << true
            << "spent \u25C6 1,250" << "\u25C6 50,000 / mo" << 0.4;
        QTest::newRow("percent 150: a full bar")
            << QByteArray(R"({"usage":{"spent_tokens":10,"token_limit":20,"percent_used":150}})") << true
            << "spent \u25C6 1,000" << "\u25C6 2,000 / mo" << 1.0;
        QTest::newRow("percent -5: an empty bar")
            << QByteArray(R"({"usage":{"spent_tokens":10,"token_limit":20,"percent_used":-5}})") << true
            << "spent \u25C6 1,000" << "\u25C6 2,000 / mo" << 0.0;
        // 600 / 500 is 1.2, held at 1.0. The text is not held back and shows the full 60,000.
        QTest::newRow("over the limit without a percent: a full bar")
            << QByteArray(R"({"usage":{"spent_tokens":600,"token_limit":500}})") << true << "spent \u25C6 60,000"
            << "\u25C6 50,000 / mo" << 1.0;
        // A negative amount is raised to 0 in the text as well as in the bar; the card is still
        // shown.
        QTest::newRow("negative spent shows 0, an empty bar")
            << QByteArray(R"({"usage":{"spent_tokens":-3,"token_limit":500}})") << true << "spent \u25C6 0"
            << "\u25C6 50,000 / mo" << 0.0;
        // The plan's limit steps in when the usage block has none: 100 × 100 gives 10,000, and 5 /
        // 100 gives 0.05.
        QTest::newRow("no usage limit: the plan's")
            << QByteArray(R"({"plan":{"token_limit":100},"usage":{"spent_tokens":5}})") << true << "spent \u25C6 500"
            << "\u25C6 10,000 / mo" << 0.05;
        // A limit of 0 is a value that was sent, not a missing one. It hides the card even though
        // the plan's 100 would have been usable, and the negative limit below does the same.
        QTest::newRow("a usage limit of 0 never falls back to the plan's")
            << QByteArray(R"({"plan":{"token_limit":100},"usage":{"spent_tokens":5,"token_limit":0}})") << false
            << QString() << QString() << 0.0;
        QTest::newRow("a negative usage limit")
            << QByteArray(R"({"plan":{"token_limit":100},"usage":{"spent_tokens":5,"token_limit":-1}})") << false
            << QString() << QString() << 0.0;
        QTest::newRow("no limit anywhere") << QByteArray(R"({"plan":{"key":"pro"},"usage":{"spent_tokens":5}})")
                                           << false << QString() << QString() << 0.0;
        QTest::newRow("a plan limit of 0") << QByteArray(R"({"plan":{"token_limit":0},"usage":{"spent_tokens":5}})")
                                           << false << QString() << QString() << 0.0;
        // A percent alone is not enough, because the card also has to state the amount spent.
        QTest::newRow("no amount used") << QByteArray(R"({"usage":{"token_limit":500,"percent_used":3}})") << false
                                        << QString() << QString() << 0.0;
        QTest::newRow("no usage block") << QByteArray(R"({"plan":{"token_limit":500}})") << false << QString()
                                        << QString() << 0.0;
    }
    void make()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, shown);
        QFETCH(QString, spent);
        QFETCH(QString, limit);
        QFETCH(double, progress);
        const auto snapshot = SidebarUsageSnapshot::make(UserPlanResponse::fromJson(QJsonDocument::fromJson(reply).object()));
        QCOMPARE(snapshot.has_value(), shown);
        // Rows without a snapshot end here, after the comparison above has confirmed that none was
        // expected.
        if (!snapshot)
            return;
        QCOMPARE(snapshot->spentText, spent);
        QCOMPARE(snapshot->limitText, limit);
        // For doubles QCOMPARE allows a tiny relative difference, so a quotient such as 0.025 need
        // not match to the last bit. Against 0.0 that tolerance vanishes and the bar has to be
        // exactly zero.
        QCOMPARE(snapshot->progress, progress);
    }
};

QTEST_GUILESS_MAIN(TestSidebarUsageSnapshot)
#include "tst_SidebarUsageSnapshot.moc"
