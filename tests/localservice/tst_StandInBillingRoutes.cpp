// The stand-in's money routes, driven through the wallet client as the billing page drives
// them: the seed reads strictly, the history pages end where the seed does, a malformed page
// request is refused as the service refuses it, and nothing answers without a session.
#include "Services/Billing/WalletService.h"
#include "StandInFixture.h"
#include "TestSupport.h"

#include <QSet>
#include <QTest>

// Qt Test runs init() before and cleanup() after each test slot, so every test begins with a newly
// read seed and no session. A test that needs an account signs in itself.
class TestStandInBillingRoutes : public QObject {
    Q_OBJECT
    std::unique_ptr<StandInFixture> f;
    // Builds a new service on each call from the current fixture's client. The temporary ends with
    // the full expression, so hand its task to runTask or apiErrorOf in that same expression
    // instead of storing it.
    WalletService wallet() const { return WalletService(*f->client); }

    // Posts the credentials through the fixture's own client, so later wallet() calls run in that
    // account's session. The reply is dropped, because only the session matters.
    void signInAs(const char* email, const char* password)
    {
        JSONObject body;
        body.insert(QStringLiteral("email"), QString::fromUtf8(email));
        body.insert(QStringLiteral("password"), QString::fromUtf8(password));
        runTask(f->client->postJSONRaw(QStringLiteral("api/v2/auth/login"), body));
    }

private Q_SLOTS:
    void init()
    {
        // The exact figures below come from this seed file, so a change to its bookings or
        // balances has to be matched in these tests.
        f = std::make_unique<StandInFixture>(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
    }
    void cleanup() { f.reset(); }

    void everyRouteNeedsASession()
    {
        // An empty optional would mean that the call succeeded, hence the test of error before its
        // kind.
        for (const auto& error : {apiErrorOf(wallet().wallet()), apiErrorOf(wallet().transactions(1)),
                                  apiErrorOf(wallet().economics())})
            QVERIFY2(error && error->kind() == APIError::Kind::Unauthorized, qPrintable(describe(error)));
    }

    // Maya's wallet, three recent bookings, 120 in pages of 50 holding every type, a credit of
    // 0, an empty description and a booking without a time; her dashboard shows.
    void theSeedReads()
    {
        f->signIn();
        const WalletResponse w = runTask(wallet().wallet());
        // The amounts are whole quarters, which binary floating point holds exactly, so equality
        // needs no tolerance.
        QCOMPARE(w.wallet, (WalletSnapshot{1.5, 0.25, 1.25, QStringLiteral("USD")}));
        QCOMPARE(w.recentTransactions.size(), 3);

        QList<WalletTransaction> all;
        QList<qsizetype> sizes;
        // Goes one page past the end on purpose: 120 bookings at 50 a page fill pages 1 to 3, and
        // page 4 must be an empty success that still reports the total of 120.
        for (qint64 page = 1; page <= 4; ++page) {
            const TransactionsPage p = runTask(wallet().transactions(page));
            QCOMPARE(p.total, std::optional<qint64>(120));
            sizes << p.transactions.size();
            all += p.transactions;
        }
        QCOMPARE(sizes, (QList<qsizetype>{50, 50, 20, 0}));
        QSet<QString> ids, types;
        bool zeroCredit = false, emptyDescription = false, noTime = false;
        for (const WalletTransaction& t : all) {
            ids.insert(t.id);
            types.insert(t.type);
            zeroCredit |= t.amountUsd == 0;
            // A missing description does not count here; it must be present and empty.
            emptyDescription |= t.description && t.description->isEmpty();
            noTime |= !t.createdAt;
        }
        // A set drops duplicates, so 120 distinct ids show that no booking appears on two pages.
        QCOMPARE(ids.size(), 120);
        for (const char* type : {"topup", "charge", "refund", "payout", "escrow_hold", "escrow_release", "builder_credit",
                                 "platform_credit", "llm_charge", "escrow_fee"})
            QVERIFY2(types.contains(QString::fromUtf8(type)), type);
        QVERIFY(zeroCredit && emptyDescription && noTime);

        const EconomicsDashboard d = runTask(wallet().economics());
        QVERIFY(d.isWorthShowing());
        QVERIFY(d.money && d.money->refunds30d > 0);
        QVERIFY(d.data && d.data->unreconciled30d > 0);
        QVERIFY(d.funnel.contains(QStringLiteral("chargeback.opened")));
    }

    void jonasHasNoBookings()
    {
        signInAs("jonas.berg@example.com", "orvane-demo-8530");
        QVERIFY(runTask(wallet().wallet()).recentTransactions.isEmpty());
        const TransactionsPage p = runTask(wallet().transactions(1));
        QVERIFY(p.transactions.isEmpty());
        // The total must be present and 0, since an absent one would not equal the optional.
        QCOMPARE(p.total, std::optional<qint64>(0));
        QVERIFY(!runTask(wallet().economics()).isWorthShowing());
    }

    // As strict as the service: "page" and "limit" whole numbers in range, both required.
    void malformedPages_data()
    {
        // malformedPages() splits this text at "&" and "=" and reads both halves without a check,
        // so every pair in a row needs its "=".
        QTest::addColumn<QString>("query");
        QTest::newRow("no page") << "limit=50";
        QTest::newRow("no limit") << "page=1";
        QTest::newRow("page 0") << "page=0&limit=50";
        QTest::newRow("a negative page") << "page=-1&limit=50";
        QTest::newRow("a page with a fraction") << "page=1.5&limit=50";
        QTest::newRow("a limit past 100") << "page=1&limit=101";
        QTest::newRow("a limit of 0") << "page=1&limit=0";
        QTest::newRow("a limit in words") << "page=1&limit=fifty";
    }
    void malformedPages()
    {
        QFETCH(QString, query);
        // Signed in first, so that the refusal is about the query and not the session.
        f->signIn();
        QueryItems items;
        for (const QString& pair : query.split(QLatin1Char('&'))) {
            const QStringList kv = pair.split(QLatin1Char('='));
            items.append({kv[0], kv[1]});
        }
        // Goes round WalletService, whose transactions() is given just a page number here, so that
        // a left-out limit or a word can reach the route as plain text.
        const auto error = apiErrorOf(f->client->getRaw(QStringLiteral("api/v2/user/transactions"), items));
        QVERIFY(error);
        QCOMPARE(error->status(), 400);
    }
};

QTEST_GUILESS_MAIN(TestStandInBillingRoutes)
#include "tst_StandInBillingRoutes.moc"
