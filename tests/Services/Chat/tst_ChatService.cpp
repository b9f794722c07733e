/*
 * Runs the chat service against a local scripted server and checks both directions: the request it
 * sends and what it makes of the reply. A test scripts a reply for a path, runs the service's task
 * to its end, then reads the recorded request back through lastRequest(). Fixture and service are
 * rebuilt for every test function and data row, so scripts and requests don't carry over. The
 * tests also fix how strictly replies are read: history and uploads fail on a malformed reply,
 * stop takes one as "not stopped", and marking as read reports no failure at all.
 */
#include "Services/Chat/ChatService.h"
#include "TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <algorithm>

// These declarations let the optional and std::string columns below pass through QVariant.
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(std::optional<qint64>)
Q_DECLARE_METATYPE(std::string)

namespace {
// Shared by the scripts and the expected targets. It belongs to "agent-1", so calls using it must
// pass that identifier; "/stop", "/files", "/read" and "/step/..." are appended to it.
const std::string chatPath = "/api/v2/custom-agents/agent-1/chat";

QJsonObject bodyOf(const RecordedRequest& r)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(r.body)).object();
}
} // namespace

class TestChatService : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    // Built on the fixture's client, so init() creates it after the fixture and cleanup() releases
    // it before.
    std::unique_ptr<ChatService> service;

    // Returns an empty record when nothing was sent, because back() on an empty list is undefined;
    // the comparison that follows then fails in the normal way.
    RecordedRequest lastRequest() const
    {
        const auto all = f->server.requests();
        return all.empty() ? RecordedRequest{} : all.back();
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<LoopbackFixture>();
        service = std::make_unique<ChatService>(*f->client);
    }
    void cleanup()
    {
        service.reset();
        f.reset();
    }

    void historyQuery_data()
    {
        QTest::addColumn<std::optional<int>>("limit");
        QTest::addColumn<std::optional<qint64>>("since");
        QTest::addColumn<std::optional<qint64>>("before");
        QTest::addColumn<QString>("target");
        const std::optional<int> noLimit;
        const std::optional<qint64> none;
        // With since=120 the other two values are dropped, not appended: the target has neither
        // before=80 nor limit=50.
        QTest::newRow("since wins over the rest") << std::optional<int>(50) << std::optional<qint64>(120)
                                                  << std::optional<qint64>(80) << "?since=120";
        // The target is compared as text, so the order of the parameters is part of the
        // expectation.
        QTest::newRow("before then limit") << std::optional<int>(50) << none << std::optional<qint64>(80)
                                           << "?before=80&limit=50";
        QTest::newRow("limit only") << std::optional<int>(50) << none << none << "?limit=50";
        QTest::newRow("before only") << noLimit << none << std::optional<qint64>(9) << "?before=9";
        // A negative id is passed on as it is and isn't taken for "not set"; only an empty
        // optional leaves the parameter out.
        QTest::newRow("negative since") << noLimit << std::optional<qint64>(-3) << none << "?since=-3";
        // Without parameters the target ends at the path, with no "?" left hanging.
        QTest::newRow("nothing: no query at all") << noLimit << none << none << "";
    }
    void historyQuery()
    {
        QFETCH(std::optional<int>, limit);
        QFETCH(std::optional<qint64>, since);
        QFETCH(std::optional<qint64>, before);
        QFETCH(QString, target);
        // The script is registered for the path alone and answers whatever the query is; the query
        // is checked only through the recorded target.
        f->server.script("GET", chatPath, {200, R"({"messages":[{"id":3,"content":"hi"}],"page":{"has_more":true}})"});
        const auto reply = runTask(service->history(QStringLiteral("agent-1"), limit, since, before));
        QCOMPARE(reply.messages.size(), 1);
        QCOMPARE(reply.messages[0].content, QStringLiteral("hi"));
        const auto r = lastRequest();
        QCOMPARE(r.method, std::string("GET"));
        QCOMPARE(QString::fromStdString(r.target), QString::fromStdString(chatPath) + target);
    }

    // A page with more messages than were asked for keeps its newest ones (the highest
    // identifiers, in the order they came) and says there is more, from the oldest kept; a
    // read since an id asks for no limit and keeps everything.
    void pageCutToTheLimit_data()
    {
        QTest::addColumn<QList<int>>("sent");
        QTest::addColumn<bool>("withPage");
        QTest::addColumn<std::optional<int>>("limit");
        QTest::addColumn<std::optional<qint64>>("since");
        QTest::addColumn<QList<int>>("kept");
        QTest::addColumn<bool>("hasMore");
        const std::optional<int> three(3);
        const std::optional<qint64> none;
        QTest::newRow("within the limit") << QList<int>{1, 2, 3} << true << three << none << QList<int>{1, 2, 3} << false;
        // Five messages for a limit of 3: the highest ids 3, 4 and 5 stay, and the cut sets "more"
        // to true.
        QTest::newRow("oldest first") << QList<int>{1, 2, 3, 4, 5} << true << three << none << QList<int>{3, 4, 5} << true;
        QTest::newRow("newest first") << QList<int>{9, 8, 7, 6} << true << three << none << QList<int>{9, 8, 7} << true;
        // The three highest ids are 10, 8 and 6. They stay in the order of the reply, neither
        // sorted nor taken from one end of the list.
        QTest::newRow("out of order") << QList<int>{4, 10, 2, 8, 6} << true << three << none << QList<int>{10, 8, 6}
                                      << true;
        // The three places go to 9, 7 and one 5. Both 5s compete for the last place, so a cut by
        // "id at least 5" would keep four messages.
        QTest::newRow("the same id twice at the cut") << QList<int>{5, 7, 5, 9} << true << three << none
                                                      << QList<int>{5, 7, 9} << true;
        // The reply has no "page" at all, so the service must supply one to report that older
        // messages were cut off.
        QTest::newRow("without a page") << QList<int>{1, 2, 3, 4} << false << three << none << QList<int>{2, 3, 4} << true;
        QTest::newRow("no limit asked") << QList<int>{1, 2, 3, 4} << true << std::optional<int>() << none
                                        << QList<int>{1, 2, 3, 4} << false;
        // A since of 0 is still a given since: all four messages stay despite the limit of 3. A
        // test for a non-zero value would go wrong here.
        QTest::newRow("since an id") << QList<int>{1, 2, 3, 4} << true << three << std::optional<qint64>(0)
                                     << QList<int>{1, 2, 3, 4} << false;
    }
    void pageCutToTheLimit()
    {
        QFETCH(QList<int>, sent);
        QFETCH(bool, withPage);
        QFETCH(std::optional<int>, limit);
        QFETCH(std::optional<qint64>, since);
        QFETCH(QList<int>, kept);
        QFETCH(bool, hasMore);
        QJsonArray messages;
        // The text holds the position in the reply, m0, m1 and so on, which is the only way to
        // tell two messages with the same id apart.
        for (int i = 0; i < sent.size(); ++i)
            messages.append(QJsonObject{{QStringLiteral("id"), sent.at(i)},
                                        {QStringLiteral("content"), QStringLiteral("m%1").arg(i)}});
        QJsonObject reply{{QStringLiteral("messages"), messages}};
        // The server itself says there is no more, so wherever a row expects true it must come
        // from the cut.
        if (withPage)
            reply.insert(QStringLiteral("page"), QJsonObject{{QStringLiteral("has_more"), false}});
        f->server.script("GET", chatPath, {200, QJsonDocument(reply).toJson(QJsonDocument::Compact).toStdString()});
        const auto read = runTask(service->history(QStringLiteral("agent-1"), limit, since, std::nullopt));
        QList<int> ids;
        for (const ChatMessage& m : read.messages)
            ids.append(int(m.id));
        QCOMPARE(ids, kept);
        // A reply without a page counts as "no more".
        QCOMPARE(read.page.has_value() && read.page->hasMore, hasMore);
        // The oldest kept id is the smallest one, not the first in the list: 7 for {9, 8, 7} and 6
        // for {10, 8, 6}. A further page would be read from before it, so a larger id would fetch
        // messages already shown.
        if (hasMore)
            QCOMPARE(read.page->oldestId, std::optional<qint64>(*std::min_element(kept.cbegin(), kept.cend())));
        // The two 5s keep their own texts: the first of them is the one kept.
        if (sent == QList<int>{5, 7, 5, 9})
            QCOMPARE(read.messages.front().content, QStringLiteral("m0"));
    }

    void identifiersStayOneSegment()
    {
        f->server.script("GET", "/api/v2/custom-agents/a/b/chat/step/7", {200, R"({"id":7})"});
        // Only the target is of interest, so the outcome of the call is ignored here and below.
        failureOf(service->expandStep(QStringLiteral("a/b"), 7));
        QCOMPARE(lastRequest().target, std::string("/api/v2/custom-agents/a%2Fb/chat/step/7"));
        // Sent unencoded, this identifier would end the path at "x" and turn its rest into a query
        // parameter.
        failureOf(service->history(QStringLiteral("x?since=1")));
        QCOMPARE(lastRequest().target, std::string("/api/v2/custom-agents/x%3Fsince%3D1/chat"));
    }

    void historyFailures()
    {
        // An envelope that does not read is the client's decoding failure, not an empty page.
        f->server.script("GET", chatPath, {200, R"({"messages":[{"id":1},"oops"]})"});
        auto error = apiErrorOf(service->history(QStringLiteral("agent-1")));
        QVERIFY2(error && error->kind() == APIError::Kind::Decoding, qPrintable(describe(error)));
        // Scripting the same route again sets the answer for the next call. A 401 gets a kind of
        // its own, apart from other server errors.
        f->server.script("GET", chatPath, {401, R"({"error":"Sign in"})"});
        error = apiErrorOf(service->history(QStringLiteral("agent-1")));
        QVERIFY2(error && error->kind() == APIError::Kind::Unauthorized, qPrintable(describe(error)));
    }

    void sendBody_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("attachmentCount");
        QTest::addColumn<QByteArray>("expected");
        // The message text is empty after trimming, so its key is left out. The "text" inside the
        // attachment is the file's own content and stays.
        QTest::newRow("blank text with a file") << " \n\t \n" << 1
                                                << QByteArray(R"({"attachments":[{"mime":"text/plain","name":"a.txt","size":12,"text":"hello","url":"files/a"}],"client_request_id":"req-1","mode":"live"})");
        QTest::newRow("text trimmed") << "  hi there\n" << 0
                                      << QByteArray(R"({"client_request_id":"req-1","mode":"live","text":"hi there"})");
        // Trimming touches the ends only; the blank line within the message is kept.
        QTest::newRow("inner line breaks kept") << "a\n\nb" << 0
                                                << QByteArray(R"({"client_request_id":"req-1","mode":"live","text":"a\n\nb"})");
        QTest::newRow("two files in order") << "x" << 2
                                            << QByteArray(R"({"attachments":[{"mime":"text/plain","name":"a.txt","size":12,"text":"hello","url":"files/a"},{"kind":"image","mime":"image/png","name":"b.png","size":3}],"client_request_id":"req-1","mode":"live","text":"x"})");
    }
    void sendBody()
    {
        QFETCH(QString, text);
        QFETCH(int, attachmentCount);
        QFETCH(QByteArray, expected);
        // The two attachments fill different optional fields. Empty ones must produce no key, not
        // a null, and "k-1", the `true` and "ignored" are in no expected body: they stay on this
        // side.
        Attachment a{QStringLiteral("a.txt"), 12, QStringLiteral("text/plain"), QStringLiteral("hello"),
                     QStringLiteral("files/a"), QStringLiteral("k-1"), std::nullopt, true, std::nullopt};
        Attachment b{QStringLiteral("b.png"), 3, QStringLiteral("image/png"), std::nullopt, std::nullopt,
                     std::nullopt, QStringLiteral("image"), std::nullopt, QStringLiteral("ignored")};
        // Takes the first attachmentCount entries: 0 gives none, 1 the text file, 2 both in this
        // order.
        const QList<Attachment> all = QList<Attachment>{a, b}.mid(0, attachmentCount);
        f->server.script("POST", chatPath,
                         {200, R"({"status":"ok","message":{"id":11,"role":"user","content":"x"},"client_request_id":"req-1"})"});
        const SendResponse reply = runTask(service->send(QStringLiteral("agent-1"), text, all, QStringLiteral("req-1")));
        QCOMPARE(reply.message->id, 11);
        QCOMPARE(reply.clientRequestId, std::optional<QString>(QStringLiteral("req-1")));
        const auto r = lastRequest();
        QCOMPARE(r.method, std::string("POST"));
        QCOMPARE(r.path, chatPath);
        // The body is parsed and written out again, which sorts the keys. The expected texts are
        // therefore alphabetical, and the order of keys on the wire doesn't matter.
        QCOMPARE(QJsonDocument(bodyOf(r)).toJson(QJsonDocument::Compact), expected);
    }

    void stopReplies_data()
    {
        QTest::addColumn<QString>("conversation");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QByteArray>("expectedBody");
        QTest::addColumn<bool>("stopped");
        QTest::newRow("stopped") << "c-1" << QByteArray(R"({"stopped":true})") << QByteArray(R"({"conversation_id":"c-1"})") << true;
        QTest::newRow("not stopped") << "c-1" << QByteArray(R"({"stopped":false})") << QByteArray(R"({"conversation_id":"c-1"})") << false;
        // An empty conversation leaves its key out, but the body is still an object, "{}", and not
        // empty.
        QTest::newRow("empty conversation: empty body") << "" << QByteArray(R"({"stopped":true})") << QByteArray("{}") << true;
        QTest::newRow("empty object") << "" << QByteArray("{}") << QByteArray("{}") << false;
        // From here on the replies can't be read as a yes. With status 200 they give false and no
        // error, so a caller sees "not stopped".
        QTest::newRow("not JSON") << "" << QByteArray("stopped!") << QByteArray("{}") << false;
        QTest::newRow("empty reply") << "" << QByteArray() << QByteArray("{}") << false;
        QTest::newRow("null") << "" << QByteArray(R"({"stopped":null})") << QByteArray("{}") << false;
        // Only the JSON value true counts; the text "true" isn't converted.
        QTest::newRow("text true") << "" << QByteArray(R"({"stopped":"true"})") << QByteArray("{}") << false;
        QTest::newRow("a list") << "" << QByteArray(R"([true])") << QByteArray("{}") << false;
    }
    void stopReplies()
    {
        QFETCH(QString, conversation);
        QFETCH(QByteArray, reply);
        QFETCH(QByteArray, expectedBody);
        QFETCH(bool, stopped);
        f->server.script("POST", chatPath + "/stop", {200, reply.toStdString()});
        QCOMPARE(runTask(service->stop(QStringLiteral("agent-1"), conversation)), stopped);
        // Compared byte for byte with what was sent, without parsing first.
        QCOMPARE(QByteArray::fromStdString(lastRequest().body), expectedBody);
    }

    void stopPassesRequestFailures()
    {
        // The leniency towards odd replies ends at the status: a 500 must reach the caller as an
        // error and not as false.
        f->server.script("POST", chatPath + "/stop", {500, R"({"error":"Nope"})"});
        const auto error = apiErrorOf(service->stop(QStringLiteral("agent-1"), {}));
        QVERIFY2(error && error->kind() == APIError::Kind::Server && error->status() == 500, qPrintable(describe(error)));
    }

    void expandStepPath_data()
    {
        QTest::addColumn<qint64>("step");
        QTest::addColumn<std::string>("path");
        QTest::newRow("positive") << qint64(7) << chatPath + "/step/7";
        QTest::newRow("negative keeps its sign") << qint64(-7) << chatPath + "/step/-7";
        // This is 2^53 + 1, which a double would round to 9007199254740992, and so to the step of
        // another message.
        QTest::newRow("large") << qint64(9007199254740993) << chatPath + "/step/9007199254740993";
    }
    void expandStepPath()
    {
        QFETCH(qint64, step);
        QFETCH(std::string, path);
        // The id comes as a text here and as a number in the history replies; the message reads
        // either way.
        f->server.script("GET", path, {200, R"({"id":"7","role":"step","content":"full text"})"});
        const ChatMessage m = runTask(service->expandStep(QStringLiteral("agent-1"), step));
        QCOMPARE(m.content, QStringLiteral("full text"));
        QCOMPARE(lastRequest().target, path);
    }

    void uploadFiles()
    {
        // The first entry has no "ok" and counts as accepted. The second says false: it stays in
        // the result with its error, so the caller can show why that file was refused.
        f->server.script("POST", chatPath + "/files",
                         {200, R"({"files":[{"name":"a.txt","size":5,"mime":"text/plain","key":"k1","url":"https:\/\/f\/a"},
                                           {"name":"big.bin","size":99,"mime":"application/octet-stream","ok":false,"error":"Too big"}]})"});
        // One file is sent while the scripted reply lists two. The result follows the reply, so
        // its length need not match the files passed in.
        const QList<MultipartFile> files{{QStringLiteral("file"), QStringLiteral("a.txt"), QStringLiteral("text/plain"), "hello"}};
        const auto result = runTask(service->uploadFiles(QStringLiteral("agent-1"), files));
        QCOMPARE(result.size(), 2);
        QCOMPARE(result[0].key, std::optional<QString>(QStringLiteral("k1")));
        QVERIFY(result[0].isAccepted());
        QVERIFY(!result[1].isAccepted());
        QCOMPARE(result[1].error, std::optional<QString>(QStringLiteral("Too big")));
        const auto r = lastRequest();
        QCOMPARE(r.files.size(), size_t(1));
        QCOMPARE(r.files[0].name, std::string("file"));
        QCOMPARE(r.files[0].filename, std::string("a.txt"));
        QCOMPARE(r.files[0].content, std::string("hello"));

        // An empty list under another key isn't taken for "no files": without "files" the reply is
        // a decoding failure.
        f->server.script("POST", chatPath + "/files", {200, R"({"uploaded":[]})"});
        auto error = apiErrorOf(service->uploadFiles(QStringLiteral("agent-1"), files));
        QVERIFY2(error && error->kind() == APIError::Kind::Decoding, qPrintable(describe(error)));

        // One entry that cannot be read fails the upload: none of its files is staged.
        f->server.script("POST", chatPath + "/files",
                         {200, R"({"files":[{"name":"a.txt","size":5,"mime":"text/plain"},{"size":1}]})"});
        // The second entry has no name. This differs from a refused file, which is a readable
        // entry and leaves the others usable.
        error = apiErrorOf(service->uploadFiles(QStringLiteral("agent-1"), files));
        QVERIFY2(error && error->kind() == APIError::Kind::Decoding, qPrintable(describe(error)));
    }

    void markReadNeverFails()
    {
        f->server.script("POST", chatPath + "/read", {500, R"({"error":"down"})"});
        // The server answers 500, yet no failure comes out of the task. The checks below make sure
        // the request was really sent and not skipped.
        QVERIFY(!failureOf(service->markRead(QStringLiteral("agent-1"))));
        const auto r = lastRequest();
        QCOMPARE(r.path, chatPath + "/read");
        QCOMPARE(r.body, std::string("{}"));

        // No service at all: the connection is refused.
        APIClient offline(QUrl(QStringLiteral("http://127.0.0.1:1")), f->cookieFile());
        // Covers a failure with no reply at all, beside the 500 above. The client must outlive the
        // temporary service, which lasts until failureOf returns.
        QVERIFY(!failureOf(ChatService(offline).markRead(QStringLiteral("agent-1"))));
    }
};

// A core application is enough: requests need an event loop, but nothing is drawn.
QTEST_GUILESS_MAIN(TestChatService)
#include "tst_ChatService.moc"
