#include "LocalServer.h"

#include <QTest>

#include <string>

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
};

QTEST_GUILESS_MAIN(TestLocalServer)
#include "tst_LocalServer.moc"
