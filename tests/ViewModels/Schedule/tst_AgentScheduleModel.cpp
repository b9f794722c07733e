// An employee's week as the Calendar panel lays it out: every entry under the local day of its
// own time (a busy block under its start day only), "No next run" last, nothing outside the
// seven days; and the load, which asks for the days and the busy blocks at once and shows the
// list only once both are in, absorbing every failure.

#include "HeldReply.h"
#include "Models/Text/OutsideName.h"
#include "TestSupport.h"
#include "ViewModels/Schedule/AgentScheduleModel.h"

#include <QSignalSpy>
#include <QTest>

namespace {

const QTimeZone berlin(QByteArray("Europe/Berlin"));
// Fixed, so that the titles and weekdays can be written out. The seven days run from 5 to 11
// March, all before Berlin's change to summer time, so local time is UTC+1 throughout.
const QDate today(2025, 3, 5); // a Wednesday

// An instant of Berlin's local day `offset` days from `today`.
QString at(int offset, int hour, int minute)
{
    // at(1, 0, 30) is 00:30 on 6 March in Berlin and gives "2025-03-05T23:30:00Z": the UTC date
    // may be a day behind the local one. A negative offset gives a day before `today`.
    return QDateTime(today.addDays(offset), QTime(hour, minute), berlin).toUTC().toString(Qt::ISODate);
}

// `next` is optional so that a case can tell an absent time (std::nullopt) from an empty one.
ScheduledTask task(const QString& id, const std::optional<QString>& next)
{
    ScheduledTask t;
    t.id = id;
    t.nextRunAt = next;
    return t;
}

CalendarBusyBlock block(const QString& id, const std::optional<QString>& starts)
{
    CalendarBusyBlock b;
    b.id = id;
    b.startsAt = starts;
    return b;
}

// "KEY Title: t1 t2 | b1" per section.
QStringList describe(const QList<AgentScheduleModel::Day>& days)
{
    // Keeps the order of sections and entries, so comparing the lines checks the order as well.
    // The bar is written only when there are blocks: a day with one block and no task reads
    // "2025-03-05 Today: | late".
    QStringList out;
    for (const AgentScheduleModel::Day& day : days) {
        QStringList ids;
        for (const ScheduledTask& t : day.tasks)
            ids << t.id;
        QStringList blocks;
        for (const CalendarBusyBlock& b : day.busy)
            blocks << b.id;
        QString line = day.key + u' ' + day.title + u':';
        if (!ids.isEmpty())
            line += u' ' + ids.join(u' ');
        if (!blocks.isEmpty())
            line += QStringLiteral(" | ") + blocks.join(u' ');
        out << line;
    }
    return out;
}

} // namespace

