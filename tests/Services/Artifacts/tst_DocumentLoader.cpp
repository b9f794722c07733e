#include "Net/Http/RedirectRule.h"
#include "Services/Artifacts/DocumentLoader.h"
#include "StandInFixture.h"
#include "TestSupport.h"

#include <QFileInfo>
#include <QTest>

#include <set>

// Documents by address: streamed to a temporary file or read into memory, with a cap
// either way, from http(s) addresses only.
class TestDocumentLoader : public QObject {
    Q_OBJECT
    std::unique_ptr<StandInFixture> f;

    QUrl file(const QString& name) const { return QUrl(f->baseURL().toString() + QStringLiteral("/artifacts/") + name); }

private Q_SLOTS:
    void init() { f = std::make_unique<StandInFixture>(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString()); }
    void cleanup()
    {
        drainEvents();
        f.reset();
    }

    void downloadsToATemporaryFile()
    {
        DocumentLoader loader(*f->client);
        const std::shared_ptr<QTemporaryFile> pdf = runTask(loader.download(file(QStringLiteral("launch-plan.pdf"))));
        QVERIFY(pdf->readAll().startsWith("%PDF-1.4"));
        const QString path = pdf->fileName();
        QVERIFY(QFileInfo::exists(path));
        const auto& sent = f->server.requests("GET", "/artifacts/launch-plan.pdf");
        QCOMPARE(sent.size(), size_t(1));
        QCOMPARE(QString::fromStdString(sent.front().header("Origin")), f->client->origin());
    }

    // The cap holds for a body without a length that never ends: the download stops past
    // it, fails with a text naming the cap and leaves no file behind.
    void streamPastTheCapStops_data()
    {
        QTest::addColumn<bool>("toFile");
        QTest::newRow("to a file") << true;
        QTest::newRow("into memory") << false;
    }
    void streamPastTheCapStops()
    {
        QFETCH(bool, toFile);
        DocumentLoader loader(*f->client);
        const qint64 limit = 2 * 1024 * 1024;
        const auto error = toFile ? apiErrorOf(loader.download(file(QStringLiteral("endless")), {}, limit))
                                  : apiErrorOf(loader.data(file(QStringLiteral("endless")), {}, limit));
        QVERIFY2(error && error->kind() == APIError::Kind::Transport, qPrintable(describe(error)));
        QCOMPARE(error->errorDescription(), std::optional<QString>(QStringLiteral("The file is larger than 2 MiB.")));
        QCOMPARE(DocumentLoader::tooLargeText(DocumentLoader::maxFileBytes), QStringLiteral("The file is larger than 512 MiB."));
    }

    // A document may move to another web address, a few times at most; past them the load
    // fails with the redirect's text and nothing is kept.
    void endlessRedirectsFail()
    {
        f->server.route("GET", "/hop/([0-9]+)", [](const httplib::Request& req, httplib::Response& res) {
            res.status = 302;
            res.set_header("Location", "/hop/" + std::to_string(std::stoi(req.path.substr(5)) + 1));
            res.set_header("Connection", "close");
            res.set_content("", "text/plain");
        });
        DocumentLoader loader(*f->client);
        const auto error = apiErrorOf(loader.data(QUrl(f->baseURL().toString() + QStringLiteral("/hop/0"))));
        QVERIFY2(error && error->kind() == APIError::Kind::Transport, qPrintable(describe(error)));
        QCOMPARE(error->message(), RedirectRule::untrustedText);
        std::set<std::string> hops;
        for (const RecordedRequest& request : f->server.requests())
            if (request.path.rfind("/hop/", 0) == 0)
                hops.insert(request.path);
        QCOMPARE(int(hops.size()), RedirectRule::maxHops + 1);
    }

    // The client closing mid-download (its network manager takes the reply with it) ends
    // the load as cancelled, as the client's own requests end.
    void aClosingClientEndsTheLoadAsCancelled()
    {
        auto loader = std::make_unique<DocumentLoader>(*f->client);
        auto loading = loader->data(file(QStringLiteral("endless")), {}, DocumentLoader::maxFileBytes);
        QTRY_VERIFY(!f->server.requests("GET", "/artifacts/endless").empty());
        loader.reset();
        f->client.reset();
        const auto error = apiErrorOf(std::move(loading));
        QVERIFY2(error && error->kind() == APIError::Kind::Cancelled, qPrintable(describe(error)));
    }

    void failureStatusIsNamed()
    {
        DocumentLoader loader(*f->client);
        const auto error = apiErrorOf(loader.data(file(QStringLiteral("missing.pdf"))));
        QVERIFY2(error && error->kind() == APIError::Kind::Server && error->status() == 404, qPrintable(describe(error)));
        QCOMPARE(error->errorDescription(), std::optional<QString>(QStringLiteral("HTTP 404")));
    }

    // Only a 2xx status is a document; its body is dropped otherwise, and an empty 2xx
    // body is an empty document.
    void statuses_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("failure");
        QTest::newRow("forbidden") << 403 << "HTTP 403";
        QTest::newRow("no content") << 204 << "";
        QTest::newRow("a redirect without a place") << 304 << "HTTP 304";
    }
    void statuses()
    {
        QFETCH(int, status);
        QFETCH(QString, failure);
        f->server.script("GET", "/doc/status", {status, status == 204 ? "" : "denied", "text/plain"});
        DocumentLoader loader(*f->client);
        const QUrl url(f->baseURL().toString() + QStringLiteral("/doc/status"));
        if (failure.isEmpty()) {
            QCOMPARE(runTask(loader.data(url)), QByteArray());
            return;
        }
        const auto error = apiErrorOf(loader.data(url));
        QVERIFY2(error && error->kind() == APIError::Kind::Server && error->status() == status, qPrintable(describe(error)));
        QCOMPARE(error->errorDescription(), std::optional<QString>(failure));
    }

    void onlyWebAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("file") << "file:///etc/passwd";
        QTest::newRow("data") << "data:text/plain,hi";
        QTest::newRow("relative") << "/artifacts/launch-plan.pdf";
    }
    void onlyWebAddresses()
    {
        QFETCH(QString, address);
        DocumentLoader loader(*f->client);
        const auto error = apiErrorOf(loader.data(QUrl(address)));
        QVERIFY2(error && error->errorDescription() == DocumentLoader::notWebText, qPrintable(describe(error)));
        QVERIFY(f->server.requests().empty());
    }
};

QTEST_GUILESS_MAIN(TestDocumentLoader)
#include "tst_DocumentLoader.moc"
