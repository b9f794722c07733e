/*
 * Checks how SettingsDate::shortText turns a stored time stamp into a short day, month and time.
 * The table names the zone for each row, while two further tests cover the default zone and the
 * month names. The result depends on the default QLocale, which init() sets before every test
 * function and row and cleanup() puts back to C afterwards.
 */
#include "Models/Foundation/SettingsDate.h"

#include <QLocale>
#include <QTest>

#include <ctime>

class TestSettingsDate : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void showsDayMonthAndTime_data()
    {
        QTest::addColumn<std::optional<QString>>("text");
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("shown");
        const auto text = [](const char* t) { return std::optional<QString>(QString::fromUtf8(t)); };
        QTest::newRow("missing") << std::optional<QString>() << QByteArray("UTC") << QStringLiteral("—");
        QTest::newRow("empty") << text("") << QByteArray("UTC") << QStringLiteral("—");
        QTest::newRow("Z, UTC") << text("2025-01-05T14:03:00Z") << QByteArray("UTC") << QStringLiteral("5 Jan, 14:03");
        QTest::newRow("fraction, UTC") << text("2025-01-05T14:03:00.123Z") << QByteArray("UTC")
                                       << QStringLiteral("5 Jan, 14:03");
        QTest::newRow("shifted to Tokyo") << text("2025-01-05T14:03:00Z") << QByteArray("Asia/Tokyo")
                                          << QStringLiteral("5 Jan, 23:03");
        // New York is five hours behind UTC in January, so 02:03 on the 5th becomes 21:03 on the
        // 4th and the day changes too.
        QTest::newRow("shifted to New York, day before") << text("2025-01-05T02:03:00Z") << QByteArray("America/New_York")
                                                         << QStringLiteral("4 Jan, 21:03");
        QTest::newRow("offset read, then shown in UTC") << text("2025-10-15T09:05:00+02:00") << QByteArray("UTC")
                                                        << QStringLiteral("15 Oct, 07:05");
        QTest::newRow("words come back unchanged") << text("last week") << QByteArray("UTC") << QStringLiteral("last week");
        QTest::newRow("date alone comes back unchanged") << text("2025-01-05") << QByteArray("UTC")
                                                         << QStringLiteral("2025-01-05");
        // Without Z or an offset the moment is not fixed, so the text is shown as it came.
        QTest::newRow("no zone comes back unchanged") << text("2025-01-05T14:03:00") << QByteArray("UTC")
                                                      << QStringLiteral("2025-01-05T14:03:00");
    }
    void showsDayMonthAndTime()
    {
        QFETCH(std::optional<QString>, text);
        QFETCH(QByteArray, zone);
        QFETCH(QString, shown);
        const QTimeZone timeZone(zone);
        // A zone id that the system's time zone data lacks fails here, before it can look like a
        // formatting error.
        QVERIFY(timeZone.isValid());
        QCOMPARE(SettingsDate::shortText(text, timeZone), shown);
    }

    void usesLocalTimeByDefault()
    {
        // A null array means TZ was not set, an empty one that it was set to nothing; the restore
        // below needs the difference to choose between unsetting and putting back.
        const QByteArray previous = qgetenv("TZ");
        qputenv("TZ", "Asia/Tokyo");
        tzset();
        const QString shown = SettingsDate::shortText(QStringLiteral("2025-01-05T14:03:00Z"));
        if (previous.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", previous);
        tzset();
        // Compared after TZ is back, because a failing QCOMPARE returns at once and would skip the
        // restore.
        QCOMPARE(shown, QStringLiteral("5 Jan, 23:03"));
    }

    void monthNamesFollowTheLocale()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(SettingsDate::shortText(QStringLiteral("2025-03-05T14:03:00Z"), QTimeZone::utc()),
                 QStringLiteral("5 März, 14:03"));
    }
};

QTEST_GUILESS_MAIN(TestSettingsDate)
#include "tst_SettingsDate.moc"
