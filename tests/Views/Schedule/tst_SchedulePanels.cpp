// The Calendar and Metrics panels on a loopback service: what each shows in each state, and
// a showing again that reads the same data remakes nothing, while a changed reply remakes only
// the rows and sections that changed.

#include "TestSupport.h"
#include "ViewModels/Schedule/AgentScheduleModel.h"
#include "ViewModels/Schedule/AgentSpendModel.h"
#include "Views/Schedule/AgentMetricsPanel.h"
#include "Views/Schedule/AgentSchedulePanel.h"
#include "Views/Widgets/SegmentedControl.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedSpinner.h"
#include "Views/Widgets/TokenLabel.h"

#include <QPointer>
#include <QScrollArea>
#include <QTest>

namespace {

// Takes an hour of the local day and writes it in UTC, as the replies carry it. Five hours behind
// UTC, 23:00 today becomes 04:00Z tomorrow, and the panel must still place it under today.
QString todayAt(int hour)
{
    return QDateTime(QDate::currentDate(), QTime(hour, 0)).toUTC().toString(Qt::ISODate);
}

// Two tasks: t1 with a time, a status and a "Goal: " prefix in its text, and t2 with nothing but
// an id, which has to land in the section without a next run. Only t1's time varies between calls.
std::string dayReply(const QString& next)
{
    return QStringLiteral(R"({"tasks": [{"id": "t1", "task_text": "Goal: Weekly report", "next_run_at": "%1",
                                          "status": "cancelled"}, {"id": "t2"}]})")
        .arg(next)
        .toStdString();
}

} // namespace

