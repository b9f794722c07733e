#include "Net/Http/APIClient.h"
#include "Net/Stream/CurlMulti.h"
#include "Net/Stream/HTTPStream.h"
#include "Net/Http/RedirectRule.h"
#include "RecordingListener.h"
#include "TestSupport.h"

#include <QTest>

#include <set>

using Reach = RedirectRule::Reach;

Q_DECLARE_METATYPE(RedirectRule::Reach)

namespace {

// What a redirect's address names, turned into a real address once the servers run.
QByteArray locationFor(QByteArray pattern, int servicePort, int otherPort)
{
    return pattern.replace("SERVICE", QByteArray::number(servicePort)).replace("OTHER", QByteArray::number(otherPort));
}

} // namespace

// Requests to the service (the API and the event stream) follow a redirect only within the
// service's origin, and only a few times; any other redirect fails with one text and nothing
// reaches the other address.
class TestRedirectRule : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    std::unique_ptr<RecordingListener> other;

    int hits(const std::string& path) const { return int(f->server.requests("GET", path).size()); }

    // The service answers "/start" with a redirect to `location`, and "/hop/<n>" with one to
    // "/hop/<n + 1>", without end; "/target" is where a redirect within the origin ends.
    void script(const QByteArray& pattern)
    {
        const QByteArray location = locationFor(pattern, f->server.port(), other->port());
        // Each redirect closes its connection: Qt's network layer, asked to follow a redirect
        // on a connection kept open, sometimes sends a request on it twice.
        f->server.script("GET", "/start", {302, "", "text/plain", {{"Location", location.toStdString()}, {"Connection", "close"}}});
        f->server.route("GET", "/hop/([0-9]+)", [](const httplib::Request& req, httplib::Response& res) {
            res.status = 302;
            res.set_header("Location", "/hop/" + std::to_string(std::stoi(req.path.substr(5)) + 1));
            res.set_header("Connection", "close");
            res.set_content("", "text/plain");
        });
        f->server.script("GET", "/target", {200, R"({"reached":true})"});
    }

    // How many hops of "/hop/<n>" were reached (every one counted once: Qt's network layer
    // sometimes sends a request twice on its connection when its reply is a redirect).
    int hopsReached() const
    {
        std::set<std::string> paths;
        for (const RecordedRequest& request : f->server.requests())
            if (request.path.rfind("/hop/", 0) == 0)
                paths.insert(request.path);
        return int(paths.size());
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<LoopbackFixture>();
        other = std::make_unique<RecordingListener>();
    }
    void cleanup()
    {
        other.reset();
        f.reset();
    }

    void allows_data()
    {
        QTest::addColumn<Reach>("reach");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("next");
        QTest::addColumn<bool>("allowed");
        const QString service = QStringLiteral("https://svc.example/a");
        QTest::newRow("same origin, another path") << Reach::SameOrigin << service << service << "https://svc.example/b" << true;
        QTest::newRow("same origin, the default port spelled out") << Reach::SameOrigin << service << service << "https://SVC.example:443/b" << true;
        QTest::newRow("another port") << Reach::SameOrigin << service << service << "https://svc.example:8443/b" << false;
        QTest::newRow("another host") << Reach::SameOrigin << service << service << "https://evil.example/b" << false;
        QTest::newRow("a sub-domain") << Reach::SameOrigin << service << service << "https://a.svc.example/b" << false;
        QTest::newRow("down to http") << Reach::SameOrigin << service << service << "http://svc.example/b" << false;
        QTest::newRow("up to https") << Reach::SameOrigin << "http://svc.example/a" << "http://svc.example/a" << service << false;
        QTest::newRow("back home after leaving") << Reach::SameOrigin << service << "https://svc.example/x" << "https://svc.example/c" << true;
        QTest::newRow("with credentials") << Reach::SameOrigin << service << service << "https://u:p@svc.example/b" << false;
        QTest::newRow("a local file") << Reach::SameOrigin << service << service << "file:///etc/passwd" << false;
        QTest::newRow("picture to another host") << Reach::Web << service << service << "https://cdn.example/p.png" << true;
        QTest::newRow("picture from http to https") << Reach::Web << "http://a.example/p" << "http://a.example/p" << "https://b.example/p" << true;
        QTest::newRow("picture from http to http") << Reach::Web << "http://a.example/p" << "http://a.example/p" << "http://b.example/p" << true;
        QTest::newRow("picture down to http") << Reach::Web << service << service << "http://cdn.example/p.png" << false;
        QTest::newRow("picture down to http after a hop") << Reach::Web << "http://a.example/p" << "https://b.example/p" << "http://c.example/p" << false;
        QTest::newRow("picture to a local file") << Reach::Web << service << service << "file:///etc/passwd" << false;
        QTest::newRow("picture to ftp") << Reach::Web << service << service << "ftp://cdn.example/p.png" << false;
        QTest::newRow("picture to data") << Reach::Web << service << service << "data:image/png;base64,AAAA" << false;
    }
    void allows()
    {
        QFETCH(Reach, reach);
        QFETCH(QString, first);
        QFETCH(QString, current);
        QFETCH(QString, next);
        QFETCH(bool, allowed);
        QCOMPARE(RedirectRule::allows(reach, QUrl(first), QUrl(current), QUrl(next)), allowed);
    }

    // The same redirects for both network stacks: the API's (Qt) and the stream's (curl).
    void serviceRedirects_data()
    {
        QTest::addColumn<QByteArray>("location");
        QTest::addColumn<bool>("followed");
        QTest::newRow("within the origin") << QByteArray("/target") << true;
        QTest::newRow("within the origin, spelled out") << QByteArray("http://127.0.0.1:SERVICE/target") << true;
        QTest::newRow("another port of the same host") << QByteArray("http://127.0.0.1:OTHER/elsewhere") << false;
        QTest::newRow("another name of the same machine") << QByteArray("http://localhost:SERVICE/target") << false;
        QTest::newRow("https of the same host") << QByteArray("https://127.0.0.1:SERVICE/target") << false;
        QTest::newRow("a local file") << QByteArray("file:///etc/hostname") << false;
        QTest::newRow("another scheme") << QByteArray("ftp://127.0.0.1:OTHER/file") << false;
        QTest::newRow("without end") << QByteArray("/hop/0") << false;
    }
    void serviceRedirects()
    {
        QFETCH(QByteArray, location);
        QFETCH(bool, followed);
        script(location);
        const bool endless = location.startsWith("/hop/");
        const QUrl start = QUrl(f->baseURL().toString() + QStringLiteral("/start"));

        // The API.
        const auto error = apiErrorOf(f->client->send(f->client->makeRequest(start, false), "GET"));
        if (followed) {
            QVERIFY2(!error, qPrintable(describe(error)));
            QCOMPARE(hits("/target"), 1);
        } else {
            QVERIFY2(error && error->kind() == APIError::Kind::Transport, qPrintable(describe(error)));
            QCOMPARE(error->message(), RedirectRule::untrustedText);
        }
        // "/start", then maxHops redirects followed, and no more.
        QCOMPARE(hopsReached(), endless ? RedirectRule::maxHops : 0);

        // The stream.
        f->server.clearRequests();
        CurlMulti multi;
        HTTPStream stream(multi);
        std::optional<HTTPStream::Ending> ending;
        QString text;
        connect(&stream, &HTTPStream::finished, this, [&](HTTPStream::Ending e, const QString& t) {
            ending = e;
            text = t;
        });
        QVERIFY(stream.start(start, {{"Accept", "text/event-stream"}}));
        QTRY_VERIFY(ending.has_value());
        if (followed) {
            QCOMPARE(*ending, HTTPStream::Ending::Complete);
            QCOMPARE(hits("/target"), 1);
        } else {
            QCOMPARE(*ending, HTTPStream::Ending::Failed);
            QCOMPARE(text, RedirectRule::untrustedText);
        }
        QCOMPARE(hits("/start"), 1);
        QCOMPARE(hopsReached(), endless ? RedirectRule::maxHops : 0);

        // Neither stack went anywhere else.
        QTest::qWait(50);
        QCOMPARE(other->connections(), 0);
    }
};

QTEST_GUILESS_MAIN(TestRedirectRule)
#include "tst_RedirectRule.moc"
