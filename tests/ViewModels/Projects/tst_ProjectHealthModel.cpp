#include "FakeProjectReads.h"
#include "TestSupport.h"
#include "ViewModels/Projects/ProjectHealthModel.h"

#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

namespace {

ProjectHealth withOpenTasks(qint64 open)
{
    ProjectHealth health;
    health.tasks = ProjectHealth::Tasks{open, 0};
    return health;
}

} // namespace

// The health card's reads: one per appearance, and only the newest one's answer is taken.
class TestProjectHealthModel : public QObject {
    Q_OBJECT

    // One read as the test scripts it: it answers after `after` on the test's clock, with the
    // summary or, without one, a refusal; a read that ignores its token answers even after it
    // was cancelled, as a request already on the wire does.
    struct Plan {
        std::chrono::milliseconds after;
        std::optional<ProjectHealth> health;
        bool ignoresCancel = false;
    };

    std::unique_ptr<ManualClock> clock;
    QList<Plan> plans;
    int reads = 0;

    static QCoro::Task<ProjectHealth> answer(ManualClock::Sleep sleep, Plan plan, CancellationToken cancel)
    {
        // Not a conditional expression: gcc destroys its temporary twice inside a coroutine.
        CancellationToken token;
        if (!plan.ignoresCancel)
            token = cancel;
        co_await sleep(plan.after, token);
        if (!plan.health)
            throw APIError::server(500, QStringLiteral("The health service is resting."));
        co_return *plan.health;
    }

    std::unique_ptr<ProjectHealthModel> makeModel()
    {
        return std::make_unique<ProjectHealthModel>(QStringLiteral("shop"), [this](QString, CancellationToken cancel) {
            ++reads;
            return answer(clock->sleep(), plans.takeFirst(), std::move(cancel));
        });
    }

private Q_SLOTS:
    void init()
    {
        clock = std::make_unique<ManualClock>();
        plans.clear();
        reads = 0;
    }
    void cleanup() { drainEvents(); }

    void oneAppearance_data()
    {
        QTest::addColumn<bool>("answers");
        QTest::newRow("answered") << true;
        QTest::newRow("refused") << false;
    }
    void oneAppearance()
    {
        QFETCH(bool, answers);
        plans = {{100ms, answers ? std::optional(withOpenTasks(5)) : std::nullopt}};
        auto model = makeModel();
        QVERIFY(model->loading());
        QVERIFY(!model->health());
        model->appear();
        QCOMPARE(reads, 1);
        clock->advance(100ms);
        QVERIFY(!model->loading());
        QCOMPARE(model->health().has_value(), answers);
    }

    // A refused read after an earlier answer (the next appearance) hides the card again.
    void aLaterRefusalClearsTheSummary()
    {
        plans = {{10ms, withOpenTasks(5)}, {10ms, std::nullopt}};
        auto model = makeModel();
        model->appear();
        clock->advance(10ms);
        QVERIFY(model->health());
        model->appear();
        QVERIFY(model->loading());
        QVERIFY(model->health()); // shown while the next read runs
        clock->advance(10ms);
        QVERIFY(!model->health());
    }

    // The first read is still on the wire when the second answers; its late refusal, and a
    // late answer too, leave the newer summary standing.
    void aSupersededReadNeverClearsANewerAnswer_data()
    {
        QTest::addColumn<bool>("lateAnswers");
        QTest::newRow("a late refusal") << false;
        QTest::newRow("a late answer") << true;
    }
    void aSupersededReadNeverClearsANewerAnswer()
    {
        QFETCH(bool, lateAnswers);
        plans = {{300ms, lateAnswers ? std::optional(withOpenTasks(1)) : std::nullopt, true}, {100ms, withOpenTasks(7)}};
        auto model = makeModel();
        model->appear();
        model->appear();
        clock->advance(100ms);
        QCOMPARE(model->health()->tasks->open, 7);
        QSignalSpy changed(model.get(), &ProjectHealthModel::changed);
        clock->advance(200ms);
        QCOMPARE(model->health()->tasks->open, 7);
        QVERIFY(!model->loading());
        QCOMPARE(changed.count(), 0);
    }

    // The card went before its read answered: nothing changes.
    void aCancelledReadChangesNothing()
    {
        plans = {{10ms, withOpenTasks(5)}, {100ms, std::nullopt}};
        auto model = makeModel();
        model->appear();
        clock->advance(10ms);
        model->appear();
        model->disappear();
        drainEvents();
        clock->advance(100ms);
        QCOMPARE(model->health()->tasks->open, 5);
    }
};

QTEST_GUILESS_MAIN(TestProjectHealthModel)
#include "tst_ProjectHealthModel.moc"
