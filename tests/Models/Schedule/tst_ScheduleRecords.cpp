// The schedule and spend records: how each reads (a task fails only on its id and then takes
// its whole day with it, a busy block is strict, a usage row never fails) and the texts made
// of them (titles, rhythms, model names, short token counts, the calls line).

#include "Core/Foundation/DecodeError.h"
#include "Models/Schedule/CalendarBusyResponse.h"
#include "Models/Schedule/LlmUsageResponse.h"
#include "Models/Schedule/ScheduledTasksResponse.h"

#include <QJsonDocument>
#include <QLocale>
#include <QTest>

namespace {

// Accepts an object or a list at the top. Text that does not parse becomes an empty list, not an
// error.
QJsonValue json(const char* text)
{
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(text));
    return document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
}

// Keeps the optional as given, so that a missing text and an empty one can be tested apart.
ScheduledTask withText(const std::optional<QString>& text)
{
    ScheduledTask task;
    task.id = QStringLiteral("t1");
    task.taskText = text;
    return task;
}

ScheduledTask withRecurrence(const char* recurrenceJson)
{
    // The fragment is placed inside a task, so "null" becomes {"id": "t1", "recurrence": null}.
    // That lets a row hold a bare number, text or truth value, which need not be a document by
    // itself.
    const QJsonObject o = json((QByteArray(R"({"id": "t1", "recurrence": )") + recurrenceJson + "}").constData()).toObject();
    return ScheduledTask::fromJson(o);
}

} // namespace

