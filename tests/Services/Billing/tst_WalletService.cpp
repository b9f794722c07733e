/*
 * Checks which request each wallet read sends and which kind of error a bad reply turns into. For
 * the requests, a row of requests_data() names an operation, and operations() maps that name to
 * the call that RequestTable::check is given, so the names in both places must agree. failures()
 * works apart from that table: it makes one transactions call per row and catches the APIError
 * itself.
 */
#include "Services/Billing/WalletService.h"

#include "RequestTable.h"
#include "TestSupport.h"

#include <QTest>

// The wallet client's requests, one per operation, and its failures as the client gives them.
class TestWalletService : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;

    // Returned by value, the service is a temporary that lasts to the end of the full expression,
    // so it still exists while failureOf or runTask works on its task.
    WalletService service() const { return WalletService(*f->client); }

    RequestTable::Operations operations() const
    {
        // Nothing is sent while the map is built; a request goes out when its lambda is called.
        return {
            {QStringLiteral("wallet"), [this] { return failureOf(service().wallet()); }},
            {QStringLiteral("page 1"), [this] { return failureOf(service().transactions(1)); }},
            {QStringLiteral("page 3"), [this] { return failureOf(service().transactions(3)); }},
            {QStringLiteral("economics"), [this] { return failureOf(service().economics()); }},
        };
    }

private Q_SLOTS:
    void init() { f = std::make_unique<LoopbackFixture>(); }
    void cleanup() { f.reset(); }

    void requests_data()
    {
        RequestTable::addColumns();
        QTest::newRow("wallet") << "wallet" << "GET" << "/api/v2/user/wallet" << QByteArray();
        // The target is compared as text, so the order of the query items counts.
        QTest::newRow("history: page, then limit")
            << "page 1" << "GET" << "/api/v2/user/transactions?page=1&limit=50" << QByteArray();
        QTest::newRow("an earlier page") << "page 3" << "GET" << "/api/v2/user/transactions?page=3&limit=50" << QByteArray();
        QTest::newRow("economics") << "economics" << "GET" << "/api/v2/economics/dashboard" << QByteArray();
    }
    void requests()
    {
        // The same body runs for every row, so all the replies are scripted although a row needs
        // just one.
        f->server.script("GET", "/api/v2/user/wallet",
                         {200, R"({"wallet":{"balance_credits":1,"held_credits":0,"available_credits":1,"currency":"USD"},"recent_transactions":[]})"});
        // Scripted by path without the query, so this one reply serves page 1 and page 3.
        f->server.script("GET", "/api/v2/user/transactions", {200, R"({"transactions":[]})"});
        f->server.script("GET", "/api/v2/economics/dashboard", {200, "{}"});
        RequestTable::check(f->server, operations());
    }

    // An unreadable page is the client's decoding error, never an empty page.
    void failures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("kind");
        QTest::newRow("a list that is an object") << 200 << QByteArray(R"({"transactions":{}})") << int(APIError::Kind::Decoding);
        // The body is empty, so the kind has to follow from the status alone.
        QTest::newRow("401") << 401 << QByteArray() << int(APIError::Kind::Unauthorized);
        QTest::newRow("500") << 500 << QByteArray(errorBody("Database unavailable").c_str()) << int(APIError::Kind::Server);
    }
    void failures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(int, kind);
        f->server.script("GET", "/api/v2/user/transactions", {status, reply.toStdString()});
        std::optional<APIError> error;
        try {
            runTask(service().transactions(2));
        } catch (const APIError& e) {
            error = e;
        }
        // Returns here if nothing was thrown, before the empty optional is read.
        QVERIFY(error);
        QCOMPARE(int(error->kind()), kind);
    }
};

QTEST_GUILESS_MAIN(TestWalletService)
#include "tst_WalletService.moc"
