/*
 * Pins down which date-time texts ISOTimestamp::parse accepts and what instant each one gives. One
 * table pairs accepted texts with the expected UTC instant, and the other lists texts that must
 * yield no value. Together they fix a strict form: full date, capital T, time with seconds, an
 * optional fraction after a point, and a zone written as Z or as a signed hh:mm.
 */
#include "Models/Foundation/ISOTimestamp.h"

#include <QTest>
#include <QTimeZone>

namespace {

// Builds the expected instants directly from numbers, so that no text parsing is involved on that
// side of the comparison.
QDateTime utc(int year, int month, int day, int hour, int minute, int second, int millisecond = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, millisecond), QTimeZone::utc());
}

} // namespace

class TestISOTimestamp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsInternetDateTimes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("instant");
        QTest::newRow("Z") << QStringLiteral("2025-03-07T09:30:00Z") << utc(2025, 3, 7, 9, 30, 0);
        // A positive offset is subtracted to reach UTC: 09:30 at +02:00 is 07:30.
        QTest::newRow("fraction and offset") << QStringLiteral("2025-03-07T09:30:00.250+02:00") << utc(2025, 3, 7, 7, 30, 0, 250);
        QTest::newRow("offset without fraction") << QStringLiteral("2025-03-07T09:30:00+02:00") << utc(2025, 3, 7, 7, 30, 0);
        // A negative offset is added, minutes included: 22:15 + 5:30 = 27:45, which is 03:45 on
        // the next day.
        QTest::newRow("negative offset crosses midnight") << QStringLiteral("2025-03-07T22:15:00-05:30") << utc(2025, 3, 8, 3, 45, 0);
        // 00:30 less one hour is 23:30 on the day before, which here changes day, month and year
        // at once.
        QTest::newRow("offset crosses the year backwards") << QStringLiteral("2025-01-01T00:30:00+01:00") << utc(2024, 12, 31, 23, 30, 0);
        QTest::newRow("-00:00 is UTC") << QStringLiteral("2025-03-07T09:30:00-00:00") << utc(2025, 3, 7, 9, 30, 0);
        // Fraction digits count by their place after the point: .5 is 500 ms and .05 in the next
        // row is 50 ms, so reading the digits as a plain number of milliseconds would fail both.
        QTest::newRow("one fraction digit") << QStringLiteral("2025-03-07T09:30:00.5Z") << utc(2025, 3, 7, 9, 30, 0, 500);
        QTest::newRow("two fraction digits") << QStringLiteral("2025-03-07T09:30:00.05Z") << utc(2025, 3, 7, 9, 30, 0, 50);
        QTest::newRow("microseconds keep the millisecond") << QStringLiteral("2025-03-07T09:30:00.123456Z")
                                                           << utc(2025, 3, 7, 9, 30, 0, 123);
        // Digits past the third are cut off. Rounding would give 09:30:01.000 and move the instant
        // into the next second.
        QTest::newRow("nanoseconds are not rounded up") << QStringLiteral("2025-03-07T09:30:00.999999999Z")
                                                        << utc(2025, 3, 7, 9, 30, 0, 999);
        QTest::newRow("29 February of a leap year") << QStringLiteral("2024-02-29T12:00:00Z") << utc(2024, 2, 29, 12, 0, 0);
        // 2000 is a leap year because it divides by 400; 1900, among the refused texts, divides by
        // 100 but not by 400.
        QTest::newRow("29 February of 2000") << QStringLiteral("2000-02-29T00:00:00Z") << utc(2000, 2, 29, 0, 0, 0);
        QTest::newRow("end of day") << QStringLiteral("1999-12-31T23:59:59.999Z") << utc(1999, 12, 31, 23, 59, 59, 999);
        // Second 60 is accepted and rolls over into the first second of the next day, here of the
        // next year. Second 61 is refused in the other table.
        QTest::newRow("leap second") << QStringLiteral("2016-12-31T23:59:60Z") << utc(2017, 1, 1, 0, 0, 0);
        // Instants before the epoch have negative millisecond counts, and these must not be taken
        // for a failure.
        QTest::newRow("before 1970") << QStringLiteral("1969-07-20T20:17:40Z") << utc(1969, 7, 20, 20, 17, 40);
    }
    void readsInternetDateTimes()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, instant);
        const auto parsed = ISOTimestamp::parse(text);
        // QVERIFY leaves the function when it fails, so the lines below never dereference an empty
        // result.
        QVERIFY(parsed.has_value());
        QCOMPARE(parsed->toMSecsSinceEpoch(), instant.toMSecsSinceEpoch());
        // Equal milliseconds alone would also pass for a result held in local time or with an
        // offset, so the UTC form is checked separately.
        QCOMPARE(parsed->timeSpec(), Qt::UTC);
    }

    void refusesEverythingElse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QStringLiteral("");
        QTest::newRow("date alone") << QStringLiteral("2025-03-07");
        QTest::newRow("no zone") << QStringLiteral("2025-03-07T09:30:00");
        QTest::newRow("no zone, fraction") << QStringLiteral("2025-03-07T09:30:00.250");
        QTest::newRow("blank for T") << QStringLiteral("2025-03-07 09:30:00Z");
        QTest::newRow("leading blank") << QStringLiteral(" 2025-03-07T09:30:00Z");
        QTest::newRow("trailing blank") << QStringLiteral("2025-03-07T09:30:00Z ");
        // A pattern ending in $ can match before a final line feed, so this row calls for a match
        // up to the very end of the text.
        QTest::newRow("trailing line feed") << QStringLiteral("2025-03-07T09:30:00Z\n");
        QTest::newRow("words") << QStringLiteral("last week");
        QTest::newRow("no seconds") << QStringLiteral("2025-03-07T09:30Z");
        QTest::newRow("point without digits") << QStringLiteral("2025-03-07T09:30:00.Z");
        QTest::newRow("comma fraction") << QStringLiteral("2025-03-07T09:30:00,250Z");
        QTest::newRow("offset without colon") << QStringLiteral("2025-03-07T09:30:00+0200");
        QTest::newRow("offset hours only") << QStringLiteral("2025-03-07T09:30:00+02");
        QTest::newRow("lower-case t") << QStringLiteral("2025-03-07t09:30:00Z");
        QTest::newRow("lower-case z") << QStringLiteral("2025-03-07T09:30:00z");
        QTest::newRow("basic format") << QStringLiteral("20250307T093000Z");
        QTest::newRow("month 13") << QStringLiteral("2025-13-07T09:30:00Z");
        QTest::newRow("month 00") << QStringLiteral("2025-00-07T09:30:00Z");
        QTest::newRow("day 00") << QStringLiteral("2025-03-00T09:30:00Z");
        QTest::newRow("31 April") << QStringLiteral("2025-04-31T09:30:00Z");
        QTest::newRow("29 February of a common year") << QStringLiteral("2025-02-29T09:30:00Z");
        QTest::newRow("29 February of 1900") << QStringLiteral("1900-02-29T09:30:00Z");
        // Hour 24 is refused even with zero minutes and seconds; it is not rolled over to the next
        // midnight as second 60 is.
        QTest::newRow("hour 24") << QStringLiteral("2025-03-07T24:00:00Z");
        QTest::newRow("minute 60") << QStringLiteral("2025-03-07T09:60:00Z");
        QTest::newRow("second 61") << QStringLiteral("2025-03-07T09:30:61Z");
        QTest::newRow("offset minute 60") << QStringLiteral("2025-03-07T09:30:00+01:60");
        QTest::newRow("offset hour 24") << QStringLiteral("2025-03-07T09:30:00+24:00");
        QTest::newRow("one-digit month") << QStringLiteral("2025-3-07T09:30:00Z");
        QTest::newRow("five-digit year") << QStringLiteral("12025-03-07T09:30:00Z");
        QTest::newRow("signed year") << QStringLiteral("+2025-03-07T09:30:00Z");
        QTest::newRow("something after Z") << QStringLiteral("2025-03-07T09:30:00Zjunk");
        QTest::newRow("two zones") << QStringLiteral("2025-03-07T09:30:00Z+01:00");
        // These characters are decimal digits by Unicode category, so a check such as
        // QChar::isDigit would let them through. Only ASCII digits may pass.
        QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("\u0662\u0660\u0662\u0665-03-07T09:30:00Z");
        QTest::newRow("full-width digits") << QString::fromUtf8("\uFF12\uFF10\uFF12\uFF15-03-07T09:30:00Z");
    }
    void refusesEverythingElse()
    {
        QFETCH(QString, text);
        QVERIFY(!ISOTimestamp::parse(text).has_value());
    }

    void nullTextGivesNothing()
    {
        // A null view has no data pointer at all, unlike the "empty" row above, which passes a
        // QString of length zero.
        QVERIFY(!ISOTimestamp::parse(QStringView()).has_value());
    }
};

QTEST_GUILESS_MAIN(TestISOTimestamp)
#include "tst_ISOTimestamp.moc"
