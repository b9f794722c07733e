// The watcher of an employee's live cloud-browser session, on a clock, a sleep and a computer
// of the test's own: which session it picks, which ones it counts as ended, when a kick looks
// again, when its loop stops, and that nothing outlives the model.

#include "Core/Foundation/APIError.h"
#include "Gate.h"
#include "Net/Http/NextEmission.h"
#include "TestSupport.h"
#include "ViewModels/ChatScreen/AgentLiveBrowserModel.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;
using LiveSession = AgentLiveBrowserModel::LiveSession;

namespace {

AgentBrowserSession session(const QString& agent, std::optional<QString> id, std::optional<QString> url,
                            std::optional<QString> expires = std::nullopt)
{
    AgentBrowserSession s;
    s.agentId = agent;
    s.sessionId = std::move(id);
    s.liveViewUrl = std::move(url);
    s.expiresAt = std::move(expires);
    s.agentName = QStringLiteral("Mira");
    return s;
}

const QString viewer = QStringLiteral("https://live.example/vnc.html");

// Sleeps that last until the test wakes them (or their token is cancelled).
class ManualSleep : public QObject {
    Q_OBJECT
public:
    QList<std::chrono::milliseconds> asked;
    int waiting = 0;

    ChatTime::SleepFunction function()
    {
        return [this](std::chrono::milliseconds d, CancellationToken token) { return sleep(d, std::move(token)); };
    }
    // Wakes every sleeper and lets what it does next run.
    void wake()
    {
        Q_EMIT woke();
        drainEvents();
    }

Q_SIGNALS:
    void woke();

private:
    QCoro::Task<void> sleep(std::chrono::milliseconds d, CancellationToken token)
    {
        asked.append(d);
        ++waiting;
        QPointer<ManualSleep> self(this);
        const CancellationToken::Registration cut = token.onCancel([self] {
            if (self)
                QMetaObject::invokeMethod(self, [self] { Q_EMIT self->woke(); }, Qt::QueuedConnection);
        });
        const bool here = co_await nextEmission(this, &ManualSleep::woke);
        if (here)
            --waiting;
        token.throwIfCancelled();
    }
};

// The employee's computer: the sessions it reports now, or a failure; a closed gate holds
// each read until it opens.
struct FakeComputer {
    QList<AgentBrowserSession> sessions;
    bool missingList = false;
    bool fail = false;
    int reads = 0;
    Gate gate{false};

    AgentLiveBrowserModel::Fetch fetch()
    {
        return [this](QString, CancellationToken token) { return read(std::move(token)); };
    }

private:
    QCoro::Task<ComputerState> read(CancellationToken token)
    {
        ++reads;
        co_await gate.pass();
        token.throwIfCancelled();
        if (fail)
            throw APIError::server(503, QStringLiteral("Resting."));
        ComputerState state;
        if (!missingList)
            state.agentSessions = sessions;
        co_return state;
    }
};

} // namespace

class TestAgentLiveBrowserModel : public QObject {
    Q_OBJECT
    std::unique_ptr<FakeComputer> computer;
    std::unique_ptr<ManualSleep> sleeper;
    std::shared_ptr<ChatTime::Clock::time_point> now;
    std::unique_ptr<AgentLiveBrowserModel> model;

    AgentLiveBrowserModel& make()
    {
        auto at = now;
        model = std::make_unique<AgentLiveBrowserModel>(QStringLiteral("a1"), computer->fetch(),
                                                        ChatTime{sleeper->function(), [at] { return *at; }});
        return *model;
    }
    void advance(std::chrono::milliseconds by) { *now += by; }

private Q_SLOTS:
    void init()
    {
        computer = std::make_unique<FakeComputer>();
        sleeper = std::make_unique<ManualSleep>();
        now = std::make_shared<ChatTime::Clock::time_point>(ChatTime::Clock::now());
    }
    void cleanup()
    {
        model.reset();
        computer->gate.open();
        drainEvents();
        sleeper.reset();
        computer.reset();
    }

