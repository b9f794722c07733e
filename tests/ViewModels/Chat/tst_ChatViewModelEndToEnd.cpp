// The chat model against the in-process stand-in service, over real HTTP, cookies and
// the event stream: open a deep chat, attach a file, send, receive the reply over the
// stream, page back through older history, mark read and leave.

#include "ChatViewModelTestSupport.h"

#include <QTest>

using namespace ChatTest;

namespace {

QJsonObject seed()
{
    const QJsonObject mira{{QStringLiteral("id"), QStringLiteral("emp-1")},
                           {QStringLiteral("name"), QStringLiteral("Mira")},
                           {QStringLiteral("status"), QStringLiteral("active")},
                           {QStringLiteral("pinned"), true}};
    const QJsonObject account{{QStringLiteral("id"), QStringLiteral("acct-1")},
                              {QStringLiteral("email"), QStringLiteral("owner@example.com")},
                              {QStringLiteral("password"), QStringLiteral("fixture-password")},
                              {QStringLiteral("agents"), QJsonArray{mira}},
                              {QStringLiteral("unread"), QJsonObject{{QStringLiteral("emp-1"), 4}}}};
    return {{QStringLiteral("accounts"), QJsonArray{account}}};
}

bool ascendingAndUnique(const QList<ChatMessage>& messages)
{
    for (qsizetype i = 1; i < messages.size(); ++i)
        if (messages[i - 1].id >= messages[i].id)
            return false;
    return true;
}

} // namespace

class TestChatViewModelEndToEnd : public QObject {
    Q_OBJECT
    StandInChat standIn;
    std::unique_ptr<LoopbackFixture>& f = standIn.f;
    StandInStatePtr& state = standIn.state;
    std::unique_ptr<ChatHistoryCache>& cache = standIn.cache;
    FastTime& time = standIn.time;
    std::unique_ptr<QTemporaryDir> dir;

private Q_SLOTS:
    void init()
    {
        standIn.setUp(seed());
        dir = std::make_unique<QTemporaryDir>();
    }
    void cleanup()
    {
        standIn.tearDown();
        dir.reset();
    }

    void openSendReceivePageAndLeave()
    {
        Agent mira;
        mira.id = QStringLiteral("emp-1");
        mira.name = QStringLiteral("Mira");
        auto model = makeModel(*f, *cache, time, ChatBackend::agent(mira));
        int reads = 0;
        model->setOnRead([&reads] { ++reads; });

        // Open: the newest page of a chat with a few thousand messages, then the stream.
        runTask(model->start());
        QCOMPARE(model->messages().size(), 50);
        QVERIFY(model->history().hasMoreHistory());
        QVERIFY(!model->isThinking());
        QCOMPARE(reads, 1);
        {
            std::lock_guard lock(state->mutex);
            QCOMPARE(state->directory["acct-1"].unread.value(QStringLiteral("emp-1")).toInt(), 0);
        }
        QTRY_COMPARE(state->streams.openCount("emp-1"), 1);

        // A file: uploaded at once, sent with the message.
        runTask(model->addFiles({makeFile(*dir, QStringLiteral("notes.txt"), 12)}));
        QCOMPARE(model->staged().size(), 1);
        QCOMPARE(model->staged().first().kind, std::optional<QString>(QStringLiteral("document")));
        QVERIFY(model->staged().first().url);

        model->setInput(QStringLiteral("Summarise my notes, please "));
        runTask(model->send());
        QVERIFY(model->staged().isEmpty());
        const ChatMessage* sent = nullptr;
        for (const auto& m : model->messages())
            if (m.role == u"user" && m.content == u"Summarise my notes, please")
                sent = &m;
        QVERIFY(sent);
        QCOMPARE(sent->metadata.attachmentURLs().size(), 1);
        const qint64 sentId = sent->id;

        // The employee's work and reply come over the stream and end the turn.
        QTRY_VERIFY(!model->isThinking());
        QVERIFY(model->messages().last().id > sentId);
        QVERIFY(ascendingAndUnique(model->messages()));
        for (const auto& m : model->messages())
            QVERIFY(!ChatMessage::isOptimisticId(m.id));
        QTRY_VERIFY(reads >= 2); // the replies are marked read after the delay

        // Older history, one page at a time, in front of the list.
        const qint64 oldest = model->messages().first().id;
        for (int page = 1; page <= 3; ++page)
            QVERIFY(runTask(model->history().loadOlder()));
        QVERIFY(model->messages().first().id < oldest);
        QVERIFY(model->messages().size() >= 200);
        QVERIFY(ascendingAndUnique(model->messages()));
        QVERIFY(model->history().hasMoreHistory());

        // Reopening shows the cached newest messages before the service answers.
        model->stop();
        QTRY_COMPARE(state->streams.openCount("emp-1"), 0);
        auto reopened = makeModel(*f, *cache, time, ChatBackend::agent(mira));
        QCOMPARE(reopened->messages().size(), 50);
        QCOMPARE(reopened->messages().last().id, model->messages().last().id);
        QVERIFY(reopened->history().hasMoreHistory());
    }

    // The stream subscribes a while after its request, as on the service while a
    // connection is set up. What the chat got meanwhile (the owner's message from another
    // device and the employee's reply) went past the first page and the stream: it shows
    // all the same, and the reply is marked read.
    void messagesWhileTheStreamSetsUpAreShown()
    {
        standIn.tearDown();
        standIn.setUp(seed(), 1500ms);
        auto model = makeModel(*f, *cache, time, StandInChat::employee());
        int reads = 0;
        model->setOnRead([&reads] { ++reads; });
        runTask(model->start());
        QCOMPARE(reads, 1);

        ChatService otherDevice(*f->client);
        const SendResponse sent = runTask(otherDevice.send(QStringLiteral("emp-1"), QStringLiteral("Sent from my phone"),
                                                           {}, QStringLiteral("phone-1")));
        QVERIFY(sent.message);
        const qint64 asked = sent.message->id;
        const auto answered = [&] {
            const auto& shown = model->messages();
            return std::any_of(shown.cbegin(), shown.cend(), [&](const ChatMessage& m) { return m.id == asked; })
                && shown.last().id > asked && shown.last().role != QLatin1String("user");
        };
        QTRY_VERIFY_WITH_TIMEOUT(answered(), 10000);
        QVERIFY(ascendingAndUnique(model->messages()));
        QVERIFY(!model->isThinking());
        QTRY_VERIFY(reads >= 2);
    }
};

QTEST_GUILESS_MAIN(TestChatViewModelEndToEnd)
#include "tst_ChatViewModelEndToEnd.moc"
