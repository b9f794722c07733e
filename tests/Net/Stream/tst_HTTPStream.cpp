/*
 * Runs HTTPStream against a local HTTP server and checks which signals come, in what order, and
 * what reaches the server and the cookie jar. init() makes a new server and a new CurlMulti for
 * every row; each test then builds a stream on that driver. In most tests a Report is attached
 * before start() and turns the signals into a list of short texts. The test waits in the event
 * loop until an ending is set, and only then compares. receiverMayEndEverything() connects its own
 * slots instead, because they act on the stream while it is reporting.
 */
#include "Net/Http/APIClient.h"
#include "Net/Stream/CurlMulti.h"
#include "Net/Stream/HTTPStream.h"
#include "TestSupport.h"

#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QPointer>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

using namespace std::chrono_literals;

namespace {

// What one stream reported, in order.
struct Report {
    QStringList signals; // "head 200", "data", "end Complete"
    QByteArray body;
    QString errorText;
    std::optional<HTTPStream::Ending> ending;

    // The connections last as long as the stream, not just for one transfer, and the slots write
    // through this pointer, so the report must stay in place while a transfer runs.
    void attach(HTTPStream& stream)
    {
        QObject::connect(&stream, &HTTPStream::headReceived, &stream,
                         [this](int status) { signals << QStringLiteral("head %1").arg(status); });
        QObject::connect(&stream, &HTTPStream::dataReceived, &stream, [this](const QByteArray& bytes) {
            // Pieces that follow one another count as one "data", since how a body is split
            // depends on timing. The bytes are still gathered in full below.
            if (signals.isEmpty() || signals.constLast() != QLatin1String("data"))
                signals << QStringLiteral("data");
            body += bytes;
        });
        QObject::connect(&stream, &HTTPStream::finished, &stream,
                         [this](HTTPStream::Ending e, const QString& text) {
                             // The ending is written as its number, and endOf() builds the same
                             // text for the expected lists; the two have to change together.
                             signals << QStringLiteral("end %1").arg(int(e));
                             ending = e;
                             errorText = text;
                         });
    }
};

// A body handed out in pieces by a chunked provider, then closed as `finish` says.
enum class Finish { LastChunk, Cut, ShortOfLength };

void serveInPieces(httplib::Response& res, Finish finish)
{
    // The response keeps its own copy of the provider, so the count lives on the heap, where
    // copies share it and it outlasts this function.
    auto step = std::make_shared<int>(0);
    const auto provider = [step, finish](size_t, httplib::DataSink& sink) {
        // Calls one and two write 6 bytes each, which makes the 12 bytes "chunk;chunk;"; the third
        // call ends the body.
        if ((*step)++ < 2)
            return sink.write("chunk;", 6);
        // done() has the server send the closing chunk that marks a chunked body as whole. Without
        // it the client sees the connection close in mid-body.
        if (finish == Finish::LastChunk) {
            sink.done();
            return true;
        }
        return false; // the connection closes here
    };
    // The reply announces 100 bytes and sends 12, so the client is still waiting for 88 when the
    // connection closes. This kind of provider also gets a length, which the wrapper drops to fit
    // the shared one.
    if (finish == Finish::ShortOfLength)
        res.set_content_provider(100, "text/plain", [provider](size_t offset, size_t, httplib::DataSink& sink) {
            return provider(offset, sink);
        });
    else
        res.set_chunked_content_provider("text/plain", provider);
}

QString endOf(HTTPStream::Ending ending)
{
    return QStringLiteral("end %1").arg(int(ending));
}

} // namespace

// Lets QFETCH read the enum from a data table; the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Finish)

class TestHTTPStream : public QObject {
    Q_OBJECT
    std::unique_ptr<LocalServer> server;
    std::unique_ptr<CurlMulti> multi;