    void picks_data()
    {
        QTest::addColumn<QList<AgentBrowserSession>>("sessions");
        QTest::addColumn<QString>("picked"); // empty: none
        const QString a = QStringLiteral("a1");
        QTest::newRow("nothing") << QList<AgentBrowserSession>{} << QString();
        QTest::newRow("another employee's") << QList{session(QStringLiteral("a2"), QStringLiteral("s1"), viewer)} << QString();
        QTest::newRow("no address") << QList{session(a, QStringLiteral("s1"), std::nullopt)} << QString();
        QTest::newRow("an empty address") << QList{session(a, QStringLiteral("s1"), QString())} << QString();
        QTest::newRow("no session id") << QList{session(a, std::nullopt, viewer)} << QString();
        QTest::newRow("an empty session id") << QList{session(a, QString(), viewer)} << QString();
        QTest::newRow("an expired one still counts")
            << QList{session(a, QStringLiteral("s1"), viewer, QStringLiteral("2001-01-01T00:00:00Z"))} << "s1";
        QTest::newRow("the later expiry wins")
            << QList{session(a, QStringLiteral("s1"), viewer, QStringLiteral("2025-03-07T09:00:00Z")),
                     session(a, QStringLiteral("s2"), viewer, QStringLiteral("2025-03-07T10:00:00Z")),
                     session(a, QStringLiteral("s3"), viewer, QStringLiteral("2025-03-07T09:30:00Z"))}
            << "s2";
        QTest::newRow("no expiry loses to any")
            << QList{session(a, QStringLiteral("s1"), viewer), session(a, QStringLiteral("s2"), viewer, QStringLiteral("0"))}
            << "s2";
        QTest::newRow("a tie keeps the first")
            << QList{session(a, QStringLiteral("s1"), viewer, QStringLiteral("x")),
                     session(a, QStringLiteral("s2"), viewer, QStringLiteral("x"))}
            << "s1";
        QTest::newRow("a skipped one takes no part")
            << QList{session(QStringLiteral("a2"), QStringLiteral("s9"), viewer, QStringLiteral("z")),
                     session(a, QStringLiteral("s1"), viewer)}
            << "s1";
    }
    void picks()
    {
        QFETCH(QList<AgentBrowserSession>, sessions);
        QFETCH(QString, picked);
        const std::optional<LiveSession> pick = AgentLiveBrowserModel::pickSession(sessions, QStringLiteral("a1"));
        QCOMPARE(pick ? pick->sessionId : QString(), picked);
        if (pick) {
            QCOMPARE(pick->url, viewer);
            QCOMPARE(pick->agentName, std::optional<QString>(QStringLiteral("Mira")));
        }
    }

    // A session that vanishes or gives way to another has ended; the same session with another
    // address or expiry has not. Observers hear of a change only.
    void endedSessions()
    {
        AgentLiveBrowserModel& m = make();
        QSignalSpy changed(&m, &AgentLiveBrowserModel::currentChanged);
        QSignalSpy ended(&m, &AgentLiveBrowserModel::endedSessionIdsChanged);
        const QString a = QStringLiteral("a1");
        computer->sessions = {session(a, QStringLiteral("s1"), viewer, QStringLiteral("1"))};
        runTask(m.refresh());
        QCOMPARE(m.current()->sessionId, QStringLiteral("s1"));
        QCOMPARE(changed.count(), 1);
        runTask(m.refresh());
        QCOMPARE(changed.count(), 1); // the same session: nobody hears
        computer->sessions = {session(a, QStringLiteral("s1"), viewer + QStringLiteral("?v=2"), QStringLiteral("2"))};
        runTask(m.refresh());
        QCOMPARE(changed.count(), 2);
        QCOMPARE(m.current()->url, viewer + QStringLiteral("?v=2"));
        QCOMPARE(m.current()->expiresAt, std::optional<QString>(QStringLiteral("2")));
        QVERIFY(m.endedSessionIds().isEmpty());
        QCOMPARE(ended.count(), 0);
        computer->sessions = {session(a, QStringLiteral("s2"), viewer)};
        runTask(m.refresh());
        QCOMPARE(m.current()->sessionId, QStringLiteral("s2"));
        QCOMPARE(m.endedSessionIds(), QSet<QString>{QStringLiteral("s1")});
        computer->missingList = true;
        runTask(m.refresh());
        QVERIFY(!m.current());
        QCOMPARE(m.endedSessionIds(), (QSet<QString>{QStringLiteral("s1"), QStringLiteral("s2")}));
        QCOMPARE(changed.count(), 4);
        QCOMPARE(ended.count(), 2);
    }

    // A failed read keeps the session current, and the loop goes on.
    void aFailureKeepsTheSession()
    {
        AgentLiveBrowserModel& m = make();
        computer->sessions = {session(QStringLiteral("a1"), QStringLiteral("s1"), viewer)};
        runTask(m.refresh());
        QVERIFY(m.isPolling());
        QSignalSpy changed(&m, &AgentLiveBrowserModel::currentChanged);
        computer->fail = true;
        for (int i = 0; i < 3; ++i)
            sleeper->wake();
        QCOMPARE(computer->reads, 4);
        QCOMPARE(m.current()->sessionId, QStringLiteral("s1"));
        QVERIFY(m.endedSessionIds().isEmpty());
        QCOMPARE(changed.count(), 0);
        QVERIFY(m.isPolling());
    }

