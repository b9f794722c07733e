/*
 * Runs an APIClient against a scripted loopback server and checks both ends: the request the
 * server recorded, and the value or error the caller got back. A test scripts a route, drives the
 * client's task to its end with runTask, failureOf or apiErrorOf, then compares. A function ending
 * in _data fills the table for the function of the same name, which runs once per row. The fixture
 * is rebuilt around each run, so scripted routes and recorded requests start afresh, but the
 * static members of the record types are shared by the whole program and must be cleared before
 * use.
 */
#include "Models/Json/JsonDecode.h"
#include "Net/Http/APIClient.h"
#include "Net/Http/PathSegment.h"
#include "Net/Http/PersistentCookieJar.h"
#include "Net/Http/Reachability.h"
#include "LogCapture.h"
#include "StandInMisbehaviour.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>

#include <limits>

using namespace std::chrono_literals;

// Lets std::optional<QString> be the type of a QTest column, which statusToError needs for its
// message. The macro specialises a Qt template, so it has to stand outside the anonymous
// namespace.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {
// Both fields are required: typedDecoding shows that a missing name or a number as id makes the
// reading fail, while an extra member is ignored.
struct Item {
    QString id;
    QString name;
    static Item fromJson(const QJsonValue& v)
    {
        const QJsonObject o = Json::object(v);
        return {Json::string(o, u"id"), Json::string(o, u"name")};
    }
};
// A record that notes the thread it is read on.
struct ThreadNote {
    // Atomic because a pool thread writes it and the test's thread reads it. The pointer is only
    // compared, not followed, so it does not matter whether that thread still exists.
    static inline std::atomic<QThread*> readOn{nullptr};
    static ThreadNote fromJson(const QJsonValue&)
    {
        readOn = QThread::currentThread();
        return {};
    }
};

// A record whose reading waits until the test lets it go (at most a few seconds).
struct HeldRecord {
    // The two semaphores form a handshake: the reader releases started once it has begun, the test
    // releases proceed to let it finish. Being static, they keep any count left over, so a test
    // drains both first.
    static inline QSemaphore started{0};
    static inline QSemaphore proceed{0};
    static HeldRecord fromJson(const QJsonValue&)
    {
        // The signal comes before the wait. The other way round, the test would wait for started
        // while the reader waited for proceed, until the five seconds ran out. The result of the
        // wait is ignored, so a test that never lets go delays the pool thread but does not block
        // it for ever.
        started.release();
        (void)proceed.tryAcquire(1, 5000);
        return {};
    }
};
} // namespace

// Qt Test runs the private slots as tests, apart from init, cleanup and the _data functions. The
// two helpers stand outside the slots section so that they are not taken for tests.
class TestAPIClient : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;

    // Looks the client up at each call, so it follows a test that replaces the fixture's client.
    // It must not be called between resetting that client and assigning a new one.
    APIClient& client() { return *f->client; }
    // Returns a copy of the newest recorded request, or an empty one if nothing arrived, so that a
    // comparison fails with a message instead of reading the end of an empty list.
    RecordedRequest lastRequest()
    {
        const auto all = f->server.requests();
        if (all.empty())
            return {};
        return all.back();
    }