    QUrl urlOf(const std::string& path) const { return QUrl(QString::fromStdString(server->baseURL() + path)); }
    int requestsTo(const std::string& path) const { return int(server->requests("GET", path).size()); }

private Q_SLOTS:
    void init()
    {
        // A new server per row starts with no recorded requests, so the counts in the tests need
        // no resetting.
        server = std::make_unique<LocalServer>();
        server->start();
        multi = std::make_unique<CurlMulti>();
    }
    void cleanup()
    {
        // Taken down in the reverse order of init(). In the row that deletes the driver this
        // pointer is already null, and the reset does nothing.
        multi.reset();
        server.reset();
    }

    // How a body ends is told apart: complete, or cut before the end the reply announced.
    void endings_data()
    {
        QTest::addColumn<Finish>("finish");
        QTest::addColumn<HTTPStream::Ending>("ending");
        QTest::newRow("chunked body with its last chunk") << Finish::LastChunk << HTTPStream::Ending::Complete;
        QTest::newRow("chunked body closed before its last chunk") << Finish::Cut << HTTPStream::Ending::Cut;
        QTest::newRow("fewer bytes than announced") << Finish::ShortOfLength << HTTPStream::Ending::Cut;
    }
    void endings()
    {
        QFETCH(Finish, finish);
        QFETCH(HTTPStream::Ending, ending);
        server->handle("GET", "/s", [finish](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Kind", "pieces");
            serveInPieces(res, finish);
        });
        HTTPStream stream(*multi);
        Report report;
        report.attach(stream);
        QVERIFY(stream.start(urlOf("/s"), {{"Accept", "text/event-stream"}}));
        QTRY_VERIFY(report.ending.has_value());
        QCOMPARE(report.signals, (QStringList{"head 200", "data", endOf(ending)}));
        QCOMPARE(report.body, QByteArray("chunk;chunk;"));
        QCOMPARE(stream.status(), 200);
        const auto& headers = stream.headers();
        QVERIFY(std::any_of(headers.cbegin(), headers.cend(), [](const HTTPStream::Header& h) {
            return h.first.compare("x-kind", Qt::CaseInsensitive) == 0 && h.second == "pieces";
        }));
        // An error text comes with a cut body and is absent from a complete one; both directions
        // are checked.
        QCOMPARE(report.errorText.isEmpty(), ending == HTTPStream::Ending::Complete);
        QCOMPARE(requestsTo("/s"), 1);
        const RecordedRequest r = server->requests("GET", "/s").front();
        QCOMPARE(QString::fromStdString(r.header("Accept")), QStringLiteral("text/event-stream"));
        // The stream must not ask for a compressed body by itself.
        QVERIFY(r.header("Accept-Encoding").empty());
    }

    // A sender faster than its receiver: no hand-over carries much more than maxHeldBody,
    // and a receiver that holds the body back gets nothing more until it takes it in
    // again; the body arrives whole and in order all the same.
    void bodyIsHandedOnInBoundedPieces()
    {
        // The text counts up, "0,1,2,", until it passes 4 MiB, so a piece lost, repeated or out of
        // place would change it.
        const std::string body = [] {
            std::string text;
            for (int i = 0; text.size() < 4 * 1024 * 1024; ++i)
                text += std::to_string(i) + ',';
            return text;
        }();
        server->handle("GET", "/s", [&body](const httplib::Request&, httplib::Response& res) {
            res.set_content(body, "text/plain");
        });
        HTTPStream stream(*multi);
        Report report;
        report.attach(stream);
        qsizetype largest = 0;
        int pieces = 0;
        bool held = false;
        bool cameWhileHeld = false;
        QObject::connect(&stream, &HTTPStream::dataReceived, &stream, [&](const QByteArray& bytes) {
            largest = std::max(largest, bytes.size());
            // Once set, the flag stays set, so a single piece that comes during a pause is enough
            // to fail the test at the end.
            cameWhileHeld = cameWhileHeld || held;
            // Every tenth piece the receiver holds the body back for a moment.
            if (++pieces % 10 == 0) {
                held = true;
                stream.setReceiving(false);
                QTimer::singleShot(20, &stream, [&] {
                    // Cleared before receiving resumes: a piece handed over from within
                    // setReceiving(true) is allowed and must not count as one that came while
                    // held.
                    held = false;
                    stream.setReceiving(true);
                });
            }
        });
        QVERIFY(stream.start(urlOf("/s"), {}));
        // The pauses add up, so the limit is generous. If pieces were 16 KiB, 4 MiB would make
        // about 256 of them, with 25 pauses of 20 ms, or half a second of waiting.
        QTRY_VERIFY_WITH_TIMEOUT(report.ending.has_value(), 60000);
        QCOMPARE(*report.ending, HTTPStream::Ending::Complete);
        QCOMPARE(report.body.size(), qsizetype(body.size()));
        QVERIFY(report.body == QByteArray::fromStdString(body));
        // What was held plus one write of curl's.
        QVERIFY2(largest <= HTTPStream::maxHeldBody + CURL_MAX_WRITE_SIZE, qPrintable(QString::number(largest)));
        // Follows from the limit on one piece: a body of that size cannot arrive in fewer. It
        // rules out a body handed over in one go.
        QVERIFY(pieces >= int(body.size() / (HTTPStream::maxHeldBody + CURL_MAX_WRITE_SIZE)));
        QVERIFY(!cameWhileHeld);
    }

