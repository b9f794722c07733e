// The who-is-busy panel as the overview and the sidebar show it: what shows first, the counts,
// the two sections and their cards (dot, name, state, next run, subject, kind), names from the
// map, what a click does, and that the same snapshot again rebuilds nothing.

#include "Core/Foundation/APIError.h"
#include "Services/Foundation/NotificationHub.h"
#include "Services/Foundation/NotificationNames.h"
#include "TestSupport.h"
#include "ViewModels/Projects/FleetActivityModel.h"
#include "Views/Projects/FleetActivityPanel.h"
#include "Views/Widgets/ColorDot.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedSpinner.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace {

using Row = FleetActivityState::Row;

Row row(const QString& key, const QString& agent, bool needsYou = false, const QString& subject = {},
        const QString& kind = {})
{
    Row r;
    r.key = key;
    if (!agent.isEmpty())
        r.agentID = agent;
    r.needsYou = needsYou;
    r.subject = subject;
    r.kind = kind;
    return r;
}

// A read that answers what the test holds, or fails with it.
struct Reads {
    std::optional<FleetActivityState> answer;
    std::exception_ptr failure;
    int count = 0;

    ProjectReads::Read<FleetActivityState> read()
    {
        return [this](QString, CancellationToken) -> QCoro::Task<FleetActivityState> {
            ++count;
            if (failure)
                std::rethrow_exception(failure);
            co_return answer.value_or(FleetActivityState());
        };
    }
};

ThemedLabel* named(QWidget* in, const char* name)
{
    return in->findChild<ThemedLabel*>(QLatin1String(name));
}

} // namespace

