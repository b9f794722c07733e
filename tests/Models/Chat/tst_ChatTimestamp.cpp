#include "Models/Chat/ChatTimestamp.h"

#include <QLocale>
#include <QTest>

#include <cstdlib>
#include <ctime>

// The time labels of messages and cards, read in a system time zone one hour east of UTC.
class tst_ChatTimestamp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // POSIX names the offset the other way round: this zone is UTC+1 all year.
        qputenv("TZ", "UTC-1");
        tzset();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void init() { ChatTimestamp::clearCaches(); }

    void shortLabel_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("expected"); // empty: no label

        QTest::newRow("internet date-time with fraction") << "2025-03-07T09:15:02.250Z" << "10:15";
        QTest::newRow("internet date-time") << "2025-03-07T09:15:02Z" << "10:15";
        QTest::newRow("internet date-time, offset") << "2025-03-07T09:15:02-05:00" << "15:15";
        QTest::newRow("database form") << "2025-03-07 09:15:02+0000" << "10:15";
        QTest::newRow("database form, offset with colon") << "2025-03-07 09:15:02+02:00" << "08:15";
        QTest::newRow("database form, west") << "2025-03-07 23:59:59-0130" << "02:29";
        QTest::newRow("afternoon keeps 24 hours") << "2025-03-07T14:05:00Z" << "15:05";
        QTest::newRow("database form without zone") << "2025-03-07 09:15:02" << "";
        QTest::newRow("internet form without zone") << "2025-03-07T09:15:02" << "";
        QTest::newRow("date alone") << "2025-03-07" << "";
        QTest::newRow("blanks") << "   " << "";
        QTest::newRow("surrounding blank is not trimmed") << " 2025-03-07T09:15:02Z" << "";
        QTest::newRow("impossible day") << "2025-02-30 09:15:02+0000" << "";
        QTest::newRow("not a time") << "yesterday" << "";
    }
    void shortLabel()
    {
        QFETCH(QString, raw);
        QFETCH(QString, expected);
        const std::optional<QString> label = ChatTimestamp::label(raw);
        const std::optional<QString> full = ChatTimestamp::fullLabel(raw);
        if (expected.isEmpty()) {
            QCOMPARE(label, std::nullopt);
            QCOMPARE(full, std::nullopt); // both read the same text the same way
            // Nothing is remembered for a text that cannot be read.
            QCOMPARE(ChatTimestamp::cachedLabelCount(), 0);
            QCOMPARE(ChatTimestamp::cachedFullLabelCount(), 0);
        } else {
            QCOMPARE(label, std::optional<QString>(expected));
            QVERIFY(full && !full->isEmpty());
            QCOMPARE(ChatTimestamp::cachedLabelCount(), 1);
        }
    }

    void missingAndEmptyTouchNoCache()
    {
        QCOMPARE(ChatTimestamp::label(std::nullopt), std::nullopt);
        QCOMPARE(ChatTimestamp::label(QString()), std::nullopt);
        QCOMPARE(ChatTimestamp::fullLabel(QString()), std::nullopt);
        QCOMPARE(ChatTimestamp::cachedLabelCount(), 0);
    }

    // The same text twice is one entry; two spellings of one instant are two entries
    // with the same label.
    void memoisedByRawText()
    {
        QCOMPARE(ChatTimestamp::label(QStringLiteral("2025-03-07T09:15:02Z")), std::optional<QString>("10:15"));
        QCOMPARE(ChatTimestamp::label(QStringLiteral("2025-03-07T09:15:02Z")), std::optional<QString>("10:15"));
        QCOMPARE(ChatTimestamp::cachedLabelCount(), 1);
        QCOMPARE(ChatTimestamp::label(QStringLiteral("2025-03-07T09:15:02.000Z")), std::optional<QString>("10:15"));
        QCOMPARE(ChatTimestamp::cachedLabelCount(), 2);
    }

    // A text that cannot be read is read again on the next call (and still gives nothing).
    void failuresAreNotRemembered()
    {
        for (int i = 0; i < 3; ++i)
            QCOMPARE(ChatTimestamp::label(QStringLiteral("2025-03-07 09:15")), std::nullopt);
        QCOMPARE(ChatTimestamp::cachedLabelCount(), 0);
    }

    // Medium date and short time of the locale, in the system time zone.
    void fullLabelFollowsTheLocale()
    {
        QCOMPARE(ChatTimestamp::fullLabel(QStringLiteral("2025-03-07T09:15:02Z")),
                 std::optional<QString>(QStringLiteral("Mar 7, 2025, 10:15 AM")));
    }

    void entryCost()
    {
        QCOMPARE(ChatTimestamp::entryCost(QStringLiteral("ab"), QStringLiteral("10:15")), 14);
        QCOMPARE(ChatTimestamp::entryCost(QString(), QString()), 1);
    }
};

QTEST_GUILESS_MAIN(tst_ChatTimestamp)
#include "tst_ChatTimestamp.moc"
