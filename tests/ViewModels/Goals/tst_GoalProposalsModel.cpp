/*
 * Drives a GoalProposalsModel against a loopback HTTP fixture and checks what it posts, what it
 * shows afterwards and how often the host callback runs. Every test row gets a fresh fixture and
 * counter from init(), and the tests of a decision start from loaded(), which has already read the
 * list once. A decision causes a POST and, when it is accepted, a new GET, so replies are put in
 * place before accept or dismiss is run. Tests that look at the model halfway hold the POST reply
 * on the server side and keep the task in a local variable meanwhile.
 */
#include "HeldReply.h"
#include "IdsOf.h"
#include "TestSupport.h"
#include "ViewModels/Goals/GoalProposalsModel.h"

#include <QJsonDocument>
#include <QTest>

#include <atomic>

namespace {

// Reading and deciding share this path: GET lists the proposals and POST answers one, so scripts
// and request counts are always keyed by method as well.
const std::string path = "/api/v2/projects/shop/goals/proposals";

// p1 and p2 have no status and count as pending, while the dismissed p3 is left out. pendingOnes()
// therefore holds p1 at index 0 and p2 at index 1, which the tests rely on.
const char* twoPending = R"({"proposals":[
    {"id":"p1","objective":"Open a wholesale line","rationale":"Three shops asked.","kind":"recurring"},
    {"id":"p2","objective":"Reach 40 orders","kind":"until_target","metric_hint":{"metric_key":"orders"}},
    {"id":"p3","status":"dismissed"}]})";

// Parsing makes comparisons independent of key order and spacing. A body that is not a JSON object
// comes back as an empty object and so fails against the expected one.
QJsonObject bodyOf(const RecordedRequest& request)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).object();
}

} // namespace

