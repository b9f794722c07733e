// Following a worker run a chat waits for: the wait ends once the service lists no
// unfinished run of the worker (past the grace a new run gets), whether the run failed or
// delivered into another chat; a run still going, a failed list or a run not listed yet
// keeps it; a reply or a newer wait ends the following.

#include "App/Shell/WorkersWiring.h"
#include "ChatViewModelTestSupport.h"
#include "ViewModels/Workers/BackgroundRunFollower.h"
#include "ViewModels/Workers/WorkerRunViewModel.h"

#include <QTest>

using namespace ChatTest;

namespace {

const std::string runsPath = "/api/v2/workflow-runs";

QByteArray runList(const QString& status)
{
    if (status.isEmpty())
        return R"({"runs": []})";
    return QStringLiteral(R"({"runs": [{"id": "r1", "custom_agent_id": "w1", "status": "%1"}]})").arg(status).toUtf8();
}

} // namespace

class tst_BackgroundRunFollower : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    std::unique_ptr<ChatHistoryCache> cache;
    FastTime time;
    std::unique_ptr<ChatViewModel> chat;
    std::unique_ptr<BackgroundRunFollower> follower;

    int listsRead() const { return int(f->server.requests("GET", runsPath).size()); }
    // Moves the chat's clock past the grace a new run gets.
    void pastTheGrace() const { *time.offset += std::chrono::seconds(WorkerRunViewModel::graceSeconds + 1); }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<LoopbackFixture>();
        cache = std::make_unique<ChatHistoryCache>();
        time = FastTime{};
        chat = makeModel(*f, *cache, time);
        follower = std::make_unique<BackgroundRunFollower>(runFollowerServices(*f->client));
    }
    void cleanup()
    {
        follower.reset();
        chat.reset();
        drainEvents();
        f.reset();
        cache.reset();
    }

    void theWaitEndsWithTheRun_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<bool>("ends");
        QTest::newRow("failed") << 200 << runList(QStringLiteral("failed")) << true;
        QTest::newRow("delivered elsewhere") << 200 << runList(QStringLiteral("success")) << true;
        QTest::newRow("cancelled") << 200 << runList(QStringLiteral("cancelled")) << true;
        QTest::newRow("not listed") << 200 << runList(QString()) << true;
        QTest::newRow("still running") << 200 << runList(QStringLiteral("running")) << false;
        QTest::newRow("the list fails") << 500 << QByteArray(R"({"error": "down"})") << false;
        QTest::newRow("the list is unreadable") << 200 << QByteArray(R"({"runs": [{"status": 3}]})") << false;
    }
    void theWaitEndsWithTheRun()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, list);
        QFETCH(bool, ends);
        f->server.script("GET", runsPath, {status, list.toStdString()});
        follower->follow(*chat, QStringLiteral("w1"), 900);
        QVERIFY(chat->isAwaitingBackgroundRun());
        QVERIFY(follower->isFollowing());
        // Within the grace nothing the list says ends the wait: the run may not be listed yet.
        QTRY_VERIFY(listsRead() >= 2);
        QVERIFY(chat->isAwaitingBackgroundRun());
        pastTheGrace();
        if (ends) {
            QTRY_VERIFY(!chat->isAwaitingBackgroundRun());
            QVERIFY(!follower->isFollowing()); // and reads no more lists
        } else {
            const int read = listsRead();
            QTRY_VERIFY(listsRead() >= read + 3);
            QVERIFY(chat->isAwaitingBackgroundRun());
            QVERIFY(follower->isFollowing());
        }
        const auto asked = f->server.requests("GET", runsPath).front();
        QCOMPARE(asked.params.find("agent_id")->second, std::string("w1"));
    }

    // Once the chat's wait ended otherwise (a reply, its timeout), or a newer wait took its
    // place, the follower reads no more lists and never ends the newer wait.
    void anotherEndStopsTheFollowing_data()
    {
        QTest::addColumn<bool>("newerWait");
        QTest::newRow("the wait ended") << false;
        QTest::newRow("a newer wait") << true;
    }
    void anotherEndStopsTheFollowing()
    {
        QFETCH(bool, newerWait);
        f->server.script("GET", runsPath, {200, runList(QStringLiteral("success")).toStdString()});
        follower->follow(*chat, QStringLiteral("w1"), 900);
        QTRY_VERIFY(listsRead() >= 1);
        pastTheGrace(); // the newer wait expires later than the first
        if (newerWait)
            chat->expectBackgroundRun(900);
        else
            chat->clearBackgroundRun();
        QTRY_VERIFY(!follower->isFollowing()); // and reads no more lists
        QCOMPARE(chat->isAwaitingBackgroundRun(), newerWait);
    }

    // The chat may go first: the following ends without touching it.
    void theChatGoesFirst()
    {
        f->server.script("GET", runsPath, {200, runList(QStringLiteral("success")).toStdString()});
        follower->follow(*chat, QStringLiteral("w1"), 900);
        QTRY_VERIFY(listsRead() >= 1);
        chat.reset();
        QTRY_VERIFY(!follower->isFollowing());
    }
};

QTEST_GUILESS_MAIN(tst_BackgroundRunFollower)
#include "tst_BackgroundRunFollower.moc"
