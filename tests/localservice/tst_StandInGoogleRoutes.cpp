// The stand-in Google holds the app to what Google checks: a loopback redirect address,
// the "S256" proof key, a code used once at the redirect address it was issued for.

#include "LocalServer.h"
#include "StandInService.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

namespace {

// The domain at the end matters: the row below with an identifier from another domain is refused
// with 401.
const std::string clientID = "1234-test.apps.googleusercontent.com";
const std::string verifier = "dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk";
// The SHA-256 hash of the verifier above, as base64url without padding. The two belong together,
// so changing one means computing the other again, or the successful exchange at the end fails.
const std::string challenge = "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM";

std::string encode(const std::string& value)
{
    return QUrl::toPercentEncoding(QString::fromStdString(value)).toStdString();
}

} // namespace

// One server and one service serve all the test functions, since they are set up once in
// initTestCase. The functions stay independent because each asks for its own codes.
class TestStandInGoogleRoutes : public QObject {
    Q_OBJECT

    LocalServer server;
    std::unique_ptr<StandInService> service;

    // Makes a new client for each request, on the port the server was given when it started.
    // Redirects are not followed: the tests need the 302 reply and its Location header, and
    // nothing in this test listens at the redirect address.
    httplib::Client client() const
    {
        httplib::Client c("127.0.0.1", server.port());
        c.set_follow_location(false);
        return c;
    }

    // The authorization request; returns the reply.
    httplib::Result authorize(const std::string& redirect, const std::string& method = "S256",
                              const std::string& client = clientID)
    {
        // The redirect address and the client identifier are escaped because they can hold
        // reserved characters. The challenge and the method go in as they are, so a new value for
        // them must already be fit for a query.
        const std::string target = "/google/o/oauth2/v2/auth?client_id=" + encode(client) + "&redirect_uri=" + encode(redirect)
            + "&response_type=code&scope=openid%20email%20profile&code_challenge=" + challenge
            + "&code_challenge_method=" + method + "&state=st4te&nonce=n0nce&prompt=select_account";
        // The parameter named client hides the member function, so the call needs "this".
        return this->client().Get(target);
    }

    // Trades a code for tokens and returns the reply's body, with the HTTP status in *status.
    // Without any reply the status is 0 and the body empty, which no HTTP answer can be mistaken
    // for. The verifier is not escaped, so it must consist of characters that are plain in a form
    // body.
    std::string exchange(const std::string& code, const std::string& redirect, const std::string& codeVerifier, int* status)
    {
        const std::string body = "client_id=" + encode(clientID) + "&code=" + encode(code) + "&code_verifier=" + codeVerifier
            + "&grant_type=authorization_code&redirect_uri=" + encode(redirect);
        auto reply = client().Post("/google/token", body, "application/x-www-form-urlencoded");
        *status = reply ? reply->status : 0;
        return reply ? reply->body : std::string();
    }

private Q_SLOTS:
    void initTestCase()
    {
        service = std::make_unique<StandInService>(QJsonDocument::fromJson(
            R"({"accounts":[{"id":"acc-1","email":"maya.lindqvist@example.com","password":"pw-123456"}]})").object());
        // The routes are installed before the server starts to listen. If the start fails, the
        // QVERIFY below fails initTestCase, and Qt Test then skips the test functions.
        service->install(server);
        QVERIFY(server.start() > 0);
    }

