// One call of the recordings list as its row shows it: the talking phone in green only for a
// call exactly "active", "Call" only for a missing title, the length and start time, and the
// snippet whole under them when there is one.

#include "TestSupport.h"

#include "Views/Settings/RecordedCallRow.h"
#include "Views/Widgets/ClampedLabel.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QLocale>
#include <QTest>

#include <ctime>

namespace {

// Keeps "absent" and "empty" apart: a null pointer gives no value, while "" gives a value that is
// an empty string. The title rows depend on the difference.
std::optional<QString> text(const char* value)
{
    return value ? std::optional(QString::fromUtf8(value)) : std::nullopt;
}

// A record with only id and status set. Each test fills in the fields it is about and leaves the
// others without a value.
VoiceCallRecord call(const char* status = "completed")
{
    VoiceCallRecord c;
    c.id = QStringLiteral("call-1");
    c.status = text(status);
    return c;
}

} // namespace

class TestRecordedCallRow : public QObject {
    Q_OBJECT
public:
    // Runs before the application object exists, so the zone is in place before a time is
    // formatted. In UTC the shown start equals the clock time in the record: 14:02:11Z becomes
    // 14:02.
    static void initMain()
    {
        qputenv("TZ", "UTC");
        tzset();
    }

private Q_SLOTS:
    // The expected starts, such as "27 Dec, 14:02", need English month names, the day first and a
    // 24-hour clock whatever the machine's own locale is.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }

    void symbolFollowsALiveCall_data()
    {
        QTest::addColumn<std::optional<QString>>("status");
        QTest::addColumn<bool>("live");
        QTest::newRow("active") << text("active") << true;
        // The status is compared as it stands, neither folded to lower case nor trimmed, so this
        // row and the next count as not live.
        QTest::newRow("Active") << text("Active") << false;
        QTest::newRow("active with a space") << text("active ") << false;
        QTest::newRow("completed") << text("completed") << false;
        QTest::newRow("none") << text(nullptr) << false;
    }
    void symbolFollowsALiveCall()
    {
        QFETCH(std::optional<QString>, status);
        QFETCH(bool, live);
        VoiceCallRecord c = call();
        c.status = status;
        RecordedCallRow row(c, false);
        QCOMPARE(row.symbol()->name(), live ? QStringLiteral("phone.connection") : QStringLiteral("phone"));
        QCOMPARE(row.symbol()->color(), (live ? Theme::success : Theme::textSecondary).current());
    }

    // The title, "Call" only when there is none; the length as the record words it; the start.
    void lineTexts_data()
    {
        QTest::addColumn<std::optional<QString>>("status");
        QTest::addColumn<std::optional<QString>>("title");
        QTest::addColumn<std::optional<qint64>>("seconds");
        QTest::addColumn<std::optional<QString>>("started");
        QTest::addColumn<QString>("shownTitle");
        QTest::addColumn<QString>("shownLength");
        QTest::addColumn<QString>("shownStart");
        // With no length and the status "active", the row says so in words instead of showing a
        // number.
        QTest::newRow("live, no length") << text("active") << text("Order status") << std::optional<qint64>()
                                         << text("2026-12-27T14:02:11Z") << "Order status" << "in progress"
                                         << "27 Dec, 14:02";
        // 125 is 2 times 60 plus 5, hence "2m 5s". The start has a fraction of a second, which
        // must not keep it from being read.
        QTest::newRow("125 seconds") << text("completed") << text("Return") << std::optional<qint64>(125)
                                     << text("2026-12-27T10:15:00.5Z") << "Return" << "2m 5s" << "27 Dec, 10:15";
        // Below a minute the minutes are left out, and a missing start shows as a dash.
        QTest::newRow("45 seconds, no title") << text("completed") << text(nullptr) << std::optional<qint64>(45)
                                              << text(nullptr) << "Call" << "45s" << "—";
        // An empty title is a value and is shown as such, without falling back to "Call". A length
        // of 0 shows the dash, not "0s".
        QTest::newRow("empty title stays empty") << text("no-answer") << text("") << std::optional<qint64>(0)
                                                 << text("2026-12-26T09:05:00Z") << "" << "—" << "26 Dec, 09:05";
    }
    void lineTexts()
    {
        QFETCH(std::optional<QString>, status);
        QFETCH(std::optional<QString>, title);
        QFETCH(std::optional<qint64>, seconds);
        QFETCH(std::optional<QString>, started);
        QFETCH(QString, shownTitle);
        QFETCH(QString, shownLength);
        QFETCH(QString, shownStart);
        VoiceCallRecord c = call();
        c.status = status;
        c.title = title;
        c.durationSecs = seconds;
        c.startedAt = started;
        RecordedCallRow row(c, false);
        QCOMPARE(static_cast<ThemedLabel*>(row.titleLabel())->fullText(), shownTitle);
        QCOMPARE(row.durationLabel()->text(), shownLength);
        QCOMPARE(row.timeLabel()->text(), shownStart);
    }

    // No snippet or an empty one: no second line. A long one wraps over as many lines as it
    // takes and is never cut.
    void snippetWrapsWhole()
    {
        VoiceCallRecord c = call();
        // Here the optional holds an empty string, and in the next case it holds nothing. Both
        // must leave the label uncreated, so the accessor returns null.
        c.snippet = QString();
        QVERIFY(!RecordedCallRow(c, false).snippetLabel());
        c.snippet = std::nullopt;
        QVERIFY(!RecordedCallRow(c, false).snippetLabel());

        c.snippet = QStringLiteral("Café Norr wants sixty espresso cups and forty saucers in the ash glaze for a second "
                                   "location opening in March. They asked whether the glaze can be matched to the cups "
                                   "they bought last year, and whether we can deliver in two batches.");
        RecordedCallRow row(c, true);
        // Narrow enough that the three sentences need more than three lines, which the height
        // check below relies on.
        row.resize(360, 400);
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        auto* snippet = static_cast<ThemedLabel*>(row.snippetLabel());
        QVERIFY(snippet);
        QVERIFY(snippet->wordWrap());
        QVERIFY(!snippet->isCut());
        QCOMPARE(snippet->fullText(), *c.snippet);
        // The label must be at least as tall as its text needs at this width, or the last lines
        // would be clipped even though the text itself is complete.
        QVERIFY(snippet->height() >= snippet->heightForWidth(snippet->width()));
        QVERIFY(snippet->height() > 3 * snippet->fontMetrics().height());
        // Markup that happens to be in a snippet is shown as the characters it consists of and not
        // rendered.
        QCOMPARE(snippet->textFormat(), Qt::PlainText);
    }
};

QTEST_MAIN(TestRecordedCallRow)
#include "tst_RecordedCallRow.moc"
