// A chat's card actions on their own, over a message list and a history sync, against the
// stand-in service's chats: an answered card settles and a page is fetched after the
// answer, a refused session is reported and shows nothing, and answers still out end with
// the actions.

#include "App/Shell/ChatWiring.h"
#include "ChatViewModelTestSupport.h"

#include "ViewModels/Cards/ChatCardActions.h"
#include "ViewModels/Chat/ChatHistorySync.h"
#include "ViewModels/Chat/ChatMessageList.h"
#include "ViewModels/Foundation/WorkInFlight.h"

#include <QSignalSpy>
#include <QTest>

using namespace ChatTest;

namespace {

QString statusOf(const ChatMessage* m)
{
    return m ? MessageMetadata::text(m->metadata.raw, QStringLiteral("status")).value_or(QString()) : QString();
}

} // namespace

class TestChatCardActions : public QObject {
    Q_OBJECT
    StandInChat standIn;
    std::optional<ChatContext> context;
    std::unique_ptr<ChatMessageList> list;
    std::unique_ptr<ChatHistorySync> history;
    WorkInFlight work;
    std::unique_ptr<ChatCardActions> cards;

    // The actions of Mira's chat, its newest page shown.
    void open()
    {
        context.emplace(standIn.context(StandInChat::employee()));
        list = std::make_unique<ChatMessageList>(*context);
        const ChatViewModel::Services services = chatServices(*standIn.f->client);
        history = std::make_unique<ChatHistorySync>(*context, *list, [] { return false; }, services.history);
        cards = std::make_unique<ChatCardActions>(ChatCardAnswers::Chat{*context, *list, *history, *standIn.hub, work},
                                                  chatCardServices(*standIn.f->client));
        runTask(history->loadNewest(false));
    }
    qint64 firstCard(const QString& kind) const
    {
        const ChatMessage* card = firstOfKind(list->messages(), kind);
        return card ? card->id : 0;
    }

private Q_SLOTS:
    void init() { standIn.setUp(); }
    void cleanup()
    {
        cards.reset();
        history.reset();
        list.reset();
        context.reset();
        standIn.tearDown();
    }

    // The card shows its answer, and the page that follows is asked for only after the
    // service answered; until then the answer holds the chat's work (its store keeps it).
    void approvalSettlesItsCard()
    {
        open();
        const qint64 id = firstCard(QStringLiteral("approval_request"));
        QVERIFY(id > 0);
        QSignalSpy busy(cards.get(), &ChatCardActions::approvalBusyChanged);

        auto resolving = cards->resolveApproval(id, ApprovalDecision::approve);
        QVERIFY(cards->approvalBusy().contains(id));
        QVERIFY(work.any());
        runTask(std::move(resolving));
        QVERIFY(!work.any());
        QVERIFY(cards->approvalBusy().isEmpty());
        QCOMPARE(busy.count(), 2);
        QVERIFY(cards->approvalErrors().isEmpty());
        QCOMPARE(statusOf(list->find(id)), QStringLiteral("accepted"));

        const auto all = standIn.f->server.requests();
        const auto answered = std::find_if(all.cbegin(), all.cend(), [](const RecordedRequest& r) {
            return r.method == "POST" && r.path.find("/proposals/") != std::string::npos;
        });
        QVERIFY(answered != all.cend());
        QVERIFY(std::any_of(answered, all.cend(), [](const RecordedRequest& r) {
            return r.method == "GET" && r.path == "/api/v2/custom-agents/emp-1/chat";
        }));
    }

    // A refused session goes to sign-in: the card shows no text and is free again.
    void refusedSessionIsReported_data()
    {
        QTest::addColumn<bool>("review"); // else an approval
        QTest::newRow("approval") << false;
        QTest::newRow("goal review") << true;
    }
    void refusedSessionIsReported()
    {
        QFETCH(bool, review);
        open();
        QSignalSpy unauthorized(cards.get(), &ChatCardActions::unauthorized);
        if (review) {
            runTask(cards->refreshGoalReviews());
            QCOMPARE(cards->goalReviews().size(), 1);
            const GoalReviewItem item = cards->goalReviews().first();
            standIn.f->server.script("POST",
                                     "/api/v2/custom-agents/emp-1/goals/" + item.goalId.toStdString() + "/runs/"
                                         + item.runId.toStdString() + "/review",
                                     {401, errorBody("Unauthorized")});
            runTask(cards->submitGoalReview(item, QStringLiteral("accept"), QString()));
            QVERIFY(cards->goalReviewErrors().isEmpty());
            QVERIFY(cards->goalReviewBusy().isEmpty());
        } else {
            const qint64 id = firstCard(QStringLiteral("approval_request"));
            standIn.f->server.script("POST", "/api/v2/custom-agents/emp-1/proposals/" + std::to_string(id),
                                     {401, errorBody("Unauthorized")});
            runTask(cards->resolveApproval(id, ApprovalDecision::approve));
            QVERIFY(cards->approvalErrors().isEmpty());
            QVERIFY(cards->approvalBusy().isEmpty());
            QCOMPARE(statusOf(list->find(id)), QStringLiteral("pending"));
        }
        QCOMPARE(unauthorized.count(), 1);
    }

    // Answers still out when the actions go end as cancelled: neither done nor failed.
    void answersEndWithTheActions()
    {
        open();
        const ScriptedReply slowly{200, "{\"ok\":true}", "application/json", {}, 2s};
        standIn.f->server.script("POST", "/api/v2/user/payment-accounts", slowly);
        standIn.f->server.script("POST", "/api/v2/custom-agents/emp-1/memory/promote", slowly);
        auto connecting = cards->connectPaymentAccount(PaymentProvider::paddle,
                                                       {{QStringLiteral("api_key"), QStringLiteral("pdl_x")}});
        auto deciding =
            cards->decideMemoryPromotion(firstCard(QStringLiteral("memory_promotion")), QStringLiteral("promote"));
        QVERIFY(work.any()); // each answer holds the chat's work while it is out
        cards.reset();
        const CardOutcome connected = runTask(std::move(connecting));
        const CardOutcome decided = runTask(std::move(deciding));
        QVERIFY(connected.isCancelled());
        QVERIFY(decided.isCancelled());
        QCOMPARE(connected.errorText(), std::nullopt);
        QCOMPARE(decided.errorText(), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestChatCardActions)
#include "tst_ChatCardActions.moc"