    void authorizationRequests_data()
    {
        QTest::addColumn<QString>("redirect");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("client");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error"); // in the redirect; empty: a code
        const QString loopback = QStringLiteral("http://127.0.0.1:45678/");
        const QString id = QString::fromStdString(clientID);
        QTest::newRow("loopback") << loopback << "S256" << id << 302 << "";
        // The redirect address is acceptable here, so the error travels back to it in a 302. In
        // the rows with an unsuitable address the reply is a plain 400, as there is no address to
        // send the error to.
        QTest::newRow("plain proof key refused") << loopback << "plain" << id << 302 << "invalid_request";
        QTest::newRow("web address is no loopback") << "https://example.com/cb" << "S256" << id << 400 << "";
        QTest::newRow("custom scheme needs another client type") << "com.googleusercontent.apps.1234-test:/oauth2redirect"
                                                                 << "S256" << id << 400 << "";
        QTest::newRow("client of another domain") << loopback << "S256" << "1234.apps.example.com" << 401 << "";
    }
    void authorizationRequests()
    {
        QFETCH(QString, redirect);
        QFETCH(QString, method);
        QFETCH(QString, client);
        QFETCH(int, status);
        QFETCH(QString, error);
        auto reply = authorize(redirect.toStdString(), method.toStdString(), client.toStdString());
        QVERIFY(reply);
        QCOMPARE(reply->status, status);
        // The other replies carry no redirect to look into, so the status is all there is to
        // check.
        if (status != 302)
            return;
        const QUrl location(QString::fromStdString(reply->get_header_value("Location")));
        QCOMPARE(location.adjusted(QUrl::RemoveQuery).toString(), redirect);
        const QUrlQuery query(location);
        QCOMPARE(query.queryItemValue(QStringLiteral("state")), QStringLiteral("st4te"));
        // A missing item reads as an empty string, so an empty expected error also checks that no
        // error was sent. The next line then requires a code exactly when there is no error.
        QCOMPARE(query.queryItemValue(QStringLiteral("error")), error);
        QCOMPARE(query.hasQueryItem(QStringLiteral("code")), error.isEmpty());
    }

    void codeExchange()
    {
        const std::string redirect = "http://127.0.0.1:45678/";
        // Runs a full authorization and returns a new code each time. The code is fully decoded
        // because exchange escapes it again; left escaped, a "%2F" would be sent as "%252F" and
        // not match.
        const auto codeFrom = [&] {
            auto reply = authorize(redirect);
            const QUrl location(QString::fromStdString(reply->get_header_value("Location")));
            return QUrlQuery(location).queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded).toStdString();
        };
        int status = 0;

        // A verifier that does not hash to the challenge; the code is spent with it.
        const std::string spent = codeFrom();
        QVERIFY(exchange(spent, redirect, verifier + "x", &status).find("invalid_grant") != std::string::npos);
        QCOMPARE(status, 400);
        // This time the verifier is the right one and the exchange still fails, which shows that
        // the failed attempt has used up the code.
        exchange(spent, redirect, verifier, &status);
        QCOMPARE(status, 400);

        // Another redirect address than the one the code was issued for.
        QVERIFY(exchange(codeFrom(), "http://127.0.0.1:45679/", verifier, &status).find("redirect_uri_mismatch")
                != std::string::npos);
        QCOMPARE(status, 400);

        // All right: an ID token, which the service takes for a session.
        const std::string body = exchange(codeFrom(), redirect, verifier, &status);
        QCOMPARE(status, 200);
        const QString token =
            QJsonDocument::fromJson(QByteArray::fromStdString(body)).object().value(QLatin1String("id_token")).toString();
        // An ID token is three parts joined by dots, hence two dots.
        QCOMPARE(token.count(QLatin1Char('.')), 2);
        auto native = client().Post("/api/v2/auth/google/native",
                                    QJsonDocument(QJsonObject{{QStringLiteral("id_token"), token}}).toJson().toStdString(),
                                    "application/json");
        QVERIFY(native);
        QCOMPARE(native->status, 200);
        QVERIFY(native->get_header_value("Set-Cookie").find("qx-v2-session=") != std::string::npos);
        const QJsonObject user =
            QJsonDocument::fromJson(QByteArray::fromStdString(native->body)).object().value(QLatin1String("user")).toObject();
        // The address is that of the only account set up in initTestCase, so the token leads to an
        // existing account and not merely to some session.
        QCOMPARE(user.value(QLatin1String("email")).toString(), QStringLiteral("maya.lindqvist@example.com"));
    }
};

QTEST_GUILESS_MAIN(TestStandInGoogleRoutes)
#include "tst_StandInGoogleRoutes.moc"
