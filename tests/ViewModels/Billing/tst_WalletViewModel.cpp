#include "ViewModels/Billing/WalletViewModel.h"

#include "HeldReply.h"
#include "IdsOf.h"
#include "TestSupport.h"

#include <QSignalSpy>
#include <QTest>

#include <map>
#include <mutex>

namespace {

const std::string walletPath = "/api/v2/user/wallet";
const std::string historyPath = "/api/v2/user/transactions";

std::string booking(const QString& id)
{
    return QStringLiteral(R"({"id":"%1","type":"charge","amount_usd":-0.01,"balance_after":1})").arg(id).toStdString();
}

// `count` bookings "<prefix><from>"…, as a page's list.
std::string bookings(const QString& prefix, int from, int count)
{
    std::string out = "[";
    for (int i = 0; i < count; ++i)
        out += (i ? "," : "") + booking(prefix + QString::number(from + i));
    return out + "]";
}

std::string page(const std::string& list, std::optional<int> total = std::nullopt)
{
    return R"({"transactions":)" + list + (total ? R"(,"total":)" + std::to_string(*total) : std::string()) + "}";
}

const std::string walletReply = R"({"wallet":{"balance_credits":1.5,"held_credits":0.25,"available_credits":1.25,"currency":"USD"},)"
                                R"("recent_transactions":[)" + booking(QStringLiteral("r1")) + "]}";

} // namespace