    // A failing status is a head like any other; with no server there is no head at all.
    void failures()
    {
        server->script("GET", "/s", {503, errorBody("down")});
        HTTPStream stream(*multi);
        Report report;
        report.attach(stream);
        QVERIFY(stream.start(urlOf("/s"), {}));
        QTRY_VERIFY(report.ending.has_value());
        // Complete says that the reply arrived whole, not that the request succeeded; a receiver
        // has to look at the status for that.
        QCOMPARE(report.signals, (QStringList{"head 503", "data", endOf(HTTPStream::Ending::Complete)}));

        // Listening makes the system pick a free port; once closed, the port should refuse the
        // connection.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        // The first report is still connected and goes on recording, so the second transfer of the
        // same stream gets an empty one of its own.
        Report refused;
        refused.attach(stream);
        QVERIFY(stream.start(QUrl(QStringLiteral("http://127.0.0.1:%1/s").arg(port)), {}));
        QTRY_VERIFY(refused.ending.has_value());
        QCOMPARE(refused.signals, QStringList{endOf(HTTPStream::Ending::Failed)});
        QVERIFY(!refused.errorText.isEmpty());
    }

    // The jar's cookies for each address go with its request in one header; what each
    // reply sets goes back to the jar, a redirect's reply included.
    void cookiesAndRedirects()
    {
        server->script("GET", "/a", {302, "", "text/plain", {{"Location", "/b"}, {"Set-Cookie", "hop=1; Path=/b"}}});
        server->script("GET", "/b", {200, "done", "text/plain", {{"Set-Cookie", "end=2; Path=/"}}});
        QNetworkCookieJar jar;
        // Set from the root address, both cookies get the path "/" and so match /a as well as /b.
        jar.setCookiesFromUrl({QNetworkCookie("session", "s1"), QNetworkCookie("theme", "dark")}, urlOf("/"));
        HTTPStream stream(*multi);
        stream.setCookieJar(&jar);
        Report report;
        report.attach(stream);
        QVERIFY(stream.start(urlOf("/a"), {{"Origin", "http://example.test"}}));
        QTRY_VERIFY(report.ending.has_value());
        // The 302 on the way is not reported as a head; the receiver sees just the reply at the
        // end of the redirects.
        QCOMPARE(report.signals, (QStringList{"head 200", "data", endOf(HTTPStream::Ending::Complete)}));
        QCOMPARE(report.body, QByteArray("done"));
        // After a redirect, url() gives the address that was reached, not the one passed to
        // start().
        QCOMPARE(stream.url(), urlOf("/b"));
        QCOMPARE(requestsTo("/a"), 1);
        QCOMPARE(requestsTo("/b"), 1);

        const RecordedRequest first = server->requests("GET", "/a").front();
        const RecordedRequest second = server->requests("GET", "/b").front();
        QCOMPARE(int(first.headers.count("Cookie")), 1);
        // Sorted before comparing, because the order of cookies within the header is not part of
        // what is tested.
        QStringList sent = QString::fromStdString(first.header("Cookie")).split(QStringLiteral("; "));
        sent.sort();
        QCOMPARE(sent, (QStringList{"session=s1", "theme=dark"}));
        // The redirect's cookie is for /b only, and goes there.
        QVERIFY2(second.header("Cookie").find("hop=1") != std::string::npos, second.header("Cookie").c_str());
        // Headers given to start() are sent again with the redirected request.
        QCOMPARE(QString::fromStdString(second.header("Origin")), QStringLiteral("http://example.test"));
        QStringList names;
        for (const auto& cookie : jar.cookiesForUrl(urlOf("/b")))
            names << QString::fromUtf8(cookie.name());
        names.sort();
        // "hop" came with the 302 and "end" with the final reply; the other two were in the jar
        // from the start.
        QCOMPARE(names, (QStringList{"end", "hop", "session", "theme"}));
    }

