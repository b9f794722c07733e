/*
 * Checks which handle a message is credited to, which picture goes with that handle, and what the
 * small line and the empty-reply note say. Metadata is built as JSON and parsed the way a
 * message's would be, so wrongly typed fields are covered as well as absent ones. The expected
 * times depend on the process-wide time zone and locale, which are fixed once before the first row
 * runs.
 */
#include "Models/Transcript/BubbleMeta.h"

#include <QJsonObject>
#include <QLocale>
#include <QTest>

#include <cstdlib>
#include <ctime>

namespace {

MessageMetadata meta(const QJsonObject& json)
{
    return MessageMetadata::fromJson(json);
}

using Aliases = QMap<QString, QString>;
using OptString = std::optional<QString>;

} // namespace

// Lets the optional serve as a test table column. An empty optional means no value and is not
// equal to an optional holding an empty string.
Q_DECLARE_METATYPE(OptString)

// Who wrote an employee message, and the time/model/spend line.
class tst_BubbleMeta : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once, before the test functions. The label rows expect 09:15 for a UTC timestamp and an
    // American date on hover, so without a fixed zone and locale they would fail on machines set
    // up otherwise. tzset makes the C library read the changed TZ.
    void initTestCase()
    {
        qputenv("TZ", "UTC");
        tzset();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void memberHandle_data()
    {
        QTest::addColumn<QJsonObject>("metadata");
        QTest::addColumn<Aliases>("aliases");
        QTest::addColumn<OptString>("expected");
        // Keys carry a prefix for the kind of lookup and a lowercase value: member_id "M-7" is
        // looked up as "id:m-7" and gives "riley".
        const Aliases aliases{{"id:m-7", "riley"}, {"name:sam park", "sam"}};
        const QJsonObject report{{"kind", "task_report"}, {"delegate_to", "@Noor"}};

        QTest::newRow("own handle first") << QJsonObject{{"member_handle", "ava"}, {"member_id", "M-7"}} << aliases
                                          << OptString("ava");
        QTest::newRow("own handle without aliases") << QJsonObject{{"member_handle", "ava"}} << Aliases{} << OptString("ava");
        QTest::newRow("no aliases: no handle") << QJsonObject{{"member_id", "M-7"}} << Aliases{} << OptString();
        // An empty alias map silences the report too, although its handle comes from delegate_to
        // and not from the map; the same report with aliases gives "Noor" below.
        QTest::newRow("no aliases: report names nobody") << report << Aliases{} << OptString();
        QTest::newRow("empty metadata") << QJsonObject{} << aliases << OptString();
        QTest::newRow("id, lowercased") << QJsonObject{{"member_id", "M-7"}} << aliases << OptString("riley");
        QTest::newRow("id wins over name") << QJsonObject{{"member_id", "m-7"}, {"member_name", "Sam Park"}} << aliases
                                           << OptString("riley");
        QTest::newRow("name, lowercased") << QJsonObject{{"member_name", "Sam PARK"}} << aliases << OptString("sam");
        QTest::newRow("unknown id, then name")
            << QJsonObject{{"member_id", "m-9"}, {"member_name", "sam park"}} << aliases << OptString("sam");
        // The number 7 counts as no id, so the lookup goes on to the name instead of giving up.
        QTest::newRow("mistyped id is ignored") << QJsonObject{{"member_id", 7}, {"member_name", "sam park"}} << aliases
                                                << OptString("sam");
        QTest::newRow("report: one at sign removed, case kept") << report << aliases << OptString("Noor");
        QTest::newRow("report without at sign")
            << QJsonObject{{"kind", "task_report"}, {"delegate_to", "noor"}} << aliases << OptString("noor");
        // The word team, in whatever case, addresses nobody in particular and so gives no handle.
        QTest::newRow("report to the team")
            << QJsonObject{{"kind", "task_report"}, {"delegate_to", "TeAm"}} << aliases << OptString();
        QTest::newRow("other kind") << QJsonObject{{"kind", "note"}, {"delegate_to", "noor"}} << aliases << OptString();
        QTest::newRow("mistyped kind") << QJsonObject{{"kind", 3}, {"delegate_to", "noor"}} << aliases << OptString();
    }
    void memberHandle()
    {
        QFETCH(QJsonObject, metadata);
        QFETCH(Aliases, aliases);
        QFETCH(OptString, expected);
        QCOMPARE(BubbleMeta::memberHandle(meta(metadata), aliases), expected);
    }

    // The roster is keyed by lowercase handle, so "Noor" finds "noor". A handle missing from the
    // roster and a missing handle both fall back to the chat's own picture.
    void avatarAddress()
    {
        const QMap<QString, QString> roster{{"noor", "https://img.example/noor.png"}};
        const OptString chat("https://img.example/team.png");
        QCOMPARE(BubbleMeta::avatarAddress(OptString("Noor"), roster, chat), OptString("https://img.example/noor.png"));
        QCOMPARE(BubbleMeta::avatarAddress(OptString("sam"), roster, chat), chat);
        QCOMPARE(BubbleMeta::avatarAddress(std::nullopt, roster, chat), chat);
    }

    void label_data()
    {
        QTest::addColumn<OptString>("createdAt");
        QTest::addColumn<bool>("hovering");
        QTest::addColumn<OptString>("model");
        QTest::addColumn<OptString>("spend");
        QTest::addColumn<OptString>("expected");
        const OptString at("2025-03-07T09:15:02Z");
        QTest::newRow("time, model, spend") << at << false << OptString("gpt-5") << OptString("◆ 40")
                                            << OptString("09:15  \u00B7  gpt-5  \u00B7  ◆ 40");
        QTest::newRow("hover shows the full time") << at << true << OptString("gpt-5") << OptString()
                                                   << OptString("Mar 7, 2025, 9:15 AM  \u00B7  gpt-5");
        QTest::newRow("empty model left out") << at << false << OptString("") << OptString("◆ 40")
                                              << OptString("09:15  \u00B7  ◆ 40");
        QTest::newRow("time alone") << at << false << OptString() << OptString() << OptString("09:15");
        // The model is shown only beside a time: here it is dropped while the spend stays. In the
        // next row the time cannot be parsed and there is no spend, so the result is an empty
        // optional, not an empty string.
        QTest::newRow("no time: spend only") << OptString() << false << OptString("gpt-5") << OptString("◆ 40")
                                             << OptString("◆ 40");
        QTest::newRow("unreadable time: nothing") << OptString("soon") << true << OptString("gpt-5") << OptString()
                                                  << OptString();
    }
    void label()
    {
        QFETCH(OptString, createdAt);
        QFETCH(bool, hovering);
        QFETCH(OptString, model);
        QFETCH(OptString, spend);
        QFETCH(OptString, expected);
        QCOMPARE(BubbleMeta::label(createdAt, hovering, model, spend), expected);
    }

    void emptyNote()
    {
        QCOMPARE(BubbleMeta::emptyNote(meta({{"error", "The model timed out"}})), QStringLiteral("The model timed out"));
        // Only a text error is shown; the number 500 is treated like a missing one and gives the
        // fixed note.
        QCOMPARE(BubbleMeta::emptyNote(meta({{"error", 500}})), QStringLiteral("(no reply)"));
        QCOMPARE(BubbleMeta::emptyNote(meta({})), QStringLiteral("(no reply)"));
    }
};

QTEST_GUILESS_MAIN(tst_BubbleMeta)
#include "tst_BubbleMeta.moc"