    // A look asked for while another awaits the computer returns at once.
    void oneLookAtATime()
    {
        AgentLiveBrowserModel& m = make();
        computer->gate.closed = true;
        auto first = m.refresh();
        runTask(m.refresh());
        QCOMPARE(computer->reads, 1);
        computer->sessions = {session(QStringLiteral("a1"), QStringLiteral("s1"), viewer)};
        computer->gate.open();
        QTRY_VERIFY(m.current());
    }

    // A kick 2 s after the last look started does not look again but keeps the loop going;
    // 3.5 s after, it looks at once.
    void kicks_data()
    {
        QTest::addColumn<int>("afterMs");
        QTest::addColumn<int>("reads");
        QTest::newRow("2 s") << 2000 << 1;
        QTest::newRow("3 s exactly") << 3000 << 1;
        QTest::newRow("3.5 s") << 3500 << 2;
    }
    void kicks()
    {
        QFETCH(int, afterMs);
        QFETCH(int, reads);
        AgentLiveBrowserModel& m = make();
        runTask(m.refresh());
        QVERIFY(!m.isPolling());
        advance(std::chrono::milliseconds(afterMs));
        m.kick();
        drainEvents();
        QCOMPARE(computer->reads, reads);
        QVERIFY(m.isPolling());
        QCOMPARE(sleeper->asked, QList<std::chrono::milliseconds>{4000ms});
    }

    // The first kick of a model looks at once.
    void theFirstKickLooks()
    {
        AgentLiveBrowserModel& m = make();
        m.kick();
        drainEvents();
        QCOMPARE(computer->reads, 1);
    }

    // Without a session and with the turn inactive, the loop looks twice more, 4 s apart, and
    // stops; a kick in between needs two further empty cycles; an active turn keeps it going.
    void theLoopStops()
    {
        AgentLiveBrowserModel& m = make();
        bool active = false;
        m.setIsTurnActive([&active] { return active; });
        m.kick();
        drainEvents();
        QCOMPARE(computer->reads, 1); // the kick's own look; the loop sleeps first
        sleeper->wake();
        QCOMPARE(computer->reads, 2);
        QVERIFY(m.isPolling());
        advance(1000ms);
        m.kick(); // 1 s after the last look: no look, but the count starts again
        drainEvents();
        QCOMPARE(computer->reads, 2);
        sleeper->wake();
        QVERIFY(m.isPolling());
        sleeper->wake();
        QCOMPARE(computer->reads, 4);
        QVERIFY(!m.isPolling());
        QCOMPARE(sleeper->waiting, 0);
        sleeper->wake();
        QCOMPARE(computer->reads, 4);

        active = true;
        advance(10s);
        m.kick();
        drainEvents();
        for (int i = 0; i < 5; ++i)
            sleeper->wake();
        QCOMPARE(computer->reads, 10);
        QVERIFY(m.isPolling());
        QCOMPARE(sleeper->asked.count(4000ms), sleeper->asked.size());
        active = false;
        sleeper->wake();
        sleeper->wake();
        QVERIFY(!m.isPolling());
    }

    // A live session keeps the loop going whatever the turn does; the chat leaving ends it.
    void aSessionKeepsPolling()
    {
        AgentLiveBrowserModel& m = make();
        computer->sessions = {session(QStringLiteral("a1"), QStringLiteral("s1"), viewer)};
        runTask(m.refresh());
        for (int i = 0; i < 4; ++i)
            sleeper->wake();
        QCOMPARE(computer->reads, 5);
        QVERIFY(m.isPolling());
        m.stopPolling();
        drainEvents();
        QCOMPARE(sleeper->waiting, 0);
        sleeper->wake();
        QCOMPARE(computer->reads, 5);
        QVERIFY(!m.isPolling());
    }

    // The model going while a kick's look awaits the computer, or while its loop sleeps: the
    // look touches nothing and the loop ends.
    void theModelGoesMidLook()
    {
        AgentLiveBrowserModel& m = make();
        computer->gate.closed = true;
        computer->sessions = {session(QStringLiteral("a1"), QStringLiteral("s1"), viewer)};
        m.kick();
        drainEvents();
        QCOMPARE(computer->gate.passing, 1);
        QCOMPARE(sleeper->waiting, 1);
        model.reset();
        computer->gate.open();
        drainEvents();
        QCOMPARE(sleeper->waiting, 0);
        sleeper->wake();
        QCOMPARE(computer->reads, 1);
    }
};

QTEST_GUILESS_MAIN(TestAgentLiveBrowserModel)
#include "tst_AgentLiveBrowserModel.moc"
