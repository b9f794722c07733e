// The Strategy tab's model: how a read and an answer end (the sign-in state, the error line in
// the service's words or a fallback, silence when cancelled), a read dropped when the tab goes
// or an answer overtakes it, and an answer that reaches the service after the model went.

#include "HeldReply.h"
#include "Net/Http/APIClient.h"
#include "TestSupport.h"
#include "ViewModels/Foundation/WorkInFlight.h"
#include "ViewModels/Strategy/ProjectStrategyModel.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Reads and answers share this one path and differ only by method, GET or POST. It carries the
// project id "shop" that model() passes in, so the two must change together.
const std::string path = "/api/v2/projects/shop/strategy";
// The two replies can be told apart by what the tests check: this one has version 3 active and p1
// pending, the accepted one has version 4 active and nothing pending.
const char* withProposal = R"({"active": {"id": "v3", "version": 3}, "pending": {"id": "p1", "base_version": 3},
    "history": [{"id": "v3"}, {"id": "v2"}]})";
const char* accepted = R"({"active": {"id": "v4", "version": 4, "created_by": "applied"},
    "history": [{"id": "v4"}, {"id": "v3"}, {"id": "v2"}]})";

} // namespace

// Each test gets its own loopback server and client, so scripted replies and the record of
// requests never carry over from one test to the next.
class TestProjectStrategyModel : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;

    // The service inside the model is built on the fixture's client, so a test must let go of its
    // model before cleanup() resets the fixture. Keeping it in a local variable does that.
    std::unique_ptr<ProjectStrategyModel> model()
    {
        return std::make_unique<ProjectStrategyModel>(
            QStringLiteral("shop"), ProjectStrategyModel::Services{ProjectStrategyService(*f->client)});
    }
    // Holds every reply to `method` until `held` is let go, then answers `reply`.
    void hold(const std::string& method, HeldReply held, int status, std::string reply)
    {
        // The handler keeps its own copy of the HeldReply, and the test releases another, so
        // copies have to share one state. The wait blocks the server's thread that handles the
        // request, which leaves the test's event loop free to run.
        LocalServer* server = &f->server;
        server->handle(method, path, [held, status, reply](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.status = status;
            res.set_content(reply, "application/json");
        });
    }

