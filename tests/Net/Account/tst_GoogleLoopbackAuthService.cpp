// Google sign-in in the browser, over the loopback redirect: the proof key, the
// authorization request, the redirect table, replacement and time-out, the token exchange,
// and the whole flow against a stand-in of Google and the service.

#include "Net/Account/GoogleAuthError.h"
#include "Net/Account/GoogleLoopbackAuthService.h"
#include "StandInService.h"
#include "TestSupport.h"
#include "ViewModels/Account/SessionViewModel.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

using namespace std::chrono_literals;
using Settings = GoogleLoopbackAuthService::Settings;

namespace {

const QString clientID = QStringLiteral("1234-test.apps.googleusercontent.com");

bool isBase64url(const QString& text)
{
    static const QRegularExpression alphabet(QStringLiteral("\\A[A-Za-z0-9_-]*\\z"));
    return alphabet.match(text).hasMatch();
}

// "token:<id token>" or the failure's user text.
QString outcomeOf(QCoro::Task<QString>&& task)
{
    try {
        return QStringLiteral("token:") + runTask(std::move(task));
    } catch (const GoogleAuthError& e) {
        return e.errorDescription();
    } catch (const std::exception& e) {
        return QStringLiteral("other failure: ") + QString::fromUtf8(e.what());
    }
}

QString item(const QUrl& url, const QString& name)
{
    return QUrlQuery(url).queryItemValue(name, QUrl::FullyDecoded);
}

// A GET as a browser makes it; follows redirects. Returns the final status (0: no reply).
struct Fetched {
    int status = 0;
    QByteArray body;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
};
Fetched fetch(QNetworkAccessManager& network, const QUrl& url)
{
    QNetworkReply* reply = network.get(QNetworkRequest(url));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    Fetched fetched{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll(), reply->error()};
    reply->deleteLater();
    return fetched;
}

// The browser the service opens: remembers every address, and answers as told.
struct Browser {
    QList<QUrl> opened;
    std::function<void(const QUrl&)> answer;

    GoogleLoopbackAuthService::BrowserOpener opener()
    {
        return [this](const QUrl& url) {
            opened << url;
            if (answer)
                QTimer::singleShot(0, [this, url] { answer(url); });
        };
    }
};

// The redirect address of an authorization request with `query` ("$STATE": its state).
QUrl redirectFor(const QUrl& authorization, QString query)
{
    query.replace(QStringLiteral("$STATE"), item(authorization, QStringLiteral("state")));
    QUrl url(item(authorization, QStringLiteral("redirect_uri")));
    url.setQuery(query);
    return url;
}

} // namespace

class TestGoogleLoopbackAuthService : public QObject {
    Q_OBJECT

    LocalServer google; // a scripted token endpoint
    QNetworkAccessManager network;

    Settings settings(std::chrono::milliseconds timeout = 300s) const
    {
        Settings s;
        s.clientID = clientID;
        s.clientSecret.clear();
        s.authorizationEndpoint = QUrl(QString::fromStdString(google.baseURL()) + QStringLiteral("/o/oauth2/v2/auth"));
        s.tokenEndpoint = QUrl(QString::fromStdString(google.baseURL()) + QStringLiteral("/token"));
        s.timeout = timeout;
        return s;
    }

private Q_SLOTS:
    void cleanup() { drainEvents(); }
    void initTestCase() { QVERIFY(google.start() > 0); }
    void init()
    {
        google.clearRequests();
        google.script("POST", "/token", {200, R"({"id_token":"id-token-1","access_token":"a","token_type":"Bearer"})"});
    }

    // RFC 7636, appendix B; and the sizes of the random values.
    void proofKey()
    {
        QCOMPARE(GoogleLoopbackAuthService::codeChallenge(QStringLiteral("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk")),
                 QStringLiteral("E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"));
        const QString verifier = GoogleLoopbackAuthService::randomURLSafe(64);
        const QString state = GoogleLoopbackAuthService::randomURLSafe(24);
        QCOMPARE(verifier.size(), 86);
        QCOMPARE(state.size(), 32);
        QVERIFY(isBase64url(verifier) && isBase64url(state));
        QVERIFY(GoogleLoopbackAuthService::randomURLSafe(24) != state);
    }