// Most tests feed small JSON samples to fromJson; the ones for titles, names and counts fill a
// record by hand and check the text made from it.
class TestScheduleRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after each test function and each data row, also when one fails. The
    // default locale is shared by the whole process, so the German one set in compactCounts()
    // would otherwise stay in force for whatever runs next.
    void cleanup() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void titles_data()
    {
        QTest::addColumn<std::optional<QString>>("text");
        QTest::addColumn<QString>("title");
        // The markers come off first and then the goal prefix, with the blanks between them.
        QTest::newRow("both markers") << std::optional<QString>(QStringLiteral("\u27F3 \u21BB Goal: Post weekly update"))
                                      << QStringLiteral("Post weekly update");
        QTest::newRow("the second marker") << std::optional<QString>(QStringLiteral("\u21BB Goal: Post weekly update"))
                                           << QStringLiteral("Post weekly update");
        QTest::newRow("markers in the other order")
            << std::optional<QString>(QStringLiteral("\u21BB \u27F3 Goal: X")) << QStringLiteral("\u27F3 Goal: X");
        // The prefix is found whatever its case and with a blank before the colon.
        QTest::newRow("lower case, blank before the colon")
            << std::optional<QString>(QStringLiteral("goal : Review invoices")) << QStringLiteral("Review invoices");
        QTest::newRow("the prefix alone") << std::optional<QString>(QStringLiteral("Goal:")) << QString();
        QTest::newRow("line breaks and blanks around")
            << std::optional<QString>(QStringLiteral("\n \u27F3\tGoal:\tShip it \n")) << QStringLiteral("Ship it");
        // The prefix is removed at the start of the text and nowhere else.
        QTest::newRow("a goal word inside stays") << std::optional<QString>(QStringLiteral("Our Goal: more"))
                                                  << QStringLiteral("Our Goal: more");
        // The words "Scheduled task" are for a missing text. One that is there but empty, as in
        // the next row, stays empty.
        QTest::newRow("absent") << std::optional<QString>() << QStringLiteral("Scheduled task");
        QTest::newRow("empty") << std::optional<QString>(QString()) << QString();
    }
    void titles()
    {
        QFETCH(std::optional<QString>, text);
        QFETCH(QString, title);
        QCOMPARE(withText(text).displayTitle(), title);
    }

    void recurrence_data()
    {
        QTest::addColumn<QByteArray>("recurrence");
        QTest::addColumn<bool>("recurring");
        QTest::addColumn<QString>("label");
        // A null recurrence and the bare word "once" both mean a single run and share the label
        // "one-off".
        QTest::newRow("null") << QByteArray("null") << false << QStringLiteral("one-off");
        QTest::newRow("once") << QByteArray(R"("once")") << false << QStringLiteral("one-off");
        // A rhythm sent as plain text is its own label.
        QTest::newRow("the service's word") << QByteArray(R"("weekdays")") << true << QStringLiteral("weekdays");
        // As an object, "once" still does not recur, but its label is the type itself and not
        // "one-off".
        QTest::newRow("once as an object") << QByteArray(R"({"type": "once"})") << false << QStringLiteral("once");
        QTest::newRow("30 min") << QByteArray(R"({"type": "interval", "minutes": 30})") << true
                                << QStringLiteral("every 30 min");
        // The minutes are cut to a whole number before the unit is picked: 45.9 becomes 45.
        QTest::newRow("45.9 min is cut") << QByteArray(R"({"type": "interval", "minutes": 45.9})") << true
                                         << QStringLiteral("every 45 min");
        // A larger unit is used when it divides evenly. 90 is no multiple of 60 and stays in
        // minutes, while 120 gives 2 h.
        QTest::newRow("90 min") << QByteArray(R"({"type": "interval", "minutes": 90})") << true
                                << QStringLiteral("every 90 min");
        QTest::newRow("hourly") << QByteArray(R"({"type": "interval", "minutes": 60})") << true << QStringLiteral("hourly");
        QTest::newRow("2 h") << QByteArray(R"({"type": "interval", "minutes": 120})") << true << QStringLiteral("every 2 h");
        // 1440 minutes are one day, and a single unit has a word of its own, like "hourly" for 60.
        QTest::newRow("daily") << QByteArray(R"({"type": "interval", "minutes": 1440})") << true << QStringLiteral("daily");
        QTest::newRow("2 days") << QByteArray(R"({"type": "interval", "minutes": 2880})") << true
                                << QStringLiteral("every 2 days");
        // 10080 / 1440 = 7. Days are the largest unit, so this does not become a week.
        QTest::newRow("7 days") << QByteArray(R"({"type": "interval", "minutes": 10080})") << true
                                << QStringLiteral("every 7 days");
        // Zero divides evenly by 1440, so it lands in the days with a count of 0.
        QTest::newRow("0") << QByteArray(R"({"type": "interval", "minutes": 0})") << true << QStringLiteral("every 0 days");
        // -60 is no multiple of 1440 but is one of 60, which gives -1 h. The sign is carried
        // through.
        QTest::newRow("-60") << QByteArray(R"({"type": "interval", "minutes": -60})") << true
                             << QStringLiteral("every -1 h");
        // 1e300 does not fit a 64-bit integer, so there is no usable number and the label falls
        // back to the plain word.
        QTest::newRow("minutes past any whole number")
            << QByteArray(R"({"type": "interval", "minutes": 1e300})") << true << QStringLiteral("interval");
        // 1e18 does fit a 64-bit integer. It is not divisible by 60, so all its digits are shown
        // as minutes.
        QTest::newRow("huge minutes") << QByteArray(R"({"type": "interval", "minutes": 1e18})") << true
                                      << QStringLiteral("every 1000000000000000000 min");
        QTest::newRow("interval without minutes") << QByteArray(R"({"type": "interval"})") << true
                                                  << QStringLiteral("interval");
        // Minutes sent as text are not converted; the label is the same as with none at all.
        QTest::newRow("minutes as text") << QByteArray(R"({"type": "interval", "minutes": "30"})") << true
                                         << QStringLiteral("interval");
        // A cron expression is shown as it came, and the next row gives the wording for when it is
        // missing.
        QTest::newRow("cron") << QByteArray(R"({"type": "cron", "expression": "0 9 * * 1"})") << true
                              << QStringLiteral("0 9 * * 1");
        QTest::newRow("cron without expression") << QByteArray(R"({"type": "cron"})") << true
                                                 << QStringLiteral("on a schedule");
        // An unknown type is treated as recurring and lends its name to the label.
        QTest::newRow("another type") << QByteArray(R"({"type": "lunar"})") << true << QStringLiteral("lunar");
        // The label and the flag are settled separately: without a readable type the task does not
        // count as recurring, yet its label is "recurring".
        QTest::newRow("no type") << QByteArray("{}") << false << QStringLiteral("recurring");
        // An empty type is still a text other than "once", so the flag is true; the label avoids
        // showing a blank.
        QTest::newRow("an empty type") << QByteArray(R"({"type": ""})") << true << QStringLiteral("recurring");
        QTest::newRow("a number type") << QByteArray(R"({"type": 3})") << false << QStringLiteral("recurring");
        // A value that is neither text nor object also gets the general label, with the flag
        // false.
        QTest::newRow("a number") << QByteArray("5") << false << QStringLiteral("recurring");
        QTest::newRow("a list") << QByteArray(R"(["daily"])") << false << QStringLiteral("recurring");
        QTest::newRow("a truth value") << QByteArray("true") << false << QStringLiteral("recurring");
    }
    void recurrence()
    {
        QFETCH(QByteArray, recurrence);
        QFETCH(bool, recurring);
        QFETCH(QString, label);
        const ScheduledTask task = withRecurrence(recurrence.constData());
        QCOMPARE(task.isRecurring(), recurring);
        QCOMPARE(task.recurrenceLabel(), label);
    }

    void anAbsentRecurrenceIsAOneOff()
    {
        const ScheduledTask task = ScheduledTask::fromJson(json(R"({"id": "t1"})"));
        // A missing key leaves the optional unset, and both the flag and the label agree with the
        // null case.
        QVERIFY(!task.recurrence);
        QVERIFY(!task.isRecurring());
        QCOMPARE(task.recurrenceLabel(), QStringLiteral("one-off"));
    }

    // Only the id fails a task; the rest reads leniently, the run count loosely.
    void aTaskReadsLeniently()
    {
        // The agent id is a number, the status null and the last error a truth value; each is read
        // as absent instead of failing the task.
        const ScheduledTask task = ScheduledTask::fromJson(json(R"({"id": "t1", "agent_id": 7, "task_text": "Post",
            "status": null, "next_run_at": "2025-03-07T09:30:00Z", "last_error": false, "run_count": "12"})"));
        QCOMPARE(task.id, QStringLiteral("t1"));
        QVERIFY(!task.agentID);
        QCOMPARE(task.taskText, std::optional<QString>(QStringLiteral("Post")));
        QVERIFY(!task.status);
        QVERIFY(!task.lastError);
        // The run count takes digits in a text as well as a number, and below 4.8 is cut to 4.
        // Text without a number leaves it unset and not 0.
        QCOMPARE(task.runCount, std::optional<qint64>(12));
        QCOMPARE(ScheduledTask::fromJson(json(R"({"id": "t", "run_count": 4.8})")).runCount, std::optional<qint64>(4));
        QVERIFY(!ScheduledTask::fromJson(json(R"({"id": "t", "run_count": "many"})")).runCount);
        // An id must be text here: the number 5 is refused, not turned into "5".
        QVERIFY_THROWS_EXCEPTION(DecodeError, ScheduledTask::fromJson(json(R"({"id": 5})")));
    }

    // One task without an id takes the whole day's reply with it; so do a missing list and a
    // date that is not a text.
    void aDayIsReadWhole_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("tasks"); // -1: the reply fails
        QTest::newRow("two tasks") << QByteArray(R"({"date": "2025-03-07", "tasks": [{"id": "a"}, {"id": "b"}]})") << 2;
        QTest::newRow("no date") << QByteArray(R"({"tasks": []})") << 0;
        // The date may be missing or null, so the list is the part a day cannot do without.
        QTest::newRow("a null date") << QByteArray(R"({"date": null, "tasks": []})") << 0;
        // The first task is good, and the reply still throws instead of giving a day of one.
        QTest::newRow("one task without an id") << QByteArray(R"({"tasks": [{"id": "a"}, {"task_text": "x"}]})") << -1;
        QTest::newRow("no list") << QByteArray(R"({"date": "2025-03-07"})") << -1;
        QTest::newRow("a numeric date") << QByteArray(R"({"date": 20250307, "tasks": []})") << -1;
    }
    void aDayIsReadWhole()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, tasks);
        if (tasks < 0) {
            QVERIFY_THROWS_EXCEPTION(DecodeError, ScheduledTasksResponse::fromJson(json(reply.constData())));
            // Stops here because reading the same reply again below would throw outside the check.
            return;
        }
        QCOMPARE(ScheduledTasksResponse::fromJson(json(reply.constData())).tasks.size(), tasks);
    }

    // A busy block is strict: any member of the wrong type fails it, and the whole reply.
    void busyBlocksAreStrict_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("reads");
        // The start "x" is accepted, so a block keeps its times as text without checking that they
        // are dates. A null end reads as absent.
        QTest::newRow("whole") << QByteArray(R"({"blocks": [{"id": "b", "title": "Call", "starts_at": "x", "ends_at": null}]})")
                               << true;
        // The id is required, while the title, status and times may be left out.
        QTest::newRow("no id") << QByteArray(R"({"blocks": [{"title": "Call"}]})") << false;
        // The first block holds nothing but an id and would read; the wrong title in the second
        // fails both.
        QTest::newRow("a numeric title") << QByteArray(R"({"blocks": [{"id": "a"}, {"id": "b", "title": 4}]})") << false;
        // A truth value is not a text, so the status alone is enough to fail the block.
        QTest::newRow("a numeric status") << QByteArray(R"({"blocks": [{"id": "b", "status": true}]})") << false;
        QTest::newRow("no list") << QByteArray("{}") << false;
    }
    void busyBlocksAreStrict()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, reads);
        if (!reads) {
            QVERIFY_THROWS_EXCEPTION(DecodeError, CalendarBusyResponse::fromJson(json(reply.constData())));
            return;
        }
        const CalendarBusyResponse busy = CalendarBusyResponse::fromJson(json(reply.constData()));
        QCOMPARE(busy.blocks.size(), 1);
        QCOMPARE(busy.blocks[0].title, std::optional<QString>(QStringLiteral("Call")));
        QVERIFY(!busy.blocks[0].endsAt);
    }

    // Usage rows never fail: a bad field takes its default; a list with a non-object empties.
    void usageRowsNeverFail()
    {
        // One row with something odd in nearly every member: a numeric model, calls and cost as
        // text, a fraction in the input tokens and a null for the output.
        const LlmUsageResponse usage = LlmUsageResponse::fromJson(json(R"({"period": "7d", "by_model": [
            {"model": 4, "calls": "3", "input_tokens": 12480.7, "output_tokens": null, "estimated_cost_usd": "0.25"},
            {}]})"));
        QCOMPARE(usage.period, std::optional<QString>(QStringLiteral("7d")));
        QCOMPARE(usage.byModel.size(), 2);
        const LlmUsageModelRow& row = usage.byModel[0];
        QCOMPARE(row.model, QStringLiteral("unknown model"));
        QCOMPARE(row.calls, 3);
        // 12480.7 is cut to 12480.
        QCOMPARE(row.inputTokens, 12480);
        QCOMPARE(row.outputTokens, 0);
        QCOMPARE(row.estimatedCostUsd, 0.25);
        // An empty object gives the same row as a default one, so the fallbacks of fromJson and
        // the initial values of the type must be kept in step.
        QCOMPARE(usage.byModel[1], LlmUsageModelRow());
        QVERIFY(LlmUsageResponse::fromJson(json("{}")).byModel.isEmpty());
        // The number 3 is no object, and the good row before it is lost with it. The reply itself
        // still reads.
        QVERIFY(LlmUsageResponse::fromJson(json(R"({"by_model": [{"model": "a"}, 3]})")).byModel.isEmpty());
        QVERIFY(LlmUsageResponse::fromJson(json(R"({"by_model": "many"})")).byModel.isEmpty());
        QVERIFY(!LlmUsageResponse::fromJson(json(R"({"period": 7})")).period);
    }

    void shortNames_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("name");
        QTest::newRow("provider and model") << QStringLiteral("provider/model-x") << QStringLiteral("model-x");
        QTest::newRow("model alone") << QStringLiteral("model-y") << QStringLiteral("model-y");
        // The name is the last part between slashes that is not empty, so a slash at the end is
        // passed over.
        QTest::newRow("a trailing slash") << QStringLiteral("a/b/") << QStringLiteral("b");
        QTest::newRow("empty") << QString() << QStringLiteral("unknown model");
        QTest::newRow("a vendor and a blank") << QStringLiteral("vendor/ ") << QStringLiteral("unknown model");
        // With no part between the slashes to choose, the name is returned unchanged.
        QTest::newRow("slashes only: the whole name") << QStringLiteral("//") << QStringLiteral("//");
        // Blanks matter in deciding whether a name is there, but the name found is not trimmed.
        QTest::newRow("blanks kept when not alone") << QStringLiteral("v/ m ") << QStringLiteral(" m ");
    }
    void shortNames()
    {
        QFETCH(QString, model);
        QFETCH(QString, name);
        LlmUsageModelRow row;
        row.model = model;
        QCOMPARE(row.shortName(), name);
    }

    void compactCounts_data()
    {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("999") << qint64(999) << QStringLiteral("999");
        QTest::newRow("-5") << qint64(-5) << QStringLiteral("-5");
        // Shortening starts at 1000 and goes by the signed value, so a negative count is written
        // in full however large it is.
        QTest::newRow("-5000 stays whole") << qint64(-5000) << QStringLiteral("-5000");
        QTest::newRow("1000") << qint64(1000) << QStringLiteral("1.0k");
        // 1260 / 1000 = 1.26, shown with one digit as 1.3.
        QTest::newRow("1260") << qint64(1260) << QStringLiteral("1.3k");
        // The unit is chosen before rounding. 999999 is below a million, so it is divided by 1000,
        // and 999.999 rounds to 1000.0.
        QTest::newRow("999999") << qint64(999999) << QStringLiteral("1000.0k");
        QTest::newRow("1000000") << qint64(1000000) << QStringLiteral("1.0M");
        QTest::newRow("2500000") << qint64(2500000) << QStringLiteral("2.5M");
    }
    // A point in every locale: the same in German, which writes a comma.
    void compactCounts()
    {
        QFETCH(qint64, count);
        QFETCH(QString, text);
        QCOMPARE(LlmUsageModelRow::compact(count), text);
        // Changes the default for the whole process; cleanup() puts it back after the row.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(QLocale().toString(1.5, 'f', 1), QStringLiteral("1,5")); // the locale is in force
        QCOMPARE(LlmUsageModelRow::compact(count), text);
    }

    void callsLine()
    {
        LlmUsageModelRow row;
        row.calls = 3;
        row.inputTokens = 12480;
        row.outputTokens = 950;
        // 12480 shortens to 12.5k, while 950 is under 1000 and stays as it is.
        QCOMPARE(row.callsLine(), QStringLiteral("3 calls \u00B7 12.5k in / 950 out"));
        // Exactly one call takes the singular. Zero output tokens are still written and not left
        // out.
        row.calls = 1;
        row.inputTokens = 2500000;
        row.outputTokens = 0;
        QCOMPARE(row.callsLine(), QStringLiteral("1 call \u00B7 2.5M in / 0 out"));
    }

    // Every record written back reads as the same record.
    void recordsRoundTrip()
    {
        // The recurrence is an object here, so the round trip also covers a nested value that
        // toJson must write back whole.
        const ScheduledTask task = ScheduledTask::fromJson(json(R"({"id": "t1", "task_text": "Post",
            "recurrence": {"type": "interval", "minutes": 90}, "next_run_at": "2025-03-07T09:30:00Z", "run_count": 2})"));
        QCOMPARE(ScheduledTask::fromJson(task.toJson()), task);
        // The title, status and end are missing on purpose: absent members must come back absent
        // and not as empty texts.
        const CalendarBusyBlock block = CalendarBusyBlock::fromJson(json(R"({"id": "b", "starts_at": "x"})"));
        QCOMPARE(CalendarBusyBlock::fromJson(block.toJson()), block);
        const LlmUsageResponse usage = LlmUsageResponse::fromJson(json(R"({"by_model": [{"model": "m", "calls": 2}]})"));
        // The row leaves out its tokens and cost, so the defaults filled in on the first reading
        // must survive the second.
        QCOMPARE(LlmUsageResponse::fromJson(usage.toJson()), usage);
    }
};

// Creates a core application without a GUI, which is all that these record tests are given.
QTEST_GUILESS_MAIN(TestScheduleRecords)
#include "tst_ScheduleRecords.moc"
