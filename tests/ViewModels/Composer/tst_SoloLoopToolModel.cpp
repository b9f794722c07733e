// An employee's loop settings: loaded once a load succeeded (a failed load is tried
// again), saves refused before that, and each save carrying the loaded capabilities with
// the six loop keys, put back when it fails.

#include "TestSupport.h"
#include "ViewModels/Composer/SoloLoopToolModel.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

const std::string agentPath = "/api/v2/custom-agents/ada";

const char* const record = "{\"agent\": {\"id\": \"ada\", \"capabilities\": {\"email_send\": true, \"loop_mode\": true, "
                           "\"loop_max_iterations\": 4, \"loop_max_tokens\": 50000, \"loop_max_cost_usd\": 1, "
                           "\"loop_quality_threshold\": 85, \"loop_stop_on_no_improvement\": true}}}";

QJsonObject bodyOf(const RecordedRequest& r)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(r.body)).object();
}

} // namespace

class tst_SoloLoopToolModel : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    std::unique_ptr<SoloLoopToolModel> loop;

    size_t loads() const { return f->server.requests("GET", agentPath).size(); }
    std::vector<RecordedRequest> saves() const { return f->server.requests("PATCH", agentPath); }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<LoopbackFixture>();
        loop = std::make_unique<SoloLoopToolModel>(QStringLiteral("ada"), SoloLoopToolModel::Services{AgentService(*f->client)});
    }
    void cleanup()
    {
        endAndDrain(loop);
        f.reset();
    }

    // Before a load the model shows the defaults and will not save them over the
    // employee's real settings; a failed load is not a load, and the next call retries.
    // The failure's text stays beside the loaded settings until a save.
    void failedLoadThenRetry()
    {
        f->server.script("GET", agentPath, {500, "{\"error\": \"Database unavailable\"}"});
        runTask(loop->loadIfNeeded());
        QVERIFY(!loop->isLoaded());
        QCOMPARE(loop->error(), std::optional<QString>(QStringLiteral("Database unavailable")));
        QCOMPARE(loop->config(), LoopToolConfig{});

        LoopToolConfig on;
        on.enabled = true;
        runTask(loop->save(on));
        QVERIFY(saves().empty());
        QCOMPARE(loop->error(), std::optional<QString>(SoloLoopToolModel::notLoadedText));
        QCOMPARE(loop->config(), LoopToolConfig{});

        f->server.script("GET", agentPath, {200, record});
        runTask(loop->loadIfNeeded());
        QVERIFY(loop->isLoaded());
        QCOMPARE(loop->error(), std::optional<QString>(SoloLoopToolModel::notLoadedText));
        QCOMPARE(loop->config(), (LoopToolConfig{true, 4, 50000, 1.0, 85, true}));
        runTask(loop->loadIfNeeded());
        QCOMPARE(loads(), size_t(2));
    }

    // One save per change, with the employee's other capabilities kept.
    void saveSendsTheLoadedCapabilitiesWithTheNewSettings()
    {
        f->server.script("GET", agentPath, {200, record});
        runTask(loop->loadIfNeeded());
        f->server.script("PATCH", agentPath, {200, "{}"});
        const LoopToolConfig next{false, 4, 50000, 1.0, 85, true};
        runTask(loop->save(next));
        QCOMPARE(saves().size(), size_t(1));
        const QJsonObject sent = bodyOf(saves()[0]);
        QCOMPARE(sent.keys(), QStringList{QStringLiteral("capabilities")});
        const QJsonObject caps = sent.value(QLatin1String("capabilities")).toObject();
        QCOMPARE(caps.value(QLatin1String("email_send")), QJsonValue(true));
        QCOMPARE(caps.value(QLatin1String("loop_mode")), QJsonValue(false));
        QCOMPARE(caps.value(QLatin1String("loop_max_iterations")).toInteger(), 4);
        QCOMPARE(caps.size(), 7);
        QCOMPARE(loop->notice(), std::optional<QString>(QStringLiteral("Loop mode off \u2713")));
        QCOMPARE(loop->config(), next);
        QVERIFY(!loop->busy());
    }

    void failedSavePutsTheSettingsBack()
    {
        f->server.script("GET", agentPath, {200, record});
        runTask(loop->loadIfNeeded());
        const LoopToolConfig before = loop->config();
        f->server.script("PATCH", agentPath, {400, "{\"error\": \"Loop mode is not available\"}"});
        LoopToolConfig next = before;
        next.iterations = 9;
        bool sawNextWhileBusy = false;
        connect(loop.get(), &SoloLoopToolModel::changed, this, [&] {
            if (loop->busy())
                sawNextWhileBusy = loop->config() == next;
        });
        runTask(loop->save(next));
        QVERIFY(sawNextWhileBusy);
        QCOMPARE(loop->config(), before);
        QCOMPARE(loop->error(), std::optional<QString>(QStringLiteral("Loop mode is not available")));
        QVERIFY(!loop->notice());
        QVERIFY(!loop->busy());

        // The kept map is still the loaded one: the next save sends it again.
        f->server.script("PATCH", agentPath, {200, "{}"});
        runTask(loop->save(next));
        QCOMPARE(bodyOf(saves().back()).value(QLatin1String("capabilities")).toObject().value(QLatin1String("email_send")),
                 QJsonValue(true));
        QCOMPARE(loop->notice(), std::optional<QString>(QStringLiteral("Loop settings saved \u2713")));
    }
};

QTEST_GUILESS_MAIN(tst_SoloLoopToolModel)
#include "tst_SoloLoopToolModel.moc"
