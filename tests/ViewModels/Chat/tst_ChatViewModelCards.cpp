// The chat model's answers on the chat's cards: approvals, goal reviews, the payment
// account and memory decisions, against the stand-in service's chats (and, where the
// wire itself is checked, a loopback chat of the test's own).

#include "App/Shell/ChatWiring.h"
#include "ChatViewModelTestSupport.h"

#include "Services/Foundation/NotificationNames.h"

#include <QSignalSpy>
#include <QTest>

using namespace ChatTest;

namespace {

const std::string proposalsPrefix = "/api/v2/custom-agents/emp-1/proposals/";

// A card without a status reads as an empty string, so a wrong card fails the comparison with both
// values shown instead of dereferencing an empty optional.
QString statusOf(const ChatMessage& m)
{
    return MessageMetadata::text(m.metadata.raw, QStringLiteral("status")).value_or(QString());
}

// The pointer leads into the list passed in and holds only while that list stays unchanged. A
// reload may replace messages, so the tests keep the id and look the message up again after a task
// has run.
const ChatMessage* withId(const QList<ChatMessage>& messages, qint64 id)
{
    for (const ChatMessage& m : messages)
        if (m.id == id)
            return &m;
    // Callers that dereference the result directly rely on the message still being in the list; a
    // card lost in a reload would crash the test there rather than fail a check.
    return nullptr;
}

} // namespace

class TestChatViewModelCards : public QObject {
    Q_OBJECT
    StandInChat standIn;
    // Held by pointer because each test opens the chat it needs, and because destroying it in the
    // middle of a request is itself one of the cases tested.
    std::unique_ptr<ChatViewModel> model;
    // A loopback chat of the test's own, for the tests that check the wire itself.
    ChatBench bench;
    // Kept as raw text so that a test can search for the exact digits of an identifier, with no
    // JSON parser in between. The server's handler writes it, and tests read it after the task
    // that posted has finished.
    std::string sent; // the last body its card route received

    // The cast to int lets QCOMPARE take the count against a plain literal, since it needs both
    // sides to be of the same type.
    int posts(const std::string& path) const { return int(standIn.f->server.requests("POST", path).size()); }

