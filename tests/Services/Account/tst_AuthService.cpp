/*
 * Checks sign-in, sign-up, Google sign-in and sign-out against a loopback server: what each one
 * sends, how its failures surface and which cookies are left afterwards. init() scripts a
 * successful reply for the three sign-in paths, so a test scripts only what differs. Sent bodies
 * are read back from the server's record of requests. The sign-out tests instead fill the client's
 * cookie jar first, run the logout, and compare what remains in the jar; one of them also looks at
 * a second client made from the same fixture.
 */
#include "Core/Foundation/JSONValue.h"
#include "Net/Http/PersistentCookieJar.h"
#include "Services/Account/AuthService.h"
#include "TestSupport.h"

#include <QNetworkCookie>
#include <QTest>

// Lets the optional name travel through QTest's data table, which stores its cells by meta type.
// It has to stand before the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {
// The sign-in replies wrap the user in a "user" member. A user at the top level is a decoding
// error, as a row of failuresPassThrough_data checks.
const std::string okReply = R"({"user":{"id":"u1","email":"maya@example.com"}})";

// Builds a cookie with a value derived from its name, such as "v-pref" for "pref". The expiry date
// a day ahead makes it a persistent cookie in Qt's sense, not one that ends with the session. No
// domain is set, so the jar takes it from the URL the cookie is stored for.
QNetworkCookie cookie(const QByteArray& name, const QByteArray& path = "/")
{
    QNetworkCookie c(name, "v-" + name);
    c.setPath(QString::fromLatin1(path));
    c.setExpirationDate(QDateTime::currentDateTimeUtc().addDays(1));
    return c;
}
} // namespace