    void notConfigured_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("empty") << QString();
        QTest::newRow("not Google's domain") << QStringLiteral("1234-test.apps.example.com");
        QTest::newRow("domain alone") << QStringLiteral(".apps.googleusercontent.com");
    }
    void notConfigured()
    {
        QFETCH(QString, id);
        Browser browser;
        Settings s = settings();
        s.clientID = id;
        GoogleLoopbackAuthService service(browser.opener(), s, &network);
        QVERIFY(!service.isConfigured());
        QCOMPARE(outcomeOf(service.obtainIDToken()), GoogleAuthError::notConfigured().errorDescription());
        QVERIFY(browser.opened.isEmpty());
        QVERIFY(!service.isPending());
    }

    // The address the browser opens: Google's nine items in order, a loopback redirect
    // that is listening, and the proof key and state in their sizes.
    void authorizationRequest()
    {
        Browser browser;
        GoogleLoopbackAuthService service(browser.opener(), settings(), &network);
        auto signIn = service.obtainIDToken();
        QCOMPARE(browser.opened.size(), 1);
        const QUrl url = browser.opened.first();
        QCOMPARE(url.path(), QStringLiteral("/o/oauth2/v2/auth"));
        const auto items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
        QStringList names;
        for (const auto& pair : items)
            names << pair.first;
        QCOMPARE(names, (QStringList{"client_id", "redirect_uri", "response_type", "scope", "code_challenge",
                                     "code_challenge_method", "state", "nonce", "prompt"}));
        QCOMPARE(item(url, QStringLiteral("client_id")), clientID);
        QCOMPARE(item(url, QStringLiteral("response_type")), QStringLiteral("code"));
        QCOMPARE(item(url, QStringLiteral("scope")), QStringLiteral("openid email profile"));
        QVERIFY(url.query(QUrl::FullyEncoded).contains(QStringLiteral("scope=openid%20email%20profile")));
        QCOMPARE(item(url, QStringLiteral("code_challenge_method")), QStringLiteral("S256"));
        QCOMPARE(item(url, QStringLiteral("prompt")), QStringLiteral("select_account"));
        for (const auto& [name, size] : {std::pair{"code_challenge", 43}, {"state", 32}, {"nonce", 32}}) {
            const QString value = item(url, QString::fromLatin1(name));
            QCOMPARE(value.size(), size);
            QVERIFY2(isBase64url(value), name);
        }
        QVERIFY(item(url, QStringLiteral("state")) != item(url, QStringLiteral("nonce")));

        const QUrl redirect(item(url, QStringLiteral("redirect_uri")));
        QCOMPARE(redirect.scheme(), QStringLiteral("http"));
        QCOMPARE(redirect.host(), QStringLiteral("127.0.0.1"));
        QCOMPARE(redirect.path(), QStringLiteral("/"));
        QVERIFY(redirect.port() > 0);
        QCOMPARE(service.pendingRedirectURI(), redirect);
        // Something else at that port is not the redirect: "not found", still pending.
        QUrl other = redirect;
        other.setPath(QStringLiteral("/favicon.ico"));
        QCOMPARE(fetch(network, other).status, 404);
        QVERIFY(service.isPending());

        const Fetched page = fetch(network, redirectFor(url, QStringLiteral("state=$STATE&code=4/abc")));
        QCOMPARE(page.status, 200);
        QVERIFY(page.body.contains("return to Varnel"));
        QCOMPARE(outcomeOf(std::move(signIn)), QStringLiteral("token:id-token-1"));
        // The listener is gone with the sign-in.
        QVERIFY(fetch(network, redirect).error != QNetworkReply::NoError);
    }

    // What comes back to the redirect address, as the browser delivers it.
    void redirects_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("exchangedCode"); // empty: no token request
        const QString failed = QStringLiteral("Google sign-in failed: ");
        QTest::newRow("code") << "state=$STATE&code=4/abc" << "token:id-token-1" << "4/abc";
        QTest::newRow("code beats error") << "state=$STATE&error=access_denied&code=4/abc" << "token:id-token-1"
                                          << "4/abc";
        QTest::newRow("error") << "state=$STATE&error=access_denied" << failed + "access_denied" << "";
        QTest::newRow("empty code, error") << "state=$STATE&code=&error=access_denied" << failed + "access_denied" << "";
        QTest::newRow("neither") << "state=$STATE&scope=email" << failed + "no authorization code" << "";
        QTest::newRow("no query") << "" << failed + "state mismatch" << "";
        QTest::newRow("state differs") << "state=forged&code=4/abc" << failed + "state mismatch" << "";
        QTest::newRow("state missing") << "code=4/abc" << failed + "state mismatch" << "";
        QTest::newRow("state empty") << "state=&code=4/abc" << failed + "state mismatch" << "";
        QTest::newRow("first state counts") << "state=forged&state=$STATE&code=4/abc" << failed + "state mismatch" << "";
        QTest::newRow("first code counts") << "state=$STATE&code=4/first&code=4/second" << "token:id-token-1" << "4/first";
    }
    void redirects()
    {
        QFETCH(QString, query);
        QFETCH(QString, outcome);
        QFETCH(QString, exchangedCode);
        Browser browser;
        browser.answer = [&](const QUrl& url) { fetch(network, redirectFor(url, query)); };
        GoogleLoopbackAuthService service(browser.opener(), settings(), &network);
        QCOMPARE(outcomeOf(service.obtainIDToken()), outcome);
        QVERIFY(!service.isPending());
        const auto exchanges = google.requests("POST", "/token");
        QCOMPARE(exchanges.size(), exchangedCode.isEmpty() ? size_t(0) : size_t(1));
        if (!exchangedCode.isEmpty())
            QCOMPARE(QUrlQuery(QString::fromStdString(exchanges.front().body)).queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded),
                     exchangedCode);
    }

    // Opened addresses that are not this sign-in's redirect change nothing.
    void foreignAddressesAreIgnored()
    {
        Browser browser;
        GoogleLoopbackAuthService service(browser.opener(), settings(), &network);
        service.handleCallback(QUrl(QStringLiteral("http://127.0.0.1:1/?state=x&code=y"))); // idle: nothing
        auto signIn = service.obtainIDToken();
        const QUrl auth = browser.opened.first();
        const QUrl redirect = *service.pendingRedirectURI();
        const QString tail = QStringLiteral("?state=") + item(auth, QStringLiteral("state")) + QStringLiteral("&code=4/x");
        const QStringList foreign = {
            QStringLiteral("com.googleusercontent.apps.1234-test:/oauth2redirect") + tail,
            QStringLiteral("https://127.0.0.1:%1/").arg(redirect.port()) + tail,
            QStringLiteral("http://localhost:%1/").arg(redirect.port()) + tail,
            QStringLiteral("http://127.0.0.1:%1/").arg(redirect.port() + 1) + tail,
            QStringLiteral("http://127.0.0.1:%1/oauth2redirect").arg(redirect.port()) + tail,
            QStringLiteral("mailto:someone@example.com"),
        };
        for (const QString& address : foreign) {
            service.handleCallback(QUrl(address));
            QVERIFY2(service.isPending(), qPrintable(address));
        }
        service.handleCallback(redirectFor(auth, QStringLiteral("state=$STATE&code=4/x")));
        QVERIFY(!service.isPending());
        QCOMPARE(outcomeOf(std::move(signIn)), QStringLiteral("token:id-token-1"));
        // Again, now that nothing is pending: dropped.
        service.handleCallback(redirectFor(auth, QStringLiteral("state=$STATE&code=4/x")));
        QCOMPARE(google.requests("POST", "/token").size(), size_t(1));
    }

    // A second sign-in ends the first as cancelled at once; the first one's time-out does
    // not end the second, and the first one's state does not complete it.
    void newerSignInReplacesTheOlder()
    {
        Browser browser;
        GoogleLoopbackAuthService service(browser.opener(), settings(400ms), &network);
        QElapsedTimer clock;
        clock.start();
        auto first = service.obtainIDToken();
        const QUrl firstRedirect = *service.pendingRedirectURI();
        QTest::qWait(200);
        auto second = service.obtainIDToken();
        QCOMPARE(browser.opened.size(), 2);
        QCOMPARE(outcomeOf(std::move(first)), QStringLiteral("Cancelled."));
        QVERIFY(clock.elapsed() < 400);
        QVERIFY(fetch(network, firstRedirect).error != QNetworkReply::NoError); // its listener is closed
        QVERIFY(item(browser.opened[0], QStringLiteral("state")) != item(browser.opened[1], QStringLiteral("state")));

        QTest::qWait(300); // past the first one's time-out, within the second one's
        QVERIFY(service.isPending());
        fetch(network, redirectFor(browser.opened[1], QStringLiteral("state=$STATE&code=4/second")));
        QCOMPARE(outcomeOf(std::move(second)), QStringLiteral("token:id-token-1"));

        // A redirect that carries a replaced request's state ends the current one.
        auto third = service.obtainIDToken();
        auto fourth = service.obtainIDToken();
        QUrl stale = *service.pendingRedirectURI();
        stale.setQuery(QStringLiteral("state=") + item(browser.opened[2], QStringLiteral("state")) + QStringLiteral("&code=4/old"));
        service.handleCallback(stale);
        QCOMPARE(outcomeOf(std::move(third)), QStringLiteral("Cancelled."));
        QCOMPARE(outcomeOf(std::move(fourth)), QStringLiteral("Google sign-in failed: state mismatch"));
    }

    void noRedirectEndsAsCancelled()
    {
        Browser browser;
        GoogleLoopbackAuthService service(browser.opener(), settings(150ms), &network);
        auto signIn = service.obtainIDToken();
        const QUrl auth = browser.opened.first();
        QCOMPARE(outcomeOf(std::move(signIn)), QStringLiteral("Cancelled."));
        QVERIFY(!service.isPending());
        service.handleCallback(redirectFor(auth, QStringLiteral("state=$STATE&code=4/late")));
        QTest::qWait(20);
        QVERIFY(google.requests("POST", "/token").empty());
    }

    // The token request, and each answer of the token endpoint.
    void tokenExchange_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("outcome");
        const QString failed = QStringLiteral("Google sign-in failed: ");
        QTest::newRow("token") << 200 << R"({"id_token":"eyJ.x.y"})" << "token:eyJ.x.y";
        QTest::newRow("400 with description") << 400 << R"({"error":"invalid_grant","error_description":"Bad Request"})"
                                              << failed + "Bad Request";
        QTest::newRow("401 with description") << 401 << R"({"error":"invalid_client","error_description":"Unauthorized"})"
                                              << failed + "Unauthorized";
        QTest::newRow("200 without token") << 200 << R"({"access_token":"a"})" << failed + "token exchange failed";
        QTest::newRow("200 token not text") << 200 << R"({"id_token":5})" << failed + "token exchange failed";
        QTest::newRow("200 not JSON") << 200 << "<html>oops</html>" << failed + "token exchange failed";
        QTest::newRow("500 description not text") << 500 << R"({"error_description":5})" << failed + "token exchange failed";
        QTest::newRow("token on an error status") << 400 << R"({"id_token":"t"})" << failed + "token exchange failed";
    }
    void tokenExchange()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QString, outcome);
        google.script("POST", "/token", {status, body.toStdString()});
        Browser browser;
        browser.answer = [&](const QUrl& url) { fetch(network, redirectFor(url, QStringLiteral("state=$STATE&code=4/a b"))); };
        GoogleLoopbackAuthService service(browser.opener(), settings(), &network);
        QCOMPARE(outcomeOf(service.obtainIDToken()), outcome);

        const auto exchanges = google.requests("POST", "/token");
        QCOMPARE(exchanges.size(), size_t(1));
        const RecordedRequest& request = exchanges.front();
        QCOMPARE(request.header("Content-Type"), std::string("application/x-www-form-urlencoded"));
        const QUrlQuery form(QString::fromStdString(request.body));
        QStringList names;
        for (const auto& pair : form.queryItems())
            names << pair.first;
        names.sort();
        QCOMPARE(names, (QStringList{"client_id", "code", "code_verifier", "grant_type", "redirect_uri"}));
        QVERIFY(request.body.find("code=4%2Fa%20b") != std::string::npos);
        QCOMPARE(form.queryItemValue(QStringLiteral("grant_type")), QStringLiteral("authorization_code"));
        QCOMPARE(form.queryItemValue(QStringLiteral("client_id"), QUrl::FullyDecoded), clientID);
        const QUrl auth = browser.opened.first();
        QCOMPARE(form.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded),
                 item(auth, QStringLiteral("redirect_uri")));
        const QString verifier = form.queryItemValue(QStringLiteral("code_verifier"), QUrl::FullyDecoded);
        QCOMPARE(verifier.size(), 86);
        QCOMPARE(GoogleLoopbackAuthService::codeChallenge(verifier), item(auth, QStringLiteral("code_challenge")));
    }

    void clientSecretIsSentOnlyWhenSet()
    {
        Browser browser;
        browser.answer = [&](const QUrl& url) { fetch(network, redirectFor(url, QStringLiteral("state=$STATE&code=4/a"))); };
        Settings s = settings();
        s.clientSecret = QStringLiteral("GOCSPX-x+y");
        GoogleLoopbackAuthService service(browser.opener(), s, &network);
        QCOMPARE(outcomeOf(service.obtainIDToken()), QStringLiteral("token:id-token-1"));
        const QUrlQuery form(QString::fromStdString(google.requests("POST", "/token").front().body));
        QCOMPARE(form.queryItemValue(QStringLiteral("client_secret"), QUrl::FullyDecoded), QStringLiteral("GOCSPX-x+y"));
    }

    void tokenEndpointUnreachable()
    {
        LocalServer closed;
        const int port = closed.start();
        closed.stop();
        Browser browser;
        browser.answer = [&](const QUrl& url) { fetch(network, redirectFor(url, QStringLiteral("state=$STATE&code=4/a"))); };
        Settings s = settings();
        s.tokenEndpoint = QUrl(QStringLiteral("http://127.0.0.1:%1/token").arg(port));
        GoogleLoopbackAuthService service(browser.opener(), s, &network);
        const QString text = outcomeOf(service.obtainIDToken());
        const QString prefix = QStringLiteral("Google sign-in failed: ");
        QVERIFY2(text.startsWith(prefix) && text.size() > prefix.size() && !text.endsWith(QStringLiteral("token exchange failed")),
                 qPrintable(text));
    }

    // The whole road: the session asks, the browser goes to the stand-in Google and is
    // redirected back to the loopback listener, the code is exchanged, the service signs
    // in with the ID token. No code or token is ever logged.
    void wholeFlowAgainstTheStandIns()
    {
        const QJsonObject seed = QJsonDocument::fromJson(R"({"accounts":[{
            "id":"acc-1","email":"maya.lindqvist@example.com","password":"seeded-secret-1",
            "full_name":"Maya Lindqvist","email_verified":true,"auth_provider":"email","agents":[]}]})")
                                     .object();
        LocalServer server;
        StandInService standIn(seed);
        standIn.install(server);
        QVERIFY(server.start() > 0);
        const QString base = QString::fromStdString(server.baseURL());
        QTemporaryDir dir;
        APIClient api(QUrl(base), dir.filePath(QStringLiteral("cookies")));

        Settings s;
        s.clientID = clientID;
        s.clientSecret.clear();
        s.authorizationEndpoint = QUrl(base + QStringLiteral("/google/o/oauth2/v2/auth"));
        s.tokenEndpoint = QUrl(base + QStringLiteral("/google/token"));
        Browser browser;
        Fetched page;
        browser.answer = [&](const QUrl& url) { page = fetch(network, url); };
        auto google = std::make_shared<GoogleLoopbackAuthService>(browser.opener(), s, &network);

        static QStringList logged;
        logged.clear();
        const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
            logged << text;
        });
        SessionViewModel session(AuthService(api), google);
        QVERIFY(google->isConfigured());
        runTask(session.loginWithGoogle());
        qInstallMessageHandler(previous);

        QCOMPARE(session.authError(), std::nullopt);
        QCOMPARE(session.status(), SessionViewModel::Status::LoggedIn);
        QCOMPARE(session.user()->email, QStringLiteral("maya.lindqvist@example.com"));
        QVERIFY(!session.isBusy());
        QCOMPARE(page.status, 200);
        QVERIFY(page.body.contains("return to Varnel"));

        // The session is the service's: the account check answers with the same user.
        const User me = runTask(api.get<User>(QStringLiteral("api/v2/auth/me")));
        QCOMPARE(me.id, QStringLiteral("acc-1"));

        const auto exchanges = server.requests("POST", "/google/token");
        QCOMPARE(exchanges.size(), size_t(1));
        const QUrlQuery form(QString::fromStdString(exchanges.front().body));
        const QString code = form.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
        const auto native = server.requests("POST", "/api/v2/auth/google/native");
        QCOMPARE(native.size(), size_t(1));
        const QJsonObject sent = QJsonDocument::fromJson(QByteArray::fromStdString(native.front().body)).object();
        const QString token = sent.value(QLatin1String("id_token")).toString();
        QVERIFY(!code.isEmpty() && token.count(QLatin1Char('.')) == 2);
        for (const QString& line : std::as_const(logged)) {
            QVERIFY2(!line.contains(code) && !line.contains(token), qPrintable(line));
            QVERIFY2(!line.contains(form.queryItemValue(QStringLiteral("code_verifier"))), qPrintable(line));
        }

        // A token the stand-in never issued is refused.
        const auto refused = apiErrorOf(api.postJSONRaw(QStringLiteral("api/v2/auth/google/native"),
                                                        JSONObject{{QStringLiteral("id_token"), JSONValue(QStringLiteral("forged"))}}));
        QVERIFY(refused);
        QCOMPARE(refused->kind(), APIError::Kind::Unauthorized);
        standIn.shutdown();
    }
};

QTEST_GUILESS_MAIN(TestGoogleLoopbackAuthService)
#include "tst_GoogleLoopbackAuthService.moc"