    // Redirects that are not followed fail the transfer.
    void refusedRedirects_data()
    {
        QTest::addColumn<QByteArray>("location");
        QTest::addColumn<int>("requests");
        // The first request plus one for each redirect followed: with a limit of 3 that would be 4
        // requests, and the redirect in the last reply is the one that fails.
        QTest::newRow("to itself, without end") << QByteArray("/loop") << HTTPStream::maxRedirects + 1;
        QTest::newRow("to another scheme") << QByteArray("ftp://127.0.0.1/file") << 1;
    }
    void refusedRedirects()
    {
        QFETCH(QByteArray, location);
        QFETCH(int, requests);
        server->script("GET", "/loop", {302, "", "text/plain", {{"Location", location.toStdString()}}});
        HTTPStream stream(*multi);
        Report report;
        report.attach(stream);
        QVERIFY(stream.start(urlOf("/loop"), {}));
        QTRY_VERIFY_WITH_TIMEOUT(report.ending.has_value(), 20000);
        // Replies did arrive, yet no head is reported: a refused redirect shows as a failure, not
        // as a 302.
        QCOMPARE(report.signals, QStringList{endOf(HTTPStream::Ending::Failed)});
        QCOMPARE(requestsTo("/loop"), requests);
    }

    // A head past its cap fails the transfer instead of growing (fields each within the
    // limits of one field and of their number).
    void headIsCapped()
    {
        std::vector<std::pair<std::string, std::string>> headers;
        // The division rounds down, which loses less than one field, and ten more are added. With
        // a cap of 100000 that would be 12 + 10 fields, or 176000 bytes of values, well past it.
        for (qsizetype i = 0; i < HTTPStream::maxHeadSize / 8000 + 10; ++i)
            headers.emplace_back("X-Filler-" + std::to_string(i), std::string(8000, 'h'));
        server->script("GET", "/s", {200, "body", "text/plain", headers});
        HTTPStream stream(*multi);
        Report report;
        report.attach(stream);
        QVERIFY(stream.start(urlOf("/s"), {}));
        QTRY_VERIFY(report.ending.has_value());
        QCOMPARE(report.signals, QStringList{endOf(HTTPStream::Ending::Failed)});
        QCOMPARE(report.errorText, QStringLiteral("The reply's head is too large."));
    }