    // Needs bench.setUp() first, because the handler is installed on the bench's server. Reply is
    // captured by value since the handler runs long after this call has returned.
    void recordPosts(const std::string& path, const std::string& reply)
    {
        bench.f->server.handle("POST", path, [this, reply](const httplib::Request& req, httplib::Response& res) {
            sent = req.body;
            res.set_content(reply, "application/json");
        });
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row, so rows of one
    // table do not share a service.
    void init() { standIn.setUp(); }
    void cleanup()
    {
        model.reset();
        if (bench.f)
            bench.tearDown();
        standIn.tearDown();
        sent.clear();
    }

    // ---- Approvals -----------------------------------------------------------------------

    // A second answer while the first is out sends nothing; the answered card turns
    // resolved at once, in the list and in the cache.
    void approvalAnsweredOnce()
    {
        model = standIn.open(StandInChat::employee());
        const ChatMessage* card = firstOfKind(model->messages(), QStringLiteral("approval_request"));
        QVERIFY(card);
        const qint64 id = card->id;
        const std::string path = proposalsPrefix + std::to_string(id);
        // Created after the chat is open, so it counts only the changes that the two calls below
        // cause.
        QSignalSpy busy(&cardsOf(*model), &ChatCardActions::approvalBusyChanged);

        // The call starts the work without waiting for it: the id is in the busy set as soon as it
        // returns. That set is what the second call runs into, which is why the first task is
        // finished only after the second has come and gone.
        auto first = cardsOf(*model).resolveApproval(id, ApprovalDecision::approve);
        QVERIFY(cardsOf(*model).approvalBusy().contains(id));
        runTask(cardsOf(*model).resolveApproval(id, ApprovalDecision::reject)); // a second tap
        runTask(std::move(first));

        QCOMPARE(posts(path), 1);
        // For an employee's chat an approval travels as action "accept". The team route tested
        // further down uses the key "decision" and the word "approve" instead, so the two bodies
        // are not interchangeable.
        QCOMPARE(bodyOf(standIn.f->server.requests("POST", path).front()),
                 (QJsonObject{{QStringLiteral("action"), QStringLiteral("accept")}}));
        QVERIFY(cardsOf(*model).approvalBusy().isEmpty());
        // One change when the id enters the busy set and one when it leaves. A count of 3 or 4
        // would mean that the second tap had touched the set as well.
        QCOMPARE(busy.count(), 2);
        QCOMPARE(statusOf(*withId(model->messages(), id)), QStringLiteral("accepted"));
        // The cache is keyed by the employee's id and holds its own copy of the messages. If only
        // the list were updated, reopening the chat from the cache could show the card as
        // unanswered.
        QCOMPARE(statusOf(*withId(*standIn.cache->touched(QStringLiteral("emp-1"))->messages, id)),
                 QStringLiteral("accepted"));
        QVERIFY(cardsOf(*model).approvalErrors().isEmpty());
        // The employee's answer to it came with the reload.
        QTRY_VERIFY(std::any_of(model->messages().cbegin(), model->messages().cend(), [](const ChatMessage& m) {
            return m.content == QLatin1String("Thanks, I'm on it.");
        }));

        // A message that is not in the list is not answered.
        runTask(cardsOf(*model).resolveApproval(999999, ApprovalDecision::approve));
        QCOMPARE(posts(proposalsPrefix + "999999"), 0);
    }

    // Answered elsewhere first: the card says so and shows what the service recorded.
    void approvalAlreadyResolved()
    {
        model = standIn.open(StandInChat::employee());
        const qint64 id = firstOfKind(model->messages(), QStringLiteral("approval_request"))->id;
        model->stop(); // the stream's copy of the change does not come: the reload brings it
        // Posted straight through the client, past the model, so the model's own card is still
        // unanswered when it sends its approval and the service has to refuse it.
        runTask(standIn.f->client->postJSONRaw(QString::fromStdString(proposalsPrefix + std::to_string(id)),
                                               {{QStringLiteral("action"), QStringLiteral("reject")}}));

        runTask(cardsOf(*model).resolveApproval(id, ApprovalDecision::approve));
        QCOMPARE(cardsOf(*model).approvalErrors().value(id), ChatCardActions::approvalAlreadyResolvedText);
        // The owner chose approve, yet the card reads rejected: after this refusal the status
        // comes from the reloaded page and not from the owner's decision.
        QCOMPARE(statusOf(*withId(model->messages(), id)), QStringLiteral("rejected"));
        QVERIFY(cardsOf(*model).approvalBusy().isEmpty());

        // The next answer starts without the old error; a refusal of another kind shows
        // the service's text.
        const std::string path = proposalsPrefix + std::to_string(id);
        // The 200ms hold the reply back, so the check between the call and its completion looks at
        // the errors while the request is still out. Without the delay it could not tell clearing
        // at the start from replacing at the end.
        standIn.f->server.script("POST", path, {500, errorBody("Approvals are paused"), "application/json", {}, 200ms});
        auto again = cardsOf(*model).resolveApproval(id, ApprovalDecision::approve);
        QVERIFY(cardsOf(*model).approvalErrors().isEmpty());
        runTask(std::move(again));
        QCOMPARE(cardsOf(*model).approvalErrors().value(id), QStringLiteral("Approvals are paused"));
        // A failed answer leaves the recorded status alone: the card keeps what the earlier reload
        // brought.
        QCOMPARE(statusOf(*withId(model->messages(), id)), QStringLiteral("rejected"));
    }

    // A refused session goes to sign-in and leaves no text.
    void approvalUnauthorized()
    {
        model = standIn.open(StandInChat::employee());
        const qint64 id = firstOfKind(model->messages(), QStringLiteral("approval_request"))->id;
        int signOuts = 0;
        model->setOnUnauthorized([&signOuts] { ++signOuts; });
        standIn.f->server.script("POST", proposalsPrefix + std::to_string(id), {401, errorBody("Unauthorized")});
        runTask(cardsOf(*model).resolveApproval(id, ApprovalDecision::approve));
        // Exactly one call: the refusal is handed to the sign-in callback once, and the card stays
        // pending so that it can be answered after signing in again.
        QCOMPARE(signOuts, 1);
        QVERIFY(cardsOf(*model).approvalErrors().isEmpty());
        QVERIFY(cardsOf(*model).approvalBusy().isEmpty());
        QCOMPARE(statusOf(*withId(model->messages(), id)), QStringLiteral("pending"));
    }

    // The status the card takes on from the service's answer.
    void approvalStatus_data()
    {
        // Each row gives the service's reply, the owner's own decision and the status expected on
        // the card. The decision is a column because some replies name no status and the card then
        // falls back on it.
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("approve");
        QTest::addColumn<QString>("status");
        // Known verbs become past participles whatever their case: "Approve" gives approved.
        // "accept" keeps its own word and gives accepted, so the two are not merged into one
        // status.
        QTest::newRow("Approve") << QByteArray(R"({"status":"Approve"})") << true << "approved";
        QTest::newRow("accept") << QByteArray(R"({"status":"accept"})") << true << "accepted";
        // The key "decision" is read when "status" is absent, and goes through the same mapping:
        // "reject" becomes rejected.
        QTest::newRow("reject from the decision") << QByteArray(R"({"decision":"reject"})") << false << "rejected";
        // A missing key and an empty one differ. With neither key the card says resolved even
        // though the owner approved; with an empty status, as in the next two rows, the owner's
        // decision fills in.
        QTest::newRow("neither key: resolved") << QByteArray("{}") << true << "resolved";
        QTest::newRow("empty after a reject") << QByteArray(R"({"status":""})") << false << "rejected";
        QTest::newRow("empty after an approve") << QByteArray(R"({"status":""})") << true << "approved";
        QTest::newRow("another word, lower-cased") << QByteArray(R"({"status":"Expired"})") << true << "expired";
    }
    void approvalStatus()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, approve);
        QFETCH(QString, status);
        bench.setUp();
        // The extra "note" key has no part in the approval. It is there to show that the answer is
        // merged into the card's metadata and does not replace it.
        bench.chat->seed({message(7, QStringLiteral("step"), QStringLiteral("Hire a helper"),
                                  {{QStringLiteral("kind"), QStringLiteral("approval_request")},
                                   {QStringLiteral("note"), QStringLiteral("kept")}})});
        bench.model = makeModel(*bench.f, *bench.cache, bench.time);
        runTask(bench.model->start());
        QTRY_VERIFY(bench.model->history().isInStep()); // the opening's catch-up is not what the gate holds
        bench.f->server.script("POST", "/api/v2/custom-agents/a1/proposals/7", {200, reply.toStdString()});
        // Taken after the opening has settled, so that the difference checked below belongs to the
        // answer alone.
        const qint64 version = bench.model->messagesVersion();
        bench.chat->closeGate(); // the reload waits: what shows is the model's own change