class TestFleetActivityPanel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The times of day as an English locale writes them ("9:30 AM").
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // First the spinner; nothing after a failed first read; the idle text when nobody is
    // busy, even with an idle row needing the owner; the sign-in text over an earlier list.
    void whatShows()
    {
        Reads reads;
        FleetActivityModel model(QStringLiteral("webshop"), {}, reads.read());
        FleetActivityPanel panel(model);
        QVERIFY(panel.spinner()->isVisibleTo(&panel));
        reads.failure = std::make_exception_ptr(APIError::server(500, QStringLiteral("Down.")));
        panel.cameOnScreen();
        QTRY_VERIFY(!model.loading());
        QVERIFY(!panel.spinner()->isVisibleTo(&panel));
        QVERIFY(panel.placeholder()->isHidden());
        QVERIFY(panel.cards().isEmpty());

        reads.failure = nullptr;
        FleetActivityState idle;
        idle.rows = {row(QStringLiteral("idle"), QStringLiteral("a1"), true)};
        reads.answer = idle;
        model.appear();
        QTRY_VERIFY(!model.loading());
        QCOMPARE(panel.placeholder()->text(), FleetActivityModel::idleText);
        QVERIFY(panel.cards().isEmpty());

        FleetActivityState busy;
        busy.rows = {row(QStringLiteral("working"), QStringLiteral("a1"))};
        reads.answer = busy;
        model.appear();
        QTRY_COMPARE(panel.cards().size(), 1);
        QVERIFY(panel.placeholder()->isHidden());
        reads.failure = std::make_exception_ptr(APIError::unauthorized());
        model.appear();
        QTRY_COMPARE(panel.placeholder()->text(), FleetActivityModel::signInText);
        QVERIFY(panel.cards().isEmpty());
    }

    // The counts of at least one in their order; queued and total never show.
    void summary_data()
    {
        QTest::addColumn<FleetActivityState::Summary>("counts");
        QTest::addColumn<QString>("shown");
        FleetActivityState::Summary all{3, 1, 4, 2, 1, 5, 16};
        QTest::newRow("every count") << all << "3 working   1 waiting   1 paused   2 scheduled   5 idle";
        QTest::newRow("only queued and total") << FleetActivityState::Summary{0, 0, 4, 0, 0, 0, 9} << "";
        QTest::newRow("all zero") << FleetActivityState::Summary{} << "";
    }
    void summary()
    {
        QFETCH(FleetActivityState::Summary, counts);
        QFETCH(QString, shown);
        Reads reads;
        FleetActivityState state;
        state.rows = {row(QStringLiteral("working"), QStringLiteral("a1"))};
        state.summary = counts;
        reads.answer = state;
        FleetActivityModel model(QString(), {}, reads.read());
        FleetActivityPanel panel(model);
        panel.cameOnScreen();
        QTRY_VERIFY(!model.loading());
        QCOMPARE(panel.summaryText(), shown);
        QCOMPARE(panel.findChild<QWidget*>(QStringLiteral("fleetSummary")) != nullptr, !shown.isEmpty());
    }

    // Waiting for the owner first, then in flight, in the reply's order; a busy row needing
    // the owner sits only in the first; names from the map (the first of an identifier wins in
    // the sidebar's map), else "Employee".
    void sectionsAndCards()
    {
        Reads reads;
        FleetActivityState state;
        Row next = row(QStringLiteral("scheduled"), QStringLiteral("a3"), false, QStringLiteral("Weekly supplier check"),
                       QStringLiteral("schedule"));
        next.nextRunAt = QStringLiteral("2030-01-07T09:30:00Z");
        state.rows = {row(QStringLiteral("working"), QStringLiteral("a1"), true, QStringLiteral("Three quotes"),
                          QStringLiteral("goal_review")),
                      row(QStringLiteral("idle"), QStringLiteral("a2")),
                      next,
                      row(QStringLiteral("waiting"), QString(), true),
                      row(QStringLiteral("Working"), QStringLiteral("zz"), false, {}, QStringLiteral("web_research"))};
        reads.answer = state;
        FleetActivityModel model(QString(), {{QStringLiteral("a1"), QStringLiteral("Mira")}, {QStringLiteral("a3"), QStringLiteral("Otto")}},
                                 reads.read());
        FleetActivityPanel panel(model);
        panel.cameOnScreen();
        QTRY_VERIFY(!model.loading());
        QCOMPARE(panel.sectionTitles(), (QStringList{QStringLiteral("WAITING FOR YOU"), QStringLiteral("IN FLIGHT")}));
        const QString nextText = FleetActivityModel::nextRunText(next);
        QVERIFY(nextText.startsWith(QStringLiteral("next ")));
        QCOMPARE(panel.rowTexts(),
                 (QStringList{QStringLiteral("Mira \u00B7 working \u2014 Three quotes \u00B7 a result needs your call"),
                              QStringLiteral("Employee \u00B7 waiting for you"),
                              QStringLiteral("Otto \u00B7 scheduled \u2014 Weekly supplier check \u00B7 on a schedule \u00B7 ")
                                  + nextText,
                              QStringLiteral("Employee \u00B7 idle \u00B7 web research")}));
        const auto dotOf = [](QWidget* card) {
            return static_cast<ColorDot*>(card->findChild<QWidget*>(QStringLiteral("stateDot")))->color();
        };
        QCOMPARE(dotOf(panel.cards().at(0)), Theme::warning.on(&panel)); // working, but waiting for the owner
        QCOMPARE(dotOf(panel.cards().at(2)), Theme::textFaint.on(&panel));
        QCOMPARE(dotOf(panel.cards().at(3)), Theme::textFaint.on(&panel)); // "Working" is no "working"

        // The first card: the warning dot and state, the subject and the kind on their lines.
        QWidget* first = panel.cards().at(0);
        QCOMPARE(named(first, "name")->text(), QStringLiteral("Mira"));
        QCOMPARE(named(first, "state")->color(), Theme::warning.on(first));
        QCOMPARE(named(first, "subject")->text(), QStringLiteral("Three quotes"));
        QCOMPARE(named(first, "kind")->text(), QStringLiteral("a result needs your call"));
        QVERIFY(!named(first, "nextRun"));
        // A card without subject or kind has neither line; one with a next run shows it.
        QWidget* waiting = panel.cards().at(1);
        QVERIFY(!named(waiting, "subject") && !named(waiting, "kind"));
        QCOMPARE(named(panel.cards().at(2), "nextRun")->text(), nextText);
        QCOMPARE(named(panel.cards().at(2), "state")->color(), Theme::textFaint.on(first));
    }

    // "next " and the local time of day, whatever the day; nothing when it does not read.
    void nextRun_data()
    {
        QTest::addColumn<QString>("at");
        QTest::addColumn<bool>("shown");
        QTest::newRow("a timestamp") << "2030-01-07T09:30:00Z" << true;
        QTest::newRow("another day, with an offset") << "2031-06-01T21:05:00+02:00" << true;
        QTest::newRow("no zone") << "2030-01-07T09:30:00" << false;
        QTest::newRow("a date alone") << "2030-01-07" << false;
        QTest::newRow("text") << "soon" << false;
    }
    void nextRun()
    {
        QFETCH(QString, at);
        QFETCH(bool, shown);
        Row r = row(QStringLiteral("scheduled"), QStringLiteral("a1"));
        r.nextRunAt = at;
        const QString text = FleetActivityModel::nextRunText(r);
        if (!shown) {
            QCOMPARE(text, QString());
            return;
        }
        const QDateTime moment = QDateTime::fromString(at, Qt::ISODate).toLocalTime();
        QCOMPARE(text, QStringLiteral("next ") + QLocale().toString(moment.time(), QLocale::ShortFormat));
        // "next 9:30 AM": hours and minutes, no seconds and no date.
        static const QRegularExpression shape(QStringLiteral("^next \\d{1,2}:\\d{2}\\s?[AP]M$"),
                                              QRegularExpression::UseUnicodePropertiesOption);
        QVERIFY2(shape.match(text).hasMatch(), qPrintable(text));
        QVERIFY(!text.contains(QString::number(moment.date().year())));
        r.nextRunAt.reset();
        QCOMPARE(FleetActivityModel::nextRunText(r), QString());
    }

    // The same snapshot again rebuilds no card; a changed one does.
    void theSameSnapshotRebuildsNothing()
    {
        Reads reads;
        FleetActivityState state;
        state.rows = {row(QStringLiteral("working"), QStringLiteral("a1"))};
        reads.answer = state;
        FleetActivityModel model(QString(), {}, reads.read());
        FleetActivityPanel panel(model);
        panel.cameOnScreen();
        QTRY_VERIFY(!model.loading());
        QPointer<QAbstractButton> card = panel.cards().first();
        model.appear();
        QTRY_COMPARE(reads.count, 2);
        QTRY_VERIFY(!model.loading());
        drainEvents();
        QVERIFY(card);
        QCOMPARE(panel.cards().first(), card.data());
        state.rows.first().subject = QStringLiteral("Now on something");
        reads.answer = state;
        model.appear();
        QTRY_VERIFY(panel.cards().first() != card.data());
    }

    // In the account's panel a card with an employee opens it; one without does nothing. A
    // project's panel opens nothing.
    void clicks()
    {
        LoopbackFixture f;
        const QJsonArray rows{QJsonObject{{QStringLiteral("key"), QStringLiteral("working")},
                                          {QStringLiteral("agent_id"), QStringLiteral("a1")}},
                              QJsonObject{{QStringLiteral("key"), QStringLiteral("working")}}};
        const QByteArray body = QJsonDocument(QJsonObject{{QStringLiteral("agents"), rows}}).toJson();
        f.server.script("GET", "/api/v2/custom-agents/activity", {200, body.toStdString()});
        NotificationHub hub;
        Agent mira;
        mira.id = QStringLiteral("a1");
        mira.name = QStringLiteral("Mira");
        Agent twin = mira;
        twin.name = QStringLiteral("Second Mira");
        std::unique_ptr<FleetActivityModel> model(
            FleetActivityModel::forAccount({mira, twin}, FleetActivityService(*f.client), hub));
        FleetActivityPanel panel(*model, FleetActivityPanel::Fit::scroll);
        QSignalSpy chosen(&panel, &FleetActivityPanel::agentChosen);
        panel.resize(460, 500);
        panel.show();
        panel.cameOnScreen();
        QTRY_COMPARE(panel.cards().size(), 2);
        QCOMPARE(named(panel.cards().at(0), "name")->text(), QStringLiteral("Mira"));
        QCOMPARE(named(panel.cards().at(1), "name")->text(), QStringLiteral("Employee"));
        QCOMPARE(static_cast<ColorDot*>(panel.cards().at(0)->findChild<QWidget*>(QStringLiteral("stateDot")))->color(),
                 Theme::success.on(&panel));
        QTest::mouseClick(panel.cards().at(1), Qt::LeftButton);
        QCOMPARE(chosen.count(), 0);
        QTest::mouseClick(panel.cards().at(0), Qt::LeftButton, {}, QPoint(3, 3)); // an empty corner
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.at(0).at(0).toString(), QStringLiteral("a1"));

        Reads reads;
        FleetActivityState state;
        state.rows = {row(QStringLiteral("working"), QStringLiteral("a1"))};
        reads.answer = state;
        FleetActivityModel project(QStringLiteral("webshop"), {{QStringLiteral("a1"), QStringLiteral("Mira")}}, reads.read());
        FleetActivityPanel overview(project);
        QSignalSpy none(&overview, &FleetActivityPanel::agentChosen);
        overview.show();
        overview.cameOnScreen();
        QTRY_COMPARE(overview.cards().size(), 1);
        QTest::mouseClick(overview.cards().first(), Qt::LeftButton);
        QCOMPARE(none.count(), 0);
        model.reset();
        drainEvents();
    }
};

QTEST_MAIN(TestFleetActivityPanel)
#include "tst_FleetActivityPanel.moc"