private Q_SLOTS:
    void init() { f = std::make_unique<LoopbackFixture>(); }
    void cleanup()
    {
        // Events still queued are delivered while the server and client exist; only then does the
        // fixture go.
        drainEvents();
        f.reset();
    }

    void aNewModelLoads()
    {
        // A new model counts as loading before load() is called, so a view can show its spinner
        // from the first moment instead of an empty state.
        auto m = model();
        QVERIFY(m->loading());
        QVERIFY(!m->state());
        f->server.script("GET", path, {200, withProposal});
        runTask(m->load());
        QVERIFY(!m->loading());
        QCOMPARE(m->state()->pending->id, QStringLiteral("p1"));
        QVERIFY(m->errorText().isEmpty());
    }

    void howAReadEnds_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("needsLogin");
        QTest::addColumn<QString>("error");
        // For a read, a 401 sets needsLogin and the service's message is left off the error line.
        QTest::newRow("signed out: no line") << 401 << QByteArray(R"({"error": "Not signed in"})") << true << QString();
        QTest::newRow("in the service's words") << 500 << QByteArray(R"({"error": "Strategy engine down"})") << false
                                                << QStringLiteral("Strategy engine down");
        // "[1]" is valid JSON but not an object, so a read can fail even with status 200. Only the
        // start of the line is given here, and the test compares no more than that.
        QTest::newRow("an unreadable reply") << 200 << QByteArray("[1]") << false
                                             << QStringLiteral("Unexpected response: ");
    }
    void howAReadEnds()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, needsLogin);
        QFETCH(QString, error);
        auto m = model();
        // A good read comes first so that the failure after it has a state it could wrongly clear.
        f->server.script("GET", path, {200, withProposal});
        runTask(m->load());
        f->server.script("GET", path, {status, body.toStdString()});
        runTask(m->load());
        QCOMPARE(m->needsLogin(), needsLogin);
        QVERIFY(m->errorText().startsWith(error));
        // Every string starts with the empty string, so the check above proves nothing for a row
        // that expects no error. This one makes sure the line is empty exactly when the row says
        // so.
        QCOMPARE(m->errorText().isEmpty(), error.isEmpty());
        QVERIFY(!m->loading());
        // A failure never clears what is shown.
        QCOMPARE(m->state()->pending->id, QStringLiteral("p1"));
        // The next read clears the sign-in state and the line.
        f->server.script("GET", path, {200, withProposal});
        runTask(m->load());
        QVERIFY(!m->needsLogin());
        QVERIFY(m->errorText().isEmpty());
    }

    void howAnAnswerEnds_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("readAfter"); // a read that succeeds follows the answer
        QTest::newRow("accept refused") << true << 400 << QByteArray(R"({"error": "That proposal is no longer pending."})")
                                        << QStringLiteral("That proposal is no longer pending.") << false;
        // Unlike a read, an answer that meets a 401 puts the service's message on the line and
        // leaves needsLogin false.
        QTest::newRow("signed out shows on the line") << false << 401 << QByteArray(R"({"error": "Not signed in"})")
                                                      << QStringLiteral("Not signed in") << false;
        // The answer's failure is about the owner's act: a read that succeeds does not take it away.
        QTest::newRow("a refused answer outlasts the next read")
            << true << 400 << QByteArray(R"({"error": "That proposal is no longer pending."})")
            << QStringLiteral("That proposal is no longer pending.") << true;
    }
    void howAnAnswerEnds()
    {
        QFETCH(bool, accept);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        QFETCH(bool, readAfter);
        auto m = model();
        f->server.script("GET", path, {200, withProposal});
        runTask(m->load());
        f->server.script("POST", path, {status, body.toStdString()});
        // Copied out of the state, so the proposal stays valid even if the model replaces its
        // state while the answer runs.
        const ProjectStrategyProposal proposal = *m->state()->pending;
        if (accept)
            runTask(m->accept(proposal));
        else
            runTask(m->dismiss(proposal));
        if (readAfter)
            runTask(m->load());
        QCOMPARE(m->errorText(), error);
        QVERIFY(!m->needsLogin());
        QVERIFY(m->busy().isEmpty());
        // A failed answer leaves the proposal pending, so the owner can still answer it.
        QCOMPARE(m->state()->pending->id, QStringLiteral("p1"));
    }

    void anAnswerIsOneAtATimeAndItsReplyIsTheState()
    {
        auto m = model();
        f->server.script("GET", path, {200, withProposal});
        runTask(m->load());
        HeldReply held;
        // Holding the reply keeps the accept in flight for as long as the test needs to try a
        // second answer.
        hold("POST", held, 200, accepted);
        const ProjectStrategyProposal proposal = *m->state()->pending;
        auto accepting = m->accept(proposal);
        // busy() names the answer as soon as accept() returns, before the event loop has turned,
        // so there is no gap in which a second answer could start.
        QCOMPARE(m->busy(), QStringLiteral("accept"));
        runTask(m->dismiss(proposal)); // does nothing while the accept runs
        QCOMPARE(m->busy(), QStringLiteral("accept"));
        held.release();
        QTRY_VERIFY(m->busy().isEmpty());
        QVERIFY(!m->state()->pending);
        QCOMPARE(m->state()->active->version, 4);
        // One POST in all: the dismiss was turned away before it sent anything, not merely ignored
        // when its reply came.
        QCOMPARE(f->server.requests("POST", path).size(), size_t(1));
    }

    // A read still on its way when an answer's reply comes is dropped: the answer is newer.
    void anAnswerOvertakesARead()
    {
        auto m = model();
        f->server.script("GET", path, {200, withProposal});
        runTask(m->load());
        HeldReply read;
        // Replaces the scripted reply only after the first load has finished, so just the second
        // read is held.
        hold("GET", read, 200, withProposal);
        f->server.script("POST", path, {200, accepted});
        auto reading = m->load();
        QVERIFY(m->loading());
        runTask(m->accept(*m->state()->pending));
        // The read's reply is still held here, so it is the answer that ended the loading.
        QVERIFY(!m->loading());
        // The late reply carries version 3 with p1 pending. Were it applied, the state would fall
        // back from version 4 and show a proposal that has already been accepted.
        read.release();
        runTask(std::move(reading));
        QCOMPARE(m->state()->active->version, 4);
        QVERIFY(!m->state()->pending);
    }

    void aReadDroppedWithTheTabSaysNothing()
    {
        auto m = model();
        HeldReply held;
        hold("GET", held, 200, withProposal);
        // Watching starts before the read does, so the final count of 0 covers the whole life of
        // the dropped read.
        QSignalSpy states(m.get(), &ProjectStrategyModel::stateChanged);
        auto reading = m->load();
        QVERIFY(m->loading());
        // Loading ends at once, without waiting for the held reply.
        m->disappear();
        QVERIFY(!m->loading());
        held.release();
        // The dropped read is run to its end before the checks, so a late effect of it would be
        // seen.
        runTask(std::move(reading));
        QVERIFY(m->errorText().isEmpty());
        QVERIFY(!m->state());
        QCOMPARE(states.count(), 0);
    }

    void anAnswerOutlivesItsModel()
    {
        // Declared before the model, which is given a pointer to it, so it is destroyed after the
        // model even when a check fails and the test returns early.
        WorkInFlight work;
        auto m = model();
        // Set before the accept starts, so that the answer is counted as work in flight.
        m->setWork(&work);
        f->server.script("GET", path, {200, withProposal});
        runTask(m->load());
        HeldReply held;
        hold("POST", held, 200, accepted);
        auto accepting = m->accept(*m->state()->pending);
        QVERIFY(work.any());
        // The model goes while its POST is still unanswered. The work must then finish without it:
        // any() turns false only after the reply is let go and the answer has run to its end.
        m.reset();
        held.release();
        QTRY_VERIFY(!work.any());
        QCOMPARE(f->server.requests("POST", path).size(), size_t(1));
    }

    void anEqualStateRebuildsNothing()
    {
        auto m = model();
        f->server.script("GET", path, {200, withProposal});
        runTask(m->load());
        // Created after the first load, so it counts only what the second one emits. That reply
        // holds the same state, and with no signal the views listening have nothing to rebuild.
        QSignalSpy states(m.get(), &ProjectStrategyModel::stateChanged);
        runTask(m->load());
        QCOMPARE(states.count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestProjectStrategyModel)
#include "tst_ProjectStrategyModel.moc"
