// The sidebar's monthly usage: at most one read in flight, what a reply, a failure and a
// cancellation leave, and the 60-second cycle while the card is on screen.

#include "ViewModels/Settings/SidebarUsageModel.h"

#include "FakeProjectReads.h"
#include "HeldReply.h"
#include "TestSupport.h"

#include <QLocale>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

namespace {

const std::string planPath = "/api/v2/user/plan";
const std::string figures = R"({"usage":{"spent_tokens":12.5,"token_limit":500}})";

} // namespace

class TestSidebarUsageModel : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    std::unique_ptr<ManualClock> clock;
    std::unique_ptr<SidebarUsageModel> model;

    size_t planRequests() const { return f->server.requests("GET", planPath).size(); }

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void init()
    {
        f = std::make_unique<LoopbackFixture>();
        clock = std::make_unique<ManualClock>();
        model = std::make_unique<SidebarUsageModel>(
            SidebarUsageModel::Services{GovernanceService(*f->client), clock->sleep()});
    }
    void cleanup()
    {
        endAndDrain(model);
        clock.reset();
        f.reset();
    }

    // One reply after another: what each leaves on the card. A failure keeps earlier figures
    // (with its text, unseen behind them); a reply without figures empties them.
    void repliesInTurn_data()
    {
        QTest::addColumn<QList<int>>("statuses");
        QTest::addColumn<QStringList>("bodies");
        QTest::addColumn<QString>("spent");
        QTest::addColumn<QString>("error"); // "*": a text of the failure's own
        const QString unavailable = SidebarUsageModel::unavailableText;
        const QString failed = QStringLiteral("Database unavailable");
        const QString body = QString::fromStdString(figures);
        const QString refusal = QString::fromStdString(errorBody("Database unavailable"));
        QTest::newRow("figures") << QList<int>{200} << QStringList{body} << "spent \u25C6 1,250" << QString();
        QTest::newRow("no usage block") << QList<int>{200} << QStringList{R"({"plan":{"token_limit":5}})"}
                                        << QString() << unavailable;
        QTest::newRow("a failure before any figures") << QList<int>{500} << QStringList{refusal} << QString() << failed;
        QTest::newRow("a failure after figures keeps them")
            << QList<int>{200, 500} << QStringList{body, refusal} << "spent \u25C6 1,250" << failed;
        QTest::newRow("figures after a failure clear it")
            << QList<int>{500, 200} << QStringList{refusal, body} << "spent \u25C6 1,250" << QString();
        QTest::newRow("figures, then none") << QList<int>{200, 200} << QStringList{body, R"({})"} << QString()
                                            << unavailable;
        QTest::newRow("an unreadable reply after figures")
            << QList<int>{200, 200} << QStringList{body, R"({"usage":{"spent_tokens":"12"}})"} << "spent \u25C6 1,250"
            << QStringLiteral("*");
    }
    void repliesInTurn()
    {
        QFETCH(QList<int>, statuses);
        QFETCH(QStringList, bodies);
        QFETCH(QString, spent);
        QFETCH(QString, error);
        for (qsizetype i = 0; i < statuses.size(); ++i) {
            f->server.script("GET", planPath, {statuses.at(i), bodies.at(i).toStdString()});
            runTask(model->refresh());
            QVERIFY(!model->isLoading());
        }
        QCOMPARE(model->snapshot() ? model->snapshot()->spentText : QString(), spent);
        if (error == QLatin1String("*"))
            QVERIFY(model->error() && !model->error()->isEmpty()); // the reading error's own text
        else
            QCOMPARE(model->error().value_or(QString()), error);
        QCOMPARE(planRequests(), size_t(statuses.size()));
    }

    // A refresh asked for while one runs sends nothing and is not queued.
    void aRefreshWhileOneRunsIsDropped()
    {
        HeldReply held;
        f->server.handle("GET", planPath, [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.set_content(figures, "application/json");
        });
        auto first = model->refresh();
        QTRY_COMPARE(planRequests(), size_t(1));
        QVERIFY(model->isLoading());
        runTask(model->refresh()); // ends at once
        QVERIFY(model->isLoading());
        held.release();
        QTRY_VERIFY(!model->isLoading());
        QVERIFY(model->snapshot());
        drainEvents();
        QCOMPARE(planRequests(), size_t(1));
    }

    // Each value announces itself only when it changes: the same figures twice say nothing.
    void sameFiguresSayNothing()
    {
        f->server.script("GET", planPath, {200, figures});
        QSignalSpy snapshot(model.get(), &SidebarUsageModel::snapshotChanged);
        QSignalSpy error(model.get(), &SidebarUsageModel::errorChanged);
        QSignalSpy loading(model.get(), &SidebarUsageModel::loadingChanged);
        runTask(model->refresh());
        runTask(model->refresh());
        QCOMPARE(snapshot.count(), 1);
        QCOMPARE(error.count(), 0);
        QCOMPARE(loading.count(), 4);
    }

    // On screen: a read at once and one every 60 seconds; off screen the cycle ends, and a
    // read of the cycle still on its way is cut short and changes nothing.
    void theCycleFollowsTheCard()
    {
        f->server.script("GET", planPath, {200, figures});
        model->appear();
        QTRY_COMPARE(planRequests(), size_t(1));
        QTRY_COMPARE(clock->sleeping(), 1);
        QCOMPARE(clock->asked, (QList<std::chrono::milliseconds>{60s}));
        model->appear(); // already following: nothing more
        clock->advance(59s);
        QCOMPARE(planRequests(), size_t(1));
        clock->advance(1s);
        QTRY_COMPARE(planRequests(), size_t(2));
        QTRY_COMPARE(clock->sleeping(), 1);
        model->disappear();
        QTRY_COMPARE(clock->sleeping(), 0);
        QVERIFY(!model->isFollowing());
        clock->advance(120s);
        drainEvents();
        QCOMPARE(planRequests(), size_t(2));

        // Shown again, with the read held: gone again before it answers.
        HeldReply held;
        f->server.handle("GET", planPath, [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.status = 500;
            res.set_content(errorBody("Late"), "application/json");
        });
        const auto before = model->snapshot();
        model->appear();
        QTRY_COMPARE(planRequests(), size_t(3));
        QVERIFY(model->isLoading());
        model->disappear();
        QTRY_VERIFY(!model->isLoading());
        held.release();
        drainEvents();
        QCOMPARE(model->snapshot(), before);
        QVERIFY(!model->error());
    }
};

QTEST_GUILESS_MAIN(TestSidebarUsageModel)
#include "tst_SidebarUsageModel.moc"
