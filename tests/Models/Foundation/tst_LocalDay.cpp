// The schedule's calendar days: the key of the day an instant falls on, which depends on the
// zone it is seen from and never on the user's locale, and the heading of a day, chosen by its
// offset from today alone.

#include "Models/Foundation/LocalDay.h"

#include <QLocale>
#include <QTimeZone>
#include <QTest>

// The tests of key and heading change the default locale, which belongs to the whole process,
// while clockOrDay is handed its locale, zone and current time as arguments. Most expectations are
// fixed texts for fixed dates; keyInLocalTime is the one that depends on the computer's clock and
// zone.
class TestLocalDay : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QTest runs this after each test function and data row, also after a failed check has left
    // one early, so a locale set by one test does not reach the next.
    void cleanup() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }

    void keyAcrossZones_data()
    {
        QTest::addColumn<QDateTime>("instant");
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("key");
        // 23:30 on 7 March in one zone is already 8 March an hour east of it.
        const QDateTime lateEvening(QDate(2025, 3, 7), QTime(23, 30), QTimeZone(QByteArray("Europe/London")));
        QTest::newRow("23:30 where it is 23:30") << lateEvening << QByteArray("Europe/London") << QStringLiteral("2025-03-07");
        // London is on UTC and Berlin an hour ahead in early March, so 23:30 becomes 00:30 on the
        // 8th.
        QTest::newRow("the same instant an hour east") << lateEvening << QByteArray("Europe/Berlin")
                                                        << QStringLiteral("2025-03-08");
        // Five hours behind London, the clock shows 18:30, still on the 7th.
        QTest::newRow("the same instant further west") << lateEvening << QByteArray("America/New_York")
                                                        << QStringLiteral("2025-03-07");
        const QDateTime earlyUtc(QDate(2025, 1, 1), QTime(2, 0), QTimeZone::utc());
        // 02:00 UTC less eight hours is 18:00 on 31 December, so the key changes its year as well.
        QTest::newRow("new year in UTC, old year in Los Angeles")
            << earlyUtc << QByteArray("America/Los_Angeles") << QStringLiteral("2024-12-31");
        // At UTC+14 the same instant is 16:00 on 1 January. The key keeps the zeros in month and
        // day, so keys sort as text in date order.
        QTest::newRow("a leading zero and a far-east zone") << earlyUtc << QByteArray("Pacific/Kiritimati")
                                                            << QStringLiteral("2025-01-01");
    }
    void keyAcrossZones()
    {
        QFETCH(QDateTime, instant);
        QFETCH(QByteArray, zone);
        QFETCH(QString, key);
        const QTimeZone seenFrom(zone);
        // A zone name the system's time zone data lacks would give an invalid zone, so that shows
        // up here and not as a wrong key.
        QVERIFY(seenFrom.isValid());
        QCOMPARE(LocalDay::key(instant, seenFrom), key);
        // Digits and calendar never follow the user's locale.
        QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
        // Arabic as used in Egypt writes its own digits, and Thai, tried next, is associated with
        // the Buddhist calendar. Neither may alter the ASCII digits or the Gregorian year.
        QCOMPARE(LocalDay::key(instant, seenFrom), key);
        QLocale::setDefault(QLocale(QLocale::Thai, QLocale::Thailand));
        QCOMPARE(LocalDay::key(instant, seenFrom), key);
    }

    // Local time is the computer's zone.
    void keyInLocalTime()
    {
        // The clock is read once, so both sides of each comparison speak of the same instant even
        // if midnight passes during the test.
        const QDateTime now = QDateTime::currentDateTime();
        QCOMPARE(LocalDay::key(now), now.date().toString(Qt::ISODate));
        // Given in UTC, the instant must be converted to local time before its day is taken; near
        // midnight the two days can differ.
        QCOMPARE(LocalDay::key(now.toUTC()), now.date().toString(Qt::ISODate));
    }

    void headings_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("heading");
        QTest::newRow("today") << QDate(2025, 3, 5) << 0 << QStringLiteral("Today");
        QTest::newRow("tomorrow") << QDate(2025, 3, 6) << 1 << QStringLiteral("Tomorrow");
        // A date years away still reads "Tomorrow" because the offset is 1, so the caller has to
        // pass an offset that fits the day.
        QTest::newRow("the offset decides, not the day") << QDate(2019, 1, 1) << 1 << QStringLiteral("Tomorrow");
        QTest::newRow("two days on") << QDate(2025, 3, 5) << 2 << QStringLiteral("Wednesday, 5 Mar");
        QTest::newRow("six days on, no leading zero") << QDate(2025, 3, 7) << 6 << QStringLiteral("Friday, 7 Mar");
    }
    void headings()
    {
        QFETCH(QDate, day);
        QFETCH(int, offset);
        QFETCH(QString, heading);
        // The weekday and month names come from the default locale, so it is set here and not left
        // to whatever the computer uses.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        QCOMPARE(LocalDay::heading(day, offset), heading);
    }

    // The weekday form is the user's language.
    void headingInTheUsersLanguage()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // The names are translated but the layout is fixed: there is no full stop after the 7, as
        // German would usually write it.
        QCOMPARE(LocalDay::heading(QDate(2025, 3, 7), 3), QStringLiteral("Freitag, 7 März"));
        // The word for offset 0 stays English under a German locale.
        QCOMPARE(LocalDay::heading(QDate(2025, 3, 7), 0), QStringLiteral("Today"));
    }

    // A moment of today shows the time of day, any other day's the date, in the user's locale
    // and time zone.
    void times_data()
    {
        QTest::addColumn<QString>("createdAt");
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("shown");
        QTest::newRow("today, in the afternoon") << "2025-03-14T14:07:00Z" << "UTC" << "en_GB" << "14:07";
        // The seconds are dropped, not rounded: 14:07:59.999 stays 14:07.
        QTest::newRow("today, with a fraction") << "2025-03-14T14:07:59.999Z" << "UTC" << "en_GB" << "14:07";
        // The clock keeps 24 hours and a leading zero even for en_US, where the locale's own short
        // form would be 9:05 AM.
        QTest::newRow("today, before ten") << "2025-03-14T09:05:00Z" << "UTC" << "en_US" << "09:05";
        QTest::newRow("another day this year") << "2025-03-05T14:07:00Z" << "UTC" << "en_GB" << "5 Mar";
        // The year is not shown, so this reads the same as the row above it although the moment
        // lies six years earlier.
        QTest::newRow("another year") << "2019-03-05T14:07:00Z" << "UTC" << "en_GB" << "5 Mar";
        QTest::newRow("tomorrow") << "2025-03-15T08:00:00Z" << "UTC" << "en_GB" << "15 Mar";
        // Stockholm is an hour ahead of UTC in mid-March, so 23:30 on the 13th is 00:30 on the
        // 14th there. Whether it is today must be decided after the conversion.
        QTest::newRow("today here, yesterday in UTC") << "2025-03-13T23:30:00Z" << "Europe/Stockholm" << "en_GB"
                                                     << "00:30";
        QTest::newRow("with an offset") << "2025-03-14T16:07:00+02:00" << "UTC" << "en_GB" << "14:07";
        QTest::newRow("a German month") << "2025-05-05T14:07:00Z" << "UTC" << "de_DE" << "5 Mai";
        // Text that cannot be read as a timestamp gives an empty string, as do a missing zone and
        // empty input in the next two rows.
        QTest::newRow("not ISO 8601") << "14 March 2025" << "UTC" << "en_GB" << "";
        QTest::newRow("without a zone") << "2025-03-14T14:07:00" << "UTC" << "en_GB" << "";
        QTest::newRow("empty") << "" << "UTC" << "en_GB" << "";
    }
    void times()
    {
        QFETCH(QString, createdAt);
        QFETCH(QString, zone);
        QFETCH(QString, locale);
        QFETCH(QString, shown);
        const QTimeZone here(zone.toLatin1());
        QVERIFY(here.isValid());
        // A fixed 18:00 on 14 March in the row's own zone serves as the present, so what counts as
        // today does not depend on when the test runs.
        const QDateTime now(QDate(2025, 3, 14), QTime(18, 0), here);
        QCOMPARE(LocalDay::clockOrDay(createdAt, now, QLocale(locale), here), shown);
    }
};

QTEST_GUILESS_MAIN(TestLocalDay)
#include "tst_LocalDay.moc"
