#include "Net/Http/APIClient.h"
#include "Net/Http/PersistentCookieJar.h"
#include "Net/Http/Reachability.h"
#include "Net/Stream/SSEClient.h"
#include "LogCapture.h"
#include "TestSupport.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QMap>
#include <QPointer>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>

using namespace std::chrono_literals;

namespace {

const std::string streamPath = "/api/v2/custom-agents/a1/chat/stream";
const QString streamPathText = QStringLiteral("api/v2/custom-agents/a1/chat/stream");
const std::string readyFrame = "event: ready\ndata: {}\n\n";

// What the server does with one stream request.
enum class Reply {
    Status500,  // refused with 500
    Status401,  // refused with 401
    Close,      // "ready", then the body ends cleanly
    Drop,       // "ready", then the connection breaks mid-body
    SendAndClose, // "ready" and the break in the same write
    Idle,       // "ready", then silence until the server stops
    EndlessLine,  // "ready", then one line that never ends
    EndlessData,  // "ready", then data lines and never the blank line that ends the event
    Flood,        // "ready", then one-byte events, without end
};

// Small enough for the endless replies to pass it soon.
constexpr qsizetype testEventCap = 64 * 1024;
// Where an endless reply gives up (so that a client that never stops reading cannot hang
// the test), and how much of it a client that keeps to the cap may take at most: the cap
// plus what the connection's buffers hold.
constexpr size_t endlessLimit = 64 * 1024 * 1024;
constexpr size_t endlessReadAtMost = 16 * 1024 * 1024;

// A stream endpoint that answers each request with the next scripted reply, and 401
// once the script is used up (which ends the client's loop).
class ScriptedStream {
public:
    explicit ScriptedStream(std::vector<Reply> script) : m_script(script.begin(), script.end()) {}

    void install(LocalServer& server, const std::string& path)
    {
        server.handle("GET", path, [this](const httplib::Request&, httplib::Response& res) {
            Reply reply = Reply::Status401;
            {
                std::lock_guard lock(m_mutex);
                if (!m_script.empty()) {
                    reply = m_script.front();
                    m_script.pop_front();
                }
            }
            serve(reply, res, m_mostSent);
        });
    }

    // The most body bytes one reply has sent.
    size_t mostSent() const { return *m_mostSent; }

    static void serve(Reply reply, httplib::Response& res, std::shared_ptr<std::atomic<size_t>> mostSent = {})
    {
        switch (reply) {
        case Reply::Status500:
            res.status = 500;
            res.set_content(errorBody("boom"), "application/json");
            return;
        case Reply::Status401:
            res.status = 401;
            res.set_content(errorBody("Unauthorized"), "application/json");
            return;
        default:
            break;
        }
        auto sent = std::make_shared<bool>(false);
        res.set_chunked_content_provider("text/event-stream", [reply, sent, mostSent](size_t offset, httplib::DataSink& sink) {
            if (mostSent && offset > *mostSent)
                *mostSent = offset;
            if (offset > endlessLimit)
                return false;
            if (!*sent) {
                *sent = true;
                if (!sink.write(readyFrame.data(), readyFrame.size()))
                    return false;
                // Closes the connection right after the event, without the last chunk.
                return reply != Reply::SendAndClose;
            }
            switch (reply) {
            case Reply::Close:
                sink.done();
                return true;
            case Reply::Drop:
                return false; // closes the connection without the last chunk
            case Reply::EndlessLine: {
                static const std::string filler(4096, 'x');
                return sink.write(filler.data(), filler.size());
            }
            case Reply::Flood: {
                static const std::string events = [] {
                    std::string text;
                    while (text.size() < 4096)
                        text += "data:x\n\n";
                    return text;
                }();
                return sink.write(events.data(), events.size());
            }
            case Reply::EndlessData: {
                static const std::string lines = [] {
                    std::string text;
                    while (text.size() < 4096)
                        text += "data: more of the same event\n";
                    return text;
                }();
                return sink.write(lines.data(), lines.size());
            }
            default:
                std::this_thread::sleep_for(20ms);
                return true;
            }
        });
    }

private:
    std::mutex m_mutex;
    std::deque<Reply> m_script;
    // Shared with the replies, which may outlive this object by a moment.
    std::shared_ptr<std::atomic<size_t>> m_mostSent = std::make_shared<std::atomic<size_t>>(0);
};

// Counts the callbacks of one client and records the waits it asks for.
struct Recorder {
    QList<int> waits; // seconds
    int ready = 0;
    int reconnects = 0;
    int unauthorized = 0;
    QList<SSERawEvent> events;
    bool offMainThread = false;

