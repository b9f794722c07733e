// An employee's loop settings against the stand-in: the seeded employee Ada has them in
// her capabilities, and a save keeps her other capabilities for the next load.
#include "StandInFixture.h"
#include "Services/Agents/AgentService.h"
#include "ViewModels/Composer/SoloLoopToolModel.h"

#include <QTest>

namespace {

// Has to match the employee's identifier in the seed file, since both tests load her settings by
// it.
const QString ada = QStringLiteral("2c7a5e18-4f90-4b3d-a6e1-9d0b8c3f5a27");

} // namespace

class TestStandInLoopCapabilities : public QObject {
    Q_OBJECT
    std::unique_ptr<StandInFixture> f;

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<StandInFixture>(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        f->signIn();
    }
    void cleanup()
    {
        // Handles the events still queued while the fixture and its client exist, before the reset
        // destroys them.
        drainEvents();
        f.reset();
    }

    void seededAndSaved()
    {
        auto loop = std::make_unique<SoloLoopToolModel>(ada, SoloLoopToolModel::Services{AgentService(*f->client)});
        runTask(loop->loadIfNeeded());
        QVERIFY(loop->isLoaded());
        // These are the seeded values. The second test expects the same ones, which works because
        // each test function gets a new fixture.
        QCOMPARE(loop->config(), (LoopToolConfig{true, 4, 50000, 1.0, 85, true}));

        // Differs from the seeded settings in every field but the first, so a field lost in the
        // save shows up when the settings are loaded again.
        const LoopToolConfig next{true, 6, 200000, 2.0, 90, false};
        runTask(loop->save(next));
        QCOMPARE(loop->notice(), std::optional<QString>(QStringLiteral("Loop settings saved \u2713")));
        endAndDrain(loop);

        // A second model starts without the first one's memory, so what it loads must have come
        // from the service.
        auto again = std::make_unique<SoloLoopToolModel>(ada, SoloLoopToolModel::Services{AgentService(*f->client)});
        runTask(again->loadIfNeeded());
        QCOMPARE(again->config(), next);
        // This capability is not one of the loop settings. Because a save sends the capabilities
        // whole, the model has to send this one along, or it would be gone here.
        QCOMPARE(again->capabilities().value(QStringLiteral("email_send")), JSONValue(true));
        endAndDrain(again);
    }

    // The capabilities go whole, as an object; anything else is refused and changes nothing.
    void capabilitiesMustBeAnObject()
    {
        const AgentService agents(*f->client);
        const auto refused = apiErrorOf(agents.patch(ada, JSONObject{{QStringLiteral("capabilities"), QStringLiteral("all")}}));
        QVERIFY(refused);
        QCOMPARE(refused->status(), 400);
        // Loads the settings after the refusal and finds the seeded values, so the refused patch
        // left nothing behind.
        auto loop = std::make_unique<SoloLoopToolModel>(ada, SoloLoopToolModel::Services{AgentService(*f->client)});
        runTask(loop->loadIfNeeded());
        QCOMPARE(loop->config(), (LoopToolConfig{true, 4, 50000, 1.0, 85, true}));
        endAndDrain(loop);
    }
};

QTEST_GUILESS_MAIN(TestStandInLoopCapabilities)
#include "tst_StandInLoopCapabilities.moc"
