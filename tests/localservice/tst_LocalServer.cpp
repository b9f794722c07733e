#include "LocalServer.h"

#include <QStringList>
#include <QTest>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>

using namespace std::chrono_literals;

// The loopback server under the stand-in and the tests.
class TestLocalServer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void repliesAreNeverCompressed_data()
    {
        QTest::addColumn<QString>("acceptEncoding");
        QTest::newRow("what Qt asks for") << "zstd, br, gzip, deflate";
        QTest::newRow("brotli only") << "br";
        QTest::newRow("gzip only") << "gzip";
    }
    void repliesAreNeverCompressed()
    {
        QFETCH(QString, acceptEncoding);
        LocalServer server;
        QVERIFY(server.start() > 0);
        // Large and repetitive: exactly what a compressing server would compress.
        std::string body = "[";
        for (int i = 0; i < 2000; ++i)
            body += std::string(i ? "," : "") + "{\"name\":\"Employee " + std::to_string(i) + "\"}";
        body += "]";
        server.script("GET", "/api/v2/custom-agents", {200, body});

        httplib::Client client("127.0.0.1", server.port());
        client.set_decompress(false);
        const auto reply = client.Get("/api/v2/custom-agents", {{"Accept-Encoding", acceptEncoding.toStdString()}});
        QVERIFY(reply);
        QCOMPARE(reply->status, 200);
        QVERIFY2(!reply->has_header("Content-Encoding"), reply->get_header_value("Content-Encoding").c_str());
        QCOMPARE(reply->body, body);
    }

    // For one method and path the latest of script() and handle() answers, whichever
    // came first; a path of its own still reaches the real routes.
    void theLatestReplyAnswers_data()
    {
        QTest::addColumn<QStringList>("steps"); // "script:<body>" or "handle:<body>", in order
        QTest::addColumn<QString>("answer");
        QTest::newRow("a script after a script") << QStringList{"script:one", "script:two"} << "two";
        QTest::newRow("a handler after a script") << QStringList{"script:one", "handle:two"} << "two";
        QTest::newRow("a script after a handler") << QStringList{"handle:one", "script:two"} << "two";
        QTest::newRow("a handler after a handler") << QStringList{"handle:one", "handle:two"} << "two";
        QTest::newRow("only the route") << QStringList{} << "route";
    }
    void theLatestReplyAnswers()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, answer);
        LocalServer server;
        server.route("GET", "/api/v2/things(/.*)?", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("route", "text/plain");
        });
        for (const QString& step : steps) {
            const std::string body = step.section(QLatin1Char(':'), 1).toStdString();
            if (step.startsWith(QLatin1String("script:")))
                server.script("GET", "/api/v2/things", {200, body, "text/plain"});
            else
                server.handle("GET", "/api/v2/things", [body](const httplib::Request&, httplib::Response& res) {
                    res.set_content(body, "text/plain");
                });
        }
        QVERIFY(server.start() > 0);
        httplib::Client client("127.0.0.1", server.port());
        const auto reply = client.Get("/api/v2/things");
        QVERIFY(reply);
        QCOMPARE(QString::fromStdString(reply->body), answer);
        const auto other = client.Get("/api/v2/things/other");
        QVERIFY(other);
        QCOMPARE(QString::fromStdString(other->body), QStringLiteral("route"));
    }

    // Stopping ends what a client still holds: a kept-alive connection between requests and
    // a reply held back, each set to last an hour. A stop that waited for either would still
    // wait when the test gives up on it.
    void stopEndsWhatAClientHolds_data()
    {
        QTest::addColumn<bool>("heldReply");
        QTest::newRow("an idle kept-alive connection") << false;
        QTest::newRow("a reply held back") << true;
    }
    void stopEndsWhatAClientHolds()
    {
        QFETCH(bool, heldReply);
        auto server = std::make_unique<LocalServer>();
        server->server().set_keep_alive_timeout(3600);
        QVERIFY(server->start() > 0);
        server->script("GET", "/quick", {200, "{}"});
        server->script("GET", "/held", {200, "{}", "application/json", {}, 1h});
        httplib::Client client("127.0.0.1", server->port());
        client.set_keep_alive(true);
        QVERIFY(client.Get("/quick"));
        std::thread asking;
        if (heldReply) {
            asking = std::thread([&client] { (void)client.Get("/held"); });
            QTRY_COMPARE(server->requests("GET", "/held").size(), size_t(1));
        }

        auto stopped = std::make_shared<std::promise<void>>();
        std::future<void> done = stopped->get_future();
        std::thread([s = server.get(), stopped] {
            s->stop();
            stopped->set_value();
        }).detach();
        const bool ended = done.wait_for(60s) == std::future_status::ready;
        if (!ended) {
            (void)server.release(); // its stop still waits: leave it be
            if (asking.joinable())
                asking.detach();
        }
        QVERIFY2(ended, "the stop waits for what the client holds");
        if (asking.joinable())
            asking.join();
    }
};

QTEST_GUILESS_MAIN(TestLocalServer)
#include "tst_LocalServer.moc"