    void attach(SSEClient& client, std::chrono::milliseconds realWait = 1ms)
    {
        client.setWaitFunction([this, realWait](std::chrono::seconds s) {
            waits << int(s.count());
            return realWait;
        });
        auto check = [this] {
            if (QThread::currentThread() != QCoreApplication::instance()->thread())
                offMainThread = true;
        };
        client.onReady = [this, check] { check(); ++ready; };
        client.onReconnect = [this, check] { check(); ++reconnects; };
        client.onUnauthorized = [this, check] { check(); ++unauthorized; };
        client.onEvent = [this, check](const SSERawEvent& e) { check(); events << e; };
    }
};

} // namespace

Q_DECLARE_METATYPE(std::vector<Reply>)

class TestSSEClient : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;

    int streamRequests(const std::string& path = streamPath) { return int(f->server.requests("GET", path).size()); }

private Q_SLOTS:
    void init() { f = std::make_unique<LoopbackFixture>(); }
    void cleanup() { f.reset(); }

    // Frames of one connection reach the owner as they were sent: "ready" through its own
    // callback, every other event whole, whatever its data holds.
    void dispatchesEvents()
    {
        const std::string body =
            ": hello\r\n"
            "event: ready\r\n\r\n"
            "event: message-insert\n"
            "data: {\"id\":1,\"role\":\"assistant\",\"content\":\"Hi\"}\n\n"
            "event: message-insert\ndata: not json\n\n"
            "event: message-insert\n\n"                   // no data, but named
            "event: ping\ndata: {}\n\n"
            "data: {\"id\":99}\n\n"                       // unnamed: "message"
            "\n"                                          // nothing held: no event
            "event: message-insert\ndata: {\"id\":2,\n"
            "data: \"content\":\"two lines\"}\n\n"
            "event: surprise\ndata: {\"id\":3}\n\n"
            "event: message-insert\ndata: {\"id\":4}";   // last line without terminator: no event
        std::atomic<int> served{0};
        f->server.handle("GET", streamPath, [&](const httplib::Request&, httplib::Response& res) {
            if (served++ == 0) {
                res.set_content(body, "text/event-stream");
            } else {
                res.status = 401;
                res.set_content(errorBody("Unauthorized"), "application/json");
            }
        });
        SSEClient client(*f->client);
        Recorder rec;
        rec.attach(client);
        client.start(streamPathText);
        QTRY_COMPARE(rec.unauthorized, 1);
        QCOMPARE(rec.ready, 1);
        const QList<SSERawEvent> expected{
            {"message-insert", R"({"id":1,"role":"assistant","content":"Hi"})"},
            {"message-insert", "not json"},
            {"message-insert", ""},
            {"ping", "{}"},
            {"message", R"({"id":99})"},
            {"message-insert", "{\"id\":2,\n\"content\":\"two lines\"}"},
            {"surprise", R"({"id":3})"},
        };
        QCOMPARE(rec.events, expected);
        QVERIFY(!rec.offMainThread);
        QCOMPARE(rec.waits, QList<int>{1}); // the clean end is followed by 1 s
    }

    // The stream goes with the request pipeline's cookies and the stream headers.
    void sendsSessionCookieAndHeaders()
    {
        f->server.script("POST", "/api/v2/auth/login",
                         {200, "{}", "application/json", {{"Set-Cookie", "qx-v2-session=s3cr3t; Path=/; Max-Age=3600"}}});
        QVERIFY(!failureOf(f->client->postJSONRaw(QStringLiteral("api/v2/auth/login"), {})));
        f->server.script("GET", streamPath,
                         {401, errorBody("Unauthorized"), "application/json",
                          {{"Set-Cookie", "qx-stream-mark=m1; Path=/; Max-Age=3600"}}});
        SSEClient client(*f->client);
        Recorder rec;
        rec.attach(client);
        client.start(streamPathText);
        QTRY_COMPARE(rec.unauthorized, 1);
        const auto requests = f->server.requests("GET", streamPath);
        QCOMPARE(int(requests.size()), 1);
        const RecordedRequest& r = requests.front();
        QVERIFY2(r.header("Cookie").find("qx-v2-session=s3cr3t") != std::string::npos, r.header("Cookie").c_str());
        QCOMPARE(QString::fromStdString(r.header("Accept")), QStringLiteral("text/event-stream"));
        QCOMPARE(int(r.headers.count("Accept")), 1);
        QCOMPARE(QString::fromStdString(r.header("Origin")), f->client->origin());
        QVERIFY(r.rawQuery().empty());
        // The reply is taken as it is sent: no compression asked for.
        QVERIFY(r.header("Accept-Encoding").empty());
        // A cookie the stream's reply sets goes back to the one store, next to the session.
        QStringList names;
        for (const auto& cookie : f->client->cookieJar().cookies())
            names << QString::fromUtf8(cookie.name());
        names.sort();
        QCOMPARE(names, (QStringList{"qx-stream-mark", "qx-v2-session"}));
    }

    // A field report can tell why a stream reconnected: with the stream log asked for, every
    // ended attempt says why and when the next one comes; by default it says nothing, and it
    // never carries the session cookie.
    void logsWhyAttemptsEnd_data()
    {
        QTest::addColumn<bool>("asked");
        QTest::newRow("asked for") << true;
        QTest::newRow("by default") << false;
    }
    void logsWhyAttemptsEnd()
    {
        QFETCH(bool, asked);
        f->server.script("POST", "/api/v2/auth/login",
                         {200, "{}", "application/json", {{"Set-Cookie", "qx-v2-session=s3cr3t; Path=/; Max-Age=3600"}}});
        QVERIFY(!failureOf(f->client->postJSONRaw(QStringLiteral("api/v2/auth/login"), {})));
        QStringList logged;
        {
            const LogCapture log("orvane.stream", asked);
            ScriptedStream stream({Reply::Status500, Reply::Close});
            stream.install(f->server, streamPath);
            SSEClient client(*f->client);
            Recorder rec;
            rec.attach(client);
            client.start(streamPathText);
            QTRY_COMPARE_WITH_TIMEOUT(rec.unauthorized, 1, 10000);
            logged = log.lines();
        }
        const QString path = streamPathText;
        const QStringList expected = asked ? QStringList{
            QStringLiteral("stream %1 ended: the service answered 500 - next attempt in 1 s").arg(path),
            QStringLiteral("stream %1 ended: the service closed the stream - next attempt in 1 s").arg(path),
            QStringLiteral("stream %1 ended: the service refused the session (401) - not retried").arg(path),
        } : QStringList{};
        QCOMPARE(logged, expected);
        for (const QString& line : logged)
            QVERIFY2(!line.contains(QLatin1String("s3cr3t")), qPrintable(line));
    }

    // A flood of one-byte events is handed on in slices, each in a turn of the event loop of
    // its own with turns between them, in the order sent and none lost; and while the client
    // works through what it read, the connection waits: the sender gets no further ahead
    // than the connection's buffers.
    void floodIsHandedOnInSlices()
    {
        constexpr int wanted = 20000;
        ScriptedStream stream({Reply::Flood});
        stream.install(f->server, streamPath);
        SSEClient client(*f->client);
        Recorder rec;
        rec.attach(client);
        // A turn: each time the event loop wakes.
        int turns = 0;
        QObject counting; // the count goes with the test
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, &counting, [&turns] { ++turns; });
        QList<int> turnOfEvent;
        client.onEvent = [&](const SSERawEvent& e) {
            rec.events << e;
            turnOfEvent << turns;
            if (rec.events.size() == wanted)
                client.stop();
        };
        client.start(streamPathText);
        QTRY_COMPARE_WITH_TIMEOUT(int(rec.events.size()), wanted, 30000);
        QCOMPARE(rec.ready, 1);
        QVERIFY(std::all_of(rec.events.cbegin(), rec.events.cend(),
                            [](const SSERawEvent& e) { return e.event == u"message" && e.data == u"x"; }));
        // Two lines an event: at most half a slice's lines in one turn.
        QMap<int, int> perTurn;
        for (const int t : std::as_const(turnOfEvent))
            ++perTurn[t];
        const int most = *std::max_element(perTurn.cbegin(), perTurn.cend());
        QVERIFY2(most <= SSEClient::linesPerSlice / 2, qPrintable(QString::number(most)));
        QVERIFY2(perTurn.size() >= wanted / (SSEClient::linesPerSlice / 2), qPrintable(QString::number(perTurn.size())));
        QVERIFY2(stream.mostSent() < endlessReadAtMost, qPrintable(QString::number(stream.mostSent())));
    }

    // The event being read may not grow past the cap: the line not finished yet plus the
    // data lines held for the event. An event within it is delivered; past it the
    // attempt fails and goes through the back-off.
    void eventSizeIsCapped()
    {
        const auto message = [](qint64 id, int padding) {
            return "{\"id\":" + std::to_string(id) + ",\"content\":\"" + std::string(std::size_t(padding), 'a') + "\"}";
        };
        // Two data lines, each within the cap, together past it.
        const std::string body = "event: message-insert\ndata: " + message(1, 3000) + "\n\n"
            + "event: message-insert\ndata: " + message(2, 2500) + "\ndata: " + std::string(2500, 'b') + "\n\n"
            + "event: ready\n\n";
        std::atomic<int> served{0};
        f->server.handle("GET", streamPath, [&](const httplib::Request&, httplib::Response& res) {
            const int n = served++;
            if (n == 0) {
                res.status = 500;
                res.set_content(errorBody("boom"), "application/json");
            } else if (n == 1) {
                res.set_content(body, "text/event-stream");
            } else {
                res.status = 401;
                res.set_content(errorBody("Unauthorized"), "application/json");
            }
        });
        SSEClient client(*f->client);
        client.setMaxEventSize(4096);
        Recorder rec;
        rec.attach(client);
        client.start(streamPathText);
        QTRY_COMPARE(rec.unauthorized, 1);
        QCOMPARE(rec.events.size(), 1);
        QCOMPARE(rec.events.first().data.toStdString(), message(1, 3000));
        QCOMPARE(rec.ready, 0);           // nothing after the oversized event
        QCOMPARE(rec.waits, (QList<int>{1, 2})); // a failure, not a clean end (which waits 1)
    }

    // Waits between attempts: 1, 2, 4, 8, 16, 30, 30 s after failures; 1 s after a clean
    // end, then 2; a successful connection does not reset the sequence; a 401 ends it.
    void backoff_data()
    {
        QTest::addColumn<std::vector<Reply>>("script");
        QTest::addColumn<QList<int>>("waits");
        QTest::addColumn<int>("ready");
        using R = Reply;
        QTest::newRow("401 at once: no retry") << std::vector<R>{} << QList<int>{} << 0;
        QTest::newRow("refused with 500 again and again")
            << std::vector<R>(7, R::Status500) << QList<int>{1, 2, 4, 8, 16, 30, 30} << 0;
        QTest::newRow("clean end waits 1, the next failure 2")
            << std::vector<R>{R::Close, R::Status500} << QList<int>{1, 2} << 1;
        QTest::newRow("a connection that later breaks keeps the back-off")
            << std::vector<R>{R::Status500, R::Status500, R::Drop, R::Status500} << QList<int>{1, 2, 4, 8} << 1;
        QTest::newRow("clean end after failures")
            << std::vector<R>{R::Status500, R::Status500, R::Close, R::Status500} << QList<int>{1, 2, 1, 2} << 1;
        QTest::newRow("silence for the idle time-out is a failure")
            << std::vector<R>{R::Status500, R::Idle, R::Status500} << QList<int>{1, 2, 4} << 1;
        QTest::newRow("the server drops the stream: reconnects")
            << std::vector<R>{R::Drop, R::Drop, R::Close} << QList<int>{1, 2, 1} << 3;
        QTest::newRow("an event and the close in one write is a failure")
            << std::vector<R>{R::SendAndClose, R::SendAndClose, R::Status500} << QList<int>{1, 2, 4} << 2;
        QTest::newRow("a line that never ends is a failure")
            << std::vector<R>{R::EndlessLine, R::Status500} << QList<int>{1, 2} << 1;
        QTest::newRow("an event that never ends is a failure")
            << std::vector<R>{R::Status500, R::EndlessData, R::Status500} << QList<int>{1, 2, 4} << 1;
        QTest::newRow("500 then 401") << std::vector<R>{R::Status500} << QList<int>{1} << 0;
    }
    void backoff()
    {
        QFETCH(std::vector<Reply>, script);
        QFETCH(QList<int>, waits);
        QFETCH(int, ready);
        ScriptedStream stream(script);
        stream.install(f->server, streamPath);
        SSEClient client(*f->client);
        // Short enough for the silent stream to time out soon; the other rows keep the default.
        if (std::find(script.begin(), script.end(), Reply::Idle) != script.end())
            client.setIdleTimeout(500ms);
        client.setMaxEventSize(testEventCap);
        Recorder rec;
        rec.attach(client);
        client.start(streamPathText);
        QTRY_COMPARE_WITH_TIMEOUT(rec.unauthorized, 1, 10000);
        QCOMPARE(rec.waits, waits);
        QCOMPARE(rec.reconnects, int(waits.size()));
        QCOMPARE(rec.ready, ready);
        QCOMPARE(streamRequests(), int(script.size()) + 1);
        // Every attempt is one request: nothing is sent again behind the client's back.
        QCOMPARE(streamRequests(), 1 + rec.reconnects);
        // An endless reply was left long before its end.
        QVERIFY2(stream.mostSent() < endlessReadAtMost, std::to_string(stream.mostSent()).c_str());
        QVERIFY(!client.isRunning());
        // Nothing follows a 401.
        QTest::qWait(100);
        QCOMPARE(streamRequests(), int(script.size()) + 1);
    }

    // However the owner ends the stream, no attempt and no callback follows.
    void endingTheStream_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("stop()") << "stop";
        QTest::newRow("destroying the client") << "destroy";
        QTest::newRow("destroyed inside onReconnect") << "destroy-in-callback";
        QTest::newRow("stopped inside onReady") << "stop-in-ready";
        QTest::newRow("destroyed inside onReady") << "destroy-in-ready";
    }
    void endingTheStream()
    {
        QFETCH(QString, how);
        f->server.handle("GET", streamPath, [](const httplib::Request&, httplib::Response& res) {
            ScriptedStream::serve(Reply::Close, res);
        });
        auto* client = new SSEClient(*f->client);
        QPointer<SSEClient> watch(client);
        Recorder rec;
        rec.attach(*client, 20ms);
        if (how == QLatin1String("destroy-in-callback"))
            client->onReconnect = [client] { delete client; };
        if (how == QLatin1String("stop-in-ready"))
            client->onReady = [client, &rec] { ++rec.ready; client->stop(); };
        if (how == QLatin1String("destroy-in-ready"))
            client->onReady = [client, &rec] { ++rec.ready; delete client; };
        client->start(streamPathText);
        if (how == QLatin1String("stop") || how == QLatin1String("destroy")) {
            QTRY_VERIFY(rec.reconnects >= 2);
            if (how == QLatin1String("stop"))
                client->stop();
            else
                delete client;
        } else if (how.startsWith(QLatin1String("destroy-in"))) {
            QTRY_VERIFY(!watch);
        } else {
            QTRY_COMPARE(rec.ready, 1);
        }
        const int ready = rec.ready;
        const int reconnects = rec.reconnects;
        QTest::qWait(300); // many wait periods
        // Only the attempts made before the end reached the server (the last one may have
        // been on its way when the stream ended, or abandoned before it was sent).
        QVERIFY2(streamRequests() <= 1 + reconnects, std::to_string(streamRequests()).c_str());
        QCOMPARE(rec.ready, ready);
        QCOMPARE(rec.reconnects, reconnects);
        QCOMPARE(rec.unauthorized, 0);
        delete watch.data();
    }

    // A second start() replaces the first stream.
    void startTwiceKeepsTheSecond()
    {
        const std::string other = "/api/v2/custom-agents/b2/chat/stream";
        for (const auto& path : {streamPath, other})
            f->server.handle("GET", path, [](const httplib::Request&, httplib::Response& res) {
                ScriptedStream::serve(Reply::Status500, res);
            });
        SSEClient client(*f->client);
        Recorder rec;
        rec.attach(client, 10ms);
        client.start(streamPathText);
        client.start(QStringLiteral("api/v2/custom-agents/b2/chat/stream"));
        QTRY_VERIFY(streamRequests(other) >= 3);
        QVERIFY(streamRequests(streamPath) <= 1);
        QCOMPARE(client.path(), QStringLiteral("api/v2/custom-agents/b2/chat/stream"));
    }

    // With the service unreachable, attempts fail at once and go through the back-off.
    void unreachableServiceBacksOff()
    {
        f->server.stop();
        SSEClient client(*f->client);
        Recorder rec;
        rec.attach(client);
        client.start(streamPathText);
        QTRY_VERIFY(rec.waits.size() >= 4);
        client.stop();
        QCOMPARE(rec.waits.mid(0, 4), (QList<int>{1, 2, 4, 8}));
        QCOMPARE(rec.unauthorized, 0);
    }

    // While the computer is offline no attempt goes out and the back-off does not climb;
    // when the network is back the stream connects at once, announcing the reconnection
    // when it is not the first attempt.
    void waitsForTheNetwork()
    {
        ScriptedStream stream({Reply::Status500, Reply::Status500, Reply::Status500});
        stream.install(f->server, streamPath);
        Reachability network(false);
        SSEClient client(*f->client, network);
        // The stand-in is on loopback, which never waits: let this client take it for the service.
        client.setNetworkNeed([](const QUrl&) { return true; });
        Recorder rec;
        rec.attach(client);
        // Offline again after the second failure, during its wait.
        client.setWaitFunction([&](std::chrono::seconds s) {
            rec.waits << int(s.count());
            if (rec.waits.size() == 2)
                network.setOnline(false);
            return 1ms;
        });

        client.start(streamPathText);
        QTest::qWait(100);
        QCOMPARE(streamRequests(), 0);
        QVERIFY(rec.waits.isEmpty());

        network.setOnline(true);
        QTRY_COMPARE(rec.waits.size(), 2);
        QTest::qWait(100);
        QCOMPARE(streamRequests(), 2);
        QCOMPARE(rec.reconnects, 1);
        QCOMPARE(rec.waits.size(), 2);

        network.setOnline(true);
        QTRY_COMPARE(rec.unauthorized, 1);
        QCOMPARE(rec.waits, (QList<int>{1, 2, 4}));
        QCOMPARE(rec.reconnects, 3);
        QCOMPARE(streamRequests(), 4);
    }

    // The network coming back after stop() starts nothing; a loopback address never waits.
    void networkWaitEdges()
    {
        f->server.script("GET", streamPath, {401, errorBody("Unauthorized")});
        Reachability network(false);
        {
            SSEClient client(*f->client, network);
            client.setNetworkNeed([](const QUrl&) { return true; });
            Recorder rec;
            rec.attach(client);
            client.start(streamPathText);
            client.stop();
            network.setOnline(true);
            QTest::qWait(100);
            QCOMPARE(streamRequests(), 0);
            QCOMPARE(rec.unauthorized + rec.reconnects + rec.ready, 0);
        }
        network.setOnline(false);
        SSEClient client(*f->client, network);
        Recorder rec;
        rec.attach(client);
        client.start(streamPathText);
        QTRY_COMPARE(rec.unauthorized, 1);
        QCOMPARE(streamRequests(), 1);
    }
};

QTEST_GUILESS_MAIN(TestSSEClient)
#include "tst_SSEClient.moc"