        auto resolving = cardsOf(*bench.model).resolveApproval(7, approve ? ApprovalDecision::approve : ApprovalDecision::reject);
        // A request waiting at the gate means the reply has been handled and the reload has begun,
        // so the card now shows what the model wrote by itself and no page has arrived to hide a
        // mistake.
        QTRY_COMPARE(bench.chat->waitingAtGate(), 1);
        const ChatMessage& shown = bench.model->messages().first();
        QCOMPARE(statusOf(shown), status);
        QCOMPARE(shown.metadata.raw.value(QStringLiteral("note")), JSONValue(QStringLiteral("kept")));
        QCOMPARE(shown.content, QStringLiteral("Hire a helper"));
        // The status is applied in a single step: a second increment would mean views were told
        // twice about one answer.
        QCOMPARE(bench.model->messagesVersion(), version + 1);
        QCOMPARE(statusOf(bench.cache->touched(QStringLiteral("a1"))->messages->first()), status);
        // The gate has to open before the task is run to its end, because the task waits for the
        // reload that the gate is holding.
        bench.chat->openGate();
        runTask(std::move(resolving));
    }

    // A team approval goes to the orchestrator with its identifier exact on the wire; one
    // that created an employee says so, and the directory hears of it.
    void teamApprovalOnTheWire()
    {
        constexpr qint64 huge = 9007199254740993LL; // 2^53 + 1: a double would make it ...992
        bench.setUp();
        // The team's chat is served from the bench's own server under the slug "growth", which is
        // also the segment in the approval route below.
        bench.teamService = std::make_unique<FakeTeamChat>(bench.f->server, "growth");
        bench.teamService->store(message(huge, QStringLiteral("step"), QStringLiteral("Add a price watcher"),
                                         {{QStringLiteral("kind"), QStringLiteral("orchestrator_propose_worker")}}));
        recordPosts("/api/v2/orchestrator-chat/growth/approve",
                    R"({"status":"Approve","created_agent_id":"w-9","worker_name":"price-watch"})");
        int agentsChanged = 0;
        // The subscription is made before the model exists, so a notification cannot slip by
        // uncounted.
        standIn.hub->subscribe(NotificationNames::orvnAgentsChanged, standIn.hub.get(),
                               [&agentsChanged](const QVariantMap&) { ++agentsChanged; });
        ChatViewModel::Services env = chatServices(*bench.f->client.get());
        env.cache = bench.cache.get();
        env.sleep = bench.time.sleep();
        env.hub = standIn.hub.get();
        bench.model = std::make_unique<ChatViewModel>(ChatTest::team(), std::nullopt, env);
        // Loading a page is enough here, with no full start: an approval is sent only for a
        // message in the list, so the card has to be there first.
        runTask(bench.model->history().loadNewest(false));

        bench.teamService->closeGate(); // the reload waits: what shows is the model's own change
        auto resolving = cardsOf(*bench.model).resolveApproval(huge, ApprovalDecision::approve);
        QTRY_COMPARE(bench.teamService->pagesHeld(), 1);
        const ChatMessage& resolved = bench.model->messages().first();
        QCOMPARE(resolved.id, huge);
        QCOMPARE(statusOf(resolved), QStringLiteral("approved"));
        // The identifier of the new employee is copied from the reply into the card's metadata,
        // before any reload could have brought it.
        QCOMPARE(MessageMetadata::text(resolved.metadata.raw, QStringLiteral("created_agent_id")),
                 std::optional<QString>(QStringLiteral("w-9")));
        bench.teamService->openGate();
        runTask(std::move(resolving));
        // Searched in the raw body and without quotes around the digits, so the test also fails if
        // the identifier is sent as a string.
        QVERIFY2(sent.find("\"approval_id\":9007199254740993") != std::string::npos, sent.c_str());
        QCOMPARE(bodyOf(bench.f->server.requests("POST", "/api/v2/orchestrator-chat/growth/approve").front())
                     .value(QStringLiteral("decision")),
                 QJsonValue(QStringLiteral("approve")));
        QCOMPARE(agentsChanged, 1);
        QVERIFY(cardsOf(*bench.model).approvalErrors().isEmpty());
        QVERIFY(cardsOf(*bench.model).approvalBusy().isEmpty());
    }

    // A page that was on its way when the answer came was taken before it: the card does
    // not fall back to unanswered, because the page that counts is fetched afterwards.
    void approvalOutlivesAnOlderPage()
    {
        bench.setUp();
        bench.teamService = std::make_unique<FakeTeamChat>(bench.f->server, "growth");
        FakeTeamChat& team = *bench.teamService;
        const QJsonObject pending = message(5, QStringLiteral("step"), QStringLiteral("Add a price watcher"),
                                            {{QStringLiteral("kind"), QStringLiteral("approval_request")}});
        team.store(pending);
        // The handler stores the message again under the same id 5, now with a status, before it
        // replies. A page fetched after the answer therefore carries the approved card, while one
        // taken earlier carries the pending one.
        bench.f->server.handle("POST", "/api/v2/orchestrator-chat/growth/approve",
                               [&team, pending](const httplib::Request&, httplib::Response& res) {
                                   QJsonObject answered = pending; // the service records the answer
                                   answered.insert(QStringLiteral("metadata"),
                                                   QJsonObject{{QStringLiteral("kind"), QStringLiteral("approval_request")},
                                                               {QStringLiteral("status"), QStringLiteral("approved")}});
                                   team.store(answered);
                                   res.set_content(R"({"status":"approved"})", "application/json");
                               });
        bench.model = makeModel(*bench.f, *bench.cache, bench.time, ChatTest::team());
        runTask(bench.model->history().loadNewest(false));

        team.closeGate();
        auto older = bench.model->history().loadNewest(true); // its page is taken now, unanswered
        // Waiting until the page is held fixes the order: it was taken before the answer was
        // posted. Without this step the approval might reach the server first, and the older page
        // would already be approved and prove nothing.
        QTRY_COMPARE(team.pagesHeld(), 1);
        auto resolving = cardsOf(*bench.model).resolveApproval(5, ApprovalDecision::approve);
        // The approved status shows while the older page is still held, so it comes from the
        // model's own change. Once the gate opens, that page arrives with the unanswered card.
        QTRY_COMPARE(statusOf(bench.model->messages().first()), QStringLiteral("approved"));
        team.openGate();
        runTask(std::move(older));
        runTask(std::move(resolving));
        QCOMPARE(statusOf(bench.model->messages().first()), QStringLiteral("approved"));
        QVERIFY(cardsOf(*bench.model).approvalBusy().isEmpty());
    }

    // The stand-in's team: approving the orchestrator's proposal hires the worker, who
    // joins the roster on the reload.
    void teamApprovalHiresTheWorker()
    {
        model = standIn.open(StandInChat::team());
        // Attached after the chat is open, so the single notification counted below is the one
        // that the approval causes.
        QSignalSpy changed(standIn.hub.get(), &NotificationHub::posted);
        const ChatMessage* card = firstOfKind(model->messages(), QStringLiteral("orchestrator_propose_worker"));
        QVERIFY(card);
        const qint64 id = card->id;
        runTask(cardsOf(*model).resolveApproval(id, ApprovalDecision::approve));
        QCOMPARE(statusOf(*withId(model->messages(), id)), QStringLiteral("approved"));
        const ChatMessage& resolved = *withId(model->messages(), id);
        QCOMPARE(MessageMetadata::text(resolved.metadata.raw, QStringLiteral("worker_name")),
                 std::optional<QString>(QStringLiteral("price-watch")));
        QVERIFY(MessageMetadata::nonEmptyText(resolved.metadata.raw, QStringLiteral("created_agent_id")));
        QCOMPARE(changed.count(), 1);
        // The notification's name is the signal's first argument; checking it as well as the count
        // rules out a single post about something else.
        QCOMPARE(changed.first().first().toString(), NotificationNames::orvnAgentsChanged);
        // Named with the team's suffix, as every member is.
        QVERIFY(model->rosterAliases().contains(QStringLiteral("name:price-watch-growth")));
    }

    // ---- Goal reviews --------------------------------------------------------------------

    // The review waiting in the chat is listed at opening; "needs_work" without words
    // sends nothing; "accept" sends no feedback, and the accepted result leaves the list
    // while the employee's note reaches the transcript.
    void goalReview()
    {
        model = standIn.open(StandInChat::employee());
        QCOMPARE(cardsOf(*model).goalReviews().size(), 1);
        const GoalReviewItem item = cardsOf(*model).goalReviews().first();
        // The version read at opening is sent back as expected_goal_version below, where it is the
        // 3 in the body. It must survive the trip unchanged for the service to tell a current
        // review from a stale one.
        QCOMPARE(item.version, qint64(3));
        const std::string path = "/api/v2/custom-agents/emp-1/goals/" + item.goalId.toStdString() + "/runs/"
            + item.runId.toStdString() + "/review";

        // Spaces, a line break and a tab count as no feedback. The check comes before the request,
        // so the run is never marked busy and nothing is posted.
        runTask(cardsOf(*model).submitGoalReview(item, QStringLiteral("needs_work"), QStringLiteral("  \n \t")));
        QCOMPARE(cardsOf(*model).goalReviewErrors().value(item.runId), ChatCardActions::needsWorkWithoutFeedbackText);
        QVERIFY(cardsOf(*model).goalReviewBusy().isEmpty());
        QCOMPARE(posts(path), 0);

        // Feedback is passed in on purpose: the body below carries an empty string in its place,
        // since an accepted result takes no remarks.
        auto first = cardsOf(*model).submitGoalReview(item, QStringLiteral("accept"), QStringLiteral("Looks great"));
        QVERIFY(cardsOf(*model).goalReviewBusy().contains(item.runId));
        QVERIFY(cardsOf(*model).goalReviewErrors().isEmpty()); // a new submission clears the old text
        runTask(cardsOf(*model).submitGoalReview(item, QStringLiteral("accept"), QString())); // a second tap
        runTask(std::move(first));
        QCOMPARE(posts(path), 1);
        QCOMPARE(bodyOf(standIn.f->server.requests("POST", path).front()),
                 (QJsonObject{{QStringLiteral("decision"), QStringLiteral("accept")},
                              {QStringLiteral("feedback"), QString()},
                              {QStringLiteral("expected_goal_version"), 3}}));
        QVERIFY(cardsOf(*model).goalReviews().isEmpty());
        QVERIFY(cardsOf(*model).goalReviewBusy().isEmpty());
        QVERIFY(std::any_of(model->messages().cbegin(), model->messages().cend(), [](const ChatMessage& m) {
            return m.content.startsWith(QLatin1String("Thanks! I marked"));
        }));
    }

    // A review the service refuses as stale (409) or unknown (404) leaves no text: the
    // list follows the service. Other refusals show their text.
    void goalReviewRefused_data()
    {
        // The rows differ in whether the refusal means that the list is out of date. For 409 and
        // 404 it does, and the text is dropped; a 500 is a failure to be shown, with the client's
        // "HTTP 500" standing in when the body names no error.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("error"); // empty: none
        QTest::newRow("409 stale") << 409 << QByteArray(R"({"error":"The goal changed"})") << QString();
        QTest::newRow("404 gone") << 404 << QByteArray(R"({"error":"Goal not found"})") << QString();
        QTest::newRow("500 with a text") << 500 << QByteArray(R"({"error":"Reviews are paused"})")
                                         << QStringLiteral("Reviews are paused");
        QTest::newRow("500 without one: the client's text") << 500 << QByteArray("{}") << QStringLiteral("HTTP 500");
    }
    void goalReviewRefused()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, error);
        model = standIn.open(StandInChat::employee());
        const GoalReviewItem item = cardsOf(*model).goalReviews().first();
        const std::string path = "/api/v2/custom-agents/emp-1/goals/" + item.goalId.toStdString() + "/runs/"
            + item.runId.toStdString() + "/review";
        // Opening the chat has already fetched both routes, so the counts are taken now and the
        // checks below compare against them.
        const int listed = int(standIn.f->server.requests("GET", "/api/v2/custom-agents/emp-1/goals").size());
        const int pages = int(standIn.f->server.requests("GET", "/api/v2/custom-agents/emp-1/chat").size());
        standIn.f->server.script("POST", path, {status, reply.toStdString()});

        runTask(cardsOf(*model).submitGoalReview(item, QStringLiteral("needs_work"), QStringLiteral("Add prices")));
        QCOMPARE(cardsOf(*model).goalReviewErrors().value(item.runId), error);
        QVERIFY(cardsOf(*model).goalReviewBusy().isEmpty());
        const int refreshes = int(standIn.f->server.requests("GET", "/api/v2/custom-agents/emp-1/goals").size()) - listed;
        // A stale or unknown review causes one new fetch of the goals; a failure with a text
        // causes none, since nothing suggests that the list has changed.
        QCOMPARE(refreshes, error.isEmpty() ? 1 : 0);
        // A refused review does not reload the transcript in any of the rows: a reload belongs to
        // an accepted one, where the employee's note has to be brought in.
        QCOMPARE(int(standIn.f->server.requests("GET", "/api/v2/custom-agents/emp-1/chat").size()), pages);
        QCOMPARE(cardsOf(*model).goalReviews().size(), 1); // still waiting on the service
    }

    // A stale version against the stand-in itself: refused, and the card stays.
    void goalReviewStaleVersion()
    {
        model = standIn.open(StandInChat::team());
        QCOMPARE(cardsOf(*model).goalReviews().size(), 1);
        GoalReviewItem item = cardsOf(*model).goalReviews().first();
        // Changed on a copy, so the model's own list still has the version it was given; only the
        // submission is out of date.
        item.version = 2;
        runTask(cardsOf(*model).submitGoalReview(item, QStringLiteral("accept"), QString()));
        QVERIFY(cardsOf(*model).goalReviewErrors().isEmpty());
        QCOMPARE(cardsOf(*model).goalReviews().size(), 1);
        const auto sent = standIn.f->server.requests("POST", "/api/v2/teams/growth/goals/" + item.goalId.toStdString()
                                                                 + "/runs/" + item.runId.toStdString() + "/review");
        // The request did go out: the service refuses the version, and the model does not judge it
        // beforehand.
        QCOMPARE(int(sent.size()), 1);
    }

    // Refreshes overlap (an incoming goal message, a review): the answer of an older one
    // that comes late does not put back what a newer one cleared.
    void lateReviewListIsDropped()
    {
        bench.setUp();
        // One goal with a waiting run, enough to fill the list if this answer were applied. The
        // empty list checked at the end therefore shows that it was dropped.
        const QJsonObject listed{{QStringLiteral("goals"),
                                  QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("g1")},
                                                         {QStringLiteral("status"), QStringLiteral("awaiting_review")},
                                                         {QStringLiteral("version"), 2},
                                                         {QStringLiteral("pending_review"),
                                                          QJsonObject{{QStringLiteral("run_id"), QStringLiteral("r1")}}}}}}};
        // The server's handler counts while the test polls, hence the atomic. It is shared because
        // the handler stays installed after this function has returned.
        auto calls = std::make_shared<std::atomic<int>>(0);
        bench.f->server.handle("GET", bench.chat->base() + "/goals",
                               [calls, listed](const httplib::Request&, httplib::Response& res) {
                                   if (++*calls == 1) {
                                       std::this_thread::sleep_for(300ms); // the older answer, late
                                       res.set_content(compact(listed), "application/json");
                                   } else {
                                       res.set_content("{\"goals\":[]}", "application/json");
                                   }
                               });
        bench.model = makeModel(*bench.f, *bench.cache, bench.time);
        auto older = cardsOf(*bench.model).refreshGoalReviews();
        // The first request must have reached the server before the second is made. Otherwise the
        // newer refresh could be counted as call 1 and receive the slow answer, and the roles
        // would be swapped.
        QTRY_COMPARE(calls->load(), 1);
        // This refresh finishes with an empty list while the older one is still sleeping.
        // Finishing the older task afterwards delivers goal g1 late, so the last answer to arrive
        // is not the last one asked for.
        runTask(cardsOf(*bench.model).refreshGoalReviews());
        runTask(std::move(older));
        QVERIFY(cardsOf(*bench.model).goalReviews().isEmpty());
    }

    // Identifiers from the service go into the review's path as one segment each.
    void reviewPathIsEncoded()
    {
        bench.setUp();
        bench.model = makeModel(*bench.f, *bench.cache, bench.time);
        GoalReviewItem item;
        // Each of these characters would change the path if sent as it is: the slash would add a
        // segment, the question mark would start a query and the hash in the run's id a fragment.
        item.goalId = QStringLiteral("g/1?x");
        item.runId = QStringLiteral("r#2");
        item.version = 4;
        runTask(cardsOf(*bench.model).submitGoalReview(item, QStringLiteral("accept"), QString()));
        // The lookup goes by the decoded path, which would look alike for some wrong encodings.
        // The raw target is compared as well, where g/1?x reads g%2F1%3Fx and r#2 reads r%232.
        const auto sent = bench.f->server.requests("POST", "/api/v2/custom-agents/a1/goals/g/1?x/runs/r#2/review");
        QCOMPARE(int(sent.size()), 1);
        QCOMPARE(sent.front().target, std::string("/api/v2/custom-agents/a1/goals/g%2F1%3Fx/runs/r%232/review"));
    }

    // ---- Payment account -----------------------------------------------------------------

    void connectPaymentAccount_data()
    {
        // The provider is stored as an int and cast back to the enum in the test.
        QTest::addColumn<int>("provider");
        QTest::addColumn<QString>("apiKey");
        QTest::addColumn<QString>("error"); // empty: connected
        QTest::newRow("paddle") << int(PaymentProvider::paddle) << QStringLiteral("  pdl_live_abc  ") << QString();
        QTest::newRow("refused key") << int(PaymentProvider::paddle) << QStringLiteral("abc")
                                     << QStringLiteral("Paddle did not accept this API key.");
        QTest::newRow("lemon squeezy") << int(PaymentProvider::lemonsqueezy)
                                       << QStringLiteral("ls_0123456789abcdefghij") << QString();
    }
    void connectPaymentAccount()
    {
        QFETCH(int, provider);
        QFETCH(QString, apiKey);
        QFETCH(QString, error);
        model = standIn.open(StandInChat::employee());
        // Each row fills in the same four fields, as a form might after a change of provider. What
        // goes out is decided by the model: store_id is dropped for Paddle, values are trimmed,
        // and a webhook_secret of blanks is left out.
        const CardOutcome outcome = runTask(cardsOf(*model).connectPaymentAccount(
            PaymentProvider(provider), {{QStringLiteral("api_key"), apiKey},
                                        {QStringLiteral("store_id"), QStringLiteral(" 12345 ")},
                                        {QStringLiteral("variant_id"), QStringLiteral("67890")},
                                        {QStringLiteral("webhook_secret"), QStringLiteral("   ")}}));
        QCOMPARE(outcome.errorText(), error.isEmpty() ? std::nullopt : std::optional<QString>(error));
        QCOMPARE(outcome.isDone(), error.isEmpty());
        // Read for the refused key too: a key is judged by the service, and the model sends it
        // without checking its form.
        const QJsonObject body = bodyOf(standIn.f->server.requests("POST", "/api/v2/user/payment-accounts").back());
        QCOMPARE(body.value(QStringLiteral("api_key")).toString(), apiKey.trimmed());
        QCOMPARE(body.contains(QStringLiteral("store_id")), PaymentProvider(provider) == PaymentProvider::lemonsqueezy);
        QVERIFY(!body.contains(QStringLiteral("webhook_secret")));
    }

    // A connection cut short by the chat going away is neither a success nor a failure.
    void cancelledCardRequests()
    {
        model = standIn.open(StandInChat::employee());
        // The two seconds keep both requests unanswered when the model is destroyed. With quick
        // replies they could complete first, and nothing would be left to cancel.
        standIn.f->server.script("POST", "/api/v2/user/payment-accounts", {200, "{\"ok\":true}", "application/json", {}, 2s});
        standIn.f->server.script("POST", "/api/v2/custom-agents/emp-1/memory/undo",
                                 {200, "{\"ok\":true}", "application/json", {}, 2s});
        auto connecting = cardsOf(*model).connectPaymentAccount(PaymentProvider::paddle, {{QStringLiteral("api_key"), QStringLiteral("pdl_x")}});
        auto undoing = cardsOf(*model).undoMemoryWrite(1);
        // The tasks outlive the model and are run to their end afterwards, so they have to finish
        // without using it.
        model.reset();
        const CardOutcome connected = runTask(std::move(connecting));
        const CardOutcome undone = runTask(std::move(undoing));
        QVERIFY(connected.isCancelled());
        QVERIFY(undone.isCancelled());
        // A cancelled outcome has no text, so a caller that looks only at errorText() would take
        // it for a success; isDone() or isCancelled() has to be asked.
        QCOMPARE(connected.errorText(), std::nullopt);
    }

    // ---- Phone hand-over ------------------------------------------------------------------

    // The seeded hand-over moves on with each answer; a refused number or code comes back
    // as the card's own line, chosen by the service's marker.
    void phoneHandOver()
    {
        model = standIn.open(StandInChat::employee());
        // Gives a copy of the first card still open, so it stays usable when a reload replaces the
        // messages. It is empty once the hand-over is finished.
        const auto handOver = [this]() -> std::optional<PhoneVerifyCard> {
            for (const ChatMessage& m : model->messages())
                if (auto card = PhoneVerifyCard::from(m.metadata); card && card->isOpen())
                    return card;
            return std::nullopt;
        };
        const auto submit = [this](const PhoneVerifyCard& card, const QString& action, const QString& value) {
            return runTask(cardsOf(*model).submitPhoneVerification(card, QStringLiteral("emp-1"), std::nullopt, action, value));
        };
        std::optional<PhoneVerifyCard> card = handOver();
        QVERIFY(card);
        QCOMPARE(card->stage, PhoneVerifyCard::Stage::phone);
        // A number that is too short still goes to the service, which refuses it. The stage does
        // not move, so the same card is submitted again on the next line.
        QCOMPARE(submit(*card, QStringLiteral("save_phone"), QStringLiteral("555")).errorText(),
                 std::optional<QString>(QStringLiteral("Enter the number with the country code.")));
        QVERIFY(submit(*card, QStringLiteral("save_phone"), QStringLiteral(" +44 7700 900123 ")).isDone());
        // The card in hand is a copy and does not follow the service; the page is loaded again
        // before the next stage is read, here and after the code.
        runTask(model->history().loadNewest(true));
        card = handOver();
        QVERIFY(card);
        QCOMPARE(card->stage, PhoneVerifyCard::Stage::code);
        QCOMPARE(card->attemptsLeft, 3);
        QCOMPARE(submit(*card, QStringLiteral("submit_code"), QStringLiteral("000000")).errorText(),
                 std::optional<QString>(QStringLiteral("Enter the digits from the SMS.")));
        QVERIFY(submit(*card, QStringLiteral("submit_code"), QStringLiteral("123456")).isDone());
        runTask(model->history().loadNewest(true));
        QVERIFY(!handOver());
        const auto bodies = standIn.f->server.requests("POST", "/api/v2/user/phone-verification");
        // Two refused and two accepted submissions. Index 1 is therefore the accepted number,
        // shown without the blanks it was typed with.
        QCOMPARE(int(bodies.size()), 4);
        const QJsonObject first = bodyOf(bodies.at(1));
        QCOMPARE(first.value(QStringLiteral("phone")).toString(), QStringLiteral("+44 7700 900123"));
        QCOMPARE(first.value(QStringLiteral("agent_id")).toString(), QStringLiteral("emp-1"));
        // No team was given, so the key is left out altogether and not sent empty.
        QVERIFY(!first.contains(QStringLiteral("team_slug")));
    }

    // The announcement names the provider and waits for a reply in progress; the owner's
    // draft and staged files stay where they are.
    void announcement()
    {
        QCOMPARE(ChatCardActions::paymentsConnectedText(PaymentProvider::lemonsqueezy),
                 QStringLiteral("I connected my Lemon Squeezy account \u2014 you can create the payment link now."));
        QCOMPARE(ChatCardActions::paymentsConnectedText(PaymentProvider::paddle),
                 QStringLiteral("I connected my Paddle account \u2014 you can create the payment link now."));

        model = standIn.open(StandInChat::employee());
        const auto sends = [this] { return standIn.f->server.requests("POST", "/api/v2/custom-agents/emp-1/chat"); };
        // The draft is set before anything is sent. Both the explicit send and the announcement
        // carry their own text, so neither may take it or clear it.
        model->setInput(QStringLiteral("Also look at"));
        runTask(model->send(QStringLiteral("Find a fourth supplier"))); // a reply is now awaited
        QVERIFY(model->isThinking());
        model->announce(ChatCardActions::paymentsConnectedText(PaymentProvider::paddle));
        QCOMPARE(int(sends().size()), 1); // it waits for the turn

        // Nothing in the test triggers the second send: the announcement goes out by itself once
        // the awaited reply has arrived.
        QTRY_COMPARE(int(sends().size()), 2);
        QCOMPARE(bodyOf(sends().back()).value(QStringLiteral("text")).toString(),
                 ChatCardActions::paymentsConnectedText(PaymentProvider::paddle));
        QVERIFY(!bodyOf(sends().back()).contains(QStringLiteral("attachments")));
        QCOMPARE(model->input(), QStringLiteral("Also look at"));
        QTRY_VERIFY(!model->isThinking()); // the employee answers the announcement too
        // Checked again after the second turn has ended, because that is the moment when an
        // announcement still kept as waiting would go out twice.
        QCOMPARE(int(sends().size()), 2);
    }

    // ---- Memory decisions ----------------------------------------------------------------

    // Each decision reaches the employee's memory; one already made is refused with the
    // service's text; a team chat has no memory to decide on.
    void memoryDecisions()
    {
        model = standIn.open(StandInChat::employee());
        // The ids are copied out before the first decision, as pointers into the list might not
        // outlast the changes the stream brings.
        const qint64 write = firstOfKind(model->messages(), QStringLiteral("memory_write"))->id;
        const qint64 promotion = firstOfKind(model->messages(), QStringLiteral("memory_promotion"))->id;
        const qint64 conflict = firstOfKind(model->messages(), QStringLiteral("memory_disagreement"))->id;

        QVERIFY(runTask(cardsOf(*model).undoMemoryWrite(write)).isDone());
        QVERIFY(runTask(cardsOf(*model).decideMemoryPromotion(promotion, QStringLiteral("promote"))).isDone());
        QVERIFY(runTask(cardsOf(*model).resolveMemoryConflict(conflict, QStringLiteral("keep_both"))).isDone());
        // The scope is added by the model: the caller passes the message and the choice, and the
        // body says "agent" besides.
        QCOMPARE(bodyOf(standIn.f->server.requests("POST", "/api/v2/custom-agents/emp-1/memory/resolve").back()),
                 (QJsonObject{{QStringLiteral("message_id"), conflict},
                              {QStringLiteral("choice"), QStringLiteral("keep_both")},
                              {QStringLiteral("workspace_scope"), QStringLiteral("agent")}}));
        // The stream brings the decided cards.
        QTRY_VERIFY(MessageMetadata::nonEmptyText(withId(model->messages(), write)->metadata.raw,
                                                  QStringLiteral("undone_at")));

        // Waiting for undone_at above makes sure that the first undo is recorded, so this second
        // one meets a decision already made.
        const CardOutcome again = runTask(cardsOf(*model).undoMemoryWrite(write));
        QCOMPARE(again.errorText(), std::optional<QString>(QStringLiteral("This was already decided")));
        standIn.f->server.script("POST", "/api/v2/custom-agents/emp-1/memory/promote", {503, errorBody("Memory is busy")});
        QCOMPARE(runTask(cardsOf(*model).decideMemoryPromotion(promotion, QStringLiteral("dismiss"))).errorText(),
                 std::optional<QString>(QStringLiteral("Memory is busy")));

        auto teamModel = standIn.makeModel(StandInChat::team());
        // Counted over all routes and after the team's model is made. An unchanged total shows
        // that the team's decisions are turned down before any request, not refused by the
        // service.
        const int before = int(standIn.f->server.requests().size());
        QCOMPARE(runTask(cardsOf(*teamModel).undoMemoryWrite(write)).errorText(),
                 std::optional<QString>(ChatCardActions::memoryWithoutAgentText));
        QCOMPARE(runTask(cardsOf(*teamModel).resolveMemoryConflict(conflict, QStringLiteral("keep_new"))).errorText(),
                 std::optional<QString>(ChatCardActions::memoryWithoutAgentText));
        QCOMPARE(int(standIn.f->server.requests().size()), before);
    }

    // The memory service gets the message identifier with every digit, and the model's
    // list does not change for a decision.
    void memoryIdentifierOnTheWire()
    {
        bench.setUp();
        recordPosts("/api/v2/custom-agents/a1/memory/promote", "{\"ok\":true}");
        bench.model = makeModel(*bench.f, *bench.cache, bench.time);
        // No page has been loaded, so the message is not in the list. Unlike an approval, a memory
        // decision is sent all the same.
        const qint64 version = bench.model->messagesVersion();
        QVERIFY(runTask(cardsOf(*bench.model).decideMemoryPromotion(9007199254740993LL, QStringLiteral("dismiss"))).isDone());
        QVERIFY2(sent.find("\"message_id\":9007199254740993") != std::string::npos, sent.c_str());
        QCOMPARE(bench.model->messagesVersion(), version);
    }
};

// Runs the tests with an event loop and no GUI, which the signals and awaited replies need. The
// moc include that follows is required because the class with Q_OBJECT is declared in a source
// file.
QTEST_GUILESS_MAIN(TestChatViewModelCards)
#include "tst_ChatViewModelCards.moc"