private Q_SLOTS:
    // A reply that cannot be read says why in the request log, once asked for ("orvane.http"),
    // and nothing by default.
    void unreadableRepliesAreLogged_data()
    {
        QTest::addColumn<bool>("asked");
        QTest::newRow("asked for") << true;
        QTest::newRow("by default") << false;
    }
    void unreadableRepliesAreLogged()
    {
        QFETCH(bool, asked);
        QStringList logged;
        bool refused = false;
        {
            // The capture lives only in this block. Its lines are copied out before it ends, and
            // the checks run afterwards.
            const LogCapture log("orvane.http", asked);
            try {
                // The bytes are valid JSON of the wrong shape, an array where an object is asked
                // for, so the refusal comes from the reading and not from the parser. No request
                // is needed, as decode is static.
                APIClient::decode<JSONValue::Object>(QByteArray("[1, 2]"));
            } catch (const APIError&) {
                refused = true;
            }
            logged = log.lines();
        }
        QVERIFY(refused);
        // Exactly one line when asked for and none otherwise; the condition below also keeps
        // first() from being called on an empty list.
        QCOMPARE(logged.size(), asked ? 1 : 0);
        if (asked)
            QVERIFY2(logged.first().startsWith(QLatin1String("a reply could not be read: ")), qPrintable(logged.first()));
    }

    // Qt Test calls init and cleanup by name around each test and each data row. cleanup runs
    // after a failed check too, so one failure does not leave its server to the next test.
    void init() { f = std::make_unique<LoopbackFixture>(); }
    void cleanup() { f.reset(); }

    // --- Forming the address --------------------------------------------------------------

    void addressForming_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("query"); // name=value pairs; "name" alone has no value
        QTest::addColumn<QString>("target");
        QTest::newRow("no leading slash") << "api/v2/custom-agents" << QStringList{} << "/api/v2/custom-agents";
        QTest::newRow("leading slash") << "/api/v2/custom-agents" << QStringList{} << "/api/v2/custom-agents";
        // The path argument is path text only, so "?" cannot start a query: it becomes %3F, while
        // "=" is legal in a path and stays. A query has to go through the separate item list.
        QTest::newRow("question mark is path text") << "api/v2/x?y=1" << QStringList{} << "/api/v2/x%3Fy=1";
        QTest::newRow("hash is path text") << "api/v2/x#frag" << QStringList{} << "/api/v2/x%23frag";
        QTest::newRow("space encoded") << "api/v2/a b" << QStringList{} << "/api/v2/a%20b";
        QTest::newRow("existing escape kept") << "api/v2/a%2Fb" << QStringList{} << "/api/v2/a%2Fb";
        // A percent sign counts as an escape only when two hex digits follow, as in the row above.
        // Here nothing follows it, so it becomes %25.
        QTest::newRow("stray percent encoded") << "api/v2/100%" << QStringList{} << "/api/v2/100%25";
        QTest::newRow("query order kept") << "api/v2/q" << QStringList{"b=2", "a=1", "c=3"} << "/api/v2/q?b=2&a=1&c=3";
        // The first item splits into the name q and the value "a&b=c d". Its "&" and "=" must be
        // encoded or the server would see two items, and "+" becomes %2B because form decoding
        // reads a bare plus as a space.
        QTest::newRow("query values encoded") << "api/v2/q" << QStringList{"q=a&b=c d", "x=1+1"} << "/api/v2/q?q=a%26b%3Dc%20d&x=1%2B1";
        QTest::newRow("item without value") << "api/v2/q" << QStringList{"flag"} << "/api/v2/q?flag";
        QTest::newRow("unicode path") << QStringLiteral("api/v2/é") << QStringList{} << "/api/v2/%C3%A9";
    }
    void addressForming()
    {
        QFETCH(QString, path);
        QFETCH(QStringList, query);
        QFETCH(QString, target);
        QueryItems items;
        for (const auto& q : query) {
            // Only the first "=" separates: "q=a&b=c d" gives eq = 1, name "q" and value "a&b=c
            // d". No "=" at all gives an item without a value, which is not the same as an empty
            // value.
            const int eq = q.indexOf(QLatin1Char('='));
            if (eq < 0)
                items.append({q, std::nullopt});
            else
                items.append({q.left(eq), q.mid(eq + 1)});
        }
        f->server.script("GET", "/api/v2/q", {200, "{}"});
        failureOf(client().get<JSONValue>(path, items)); // 404s are fine; only the wire matters
        QCOMPARE(QString::fromStdString(lastRequest().target), target);
    }

    void emptyQueryAddsNoQuestionMark()
    {
        // An empty item list must leave the target without a trailing "?". The second call, to the
        // same route, shows that a filled list is added in the order given and not sorted.
        f->server.script("DELETE", "/api/v2/x", {200, "{}"});
        QVERIFY(!failureOf(client().deleteRaw(QStringLiteral("api/v2/x"), {})));
        QCOMPARE(lastRequest().target, std::string("/api/v2/x"));
        QVERIFY(!failureOf(client().deleteRaw(QStringLiteral("api/v2/x"), {{"b", "2"}, {"a", "1"}})));
        QCOMPARE(lastRequest().target, std::string("/api/v2/x?b=2&a=1"));
    }

    void pathSegmentsStayOneSegment_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("target");
        QTest::newRow("plain") << "agent-1" << "/api/v2/custom-agents/agent-1";
        QTest::newRow("slash") << "a/b" << "/api/v2/custom-agents/a%2Fb";
        // pathSegment encodes more than the client does for path text: here "=" becomes %3D as
        // well, where addressForming leaves it alone.
        QTest::newRow("query") << "a?admin=1" << "/api/v2/custom-agents/a%3Fadmin%3D1";
        // A segment that decodes to "." or ".." would climb out of the collection: refused.
        QTest::newRow("dot dot") << ".." << "";
        // An empty target marks a row whose request must be refused before anything is sent.
        QTest::newRow("dot") << "." << "";
        QTest::newRow("percent") << "50%" << "/api/v2/custom-agents/50%25";
        // An id is literal text, so its percent sign is encoded too and "a%2Fb" becomes a%252Fb.
        // This relies on the client keeping existing escapes when it forms the address; if it
        // encoded them again, the server would not get the same id back.
        QTest::newRow("escape-looking") << "a%2Fb" << "/api/v2/custom-agents/a%252Fb";
        QTest::newRow("dots inside") << "v1.2" << "/api/v2/custom-agents/v1.2";
    }
    void pathSegmentsStayOneSegment()
    {
        QFETCH(QString, id);
        QFETCH(QString, target);
        // Counted before the call, so that the refusal rows can show that the server received
        // nothing more.
        const auto sentBefore = f->server.requests().size();
        const auto error = apiErrorOf(client().get<JSONValue>(QStringLiteral("api/v2/custom-agents/") + pathSegment(id)));
        if (target.isEmpty()) {
            // The refusal is delivered as a Transport error through the task, like other failures
            // to reach the server, so callers need no separate handling.
            QVERIFY(error && error->kind() == APIError::Kind::Transport);
            QCOMPARE(f->server.requests().size(), sentBefore);
            return;
        }
        QCOMPARE(QString::fromStdString(lastRequest().target), target);
    }

    void fixedHeaders()
    {
        f->server.script("POST", "/api/v2/x", {200, "{}"});
        QVERIFY(!failureOf(client().postJSONRaw(QStringLiteral("api/v2/x"), {{"a", 1}})));
        auto r = lastRequest();
        QCOMPARE(r.header("Accept"), std::string("application/json"));
        // Origin has to equal the base address exactly, without the path of the request.
        QCOMPARE(QString::fromStdString(r.header("Origin")), f->baseURL().toString());
        QCOMPARE(r.header("Content-Type"), std::string("application/json"));
        QCOMPARE(r.body, std::string(R"({"a":1})"));

        f->server.script("GET", "/api/v2/x", {200, "{}"});
        QVERIFY(!failureOf(client().get<JSONValue>(QStringLiteral("api/v2/x"))));
        r = lastRequest();
        QCOMPARE(r.header("Accept"), std::string("application/json"));
        // A GET has no body, so no Content-Type may be sent; header() gives an empty string for
        // it.
        QVERIFY(r.header("Content-Type").empty());
    }

    void methodsOfRawOperations()
    {
        // The same path is scripted for all four methods, so the recorded method alone tells which
        // one an operation used.
        for (auto m : {"POST", "PATCH", "PUT", "DELETE"})
            f->server.script(m, "/api/v2/x", {200, "{}"});
        QVERIFY(!failureOf(client().patchJSONRaw(QStringLiteral("api/v2/x"), {})));
        QCOMPARE(lastRequest().method, std::string("PATCH"));
        // An empty object is still sent as a body, "{}", and not left out.
        QCOMPARE(lastRequest().body, std::string("{}"));
        QVERIFY(!failureOf(client().putJSONRaw(QStringLiteral("api/v2/x"), {})));
        QCOMPARE(lastRequest().method, std::string("PUT"));
        QVERIFY(!failureOf(client().deleteCoded(QStringLiteral("api/v2/x"), {})));
        QCOMPARE(lastRequest().method, std::string("DELETE"));
        QVERIFY(!failureOf(client().patchJSONRawCoded(QStringLiteral("api/v2/x"), {})));
        QCOMPARE(lastRequest().method, std::string("PATCH"));
    }

    // --- Status to error ------------------------------------------------------------------

    void statusToError_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("kind");
        // The HTTP status for kind Server, and 0 for the kinds that already stand for one
        // particular status, such as Unauthorized.
        QTest::addColumn<int>("errorStatus");
        // The body's "error" string if it has one, otherwise "HTTP" and the status.
        // PaymentRequired is the exception: it carries no message.
        QTest::addColumn<std::optional<QString>>("message");
        using K = APIError::Kind;
        const auto none = std::optional<QString>();
        auto msg = [](const char* s) { return std::optional<QString>(QString::fromUtf8(s)); };
        QTest::newRow("401 with error") << 401 << QByteArray(R"({"error":"Unauthorized"})") << int(K::Unauthorized) << 0 << msg("Unauthorized");
        QTest::newRow("401 empty body") << 401 << QByteArray() << int(K::Unauthorized) << 0 << msg("HTTP 401");
        QTest::newRow("402 not JSON") << 402 << QByteArray("nope") << int(K::PaymentRequired) << 0 << none;
        // A 403 is told apart by its error text alone, whatever the case: "Bad CSRF token" here
        // and "csrf failed" in codedErrors_data both give Csrf, while "Forbidden" in the next row
        // stays a Server error.
        QTest::newRow("403 CSRF caps") << 403 << QByteArray(R"({"error":"Bad CSRF token"})") << int(K::Csrf) << 0 << msg("Bad CSRF token");
        QTest::newRow("403 plain") << 403 << QByteArray(R"({"error":"Forbidden"})") << int(K::Server) << 403 << msg("Forbidden");
        QTest::newRow("409 already hired") << 409 << QByteArray(R"({"error":"Hired","code":"already_hired","existing_agent_id":"a9"})") << int(K::AlreadyHired) << 0 << msg("Hired");
        // AlreadyHired is only of use with the id of the existing agent. With an empty id the
        // reply falls back to an ordinary Server error with status 409.
        QTest::newRow("409 hired, empty id") << 409 << QByteArray(R"({"error":"Hired","code":"already_hired","existing_agent_id":""})") << int(K::Server) << 409 << msg("Hired");
        QTest::newRow("409 other") << 409 << QByteArray(R"({"error":"Conflict"})") << int(K::Server) << 409 << msg("Conflict");
        QTest::newRow("418 no error string") << 418 << QByteArray(R"({"error":5})") << int(K::Server) << 418 << msg("HTTP 418");
        QTest::newRow("429") << 429 << QByteArray(R"({"error":"Slow down"})") << int(K::RateLimited) << 0 << msg("Slow down");
        // An empty string is still a string, so it is kept as the message; only a missing or
        // wrongly typed "error", as in the 418 row, is replaced by the status text.
        QTest::newRow("empty error string") << 500 << QByteArray(R"({"error":""})") << int(K::Server) << 500 << msg("");
        QTest::newRow("array body") << 500 << QByteArray(R"(["error"])") << int(K::Server) << 500 << msg("HTTP 500");
        // The body would read as a valid Item, yet the status decides first and the call fails.
        QTest::newRow("404") << 404 << QByteArray(R"({"id":"1","name":"n"})") << int(K::Server) << 404 << msg("HTTP 404");
    }
    void statusToError()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, kind);
        QFETCH(int, errorStatus);
        QFETCH(std::optional<QString>, message);
        f->server.script("GET", "/api/v2/e", {status, body.toStdString()});
        const auto error = apiErrorOf(client().get<Item>(QStringLiteral("api/v2/e")));
        QVERIFY2(error.has_value(), "expected an APIError");
        QCOMPARE(int(error->kind()), kind);
        QCOMPARE(error->status(), errorStatus);
        QCOMPARE(error->message(), message);
        // The id is checked only for this kind; "a9" comes from the one row that produces it.
        if (kind == int(APIError::Kind::AlreadyHired))
            QCOMPARE(error->existingAgentId(), QStringLiteral("a9"));
    }

    void paymentRequiredAmounts()
    {
        // The first amount is a number and is kept. The second is a string, which is not
        // converted, so it has to come out as nullopt and not as 1.
        f->server.script("GET", "/api/v2/p", {402, R"({"required_usd":2.5,"available_usd":"1"})"});
        const auto error = apiErrorOf(client().get<JSONValue>(QStringLiteral("api/v2/p")));
        QVERIFY(error);
        QCOMPARE(*error, APIError::paymentRequired(2.5, std::nullopt));
    }

    void codedErrors_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // Whether the failure must be an APICodedError. In those rows the kind is 0 and is not
        // looked at.
        QTest::addColumn<bool>("coded");
        QTest::addColumn<int>("kind"); // when not coded
        using K = APIError::Kind;
        // The plain operations turn this code into AlreadyHired; the coded ones hand it over as it
        // came, in an APICodedError.
        QTest::newRow("409 already_hired is coded") << 409 << QByteArray(R"({"code":"already_hired","existing_agent_id":"a","error":"x"})") << true << 0;
        QTest::newRow("409 without code") << 409 << QByteArray(R"({"error":"x"})") << false << int(K::Server);
        QTest::newRow("409 empty code") << 409 << QByteArray(R"({"code":"","error":"x"})") << false << int(K::Server);
        // A code does not override the statuses with a meaning of their own: 429, 401, 402 and a
        // CSRF 403 keep their kind. A 403 without CSRF text does become a coded error, as the row
        // "403 with code" shows.
        QTest::newRow("429 with code") << 429 << QByteArray(R"({"code":"slow","error":"x"})") << false << int(K::RateLimited);
        QTest::newRow("401 with code") << 401 << QByteArray(R"({"code":"c","error":"x"})") << false << int(K::Unauthorized);
        QTest::newRow("402 with code") << 402 << QByteArray(R"({"code":"c"})") << false << int(K::PaymentRequired);
        QTest::newRow("403 csrf with code") << 403 << QByteArray(R"({"code":"c","error":"csrf failed"})") << false << int(K::Csrf);
        QTest::newRow("403 with code") << 403 << QByteArray(R"({"code":"c","error":"no"})") << true << 0;
        QTest::newRow("not JSON") << 500 << QByteArray("oops") << false << int(K::Server);
    }
    void codedErrors()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, coded);
        QFETCH(int, kind);
        f->server.script("POST", "/api/v2/c", {status, body.toStdString()});
        auto failure = failureOf(client().postJSONCoded(QStringLiteral("api/v2/c"), {}));
        QVERIFY(failure);
        // The type thrown is what the row is about, so each handler first checks that it was the
        // expected one and then looks at the fields of that type.
        try {
            std::rethrow_exception(failure);
        } catch (const APICodedError& e) {
            QVERIFY2(coded, "got APICodedError");
            QCOMPARE(e.status, status);
            QVERIFY(!e.code.isEmpty());
        } catch (const APIError& e) {
            QVERIFY2(!coded, "got APIError");
            QCOMPARE(int(e.kind()), kind);
        }
    }

    void codedErrorFields()
    {
        // A complete reply: the label and slug are taken from inside the current_project object,
        // and can_move is a real boolean.
        f->server.script("POST", "/api/v2/c",
                         {409, R"({"code":"in_project","error":"Busy","current_project":{"label":"Acme","slug":"acme"},"can_move":true})"});
        auto failure = failureOf(client().postJSONCoded(QStringLiteral("api/v2/c"), {}));
        try {
            std::rethrow_exception(failure);
        } catch (const APICodedError& e) {
            QCOMPARE(e.code, QStringLiteral("in_project"));
            QCOMPARE(e.message, QStringLiteral("Busy"));
            QCOMPARE(e.projectLabel, std::optional<QString>(QStringLiteral("Acme")));
            QCOMPARE(e.projectSlug, std::optional<QString>(QStringLiteral("acme")));
            QVERIFY(e.canMove);
        } catch (...) {
            QFAIL("expected APICodedError");
        }

        // The same route is scripted again with details of the wrong type. They must not spoil the
        // error: the code is kept, a current_project that is a string gives neither label nor
        // slug, the string "true" does not count as true, and the missing text becomes "HTTP 409".
        f->server.script("POST", "/api/v2/c", {409, R"({"code":"x","current_project":"acme","can_move":"true"})"});
        failure = failureOf(client().postJSONCoded(QStringLiteral("api/v2/c"), {}));
        try {
            std::rethrow_exception(failure);
        } catch (const APICodedError& e) {
            QCOMPARE(e.message, QStringLiteral("HTTP 409"));
            QVERIFY(!e.projectLabel && !e.projectSlug);
            QVERIFY(!e.canMove);
        } catch (...) {
            QFAIL("expected APICodedError");
        }
    }

    // --- Typed replies ----------------------------------------------------------------------

    void typedDecoding()
    {
        f->server.script("GET", "/api/v2/item", {200, R"({"id":"1","name":"Ada","extra":true})"});
        const Item item = runTask(client().get<Item>(QStringLiteral("api/v2/item")));
        QCOMPARE(item.name, QStringLiteral("Ada"));

        // Leaves out the required name. A 200 whose body does not fit the type is a Decoding
        // error, not a half-filled record.
        f->server.script("GET", "/api/v2/item", {200, R"({"id":"1"})"});
        auto error = apiErrorOf(client().get<Item>(QStringLiteral("api/v2/item")));
        QVERIFY(error && error->kind() == APIError::Kind::Decoding);
        QVERIFY(error->errorDescription()->startsWith(QStringLiteral("Unexpected response: ")));

        // A successful status with an empty body is an error too when a record is expected.
        f->server.script("POST", "/api/v2/item", {201, ""});
        error = apiErrorOf(client().postJSON<Item>(QStringLiteral("api/v2/item"), {}));
        QVERIFY(error && error->kind() == APIError::Kind::Decoding);

        // Only a JSON null gives an empty optional. An empty body, tried next, is not JSON at all
        // and stays a Decoding error, so a reply cut short is not mistaken for "nothing there".
        f->server.script("GET", "/api/v2/opt", {200, "null"});
        QVERIFY(!runTask(client().get<std::optional<Item>>(QStringLiteral("api/v2/opt"))).has_value());
        f->server.script("GET", "/api/v2/opt", {200, ""});
        error = apiErrorOf(client().get<std::optional<Item>>(QStringLiteral("api/v2/opt")));
        QVERIFY(error && error->kind() == APIError::Kind::Decoding);

        // One body asked for as two types: as JSONValue it is an array of two elements, as
        // JSONObject it is refused because the top level is not an object.
        f->server.script("GET", "/api/v2/any", {200, "[1,{\"a\":null}]"});
        QCOMPARE(runTask(client().get<JSONValue>(QStringLiteral("api/v2/any"))).arrayValue()->size(), 2);
        error = apiErrorOf(client().get<JSONObject>(QStringLiteral("api/v2/any")));
        QVERIFY(error && error->kind() == APIError::Kind::Decoding);

        // A list drops the items that fail to decode and keeps the rest.
        f->server.script("GET", "/api/v2/list", {200, R"([{"id":"1","name":"a"},{"id":2},{"id":"3","name":"c"}])"});
        const auto items = runTask(client().get<QList<Item>>(QStringLiteral("api/v2/list")));
        // Of three items the middle one has a number as id and no name, so two remain and the item
        // with id "3" moves up to index 1.
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[1].id, QStringLiteral("3"));
    }

    // A typed reply is parsed and read on the thread pool, never on the main thread.
    void typedRepliesAreReadOffTheMainThread_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::newRow("get") << "get";
        QTest::newRow("postJSON") << "postJSON";
        QTest::newRow("postMultipart") << "postMultipart";
    }
    void typedRepliesAreReadOffTheMainThread()
    {
        QFETCH(QString, operation);
        f->server.script("GET", "/api/v2/note", {200, R"({"id":"1"})"});
        f->server.script("POST", "/api/v2/note", {200, R"({"id":"1"})"});
        // The member is static, so a pointer from an earlier row would let this one pass without
        // its record being read.
        ThreadNote::readOn = nullptr;
        const QString path = QStringLiteral("api/v2/note");
        if (operation == QLatin1String("get"))
            runTask(client().get<ThreadNote>(path));
        else if (operation == QLatin1String("postJSON"))
            runTask(client().postJSON<ThreadNote>(path, {}));
        else
            runTask(client().postMultipart<ThreadNote>(path, {MultipartFile{"file", "a.txt", "text/plain", "a"}}));
        // Fetched only after runTask has returned, when the record has been read. A null here
        // would mean that fromJson did not run.
        QThread* const readOn = ThreadNote::readOn;
        QVERIFY(readOn != nullptr);
        QVERIFY(readOn != QThread::currentThread());
    }

    // While a reply is read the main thread goes on; a request cancelled meanwhile ends as
    // cancelled and its result is dropped.
    void cancelledWhileReadingEndsAsCancelled()
    {
        f->server.script("GET", "/api/v2/held", {200, R"({"id":"1"})"});
        // Drains what an earlier read may have left. A leftover started would cancel before this
        // read began, and a leftover proceed would let the record through without waiting.
        while (HeldRecord::started.tryAcquire()) {
        }
        while (HeldRecord::proceed.tryAcquire()) {
        }
        CancellationSource source;
        // The timer can fire only while the main thread's event loop runs. If the record were read
        // on that thread, the loop would be blocked, and the record would wait out its five
        // seconds with no one to release it.
        QTimer poll;
        poll.setInterval(1);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!HeldRecord::started.tryAcquire())
                return;
            poll.stop();
            // Cancels while the record is still held and only then lets it go, so the reading is
            // certain to end after the cancellation and there is a finished result to drop.
            source.cancel();
            HeldRecord::proceed.release();
        });
        poll.start();
        const auto error = apiErrorOf(client().get<HeldRecord>(QStringLiteral("api/v2/held"), {}, source.token()));
        // The timer stops itself only after seeing the record started, so an active timer means
        // the handler did not get its turn during the read.
        QVERIFY2(!poll.isActive(), "the record was not read while the main thread ran");
        QVERIFY2(error && error->kind() == APIError::Kind::Cancelled, qPrintable(describe(error)));
    }

    void nonFiniteBodySendsNothing()
    {
        // JSON has no form for infinity, so encoding the body fails before a request exists. The
        // caller gets a JSONEncodingError, not an APIError, from the typed and the coded operation
        // alike.
        JSONObject body{{QStringLiteral("x"), JSONValue(std::numeric_limits<double>::infinity())}};
        auto failure = failureOf(client().postJSON<JSONValue>(QStringLiteral("api/v2/x"), body));
        QVERIFY(failure);
        QVERIFY_THROWS_EXCEPTION(JSONEncodingError, std::rethrow_exception(failure));
        failure = failureOf(client().postJSONCoded(QStringLiteral("api/v2/x"), body));
        QVERIFY_THROWS_EXCEPTION(JSONEncodingError, std::rethrow_exception(failure));
        QVERIFY(f->server.requests().empty());
    }

    // --- Time-outs and transport --------------------------------------------------------------

    void requestTimeouts()
    {
        // makeRequest only builds the request, so nothing needs to listen at this address. Its
        // time-out argument is in seconds and Qt's is in milliseconds: 180 becomes 180000, and
        // without an argument 60000 applies.
        const QUrl url(QStringLiteral("http://127.0.0.1:1/x"));
        QCOMPARE(client().makeRequest(url, false).transferTimeout(), 60000);
        QCOMPARE(client().makeRequest(url, true, 180).transferTimeout(), 180000);
    }

    void callerTimeoutIsHonoured()
    {
        // The server holds the reply for 1.5 seconds: too long for the first call's 0.3 seconds,
        // well within the 10 seconds of the other two.
        f->server.script("POST", "/api/v2/slow", {200, "{}", "application/json", {}, 1500ms});
        auto error = apiErrorOf(client().postJSONCoded(QStringLiteral("api/v2/slow"), {}, 0.3));
        QVERIFY2(error && error->kind() == APIError::Kind::Transport, qPrintable(describe(error)));
        // Both longer time-outs wait out the same slow second and a half, side by side.
        auto coded = client().postJSONCoded(QStringLiteral("api/v2/slow"), {}, 10);
        auto typed = client().postJSON<JSONValue>(QStringLiteral("api/v2/slow"), {}, 10);
        QVERIFY(!failureOf(std::move(coded)));
        QVERIFY(!failureOf(std::move(typed)));
        // The request that timed out counts as well, because it had reached the server before the
        // client gave up. The cast gives both sides of QCOMPARE the same type.
        QCOMPARE(f->server.requests("POST", "/api/v2/slow").size(), size_t(3));
    }

    void connectionRefusedIsTransport()
    {
        // The client already knows the server's port, so stopping the server leaves an address at
        // which nothing listens.
        f->server.stop();
        const auto error = apiErrorOf(client().get<JSONValue>(QStringLiteral("api/v2/x")));
        QVERIFY(error && error->kind() == APIError::Kind::Transport);
        QVERIFY(!error->message()->isEmpty());
        QVERIFY(error->isUnreachable());
        // The message holds a text of its own, but an unreachable server is described to the user
        // with one fixed sentence.
        QCOMPARE(error->errorDescription(), std::optional(APIError::unreachableText()));
    }

    void unformableAddressIsTransport()
    {
        // A base address that cannot form a URL does not fail in the constructor; it shows at the
        // first request, as a Transport error. This client gets its own path in the fixture's
        // directory.
        APIClient broken(QUrl(QStringLiteral("not a url")), f->dir.filePath(QStringLiteral("c2")));
        const auto error = apiErrorOf(broken.get<JSONValue>(QStringLiteral("api/v2/x")));
        QVERIFY(error && error->kind() == APIError::Kind::Transport);
    }

    // --- Replies past their bound ---------------------------------------------------------------

    // A reply that never ends, or announces more than the cap, fails as too large, and what
    // it sends is not held meanwhile, not even while the window is busy (the peak memory
    // is noted and generously bounded).
    void replyPastTheCap_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::newRow("list: chunked without end") << QByteArray("GET") << "misbehave/endless";
        QTest::newRow("sign-in: chunked without end") << QByteArray("POST") << "misbehave/endless";
        QTest::newRow("list: Content-Length of 16 GiB") << QByteArray("GET") << "misbehave/huge";
    }
    void replyPastTheCap()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        installMisbehavingRoutes(f->server);
        const PeakMemory peak;
        // The condition holds as soon as the server has recorded the request, which places the
        // busy half second in the time when the body is arriving.
        const BusyMainThread busy([this] { return !f->server.requests().empty(); }, 500ms);
        const auto error = apiErrorOf(method == "GET" ? client().getRaw(path) : client().postJSONRaw(path, {}));
        // Memory is checked before the error: a client that held the whole flood and only then
        // refused it would still report the right text.
        QVERIFY(peak.note() < PeakMemory::cappedReadBoundKiB);
        QVERIFY2(error && error->kind() == APIError::Kind::Transport, qPrintable(describe(error)));
        QCOMPARE(error->message(), APIClient::tooLargeText);
    }

    // The cap is exact, and a request may name its own.
    void capNamedByTheRequest_data()
    {
        QTest::addColumn<qint64>("cap"); // 0: the default
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("exactly the cap") << qint64(1000) << 1000 << true;
        QTest::newRow("one byte more") << qint64(1000) << 1001 << false;
        // Shows that 2 * 1024 * 1024 = 2097152 bytes pass when no cap is named, not that the
        // default ends there: bodyOfManyChunksArrivesWhole receives more than 5 MiB without naming
        // one.
        QTest::newRow("default: 2 MiB") << qint64(0) << 2 * 1024 * 1024 << true;
    }
    void capNamedByTheRequest()
    {
        QFETCH(qint64, cap);
        QFETCH(int, size);
        QFETCH(bool, accepted);
        f->server.script("GET", "/api/v2/blob", {200, std::string(size_t(size), 'x'), "application/octet-stream"});
        // makeURL's result is dereferenced unchecked, which is fine only because this fixed path
        // is known to form an address.
        QNetworkRequest request = client().makeRequest(*client().makeURL(u"api/v2/blob"), false);
        // A cap of 0 is this table's sign for leaving the request as it is; it is not passed on as
        // a limit.
        if (cap > 0)
            APIClient::setMaxReplyBytes(request, cap);
        // Either outcome may be the right one: a reply must belong to an accepted row, and an
        // error to a refused one, with the text for replies that are too large.
        try {
            const APIReply reply = runTask(client().send(request, "GET"));
            QVERIFY(accepted);
            QCOMPARE(reply.body.size(), size);
        } catch (const APIError& e) {
            QVERIFY2(!accepted, qPrintable(describe(e)));
            QCOMPARE(e.message(), APIClient::tooLargeText);
        }
    }

    // A body read in many chunks comes back whole and in order, joined where it was read or,
    // past a megabyte, on the thread pool.
    void bodyOfManyChunksArrivesWhole_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("a few chunks") << 700 * 1024;
        QTest::newRow("past a megabyte") << 5 * 1024 * 1024 + 3;
    }
    void bodyOfManyChunksArrivesWhole()
    {
        QFETCH(int, size);
        std::string body(size_t(size), '\0');
        // Letters advance by 7 and shift by one more every 4093 bytes. Index 0 gives "a" and index
        // 1 "h"; index 4093 gives (28651 + 1) % 26 = 0, "a" again, where the plain pattern would
        // give "z". Without the shift the text would repeat every 26 bytes, and chunks joined in
        // the wrong order could go unnoticed.
        for (size_t i = 0; i < body.size(); ++i)
            body[i] = char('a' + (i * 7 + i / 4093) % 26); // no two chunks alike
        f->server.script("GET", "/api/v2/blob", {200, body, "application/octet-stream"});
        const APIReply reply = runTask(client().send(client().makeRequest(*client().makeURL(u"api/v2/blob"), false), "GET"));
        // The size is compared first, so a lost or doubled chunk shows as a number before the
        // contents are compared.
        QCOMPARE(reply.body.size(), size);
        QVERIFY(reply.body == QByteArray::fromStdString(body));
    }

    // Past 100 header fields, or one of more than 8 KiB, the network layer drops the whole
    // header block without a word and would read the body until the server hangs up: the
    // reply fails at once instead, and none of its cookies is kept.
    void headerFloodFailsAtOnce_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("cookiesKept"); // -1: the request fails
        QTest::newRow("90 cookies are fine") << "count=90" << 90;
        QTest::newRow("5000 cookies") << "count=5000" << -1;
        // 1048576 bytes in one field, far past the 8 KiB limit, so a single header is enough to
        // lose the block.
        QTest::newRow("one cookie of 1 MB") << "size=1048576" << -1;
    }
    void headerFloodFailsAtOnce()
    {
        QFETCH(QString, query);
        QFETCH(int, cookiesKept);
        installMisbehavingRoutes(f->server);
        // The address is put together as a string because makeURL would turn the "?" into %3F and
        // the route would not see its query.
        QNetworkRequest request = client().makeRequest(QUrl(f->baseURL().toString() + "/misbehave/cookies?" + query), true);
        QElapsedTimer clock;
        clock.start();
        const auto error = apiErrorOf(client().send(request, "POST", "{}"));
        // The time is only reported; no check depends on it.
        qInfo("answered after %lld ms", clock.elapsed());
        if (cookiesKept < 0) {
            QVERIFY2(error && error->kind() == APIError::Kind::Transport, qPrintable(describe(error)));
            QCOMPARE(error->message(), APIClient::unreadableHeadersText);
            QVERIFY(client().cookieJar().cookies().isEmpty());
        } else {
            QVERIFY2(!error, qPrintable(describe(error)));
            QCOMPARE(client().cookieJar().cookies().size(), cookiesKept);
            // A new client has only the saved cookies to start from, so an equal count shows that
            // all of them were written to the file as well.
            QCOMPARE(f->makeClient()->cookieJar().cookies().size(), cookiesKept);
        }
    }

    // --- Waiting for the network ---------------------------------------------------------------

    // The loopback stand-in counts as needing the network, so that the source decides.
    void offlineRequestWaitsAndGoesOutOnce()
    {
        Reachability network(false);
        client().setReachability(network, [](const QUrl&) { return true; });
        f->server.script("GET", "/api/v2/x", {200, R"({"ok":true})"});
        bool backOnline = false;
        bool sentWhileOffline = false;
        // Taking the network object as context drops the callback if that object is gone before
        // the timer fires, since the callback uses it.
        QTimer::singleShot(150ms, &network, [&] {
            // Noted before going online, because setOnline is what lets the waiting request out.
            sentWhileOffline = !f->server.requests().empty();
            backOnline = true;
            network.setOnline(true);
        });
        const JSONValue reply = runTask(client().get<JSONValue>(QStringLiteral("api/v2/x")));
        QVERIFY(backOnline);
        QVERIFY(!sentWhileOffline);
        // Coming back online must release the request once, not send it a second time.
        QCOMPARE(f->server.requests().size(), size_t(1));
        QVERIFY(reply.objectValue()->contains(QStringLiteral("ok")));
    }

    void offlineUntilTheTimeOutIsNeverSent()
    {
        Reachability network(false);
        client().setReachability(network, [](const QUrl&) { return true; });
        // The time-out covers the wait for the network too. The network stays offline here, so
        // after 0.2 seconds the request ends with the time-out text without having been sent.
        const auto error = apiErrorOf(client().postJSONCoded(QStringLiteral("api/v2/x"), {}, 0.2));
        QVERIFY2(error && error->kind() == APIError::Kind::Transport, qPrintable(describe(error)));
        QCOMPARE(error->message(), APIClient::timedOutText);
        QVERIFY(f->server.requests().empty());
    }

    void cancelledWhileOfflineIsNeverSent()
    {
        Reachability network(false);
        client().setReachability(network, [](const QUrl&) { return true; });
        CancellationSource source;
        QTimer::singleShot(50ms, [&] { source.cancel(); });
        const auto error = apiErrorOf(client().get<JSONValue>(QStringLiteral("api/v2/x"), {}, source.token()));
        QVERIFY(error && error->kind() == APIError::Kind::Cancelled);
        // Going online after the cancellation must not revive the request. The 50 ms of running
        // event loop give a forgotten waiter the chance to send, so that the empty list means
        // something.
        network.setOnline(true);
        QTest::qWait(50);
        QVERIFY(f->server.requests().empty());
    }

    // By default only addresses beyond this computer wait.
    void loopbackDoesNotWait()
    {
        Reachability network(false);
        // Without a function to decide, the client's own rule applies. It lets the loopback
        // address through, so the request succeeds although the network is reported offline.
        client().setReachability(network);
        f->server.script("GET", "/api/v2/x", {200, "{}"});
        QVERIFY(!failureOf(client().get<JSONValue>(QStringLiteral("api/v2/x"))));
    }

    // --- Cancellation ---------------------------------------------------------------------------

    void cancellingAbortsTheRequest()
    {
        f->server.script("GET", "/api/v2/slow", {200, "{}", "application/json", {}, 3000ms});
        CancellationSource source;
        QTimer::singleShot(100, [&] { source.cancel(); });
        QElapsedTimer timer;
        timer.start();
        const auto error = apiErrorOf(client().get<JSONValue>(QStringLiteral("api/v2/slow"), {}, source.token()));
        QVERIFY(error && error->kind() == APIError::Kind::Cancelled);
        // The bound lies below the server's delay of 3000 ms, so passing it shows that the request
        // was aborted and did not run until the reply came.
        QVERIFY(timer.elapsed() < 2500);
    }

    void cancelledBeforeStartSendsNothing()
    {
        CancellationSource source;
        // Cancelled before the token is taken: a token from a source that is already cancelled has
        // to count as cancelled from the start.
        source.cancel();
        const auto error = apiErrorOf(client().postJSONRaw(QStringLiteral("api/v2/x"), {}, source.token()));
        QVERIFY(error && error->kind() == APIError::Kind::Cancelled);
        QVERIFY(f->server.requests().empty());
    }

    void destroyedOwnerCancels()
    {
        f->server.script("GET", "/api/v2/slow", {200, "{}", "application/json", {}, 3000ms});
        // Held by pointer so that the callback can destroy it in the middle of the request.
        // Destroying a source has the same effect as cancelling it, which lets an object own its
        // loads by owning the source.
        auto owner = std::make_unique<CancellationSource>();
        auto task = client().get<JSONValue>(QStringLiteral("api/v2/slow"), {}, owner->token());
        QTimer::singleShot(50, [&] { owner.reset(); });
        const auto error = apiErrorOf(std::move(task));
        QVERIFY(error && error->kind() == APIError::Kind::Cancelled);
    }

    // A client closed while a request runs (the app quitting, a test ending) takes its
    // replies with it; the request ends as cancelled instead of waiting for ever.
    void closedClientEndsItsRequest()
    {
        f->server.script("GET", "/api/v2/slow", {200, "{}", "application/json", {}, 3000ms});
        auto task = client().get<JSONValue>(QStringLiteral("api/v2/slow"));
        // From here on client() must not be used in this test. The task is created beforehand
        // because starting it needs the client that is about to go.
        QTimer::singleShot(50, [&] { f->client.reset(); });
        QElapsedTimer timer;
        timer.start();
        const auto error = apiErrorOf(std::move(task));
        QVERIFY(error && error->kind() == APIError::Kind::Cancelled);
        QVERIFY(timer.elapsed() < 2500);
    }

    void resetCancelsOnlyThePreviousLoad()
    {
        // The delay keeps the first request running when the second one is started and reset() is
        // called.
        f->server.script("GET", "/api/v2/slow", {200, "{\"n\":1}", "application/json", {}, 300ms});
        CancellationSource loads;
        auto first = client().get<JSONValue>(QStringLiteral("api/v2/slow"), {}, loads.token());
        // reset() cancels the tokens handed out before and returns a fresh one, so the first load
        // ends while the second, from the same source, runs to its reply.
        auto second = client().get<JSONValue>(QStringLiteral("api/v2/slow"), {}, loads.reset());
        const auto firstError = apiErrorOf(std::move(first));
        QVERIFY(firstError && firstError->kind() == APIError::Kind::Cancelled);
        QVERIFY(!failureOf(std::move(second)));
    }

    void cancellableSleepEndsEarly()
    {
        CancellationSource source;
        QTimer::singleShot(50, [&] { source.cancel(); });
        QElapsedTimer timer;
        timer.start();
        const auto error = apiErrorOf(cancellableSleep(5s, source.token()));
        QVERIFY(error && error->kind() == APIError::Kind::Cancelled);
        // Well below the five seconds asked for, so the sleep was cut short by the cancellation at
        // 50 ms.
        QVERIFY(timer.elapsed() < 3000);
        // A default token belongs to no source and cannot be cancelled, so this sleep ends
        // normally and without an error.
        QVERIFY(!failureOf(cancellableSleep(10ms, CancellationToken())));
    }

    // --- Cookies --------------------------------------------------------------------------------

    void cookiesAreSentAndSurviveARestart()
    {
        // Sets two cookies. The first has a Max-Age and outlives the client; the second has
        // neither Max-Age nor Expires, so it lasts only as long as the client that received it.
        f->server.script("POST", "/api/v2/auth/login",
                         {200, "{}", "application/json",
                          {{"Set-Cookie", "qx-v2-session=s3cr3t; Path=/; Max-Age=3600; HttpOnly"},
                           {"Set-Cookie", "transient=t; Path=/"}}});
        f->server.script("GET", "/api/v2/auth/me", {200, "{}"});
        QVERIFY(!failureOf(client().postJSONRaw(QStringLiteral("api/v2/auth/login"), {})));
        QVERIFY(!failureOf(client().get<JSONValue>(QStringLiteral("api/v2/auth/me"))));
        const std::string cookie = lastRequest().header("Cookie");
        QVERIFY2(cookie.find("qx-v2-session=s3cr3t") != std::string::npos, cookie.c_str());
        QVERIFY(cookie.find("transient=t") != std::string::npos);

        // The cookie file is the owner's alone.
        const QFileInfo info(f->cookieFile());
        QVERIFY(info.exists());
        // Only the group and other bits are looked at. The owner's bits are masked out, so the
        // check does not depend on how the owner's access is reported.
        QCOMPARE(info.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
                 QFileDevice::Permissions());

        // A new client over the same file (a restart) still sends the session, not the transient cookie.
        f->client.reset();
        // The old client has been destroyed by now, so the new one can have the session only from
        // the file.
        f->client = f->makeClient();
        QVERIFY(!failureOf(client().get<JSONValue>(QStringLiteral("api/v2/auth/me"))));
        const std::string after = lastRequest().header("Cookie");
        QVERIFY2(after.find("qx-v2-session=s3cr3t") != std::string::npos, after.c_str());
        QVERIFY(after.find("transient") == std::string::npos);
    }

    // A reply that expires a cookie removes it, from the file too.
    void expiringACookieIsSaved()
    {
        f->server.script("POST", "/api/v2/auth/login",
                         {200, "{}", "application/json", {{"Set-Cookie", "qx-v2-session=abc; Path=/; Max-Age=3600"}}});
        // Max-Age=0 expires a cookie at once. It replaces the stored one because name and path are
        // the same.
        f->server.script("POST", "/api/v2/auth/logout",
                         {200, "{}", "application/json", {{"Set-Cookie", "qx-v2-session=; Path=/; Max-Age=0"}}});
        QVERIFY(!failureOf(client().postJSONRaw(QStringLiteral("api/v2/auth/login"), {})));
        // A second client reads the file while the first is still open, which shows that the
        // cookie is saved when the reply arrives and not when the client closes.
        QCOMPARE(f->makeClient()->cookieJar().cookies().size(), 1);
        QVERIFY(!failureOf(client().postJSONRaw(QStringLiteral("api/v2/auth/logout"), {})));
        QVERIFY(client().cookieJar().cookies().isEmpty());
        QVERIFY(f->makeClient()->cookieJar().cookies().isEmpty());
    }

    void deletingACookieByName()
    {
        f->server.script("POST", "/api/v2/auth/login",
                         {200, "{}", "application/json",
                          {{"Set-Cookie", "qx-v2-session=abc; Path=/; Max-Age=3600"}, {"Set-Cookie", "pref=1; Path=/; Max-Age=3600"}}});
        QVERIFY(!failureOf(client().postJSONRaw(QStringLiteral("api/v2/auth/login"), {})));
        // Returns how many cookies were removed: one of the two set by the login.
        QCOMPARE(client().cookieJar().deleteCookiesNamed(QStringLiteral("qx-v2-session")), 1);
        // Read back from the file by a new client: the deletion was saved, and the other cookie
        // was left alone.
        auto restarted = f->makeClient();
        const auto cookies = restarted->cookieJar().cookies();
        QCOMPARE(cookies.size(), 1);
        QCOMPARE(cookies.first().name(), QByteArray("pref"));
    }
};

// Runs under a QCoreApplication, which gives timers and network replies their event loop without
// needing a display. The moc file has to be included below because the class with Q_OBJECT is
// defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestAPIClient)
#include "tst_APIClient.moc"
