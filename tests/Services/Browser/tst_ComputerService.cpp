#include "Services/Browser/ComputerService.h"
#include "StandInFixture.h"
#include "TestSupport.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QTest>
#include <QUrlQuery>

// An employee's cloud computer through the service: the queries and bodies sent, and what
// comes back, against the stand-in.
class TestComputerService : public QObject {
    Q_OBJECT
    std::unique_ptr<StandInFixture> f;

    // Parses the newest recorded request for the path. With no request, or a body that is not a
    // JSON object, it gives an empty object, so the caller's comparison fails on a missing value
    // instead of reading past the end.
    QJsonObject lastBody(const char* method, const char* path) const
    {
        const auto& sent = f->server.requests(method, path);
        if (sent.empty())
            return {};
        return QJsonDocument::fromJson(QByteArray::fromStdString(sent.back().body)).object();
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<StandInFixture>(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        // The service refuses calls from a client that is not signed in, as the last test shows.
        f->signIn();
    }
    void cleanup()
    {
        drainEvents();
        f.reset();
    }

    void readsAskForTheEmployeeThenTheScope()
    {
        ComputerService service(*f->client);
        const ComputerState state = runTask(service.state(QStringLiteral("a1")));
        QCOMPARE(state.provider, QStringLiteral("cloud"));
        QVERIFY(!state.providers.isEmpty());
        const QList<BrowseHistoryItem> history = runTask(service.history(QStringLiteral("a1")));
        QCOMPARE(history.size(), 30);
        // Both reads must carry the same query, with the employee first, and each must have been
        // sent just once.
        for (const char* path : {"/api/v2/user/computer", "/api/v2/user/computer/history"}) {
            const auto& sent = f->server.requests("GET", path);
            QCOMPARE(sent.size(), size_t(1));
            QCOMPARE(QString::fromStdString(sent.front().rawQuery()), QStringLiteral("agent_id=a1&workspace_scope=agent"));
        }
    }

    // The trail as the service sends it now and then: an id as a number, one missing, a page
    // without an address; every page is kept.
    void theTrailKeepsEveryPage()
    {
        ComputerService service(*f->client);
        const QList<BrowseHistoryItem> history = runTask(service.history(QStringLiteral("a1")));
        // The number is turned into text, so every item has a string id.
        QCOMPARE(history[3].id, QStringLiteral("4003"));
        // An item without an id is given one of 36 characters, the length of a UUID with its
        // hyphens. The next check holds it to upper case.
        QCOMPARE(history[7].id.size(), 36);
        QCOMPARE(history[7].id, history[7].id.toUpper());
        QCOMPARE(history[11].url, QString());
        QCOMPARE(history[11].label(), QStringLiteral("Visited page 12"));
        QCOMPARE(history[1].label(), QStringLiteral("news.ycombinator.com"));
    }

    void setProviderPostsFourStrings()
    {
        ComputerService service(*f->client);
        runTask(service.setProvider(QStringLiteral("selfhosted"), QStringLiteral("a1")));
        const QJsonObject body = lastBody("POST", "/api/v2/user/computer");
        // QJsonObject::keys() returns the keys sorted, so the expected list is alphabetical and
        // says nothing about the order sent. Comparing the whole list also rules out any extra
        // key.
        QCOMPARE(body.keys(), (QStringList{QStringLiteral("action"), QStringLiteral("agent_id"), QStringLiteral("provider"),
                                          QStringLiteral("workspace_scope")}));
        for (const QJsonValue& value : body)
            QVERIFY(value.isString());
        QCOMPARE(body.value(QStringLiteral("action")).toString(), QStringLiteral("set-provider"));
        // Read back from the server, which shows the change was stored and not just accepted.
        QCOMPARE(runTask(service.state(QStringLiteral("a1"))).provider, QStringLiteral("selfhosted"));
    }

    void anUnknownEngineIsRefused()
    {
        ComputerService service(*f->client);
        const auto error = apiErrorOf(service.setProvider(QStringLiteral("netscape"), QStringLiteral("a1")));
        // The refusal is the server's: the name was sent as it stands and came back as a 400 with
        // the text checked below.
        QVERIFY2(error && error->kind() == APIError::Kind::Server && error->status() == 400, qPrintable(describe(error)));
        QCOMPARE(error->errorDescription(), std::optional<QString>(QStringLiteral("Unknown browser provider: netscape")));
    }

    void openingSendsTheWholeStartAddress()
    {
        ComputerService service(*f->client);
        // The address carries another one, escaped, inside its query. Its %3A%2F%2F must arrive
        // still escaped, and "&hl=en" must remain part of the start address, hence the comparison
        // with the fully encoded form.
        const QUrl start(QStringLiteral("https://accounts.example.com/signin?continue=https%3A%2F%2Fmail.example.com&hl=en"));
        const ComputerOpenResponse opened = runTask(service.openSession(QStringLiteral("a1"), start));
        const QJsonObject body = lastBody("POST", "/api/v2/user/computer");
        QCOMPARE(body.value(QStringLiteral("start_url")).toString(), start.toString(QUrl::FullyEncoded));
        QCOMPARE(body.value(QStringLiteral("action")).toString(), QStringLiteral("open"));
        QCOMPARE(body.value(QStringLiteral("workspace_scope")).toString(), QStringLiteral("agent"));
        QVERIFY(opened.ok);
        // The optional is tested before it is read, and the prefix ties the viewer to this test's
        // own server.
        QVERIFY(opened.liveViewUrl && opened.liveViewUrl->startsWith(f->baseURL().toString()));
        // The session's viewer, asked to report the start page's site as signed in.
        const QUrl viewer(*opened.liveViewUrl);
        QCOMPARE(viewer.path(), QStringLiteral("/live/") + *opened.sessionId + QStringLiteral("/vnc.html"));
        // Only the host of the start address is passed on, without its path or query.
        QCOMPARE(QUrlQuery(viewer).queryItemValue(QStringLiteral("auth")), QStringLiteral("accounts.example.com"));
        const QDateTime expiry = QDateTime::fromString(*opened.expiresAt, Qt::ISODate);
        const qint64 ahead = QDateTime::currentDateTimeUtc().secsTo(expiry);
        // A session lasts 15 minutes from opening. Some time has passed by now, so 897 seconds,
        // say, is as good as 900; the range allows up to a minute of delay but no expiry beyond 15
        // minutes.
        QVERIFY2(ahead > 14 * 60 && ahead <= 15 * 60, qPrintable(*opened.expiresAt));
        // The employee's state now lists the session.
        const ComputerState state = runTask(service.state(QStringLiteral("a1")));
        QCOMPARE(state.agentSessions->size(), 1);
        QCOMPARE(state.agentSessions->at(0).sessionId, opened.sessionId);
    }

    void signedOutIsRefused()
    {
        f.reset();
        f = std::make_unique<StandInFixture>(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        ComputerService service(*f->client);
        const auto error = apiErrorOf(service.state(QStringLiteral("a1")));
        QVERIFY2(error && error->kind() == APIError::Kind::Unauthorized, qPrintable(describe(error)));
    }
};

QTEST_GUILESS_MAIN(TestComputerService)
#include "tst_ComputerService.moc"