// The wallet model: the wallet then the first page, paging backwards through the history,
// failures that change nothing but what they must, and replies that arrive too late.
class TestWalletViewModel : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    std::unique_ptr<WalletViewModel> model;

    // The history's pages by number; a page not listed answers 500.
    std::shared_ptr<std::mutex> pagesMutex;
    std::shared_ptr<std::map<std::string, ScriptedReply>> pages;

    void servePages(std::map<std::string, ScriptedReply> replies)
    {
        {
            std::lock_guard lock(*pagesMutex);
            *pages = std::move(replies);
        }
        f->server.handle("GET", historyPath, [m = pagesMutex, p = pages](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(*m);
            const auto found = p->find(req.get_param_value("page"));
            if (found == p->end()) {
                res.status = 500;
                res.set_content(errorBody("No such page"), "application/json");
                return;
            }
            res.status = found->second.status;
            res.set_content(found->second.body, "application/json");
        });
    }

    QStringList askedPages() const
    {
        QStringList out;
        for (const RecordedRequest& r : f->server.requests("GET", historyPath))
            out << QString::fromStdString(r.rawQuery());
        return out;
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<LoopbackFixture>();
        model = std::make_unique<WalletViewModel>(WalletViewModel::Services{WalletService(*f->client)});
        pagesMutex = std::make_shared<std::mutex>();
        pages = std::make_shared<std::map<std::string, ScriptedReply>>();
    }
    void cleanup()
    {
        endAndDrain(model);
        f.reset();
    }

    void freshModel()
    {
        QVERIFY(!model->hasMore());
        QCOMPARE(model->page(), 1);
        QVERIFY(model->transactions().isEmpty());
        QVERIFY(!model->wallet());
        runTask(model->loadHistory(false)); // nothing known of earlier pages yet
        QVERIFY(f->server.requests().empty());
    }

    // 50, 50 and 20 of 120: more after the first two pages, none after the third; the page
    // asked for and its limit, always in that order.
    void pagesThroughTheHistory()
    {
        f->server.script("GET", walletPath, {200, walletReply});
        servePages({{"1", {200, page(bookings("t", 1, 50), 120)}},
                    {"2", {200, page(bookings("t", 51, 50), 120)}},
                    {"3", {200, page(bookings("t", 101, 20), 120)}}});
        runTask(model->load());
        QVERIFY(!model->isLoading());
        QCOMPARE(model->wallet()->availableCredits, 1.25);
        QCOMPARE(model->transactions().size(), 50); // the recent booking replaced by page 1
        QCOMPARE(model->transactions().first().id, QStringLiteral("t1"));
        QVERIFY(model->hasMore());
        runTask(model->loadHistory(false));
        QCOMPARE(model->transactions().size(), 100);
        QVERIFY(model->hasMore());
        runTask(model->loadHistory(false));
        QCOMPARE(model->transactions().size(), 120);
        QCOMPARE(model->transactions().last().id, QStringLiteral("t120"));
        QVERIFY(!model->hasMore());
        QCOMPARE(model->page(), 3);
        runTask(model->loadHistory(false)); // no more: nothing asked
        QCOMPARE(askedPages(), (QStringList{"page=1&limit=50", "page=2&limit=50", "page=3&limit=50"}));

        // Shown again, the page starts over from page 1.
        runTask(model->load());
        QCOMPARE(model->transactions().size(), 50);
        QCOMPARE(model->page(), 1);
        QVERIFY(model->hasMore());
    }

    // Without "total" the paging goes on while pages bring entries, even duplicates only, and
    // ends at the first empty page.
    void withoutTotal()
    {
        servePages({{"1", {200, page(bookings("t", 1, 2))}},
                    {"2", {200, page(bookings("t", 1, 2))}},
                    {"3", {200, page("[]")}}});
        runTask(model->loadHistory(true));
        QVERIFY(model->hasMore());
        runTask(model->loadHistory(false));
        QCOMPARE(idsOf(model->transactions()), (QStringList{"t1", "t2"})); // the held ones are not added again
        QVERIFY(model->hasMore());
        runTask(model->loadHistory(false));
        QVERIFY(!model->hasMore());
        QCOMPARE(model->page(), 3);
    }

    // A "total" the held list never reaches (duplicates, a count that changed): the first
    // empty page ends the paging, so no click asks further on for good.
    void aTotalNeverReached()
    {
        servePages({{"1", {200, page(bookings("t", 1, 2), 10)}},
                    {"2", {200, page(bookings("t", 2, 2), 10)}},
                    {"3", {200, page("[]", 10)}}});
        runTask(model->loadHistory(true));
        runTask(model->loadHistory(false));
        QCOMPARE(idsOf(model->transactions()), (QStringList{"t1", "t2", "t3"}));
        QVERIFY(model->hasMore());
        runTask(model->loadHistory(false));
        QVERIFY(!model->hasMore());
        runTask(model->loadHistory(false));
        QCOMPARE(askedPages().size(), 3);
    }

    // Duplicates inside one page are both kept; one held from before is skipped; the held
    // order never changes.
    void mergeTakesTheHeldIdsOnce()
    {
        servePages({{"1", {200, page(bookings("t", 1, 2), 6)}},
                    {"2", {200, page("[" + booking("t2") + "," + booking("t9") + "," + booking("t9") + "]", 6)}}});
        runTask(model->loadHistory(true));
        runTask(model->loadHistory(false));
        QCOMPARE(idsOf(model->transactions()), (QStringList{"t1", "t2", "t9", "t9"}));
        QVERIFY(model->hasMore()); // 4 of 6
    }

    // A page that fails, or whose list cannot be read, changes nothing but the flag: the same
    // page is asked again, and on reset the list (here the recent bookings) stays.
    void aFailedPageIsAskedAgain_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("500") << 500 << QByteArray(errorBody("Try again").c_str());
        QTest::newRow("401") << 401 << QByteArray();
        QTest::newRow("a list that is an object") << 200 << QByteArray(R"({"transactions":{},"total":3})");
        QTest::newRow("one entry that cannot be read")
            << 200 << QByteArray(R"({"transactions":[{"id":"t9","type":"charge"}],"total":3})");
    }
    void aFailedPageIsAskedAgain()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        f->server.script("GET", walletPath, {200, walletReply});
        servePages({{"1", {status, reply.toStdString()}}});
        runTask(model->load());
        QCOMPARE(idsOf(model->transactions()), QStringList{"r1"}); // not emptied
        QVERIFY(!model->error());
        QVERIFY(!model->hasMore());

        servePages({{"1", {200, page(bookings("t", 1, 2), 3)}}, {"2", {status, reply.toStdString()}}});
        runTask(model->loadHistory(true));
        QVERIFY(model->hasMore());
        runTask(model->loadHistory(false));
        QVERIFY(!model->isLoadingMore());
        QCOMPARE(model->page(), 1);
        QCOMPARE(idsOf(model->transactions()), (QStringList{"t1", "t2"}));
        QVERIFY(model->hasMore());
        servePages({{"2", {200, page(bookings("t", 3, 1), 3)}}});
        runTask(model->loadHistory(false));
        QCOMPARE(askedPages().mid(2), (QStringList{"page=2&limit=50", "page=2&limit=50"}));
        QCOMPARE(idsOf(model->transactions()), (QStringList{"t1", "t2", "t3"}));
        QVERIFY(!model->hasMore());
    }

    // 401 on the wallet: a sign-in, no text, no history; the next load clears it first.
    void signedOut()
    {
        f->server.script("GET", walletPath, {401, errorBody("Not signed in.")});
        servePages({{"1", {200, page("[]")}}});
        runTask(model->load());
        QVERIFY(model->needsLogin());
        QVERIFY(!model->error());
        QVERIFY(!model->isLoading());
        QVERIFY(askedPages().isEmpty());

        f->server.script("GET", walletPath, {200, walletReply});
        runTask(model->load());
        QVERIFY(!model->needsLogin());
        QVERIFY(model->wallet());
    }

    // Another failure is the error line, the earlier wallet stays, and the history is read.
    void aFailedWalletStillReadsTheHistory()
    {
        f->server.script("GET", walletPath, {200, walletReply});
        servePages({{"1", {200, page(bookings("t", 1, 1), 1)}}});
        runTask(model->load());
        f->server.script("GET", walletPath, {500, errorBody("Database unavailable")});
        servePages({{"1", {200, page(bookings("u", 1, 2), 2)}}});
        runTask(model->load());
        QCOMPARE(model->error(), std::optional<QString>(QStringLiteral("Database unavailable")));
        QCOMPARE(model->wallet()->balanceCredits, 1.5);
        QCOMPARE(idsOf(model->transactions()), (QStringList{"u1", "u2"}));
        QVERIFY(!model->isLoading());

        // The next success clears the line.
        f->server.script("GET", walletPath, {200, walletReply});
        runTask(model->load());
        QVERIFY(!model->error());
    }

    // A reset drops the reply of an earlier page still on its way, and frees its flag.
    void aResetDropsAnEarlierPage()
    {
        servePages({{"1", {200, page(bookings("t", 1, 2), 10)}}});
        runTask(model->loadHistory(true));
        HeldReply held;
        f->server.handle("GET", historyPath, [held](const httplib::Request& req, httplib::Response& res) {
            if (req.get_param_value("page") == "2") {
                held.wait();
                res.set_content(page(bookings("late", 1, 3), 10), "application/json");
                return;
            }
            res.set_content(page(bookings("n", 1, 2), 10), "application/json");
        });
        auto earlier = model->loadHistory(false);
        QTRY_COMPARE(f->server.requests("GET", historyPath).size(), size_t(2));
        QVERIFY(model->isLoadingMore());
        runTask(model->loadHistory(true));
        QVERIFY(!model->isLoadingMore());
        held.release();
        runTask(std::move(earlier));
        drainEvents();
        QCOMPARE(idsOf(model->transactions()), (QStringList{"n1", "n2"}));
        QCOMPARE(model->page(), 1);
    }

    // The page goes while the wallet is on its way: nothing is written, not even the flag.
    void leavingWritesNothing()
    {
        HeldReply held;
        f->server.handle("GET", walletPath, [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.set_content(walletReply, "application/json");
        });
        auto loading = model->load();
        QVERIFY(model->isLoading());
        QTRY_COMPARE(f->server.requests("GET", walletPath).size(), size_t(1));
        QSignalSpy changed(model.get(), &WalletViewModel::changed);
        model->leave();
        held.release();
        runTask(std::move(loading));
        drainEvents();
        QVERIFY(changed.isEmpty());
        QVERIFY(!model->wallet());
        QVERIFY(!model->error());
        QVERIFY(f->server.requests("GET", historyPath).empty());
    }

    // A newer load drops the older one's wallet.
    void aNewerLoadWins()
    {
        HeldReply held;
        f->server.handle("GET", walletPath, [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.set_content(R"({"wallet":{"balance_credits":9,"held_credits":0,"available_credits":9,"currency":"USD"},"recent_transactions":[]})",
                            "application/json");
        });
        servePages({{"1", {200, page("[]")}}});
        auto older = model->load();
        QTRY_COMPARE(f->server.requests("GET", walletPath).size(), size_t(1));
        f->server.script("GET", walletPath, {200, walletReply});
        runTask(model->load());
        held.release();
        runTask(std::move(older));
        drainEvents();
        QCOMPARE(model->wallet()->balanceCredits, 1.5);
    }
};

QTEST_GUILESS_MAIN(TestWalletViewModel)
#include "tst_WalletViewModel.moc"