// The fixture owns the server and the client that the panels' services are built on. The panels
// are locals of the tests, so they are destroyed before cleanup() resets the fixture.
class TestSchedulePanels : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // A new server for each test function, so scripted replies and request counts never carry over
    // from the one before.
    void init() { f = std::make_unique<LoopbackFixture>(); }
    void cleanup()
    {
        f.reset();
        drainEvents();
    }

    // Each showing reads the week again; a week that did not change keeps its sections, and a
    // changed task remakes its own day only.
    void theWeekRebuildsOnlyWhatChanged()
    {
        // Replies are scripted before the panel is shown, since showing it is what starts the
        // reading.
        f->server.script("GET", "/api/v2/scheduled-tasks", {200, dayReply(todayAt(23))});
        f->server.script("GET", "/api/v2/calendar-busy", {200, R"({"blocks": []})"});
        AgentSchedulePanel panel(
            std::make_shared<AgentScheduleModel>(QStringLiteral("e"), QStringLiteral("Ada"),
                                                 AgentScheduleModel::Services{AgentScheduleService(*f->client)}));
        panel.resize(520, 560);
        QCOMPARE(panel.shownContent(), panel.spinnerPage());
        panel.show();
        // The wait helps only if show() has already set isLoading; if loading began later, this
        // would pass at once and the checks below would run too early.
        QTRY_VERIFY(!panel.model().isLoading());
        QCOMPARE(panel.shownContent(), static_cast<QWidget*>(panel.list()));
        // Today for t1 and one section for t2: days without tasks or busy blocks get no section.
        QCOMPARE(panel.sections().size(), 2);
        QWidget* today = panel.sections().at(0);
        QCOMPARE(today->findChild<TokenLabel*>(QStringLiteral("scheduleDayTitle"))->text(), QStringLiteral("TODAY"));
        QCOMPARE(today->findChild<TokenLabel*>(QStringLiteral("scheduleStatus"))->text(), QStringLiteral("cancelled"));
        // The word comes from the "Goal: " prefix of t1's text; the reply has no separate field
        // for the kind.
        QCOMPARE(today->findChild<QWidget*>(QStringLiteral("scheduleKind"))->findChild<TokenLabel*>()->text(),
                 QStringLiteral("GOAL"));
        QCOMPARE(panel.sections().at(1)->findChild<TokenLabel*>(QStringLiteral("scheduleDayTitle"))->text(),
                 QStringLiteral("NO NEXT RUN"));
        // QPointers turn null when a widget is deleted, so a new section that happened to get the
        // old address could not pass for the kept one.
        const QPointer<QWidget> undated = panel.sections().at(1);
        QPointer<QWidget> todayKept = today;

        panel.hide();
        panel.show();
        QTRY_VERIFY(!panel.model().isLoading());
        // Shows that the second showing really read the week again; without that, unchanged
        // sections would prove nothing.
        QCOMPARE(f->server.requests("GET", "/api/v2/calendar-busy").size(), size_t(2));
        QCOMPARE(panel.sections().at(0), todayKept.data());
        QCOMPARE(panel.sections().at(1), undated.data());

        // t1 moves from 23:00 to 22:00 and stays within today, so today's section is the only one
        // whose content differs.
        f->server.script("GET", "/api/v2/scheduled-tasks", {200, dayReply(todayAt(22))});
        panel.hide();
        panel.show();
        QTRY_VERIFY(!panel.model().isLoading());
        // Polled because a replaced widget may be deleted only once control is back in the event
        // loop.
        QTRY_VERIFY(!todayKept);
        QCOMPARE(panel.sections().at(1), undated.data());
    }

    // Nothing at all came: the empty week, naming the employee.
    void anEmptyWeek()
    {
        // Both requests are refused, so there is neither a task nor a busy block to show.
        f->server.script("GET", "/api/v2/scheduled-tasks", {401, R"({"error": "Unauthorized"})"});
        f->server.script("GET", "/api/v2/calendar-busy", {401, R"({"error": "Unauthorized"})"});
        AgentSchedulePanel panel(
            std::make_shared<AgentScheduleModel>(QStringLiteral("e"), QStringLiteral("Ada"),
                                                 AgentScheduleModel::Services{AgentScheduleService(*f->client)}));
        panel.show();
        QTRY_VERIFY(!panel.model().isLoading());
        // The label sits on a page of its own, and that page is what the panel shows, hence the
        // parent.
        QCOMPARE(panel.shownContent(), panel.emptyLabel()->parentWidget());
        QCOMPARE(panel.emptyLabel()->text(), panel.model().emptyText());
    }

    // The spend's rows are kept while they show the same; the figures stay under a failure,
    // and a 401 shows the sign-in text alone.
    void theSpendKeepsRowsAndFigures()
    {
        // The cheaper model comes first in the reply, so the row order checked below has to come
        // from sorting by cost.
        f->server.script("GET", "/api/v2/user/llm-usage",
                         {200, R"({"by_model": [{"model": "p/a", "calls": 1, "estimated_cost_usd": 0.1},
                                                {"model": "p/b", "calls": 2, "estimated_cost_usd": 0.5}]})"});
        AgentMetricsPanel panel(std::make_shared<AgentSpendModel>(
            QStringLiteral("e"), QStringLiteral("Ada"), AgentSpendModel::Services{AgentScheduleService(*f->client)}));
        panel.resize(520, 560);
        QCOMPARE(panel.shownContent(), panel.spinnerPage());
        // Segment 1, the 30 days, is selected from the start.
        QCOMPARE(panel.periodPicker()->currentIndex(), 1);
        panel.show();
        QTRY_VERIFY(!panel.model().isLoading());
        QCOMPARE(panel.rows().size(), 2);
        // The dearer p/b leads, and its name is shown without the part up to the slash.
        QCOMPARE(panel.rows().at(0)->findChild<TokenLabel*>(QStringLiteral("spendModelName"))->text(), QStringLiteral("b"));
        // The costs add up to 0.1 + 0.5 = 0.6 dollars, shown as 1,200, which is 2,000 to the
        // dollar.
        QCOMPARE(panel.totalLabel()->text(), QStringLiteral("\u25C6 1,200"));
        QPointer<QWidget> a = panel.rows().at(1);
        QPointer<QWidget> b = panel.rows().at(0);

        // One row's figures change: that row alone is made again, and the order follows the cost.
        f->server.script("GET", "/api/v2/user/llm-usage",
                         {200, R"({"by_model": [{"model": "p/a", "calls": 4, "estimated_cost_usd": 0.9},
                                                {"model": "p/b", "calls": 2, "estimated_cost_usd": 0.5}]})"});
        QTest::mouseClick(panel.periodPicker(), Qt::LeftButton, {}, panel.periodPicker()->segmentRect(0).center());
        QTRY_VERIFY(!panel.model().isLoading());
        // With a at 0.9 and b still at 0.5 the order turns round: b moves from index 0 to 1 but
        // must be the same widget.
        QCOMPARE(panel.rows().at(1), b.data());
        QTRY_VERIFY(!a);
        // The reply gives no token counts, and they show as zeros.
        QCOMPARE(panel.rows().at(0)->findChild<TokenLabel*>(QStringLiteral("spendModelCalls"))->text(),
                 QStringLiteral("4 calls \u00B7 0 in / 0 out"));

        // Going back to segment 1 reads again, and this time it fails: the figures from the last
        // good reply stay, with the service's own message beside them.
        f->server.script("GET", "/api/v2/user/llm-usage", {500, R"({"error": "The usage store is down"})"});
        QTest::mouseClick(panel.periodPicker(), Qt::LeftButton, {}, panel.periodPicker()->segmentRect(1).center());
        QTRY_VERIFY(!panel.model().isLoading());
        QCOMPARE(panel.shownContent(), panel.figures());
        QVERIFY(panel.errorLine()->isVisible());
        QCOMPARE(panel.errorLine()->text(), QStringLiteral("The usage store is down"));
        QCOMPARE(panel.rows().at(1), b.data());

        // Hiding and showing reads the same period again. Unlike the 500, a 401 takes away figures
        // that were already there.
        f->server.script("GET", "/api/v2/user/llm-usage", {401, R"({"error": "Unauthorized"})"});
        panel.hide();
        panel.show();
        QTRY_VERIFY(!panel.model().isLoading());
        QCOMPARE(panel.shownContent(), panel.placeholder()->parentWidget());
        QCOMPARE(panel.placeholder()->text(), AgentSpendModel::signInText);
        // isHidden() looks at the line's own flag. isVisible() would be false anyway if the page
        // around the line were not showing, so it could not prove that the earlier error was
        // cleared.
        QVERIFY(panel.errorLine()->isHidden());
    }
};

// As the Q_OBJECT class lives in this .cpp, the .moc include has to stay at the end, after the
// class.
QTEST_MAIN(TestSchedulePanels)
#include "tst_SchedulePanels.moc"