// The proposals card's model: what it sends for a start or a dismissal, the one decision at a
// time, and how the list comes back after one.
class TestGoalProposalsModel : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    // Number of times the model has run its host callback since init().
    int decided = 0;

    std::unique_ptr<GoalProposalsModel> loaded()
    {
        auto model = std::make_unique<GoalProposalsModel>(
            QStringLiteral("shop"),
            [this]() -> QCoro::Task<void> {
                ++decided;
                // Nothing is awaited here; co_return is what makes the lambda a coroutine and lets
                // it return a Task.
                co_return;
            },
            GoalProposalService(*f->client));
        f->server.script("GET", path, {200, twoPending});
        runTask(model->load());
        return model;
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<LoopbackFixture>();
        decided = 0;
    }
    void cleanup() { f.reset(); }

    void texts()
    {
        QCOMPARE(GoalProposalsModel::headerText(1), QStringLiteral("THE PROJECT SUGGESTS A GOAL"));
        QCOMPARE(GoalProposalsModel::headerText(2), QStringLiteral("THE PROJECT SUGGESTS 2 GOALS"));
        QCOMPARE(GoalProposalsModel::kindText(QStringLiteral("until_target")),
                 QStringLiteral("runs until the number is reached"));
        QCOMPARE(GoalProposalsModel::kindText(QStringLiteral("recurring")), QStringLiteral("repeats"));
        // "weekly" is neither of the two kinds above and gets the fallback wording.
        QCOMPARE(GoalProposalsModel::kindText(QStringLiteral("weekly")), QStringLiteral("one result"));
        GoalProposal onlyTarget;
        // A hint with the number 40 but its first member unset gives an empty text instead of a
        // bare number.
        onlyTarget.metricHint = GoalProposal::MetricHint{std::nullopt, 40};
        QCOMPARE(GoalProposalsModel::metricText(onlyTarget), QString());
    }

    // What a start sends: the owner's wording trimmed, or nothing when it is blank or untouched.
    void acceptBodies_data()
    {
        // Tells a draft that was never set from one set to blank text. Both must send no
        // objective, but the model reaches that from different states.
        QTest::addColumn<bool>("typed");
        QTest::addColumn<QString>("draft");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("untouched") << false << QString() << QByteArray(R"({"proposal_id":"p2","decision":"accepted"})");
        QTest::newRow("blank") << true << " \n\t " << QByteArray(R"({"proposal_id":"p2","decision":"accepted"})");
        QTest::newRow("reworded")
            << true << "  Reach 60 orders \n"
            << QByteArray(R"({"proposal_id":"p2","decision":"accepted","objective":"Reach 60 orders"})");
    }
    void acceptBodies()
    {
        QFETCH(bool, typed);
        QFETCH(QString, draft);
        QFETCH(QByteArray, body);
        auto model = loaded();
        if (typed)
            model->setDraft(QStringLiteral("p2"), draft);
        f->server.script("POST", path, {200, "{}"});
        // Index 1 is p2, the id named in all three expected bodies.
        runTask(model->accept(model->pendingOnes().at(1)));
        const auto posts = f->server.requests("POST", path);
        // A failed QCOMPARE leaves the slot, so front() below is never called on an empty list.
        QCOMPARE(posts.size(), size_t(1));
        QCOMPARE(bodyOf(posts.front()), QJsonDocument::fromJson(body).object());
    }

    void dismissSendsNoObjective()
    {
        auto model = loaded();
        // The draft is set on the very proposal being dismissed, to show that wording typed for a
        // start does not leak into a dismissal.
        model->setDraft(QStringLiteral("p1"), QStringLiteral("Something else"));
        f->server.script("POST", path, {200, "{}"});
        runTask(model->dismiss(model->pendingOnes().first()));
        const auto posts = f->server.requests("POST", path);
        QCOMPARE(posts.size(), size_t(1));
        QCOMPARE(bodyOf(posts.front()), QJsonDocument::fromJson(R"({"proposal_id":"p1","decision":"dismissed"})").object());
    }

    // While one decision is on its way every other is refused, and the host hears of it once,
    // after the list came back.
    void oneDecisionAtATime()
    {
        auto model = loaded();
        HeldReply held;
        // Atomic because the handler counts on a server thread while the test reads the value on
        // its own.
        std::atomic<int> posts = 0;
        f->server.handle("POST", path, [held, &posts](const httplib::Request&, httplib::Response& res) {
            ++posts;
            held.wait();
            res.set_content("{}", "application/json");
        });
        // Answers the reload that follows the accepted start; p1 is missing from it, as it has
        // been decided.
        f->server.script("GET", path, {200, R"({"proposals":[{"id":"p2"}]})"});
        auto first = model->accept(model->pendingOnes().first());
        // The task runs up to its first suspension inside the call, so the id is already set
        // without the event loop having turned.
        QCOMPARE(model->busyID(), QStringLiteral("p1"));
        // One call for the other proposal and one for the same. Both tasks must finish while the
        // first POST is still held, so neither can be waiting for the server.
        runTask(model->dismiss(model->pendingOnes().at(1)));
        runTask(model->accept(model->pendingOnes().first()));
        QTRY_COMPARE(posts.load(), 1);
        held.release();
        QTRY_VERIFY(!model->isBusy());
        // Counted again after the release, to catch a refused decision that was queued and sent
        // later.
        QCOMPARE(posts.load(), 1);
        QCOMPARE(idsOf(model->pendingOnes()), QStringList{"p2"});
        QCOMPARE(decided, 1);
    }

    // A refused start shows the service's text and keeps the list and the wording; the host
    // hears nothing.
    void refusedStart()
    {
        auto model = loaded();
        model->setDraft(QStringLiteral("p1"), QStringLiteral("Open a wholesale line in Lyon"));
        f->server.script("POST", path, {409, errorBody("This proposal was already answered.")});
        runTask(model->accept(model->pendingOnes().first()));
        QCOMPARE(model->errorText(), QStringLiteral("This proposal was already answered."));
        QCOMPARE(idsOf(model->pendingOnes()), (QStringList{"p1", "p2"}));
        QCOMPARE(model->draft(QStringLiteral("p1")), QStringLiteral("Open a wholesale line in Lyon"));
        QVERIFY(!model->isBusy());
        QCOMPARE(decided, 0);
        // The next decision starts by clearing it.
        f->server.script("POST", path, {200, "{}"});
        // Still p2, because the refusal took nothing out of the list.
        runTask(model->dismiss(model->pendingOnes().at(1)));
        QCOMPARE(model->errorText(), QString());
    }

    // After a decision went through, a reload that fails keeps the other proposals, says so,
    // and still tells the host.
    void failedReloadKeepsTheOthers()
    {
        auto model = loaded();
        f->server.script("POST", path, {200, "{}"});
        f->server.script("GET", path, {503, errorBody("Busy")});
        runTask(model->dismiss(model->pendingOnes().first()));
        // The 503 brought no list, so p1 is gone because the model itself removed the proposal it
        // had answered.
        QCOMPARE(idsOf(model->pendingOnes()), QStringList{"p2"});
        QCOMPARE(model->reloadNotice(), GoalProposalsModel::reloadFailedText);
        // The failure belongs in the reload notice only, since the decision itself succeeded.
        QCOMPARE(model->errorText(), QString());
        QCOMPARE(decided, 1);
        QVERIFY(model->isShown());
        // A later read that works clears the notice.
        f->server.script("GET", path, {200, R"({"proposals":[]})"});
        runTask(model->load());
        QCOMPARE(model->reloadNotice(), QString());
        QVERIFY(!model->isShown());
    }

    // With no decision before it, a failed read discards even the list that loaded() had read,
    // unlike the failed reload above.
    void failedLoadShowsNothing()
    {
        auto model = loaded();
        f->server.script("GET", path, {500, errorBody("Oops")});
        runTask(model->load());
        QVERIFY(!model->state());
        QVERIFY(!model->isShown());
        QCOMPARE(model->errorText(), QString());
    }

    // A start cancelled because the card went shows nothing and tells nobody.
    void cancelledStartIsSilent()
    {
        auto model = loaded();
        HeldReply held;
        std::atomic<int> posts = 0;
        f->server.handle("POST", path, [held, &posts](const httplib::Request&, httplib::Response& res) {
            ++posts;
            held.wait();
            res.set_content("{}", "application/json");
        });
        auto starting = model->accept(model->pendingOnes().first());
        // Makes sure the request has reached the server, so the model goes while a decision is
        // under way and not before it was sent.
        QTRY_COMPARE(posts.load(), 1);
        model.reset();
        held.release();
        // Gives a late reply the chance to reach the callback; without this the zero below would
        // prove little.
        drainEvents();
        QCOMPARE(decided, 0);
    }
};

QTEST_GUILESS_MAIN(TestGoalProposalsModel)
#include "tst_GoalProposalsModel.moc"