// The sections, goal and status cases call static functions with plain values. The load cases
// build a model over a loopback server and need the event loop to turn before a reply can arrive.
class TestAgentScheduleModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // sections() is given no locale, and the expected titles, such as "Friday, 7 Mar", are written
    // the British way, with the day before the month.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    void cleanup() { drainEvents(); }

    void sections_data()
    {
        QTest::addColumn<QList<ScheduledTask>>("tasks");
        QTest::addColumn<QList<CalendarBusyBlock>>("busy");
        QTest::addColumn<QStringList>("sections");
        QTest::newRow("nothing") << QList<ScheduledTask>() << QList<CalendarBusyBlock>() << QStringList();
        // The overdue task ran out on 4 March and gets no section, not even the undated one. The
        // other is still 5 March in UTC, so grouping by UTC date would put it under Today.
        QTest::newRow("overdue is left out, 00:30 tomorrow is tomorrow's")
            << QList<ScheduledTask>{task("overdue", at(-1, 11, 0)), task("night", at(1, 0, 30))}
            << QList<CalendarBusyBlock>() << QStringList{"2025-03-06 Tomorrow: night"};
        // "late" (18:00) stays ahead of "early" (07:00) because entries within a day are not
        // sorted by time. Thursday 6 March has no entries and so no section.
        QTest::newRow("placed by its own run, in the lists' order, tasks before blocks")
            << QList<ScheduledTask>{task("late", at(0, 18, 0)), task("early", at(0, 7, 0)), task("friday", at(2, 9, 0))}
            << QList<CalendarBusyBlock>{block("call", at(0, 9, 0))}
            << QStringList{"2025-03-05 Today: late early | call", "2025-03-07 Friday, 7 Mar: friday"};
        QTest::newRow("a block over midnight shows under its start only; one begun yesterday nowhere")
            << QList<ScheduledTask>()
            << QList<CalendarBusyBlock>{block("offsite", at(-1, 9, 0)), block("late", at(0, 22, 0))}
            << QStringList{"2025-03-05 Today: | late"};
        // Tasks and blocks differ here: a task without a readable time moves to the undated
        // section, in list order, while such a block is left out altogether. "sunday" comes first
        // although "none" and "empty" precede it in the list.
        QTest::newRow("no next run comes last; an empty or unreadable one counts as none")
            << QList<ScheduledTask>{task("none", std::nullopt), task("empty", QString()), task("sunday", at(4, 9, 0)),
                                    task("garbled", QStringLiteral("next week"))}
            << QList<CalendarBusyBlock>{block("unreadable", QStringLiteral("2025-03-05 10:00"))}
            << QStringList{"2025-03-09 Sunday, 9 Mar: sunday", "undated No next run: none empty garbled"};
        // The edge is local midnight: 23:59 on 11 March is in, 00:00 on 12 March, one minute
        // later, is out.
        QTest::newRow("the seventh day is in, the eighth is not")
            << QList<ScheduledTask>{task("seventh", at(6, 23, 59)), task("eighth", at(7, 0, 0))}
            << QList<CalendarBusyBlock>{block("far", at(9, 9, 0))} << QStringList{"2025-03-11 Tuesday, 11 Mar: seventh"};
        // A readable time beyond the week does not count as "No next run"; the task is simply left
        // out.
        QTest::newRow("everything after the week: no section")
            << QList<ScheduledTask>{task("later", at(8, 9, 0))} << QList<CalendarBusyBlock>{block("far", at(10, 9, 0))}
            << QStringList();
        // Written as a UTC literal, so this case does not lean on at(). 23:30Z is 00:30 on 6 March
        // in Berlin.
        QTest::newRow("the local day, not the UTC one")
            << QList<ScheduledTask>{task("utc-evening", QStringLiteral("2025-03-05T23:30:00Z"))}
            << QList<CalendarBusyBlock>() << QStringList{"2025-03-06 Tomorrow: utc-evening"};
    }
    void sections()
    {
        QFETCH(QList<ScheduledTask>, tasks);
        QFETCH(QList<CalendarBusyBlock>, busy);
        QFETCH(QStringList, sections);
        QCOMPARE(describe(AgentScheduleModel::sections(tasks, busy, today, berlin)), sections);
    }

    void goalTasks_data()
    {
        QTest::addColumn<std::optional<QString>>("text");
        QTest::addColumn<bool>("goal");
        // Taken together the rows allow leading blanks, at most one arrow sign, the word in either
        // case, and blanks before a colon that must be there.
        QTest::newRow("a marker") << std::optional<QString>(QStringLiteral("\u27F3 Goal: Weekly report")) << true;
        QTest::newRow("lower case") << std::optional<QString>(QStringLiteral("goal: Weekly report")) << true;
        QTest::newRow("blanks before the colon") << std::optional<QString>(QStringLiteral("  \u21BB  GOAL  : x")) << true;
        QTest::newRow("two markers are one too many")
            << std::optional<QString>(QStringLiteral("\u27F3 \u21BB Goal: x")) << false;
        QTest::newRow("a plain task") << std::optional<QString>(QStringLiteral("Post the newsletter")) << false;
        QTest::newRow("no colon") << std::optional<QString>(QStringLiteral("Goal setting")) << false;
        QTest::newRow("absent") << std::optional<QString>() << false;
    }
    void goalTasks()
    {
        QFETCH(std::optional<QString>, text);
        QFETCH(bool, goal);
        ScheduledTask t;
        t.taskText = text;
        QCOMPARE(AgentScheduleModel::isGoalTask(t), goal);
    }

    void statusShown()
    {
        ScheduledTask t;
        // A task whose status was never set shows none, like the empty and "scheduled" ones below.
        QVERIFY(!AgentScheduleModel::showsStatus(t));
        for (const char* hidden : {"", "scheduled"}) {
            t.status = QString::fromLatin1(hidden);
            QVERIFY(!AgentScheduleModel::showsStatus(t));
        }
        for (const char* shown : {"cancelled", "failed", "paused"}) {
            t.status = QString::fromLatin1(shown);
            QVERIFY(AgentScheduleModel::showsStatus(t));
        }
    }

    // The days and the busy blocks are asked for at once; the list shows only when both are in,
    // the tasks as the week gave them.
    void bothAtOnceListAfterBoth()
    {
        // Declared before the model, so it is destroyed after it: the model's service is built on
        // this fixture's client.
        LoopbackFixture f;
        HeldReply days;
        // The handler captures a copy of `days`, yet the release() below opens it: copies of a
        // HeldReply share one gate.
        f.server.handle("GET", "/api/v2/scheduled-tasks", [days](const httplib::Request& req, httplib::Response& res) {
            days.wait();
            // Only today's request gets the task. Seven requests are made, so answering each with
            // it would not give the single task checked below.
            res.set_content(req.get_param_value("date") == QDate::currentDate().toString(Qt::ISODate).toStdString()
                                ? R"({"tasks": [{"id": "t1"}]})"
                                : R"({"tasks": []})",
                            "application/json");
        });
        f.server.script("GET", "/api/v2/calendar-busy", {200, R"({"blocks": [{"id": "b1"}]})"});
        AgentScheduleModel model(QStringLiteral("e"), QStringLiteral("Ada"),
                                 AgentScheduleModel::Services{AgentScheduleService(*f.client)});
        QCOMPARE(model.showing(), AgentScheduleModel::Showing::Loading);
        // Started without waiting for it: runTask() would not return while the first day is held.
        auto loading = model.load();
        // The busy blocks come while the first day is still held: both were asked at once.
        QTRY_COMPARE(f.server.requests("GET", "/api/v2/calendar-busy").size(), size_t(1));
        // The days are asked one after another: one request while the first is held, seven once it
        // is let go.
        QCOMPARE(f.server.requests("GET", "/api/v2/scheduled-tasks").size(), size_t(1));
        // Gives the busy reply time to arrive, so that the empty busy() below shows it being kept
        // back and not merely late.
        QTest::qWait(50);
        QVERIFY(model.isLoading());
        QVERIFY(model.busy().isEmpty());
        days.release();
        QTRY_VERIFY(!model.isLoading());
        QCOMPARE(f.server.requests("GET", "/api/v2/scheduled-tasks").size(), size_t(7));
        QCOMPARE(model.tasks().size(), 1);
        QCOMPARE(model.busy().size(), 1);
        // Neither has a time: the task goes under "No next run", the block nowhere; the list
        // still shows, not the empty week.
        QCOMPARE(model.showing(), AgentScheduleModel::Showing::Days);
        QCOMPARE(describe(model.days()), QStringList{"undated No next run: t1"});
    }

    // Signed out every request fails: the empty week, naming the employee, and nothing else.
    void signedOutShowsTheEmptyWeek()
    {
        LoopbackFixture f;
        f.server.script("GET", "/api/v2/scheduled-tasks", {401, R"({"error": "Unauthorized"})"});
        f.server.script("GET", "/api/v2/calendar-busy", {401, R"({"error": "Unauthorized"})"});
        AgentScheduleModel model(QStringLiteral("e"), QStringLiteral("Ada"),
                                 AgentScheduleModel::Services{AgentScheduleService(*f.client)});
        // Returning normally is part of the check: the failures must not come out of load() as an
        // exception.
        runTask(model.load());
        QCOMPARE(model.showing(), AgentScheduleModel::Showing::EmptyWeek);
        QCOMPARE(model.emptyText(), QStringLiteral("Nothing scheduled for the next seven days. ")
                                        + OutsideName::inText(QStringLiteral("Ada"))
                                        + QStringLiteral(" picks work up from goals and from you."));
        // A failed day does not end the read; the other six are still asked for.
        QCOMPARE(f.server.requests("GET", "/api/v2/scheduled-tasks").size(), size_t(7));
    }

    // Read again (the panel opened once more): the week stays on show while the read runs, a
    // list the read could not get stays as it was, and one it got replaces it.
    void aLaterReadKeepsTheWeekOnShow()
    {
        LoopbackFixture f;
        f.server.script("GET", "/api/v2/scheduled-tasks", {200, "{\"tasks\": [{\"id\": \"t1\"}]}"});
        f.server.script("GET", "/api/v2/calendar-busy", {200, "{\"blocks\": [{\"id\": \"b1\"}]}"});
        AgentScheduleModel model(QStringLiteral("e"), QStringLiteral("Ada"),
                                 AgentScheduleModel::Services{AgentScheduleService(*f.client)});
        runTask(model.load());
        QCOMPARE(model.showing(), AgentScheduleModel::Showing::Days);
        // A copy, to compare with after the second read.
        const QList<CalendarBusyBlock> busy = model.busy();
        QCOMPARE(busy.size(), 1);

        // The second read gets one half and fails the other: the tasks come back as an empty list,
        // which replaces t1, while the busy blocks answer 500 and keep b1.
        f.server.script("GET", "/api/v2/scheduled-tasks", {200, "{\"tasks\": []}"});
        f.server.script("GET", "/api/v2/calendar-busy", {500, "{\"error\": \"boom\"}"});
        auto loading = model.load();
        QVERIFY(model.isLoading());
        // Loading is for a model that has nothing yet; a later read shows only in isLoading().
        QCOMPARE(model.showing(), AgentScheduleModel::Showing::Days);
        QTRY_VERIFY(!model.isLoading());
        QVERIFY(model.tasks().isEmpty());
        QCOMPARE(model.busy(), busy);
        // The kept block alone is enough for Days. It has no start and so falls under no section,
        // which means that showing() goes by the lists held, not by the sections made from them.
        QCOMPARE(model.showing(), AgentScheduleModel::Showing::Days);
    }

    // The panel leaving ends the load: what comes back later changes nothing.
    void leavingDropsTheLoad()
    {
        LoopbackFixture f;
        HeldReply held;
        f.server.handle("GET", "/api/v2/calendar-busy", [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.set_content(R"({"blocks": [{"id": "b1"}]})", "application/json");
        });
        f.server.script("GET", "/api/v2/scheduled-tasks", {200, R"({"tasks": [{"id": "t1"}]})"});
        AgentScheduleModel model(QStringLiteral("e"), QStringLiteral("Ada"),
                                 AgentScheduleModel::Services{AgentScheduleService(*f.client)});
        // Set up before load(), so a signal sent as the load starts would be counted too.
        QSignalSpy changed(&model, &AgentScheduleModel::changed);
        auto loading = model.load();
        // Waits until the request has reached the server, so that leave() cuts off a read already
        // under way and not one still to be sent.
        QTRY_COMPARE(f.server.requests("GET", "/api/v2/calendar-busy").size(), size_t(1));
        model.leave();
        held.release();
        // A fixed wait, because a check that nothing changes would pass at once if it were polled.
        QTest::qWait(100);
        QVERIFY(model.tasks().isEmpty());
        QVERIFY(model.busy().isEmpty());
        QCOMPARE(changed.count(), 0);
    }
};

// A QCoreApplication is enough here: the tests need an event loop for the requests but no GUI.
QTEST_GUILESS_MAIN(TestAgentScheduleModel)
#include "tst_AgentScheduleModel.moc"
