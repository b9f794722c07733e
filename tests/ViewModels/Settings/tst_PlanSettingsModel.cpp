#include "ViewModels/Settings/PlanSettingsModel.h"

#include "HeldReply.h"
#include "TestSupport.h"

#include <QSignalSpy>
#include <QTest>

#include <atomic>

namespace {

const std::string planPath = "/api/v2/user/plan";

QStringList optionKeys(const PlanSettingsModel& model)
{
    QStringList keys;
    for (const PlanOption& option : model.options())
        keys << option.key.value_or(QStringLiteral("<none>"));
    return keys;
}

} // namespace

// The billing page's plan: read once, the plans on offer without "scale", and overlapping
// loads joined into one request.
class TestPlanSettingsModel : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    std::unique_ptr<PlanSettingsModel> model;

    qsizetype planRequests() const
    {
        qsizetype n = 0;
        for (const RecordedRequest& r : f->server.requests())
            n += r.path == planPath ? 1 : 0;
        return n;
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<LoopbackFixture>();
        model = std::make_unique<PlanSettingsModel>(PlanSettingsModel::Services{GovernanceService(*f->client)});
    }
    void cleanup()
    {
        endAndDrain(model);
        f.reset();
    }

    void options_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("scale dropped")
            << QByteArray(R"({"plans":[{"key":"free"},{"key":"pro"},{"key":"scale"},{"key":"business"}]})")
            << QStringList{QStringLiteral("free"), QStringLiteral("pro"), QStringLiteral("business")};
        QTest::newRow("a plan without a key stays, Scale with a capital too")
            << QByteArray(R"({"plans":[{"name":"Custom"},{"key":"Scale"},{"key":"scale"}]})")
            << QStringList{QStringLiteral("<none>"), QStringLiteral("Scale")};
        QTest::newRow("no list") << QByteArray(R"({"plan":{"key":"pro"}})") << QStringList();
    }
    void options()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, keys);
        QVERIFY(model->options().isEmpty());
        f->server.script("GET", planPath, {200, reply.toStdString()});
        runTask(model->load());
        QVERIFY(model->plan());
        QCOMPARE(optionKeys(*model), keys);
    }

    // Once a plan is held nothing is asked again; a failed read leaves none, silently, and the
    // next load asks again.
    void readOnce()
    {
        f->server.script("GET", planPath, {503, errorBody("Try again")});
        QSignalSpy loading(model.get(), &PlanSettingsModel::loadingChanged);
        runTask(model->load());
        QVERIFY(!model->plan());
        QVERIFY(!model->isLoading());
        QCOMPARE(loading.count(), 2);
        f->server.script("GET", planPath, {200, R"({"plan":{"key":"pro","name":"Pro"}})"});
        runTask(model->load());
        QCOMPARE(model->plan()->plan->label(), QStringLiteral("Pro"));
        QCOMPARE(planRequests(), 2);
        runTask(model->load());
        QCOMPARE(planRequests(), 2);
    }

    // A second load while the first runs sends nothing of its own and ends with the first:
    // whichever way the first ends, no reply of another request can come after it.
    void overlappingLoadsJoin_data()
    {
        QTest::addColumn<int>("firstStatus");
        QTest::newRow("the first succeeds") << 200;
        QTest::newRow("the first fails") << 500;
    }
    void overlappingLoadsJoin()
    {
        QFETCH(int, firstStatus);
        HeldReply held;
        auto answered = std::make_shared<std::atomic_int>(0);
        f->server.handle("GET", planPath, [held, answered, firstStatus](const httplib::Request&, httplib::Response& res) {
            // The first request is held and answered as the row says; any later one succeeds.
            const bool first = answered->fetch_add(1) == 0;
            if (first)
                held.wait();
            res.status = first ? firstStatus : 200;
            res.set_content(res.status == 200 ? R"({"plan":{"key":"pro"}})" : errorBody("Database unavailable"),
                            "application/json");
        });
        auto a = model->load();
        QTRY_COMPARE(planRequests(), 1);
        QVERIFY(model->isLoading());
        bool secondDone = false;
        auto second = [](PlanSettingsModel* m, bool* done) -> QCoro::Task<void> {
            co_await m->load();
            *done = true;
        }(model.get(), &secondDone);
        QTest::qWait(100);
        QVERIFY(!secondDone);
        held.release();
        QTRY_VERIFY(secondDone);
        QVERIFY(!model->isLoading());
        QCOMPARE(planRequests(), 1);
        QCOMPARE(model->plan().has_value(), firstStatus == 200);
    }
};

QTEST_GUILESS_MAIN(TestPlanSettingsModel)
#include "tst_PlanSettingsModel.moc"
