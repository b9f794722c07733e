// The stand-in's chat files route and its deep seeded chats, through the chat service.
#include "Services/Chat/ChatService.h"
#include "StandInChatRoutes.h"
#include "StandInState.h"
#include "TestSupport.h"

#include <QJsonArray>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// One employee for each way a chat gets its depth: nothing set, pinned, and a depth of its own.
// The ids are the values that depth_data() passes as "agent".
QJsonObject seed()
{
    const QJsonArray agents{
        QJsonObject{{QStringLiteral("id"), QStringLiteral("plain")}, {QStringLiteral("name"), QStringLiteral("Ivo")}},
        QJsonObject{{QStringLiteral("id"), QStringLiteral("pinned")}, {QStringLiteral("name"), QStringLiteral("Ada")},
                    {QStringLiteral("pinned"), true}},
        QJsonObject{{QStringLiteral("id"), QStringLiteral("deep")}, {QStringLiteral("name"), QStringLiteral("Lea")},
                    {QStringLiteral("chat_history_depth"), 300}}};
    const QJsonObject account{{QStringLiteral("id"), QStringLiteral("acct-1")},
                              {QStringLiteral("email"), QStringLiteral("owner@example.com")},
                              {QStringLiteral("password"), QStringLiteral("fixture-password")},
                              {QStringLiteral("agents"), agents}};
    return {{QStringLiteral("accounts"), QJsonArray{account}}};
}

// Makes a file of exactly `size` bytes, all the letter a, so a test can set the size to the byte
// and foretell the text that comes back.
MultipartFile part(const QString& name, qsizetype size, const QString& mime = QStringLiteral("text/plain"))
{
    return {QStringLiteral("file"), name, mime, QByteArray(size, 'a')};
}

} // namespace

class TestStandInChatUploads : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    StandInStatePtr state;
    std::unique_ptr<ChatService> chat;

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<LoopbackFixture>();
        state = std::make_shared<StandInState>(seed(), StandInOptions{});
        installAuthRoutes(f->server, state);
        installChatRoutes(f->server, state, 30ms);
        chat = std::make_unique<ChatService>(*f->client);
        runTask(f->client->postJSONRaw(QStringLiteral("api/v2/auth/login"),
                                       {{QStringLiteral("email"), QStringLiteral("owner@example.com")},
                                        {QStringLiteral("password"), QStringLiteral("fixture-password")}}));
    }
    void cleanup()
    {
        // The streams are closed while the server still runs, and the chat service is dropped
        // before the fixture that owns its client.
        state->streams.shutdown();
        chat.reset();
        f.reset();
        state.reset();
    }

    // How far back each chat goes, paged to its start.
    void depth_data()
    {
        QTest::addColumn<QString>("agent");
        QTest::addColumn<int>("total");
        // The 5 messages here are in the other totals as well: the depth of 300 gives 305, and
        // being pinned gives 2,400 more without any depth in the seed.
        QTest::newRow("an ordinary chat") << QStringLiteral("plain") << 5;
        QTest::newRow("a pinned employee's chat") << QStringLiteral("pinned") << 2405;
        QTest::newRow("a chat with its own depth") << QStringLiteral("deep") << 305;
    }
    void depth()
    {
        QFETCH(QString, agent);
        QFETCH(int, total);
        int seen = 0;
        std::optional<qint64> before;
        // Starts at the largest value so that the first page passes the check on order.
        qint64 previousOldest = std::numeric_limits<qint64>::max();
        for (;;) {
            // At 200 a page, the 2,405 messages take 13 requests: twelve full pages and one of 5.
            // The ordinary chat ends after a single page.
            const auto page = runTask(chat->history(agent, 200, std::nullopt, before));
            seen += int(page.messages.size());
            QVERIFY(!page.messages.isEmpty());
            // Each page must end before the previous one began. That rules out messages counted
            // twice, and it keeps the loop from asking for the same page for ever.
            QVERIFY(page.messages.last().id < previousOldest);
            previousOldest = page.messages.first().id;
            if (!page.page->hasMore)
                break;
            before = previousOldest;
        }
        QCOMPARE(seen, total);
    }

    void uploads()
    {
        // The limit is 10 MiB for each file, 10 * 1024 * 1024 = 10,485,760 bytes: the photo has
        // exactly that and passes, while big.bin has one byte more. Results come back in the order
        // of the parts.
        const auto files = runTask(chat->uploadFiles(
            QStringLiteral("plain"),
            {part(QStringLiteral("notes.txt"), 12), part(QStringLiteral("big.bin"), 10'485'761, QStringLiteral("application/octet-stream")),
             part(QStringLiteral("photo.png"), 10'485'760, QStringLiteral("image/png"))}));
        QCOMPARE(files.size(), 3);
        QVERIFY(files[0].isAccepted());
        QCOMPARE(files[0].text, std::optional<QString>(QStringLiteral("aaaaaaaaaaaa")));
        QCOMPARE(files[0].kind, std::optional<QString>(QStringLiteral("document")));
        QVERIFY(files[0].key && files[0].url);
        // A file that is too large fails by itself, with an error in its own entry; the request
        // succeeds and its neighbours are kept.
        QVERIFY(!files[1].isAccepted());
        QVERIFY(files[1].error);
        QVERIFY(files[2].isAccepted());
        QCOMPARE(files[2].size, qint64(10'485'760));
        QCOMPARE(files[2].kind, std::optional<QString>(QStringLiteral("image")));
        // Text comes back for the plain text file but not for the image.
        QVERIFY(!files[2].text);
        QVERIFY(files[0].id() != files[2].id());

        QList<MultipartFile> six;
        for (int i = 0; i < 6; ++i)
            six.append(part(QStringLiteral("f%1.txt").arg(i), 1));
        // Too many files fail the request as a whole with a 400, unlike the single oversized file
        // above, even though these are one byte each.
        auto error = apiErrorOf(chat->uploadFiles(QStringLiteral("plain"), six));
        QVERIFY2(error && error->status() == 400, qPrintable(describe(error)));
        error = apiErrorOf(chat->uploadFiles(QStringLiteral("nobody"), {part(QStringLiteral("a.txt"), 1)}));
        QVERIFY2(error && error->status() == 404, qPrintable(describe(error)));
    }
};

QTEST_GUILESS_MAIN(TestStandInChatUploads)
#include "tst_StandInChatUploads.moc"