class TestAuthService : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;

    AuthService auth() { return AuthService(*f->client); }
    // Returns the parsed body of the latest POST to the path. If none arrived it returns a default
    // value, because back() on an empty list is undefined; the comparison with the expected body
    // then fails.
    JSONValue lastBody(const std::string& path)
    {
        const auto requests = f->server.requests("POST", path);
        return requests.empty() ? JSONValue() : JSONValue::parse(QByteArray::fromStdString(requests.back().body));
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<LoopbackFixture>();
        for (const char* path : {"/api/v2/auth/login", "/api/v2/auth/signup", "/api/v2/auth/google/native"})
            f->server.script("POST", path, {200, okReply});
    }
    void cleanup() { f.reset(); }

    // Each operation's path and body, member by member.
    void requestBodies_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("first");  // e-mail or ID token
        QTest::addColumn<QString>("password");
        QTest::addColumn<std::optional<QString>>("fullName");
        QTest::addColumn<QByteArray>("expected"); // "<tz>" stands for the device's time zone
        const std::optional<QString> none;
        QTest::newRow("login trims the e-mail, keeps its case and the password's spaces")
            << "login" << " \tMaya@Example.com\r\n" << "  pass word  " << none
            << QByteArray(R"({"email":"Maya@Example.com","password":"  pass word  "})");
        // U+00A0 is a no-break space and U+2028 a line separator, so trimming must go beyond the
        // ASCII blanks of the row above.
        QTest::newRow("login trims Unicode spaces and separators")
            << "login" << QStringLiteral("\u00A0maya@example.com\u2028") << "p" << none
            << QByteArray(R"({"email":"maya@example.com","password":"p"})");
        QTest::newRow("sign-up without a name sends no full_name")
            << "signup" << " maya@example.com" << "secret12" << none
            << QByteArray(R"({"email":"maya@example.com","password":"secret12","time_zone":"<tz>"})");
        // This optional holds a value, an empty string, unlike the disengaged one above. Both must
        // leave full_name out, while the three spaces of the next row are neither trimmed nor
        // taken as empty.
        QTest::newRow("sign-up with an empty name sends no full_name")
            << "signup" << "maya@example.com" << "secret12" << std::optional<QString>(QString())
            << QByteArray(R"({"email":"maya@example.com","password":"secret12","time_zone":"<tz>"})");
        QTest::newRow("a name of spaces is sent unchanged")
            << "signup" << "maya@example.com" << "secret12" << std::optional<QString>(QStringLiteral("   "))
            << QByteArray(R"({"email":"maya@example.com","full_name":"   ","password":"secret12","time_zone":"<tz>"})");
        QTest::newRow("sign-up with a name")
            << "signup" << "maya@example.com" << "secret12" << std::optional<QString>(QStringLiteral(" Maya "))
            << QByteArray(R"({"email":"maya@example.com","full_name":" Maya ","password":"secret12","time_zone":"<tz>"})");
        // The password cell is unused for this operation. Unlike the e-mail, the token keeps its
        // outer spaces.
        QTest::newRow("Google token sent unchanged with the time zone")
            << "google" << " tok.en " << "" << none << QByteArray(R"({"id_token":" tok.en ","time_zone":"<tz>"})");
    }
    void requestBodies()
    {
        QFETCH(QString, operation);
        QFETCH(QString, first);
        QFETCH(QString, password);
        QFETCH(std::optional<QString>, fullName);
        QFETCH(QByteArray, expected);
        std::string path;
        User user;
        if (operation == QLatin1String("login")) {
            user = runTask(auth().login(first, password));
            path = "/api/v2/auth/login";
        } else if (operation == QLatin1String("signup")) {
            user = runTask(auth().signup(first, password, fullName));
            path = "/api/v2/auth/signup";
        } else {
            user = runTask(auth().loginWithGoogle(first));
            path = "/api/v2/auth/google/native";
        }
        QCOMPARE(user.id, QStringLiteral("u1"));
        // Without this check an empty time zone would turn the expectation into "time_zone":"" and
        // match a request that sent an empty one.
        QVERIFY(!AuthService::currentTimeZone().isEmpty());
        // The zone depends on the machine that runs the test, so it is filled in here and not in
        // the table.
        expected.replace("<tz>", AuthService::currentTimeZone().toUtf8());
        // Parsing and serializing both sides removes differences in whitespace, so only the
        // content is compared.
        QCOMPARE(lastBody(path).serialize(), JSONValue::parse(expected).serialize());
        QCOMPARE(QString::fromStdString(f->server.requests().back().header("Content-Type")),
                 QStringLiteral("application/json"));
    }

    // Failures reach the caller as the pipeline's errors, unchanged.
    void failuresPassThrough_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // The kind is stored as a plain int, which QTest can hold and print without a registered
        // meta type.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("wrong password") << 401 << QByteArray(R"({"error":"Invalid email or password."})")
                                        << int(APIError::Kind::Unauthorized) << "Invalid email or password.";
        QTest::newRow("user at the top level") << 200 << QByteArray(R"({"id":"u1","email":"a@b.c"})")
                                               << int(APIError::Kind::Decoding) << "Unexpected response: ";
        // An id of the wrong JSON type is refused and not converted to text.
        QTest::newRow("user id as a number") << 200 << QByteArray(R"({"user":{"id":1,"email":"a@b.c"}})")
                                             << int(APIError::Kind::Decoding) << "Unexpected response: ";
        QTest::newRow("server failure") << 500 << QByteArray(R"({"error":"Database is down"})")
                                        << int(APIError::Kind::Server) << "Database is down";
    }
    void failuresPassThrough()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, kind);
        QFETCH(QString, text);
        // Takes the place of the successful reply that init() scripted for this path.
        f->server.script("POST", "/api/v2/auth/login", {status, body.toStdString()});
        const auto error = apiErrorOf(auth().login(QStringLiteral("a@b.c"), QStringLiteral("x")));
        QVERIFY2(error, "no APIError");
        QCOMPARE(int(error->kind()), kind);
        // Only the start is compared, since decoding errors add details after "Unexpected
        // response: ". An error without a description becomes an empty text and fails, because no
        // row expects an empty one.
        QVERIFY2(error->errorDescription().value_or(QString()).startsWith(text), qPrintable(describe(error)));
    }

    // Sign-out removes exactly the session cookies the store would send to the service,
    // whether the logout request got through or not.
    void logoutDeletesOnlyTheSessionCookie_data()
    {
        QTest::addColumn<bool>("offline");
        QTest::addColumn<QStringList>("before"); // name@path for the service, or name@other for another host
        QTest::addColumn<QStringList>("after");
        const QStringList mixed{"qx-v2-session@/", "pref@/", "qx-v2-session@other"};
        const QStringList kept{"pref@/", "qx-v2-session@other"};
        QTest::newRow("online") << false << mixed << kept;
        QTest::newRow("offline") << true << mixed << kept;
        // The jar keeps cookies of one name apart by path, so removing just the first match would
        // leave the other behind.
        QTest::newRow("two session cookies on different paths")
            << true << QStringList{"qx-v2-session@/", "qx-v2-session@/api", "theme@/"} << QStringList{"theme@/"};
        // A name that differs in case and one that merely starts with the session name both have
        // to survive.
        QTest::newRow("name compared exactly")
            << false << QStringList{"QX-V2-SESSION@/", "qx-v2-session-old@/"} << QStringList{"QX-V2-SESSION@/", "qx-v2-session-old@/"};
        QTest::newRow("no cookies") << true << QStringList{} << QStringList{};
    }
    void logoutDeletesOnlyTheSessionCookie()
    {
        QFETCH(bool, offline);
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        const QUrl service = f->baseURL();
        PersistentCookieJar& jar = f->client->cookieJar();
        for (const QString& entry : before) {
            // An entry splits at the "@": "qx-v2-session@/api" gives the name "qx-v2-session" and
            // the path "/api".
            const QStringList fields = entry.split(QLatin1Char('@'));
            if (fields[1] == QLatin1String("other"))
                jar.setCookiesFromUrl({cookie(fields[0].toUtf8())}, QUrl(QStringLiteral("http://other.example/")));
            else
                jar.setCookiesFromUrl({cookie(fields[0].toUtf8(), fields[1].toUtf8())},
                                      service.resolved(QUrl(fields[1])));
        }
        f->server.script("POST", "/api/v2/auth/logout", {200, "{}"});
        // Stopped only after the cookies are stored, so that the logout request itself is what
        // fails.
        if (offline)
            f->server.stop();

        // failureOf gives a null pointer when the task ends without an exception, so the logout
        // must succeed even when the server could not be reached.
        QVERIFY(!failureOf(auth().logout()));

        if (!offline) {
            // Sent while the session cookie was still in the store.
            const auto requests = f->server.requests("POST", "/api/v2/auth/logout");
            QCOMPARE(int(requests.size()), 1);
            QCOMPARE(QString::fromStdString(requests.front().body), QStringLiteral("{}"));
            // The "name compared exactly" row is online too but stores no real session cookie, so
            // there is none to look for in its request.
            if (before.contains(QStringLiteral("qx-v2-session@/")))
                QVERIFY(requests.front().header("Cookie").find("qx-v2-session=") != std::string::npos);
        }
        // Writes the jar's content in the notation of the table, with "other" in place of the path
        // for the foreign host. Both lists are sorted because the jar's order is not part of what
        // is tested.
        QStringList remaining;
        for (const QNetworkCookie& c : jar.cookies())
            remaining << QString::fromUtf8(c.name()) + QLatin1Char('@')
                    + (c.domain().contains(QLatin1String("other")) ? QStringLiteral("other") : c.path());
        remaining.sort();
        after.sort();
        QCOMPARE(remaining, after);
        // And after a restart: the file no longer holds it either.
        auto restarted = f->makeClient();
        for (const QNetworkCookie& c : restarted->cookieJar().cookiesForUrl(service))
            QVERIFY(c.name() != "qx-v2-session");
    }

    // Differs from the offline rows in that a reply does arrive, but with status 500. The logout
    // still succeeds and the cookie still goes.
    void logoutIgnoresAFailingReply()
    {
        f->server.script("POST", "/api/v2/auth/logout", {500, R"({"error":"boom"})"});
        f->client->cookieJar().setCookiesFromUrl({cookie("qx-v2-session")}, f->baseURL());
        QVERIFY(!failureOf(auth().logout()));
        // The session cookie was the only one stored, so the whole jar must be empty.
        QVERIFY(f->client->cookieJar().cookies().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestAuthService)
#include "tst_AuthService.moc"