    // A head Qt's network layer would drop (too many fields: a flood of cookies; or one
    // field too long) fails the transfer, and none of its cookies reaches the jar.
    void headFloodIsRefused_data()
    {
        QTest::addColumn<int>("cookies");
        QTest::addColumn<int>("cookieSize");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("90 cookies are fine") << 90 << 10 << true;
        // The two refused rows reach different limits: here the number of fields, with short
        // values, and below the length of a single field.
        QTest::newRow("3000 cookies") << 3000 << 10 << false;
        QTest::newRow("one cookie of 16 KiB") << 1 << 16 * 1024 << false;
    }
    void headFloodIsRefused()
    {
        QFETCH(int, cookies);
        QFETCH(int, cookieSize);
        QFETCH(bool, accepted);
        std::vector<std::pair<std::string, std::string>> headers;
        // Every cookie has its own name, flood0, flood1 and so on. With one name they would
        // replace each other in the jar, and the count below would be 1.
        for (int i = 0; i < cookies; ++i)
            headers.emplace_back("Set-Cookie", "flood" + std::to_string(i) + "=" + std::string(size_t(cookieSize), 'v') + "; Path=/");
        server->script("GET", "/s", {200, "event: ready\n\n", "text/event-stream", headers});
        QNetworkCookieJar jar;
        HTTPStream stream(*multi);
        stream.setCookieJar(&jar);
        Report report;
        report.attach(stream);
        QVERIFY(stream.start(urlOf("/s"), {}));
        QTRY_VERIFY(report.ending.has_value());
        if (accepted) {
            QCOMPARE(*report.ending, HTTPStream::Ending::Complete);
            QCOMPARE(int(jar.cookiesForUrl(urlOf("/s")).size()), cookies);
        } else {
            QCOMPARE(report.signals, QStringList{endOf(HTTPStream::Ending::Failed)});
            QCOMPARE(report.errorText, APIClient::unreadableHeadersText);
            // The jar is empty even of cookies that came before the limit was passed, so they must
            // not be stored while the head is still being read.
            QVERIFY(jar.cookiesForUrl(urlOf("/s")).isEmpty());
        }
    }

    // A receiver may abort, restart or delete the stream, or delete the driver, from any
    // signal: nothing more is reported for that transfer, and nothing breaks.
    void receiverMayEndEverything_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("abort on the head") << "abort-head";
        QTest::newRow("delete on data") << "delete-data";
        QTest::newRow("delete the driver on data") << "delete-multi";
        QTest::newRow("restart on data") << "restart-data";
    }
    void receiverMayEndEverything()
    {
        QFETCH(QString, action);
        server->handle("GET", "/s", [](const httplib::Request&, httplib::Response& res) {
            serveInPieces(res, Finish::LastChunk);
        });
        // On the heap, since one row deletes the stream from inside its own signal. The QPointer
        // turns null when that happens, which makes the delete at the end harmless in every row.
        auto* stream = new HTTPStream(*multi);
        QPointer<HTTPStream> watch(stream);
        QStringList seen;
        bool restarted = false;
        QObject::connect(stream, &HTTPStream::headReceived, stream, [&](int) {
            seen << "head";
            if (action == QLatin1String("abort-head"))
                stream->abort();
        });
        QObject::connect(stream, &HTTPStream::dataReceived, stream, [&](const QByteArray&) {
            // A head comes before any data, so the list is not empty here. After a restart its
            // last entry is "head" again, and the new body is recorded too.
            if (seen.constLast() == QLatin1String("data"))
                return; // the rest of the same body
            seen << "data";
            if (action == QLatin1String("delete-data")) {
                // Nothing in this slot may touch the stream after this line.
                delete stream;
            } else if (action == QLatin1String("delete-multi")) {
                // The stream outlives its driver here: it must fall silent, without an "end", and
                // still be deletable when the test is over.
                multi.reset();
            } else if (action == QLatin1String("restart-data") && !restarted) {
                // The second transfer brings data as well; without this flag it would restart
                // again and again.
                restarted = true;
                QVERIFY(stream->start(urlOf("/s"), {}));
            }
        });
        QObject::connect(stream, &HTTPStream::finished, stream, [&] { seen << "end"; });
        QVERIFY(stream->start(urlOf("/s"), {}));
        QTRY_VERIFY(!seen.isEmpty());
        // Gives a signal that should not come the time to show up, and the restarted transfer the
        // time to finish. Comparing at once could miss either.
        QTest::qWait(200);
        if (action == QLatin1String("abort-head"))
            QCOMPARE(seen, QStringList{"head"});
        else if (action == QLatin1String("restart-data"))
            QCOMPARE(seen, (QStringList{"head", "data", "head", "data", "end"}));
        else
            QCOMPARE(seen, (QStringList{"head", "data"}));
        // The server's count confirms that a restart sends a second request and that no other
        // action causes one.
        QCOMPARE(requestsTo("/s"), action == QLatin1String("restart-data") ? 2 : 1);
        delete watch.data();
    }
};

QTEST_GUILESS_MAIN(TestHTTPStream)
#include "tst_HTTPStream.moc"
