/*
 * Runs MarketplaceViewModel against a scripted service, without a network, and checks order,
 * paging, filters and what stays shown after failures, cancellations and overlapping loads. load()
 * fetches the summary, sorts it and asks for the records of the first nine employees;
 * loadNextBatch() continues from there. FakeStorefront answers both kinds of request through the
 * two functions the model is built with, and logs the ids asked for. It can hold replies until
 * release(), which lets a test start a second load or end the model while the first reply is still
 * out.
 */
#include "Core/Foundation/APIError.h"
#include "IdsOf.h"
#include "Net/Http/NextEmission.h"
#include "TestSupport.h"
#include "ViewModels/Marketplace/MarketplaceViewModel.h"

#include <QHash>
#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

namespace {

MarketplaceSummaryWorker summary(const QString& id, const QString& name, std::optional<QString> service = {},
                                 std::optional<qint64> installs = {})
{
    return {id, name, std::move(service), installs};
}

// Sets the id, the name and the service, which sits inside the capabilities; the other fields keep
// their defaults.
MarketplaceWorker worker(const QString& id, const QString& name, const QString& service)
{
    MarketplaceWorker::Fields f;
    f.id = id;
    f.name = name;
    f.capabilities = MarketplaceCapabilities{service};
    return MarketplaceWorker(std::move(f));
}

// "id|name|service|installs" per summary, "-" for an absent member.
QList<MarketplaceSummaryWorker> summaries(const QStringList& rows)
{
    // A row needs all four fields, since at() asserts on a missing one. A 0 for installs is a
    // present zero, unlike "-", and the order test uses both.
    QList<MarketplaceSummaryWorker> out;
    for (const QString& row : rows) {
        const QStringList fields = row.split(u'|');
        out.append(summary(fields.at(0), fields.at(1), fields.at(2) == u"-" ? std::nullopt : std::optional(fields.at(2)),
                           fields.at(3) == u"-" ? std::nullopt : std::optional(fields.at(3).toLongLong())));
    }
    return out;
}

} // namespace

// The storefront's service as the test scripts it: the summary and the records it holds,
// failures to answer with, and replies held back until release().
class FakeStorefront : public QObject {
    Q_OBJECT
public:
    // Kept apart from the records on purpose: a test can list an employee whose record is missing
    // or says something else than the summary.
    QList<MarketplaceSummaryWorker> summaryReply;
    QHash<QString, MarketplaceWorker> records;
    // A null pointer means that the request succeeds, so setting nullptr ends a scripted failure.
    std::exception_ptr summaryFailure;
    std::exception_ptr pageFailure;
    // What a page answers instead of the asked records, when set.
    std::optional<QList<MarketplaceWorker>> pageReply;
    // Both flags are read when a request is made. Changing one later neither frees a reply that
    // already waits nor holds it back.
    bool holdSummary = false;
    bool holdPages = false;
    int summaryCalls = 0;
    // One entry per batch request, in the order of the calls and logged before the answer, so a
    // failed or held batch counts too.
    QList<QStringList> asked;

    // Fills both sides at once. Adding the same id twice would replace the record but list the
    // employee twice in the summary.
    void add(const MarketplaceWorker& w, std::optional<qint64> installs = {})
    {
        records.insert(w.id(), w);
        summaryReply.append(summary(w.id(), w.name(), w.service(), installs));
    }

    // Frees all replies waiting at this moment, summaries and batches alike. Requests made
    // afterwards wait for another release() as long as their flag is set. Draining lets the woken
    // coroutines run before the test goes on.
    void release()
    {
        Q_EMIT released();
        drainEvents();
    }

    // Not a coroutine itself, so the call is counted and the reply copied before it returns. The
    // token is ignored: a held reply still arrives after the model has lost interest, and it is up
    // to the model to drop it.
    QCoro::Task<QList<MarketplaceSummaryWorker>> loadSummary(CancellationToken)
    {
        ++summaryCalls;
        // What the service would have sent at the time of the request.
        return answer(summaryReply, summaryFailure, holdSummary);
    }

    // Unknown ids are skipped without an error, so a reply can be shorter than the request. A set
    // pageReply wins over the records, even if it has nothing to do with the ids.
    QCoro::Task<QList<MarketplaceWorker>> loadPage(QStringList ids, CancellationToken)
    {
        asked.append(ids);
        QList<MarketplaceWorker> reply;
        for (const QString& id : ids)
            if (records.contains(id))
                reply.append(records.value(id));
        if (pageReply)
            reply = *pageReply;
        return answer(std::move(reply), pageFailure, holdPages);
    }

Q_SIGNALS:
    void released();

private:
    // The reply, or the failure, once release() lets a held one go.
    template <class T>
    QCoro::Task<T> answer(T reply, std::exception_ptr failure, bool hold)
    {
        // After the wait only the parameters are used, which live in the coroutine's own frame.
        // The store's members may have changed or gone by then.
        if (hold) {
            const bool here = co_await nextEmission(this, &FakeStorefront::released);
            if (!here)
                throw APIError::cancelled();
        }
        // Thrown after the wait, so a failure can be held back just like a reply.
        if (failure)
            std::rethrow_exception(failure);
        co_return reply;
    }
};

class TestMarketplaceViewModel : public QObject {
    Q_OBJECT
    std::unique_ptr<FakeStorefront> store;
    // Its two functions keep a raw pointer to the store, so the model has to end first. cleanup()
    // does that, and the order of the members does the same.
    std::unique_ptr<MarketplaceViewModel> model;

    // Twenty employees that are not ready, of two unlisted services (which rank alike) and no
    // installs: storefront order is the order of their names, which the reply does not follow.
    void seedTwenty()
    {
        // Counts down, so the reply comes in the reverse of the expected order and a model that
        // did not sort would fail. The numbers are padded to two digits, because w2 would
        // otherwise sort after w10. Odd ones get Myspace, even ones Bebo.
        for (int i = 20; i >= 1; --i) {
            const QString n = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
            store->add(worker(QStringLiteral("w") + n, QStringLiteral("Emp ") + n,
                              i % 2 ? QStringLiteral("Myspace") : QStringLiteral("Bebo")));
        }
    }

    std::unique_ptr<MarketplaceViewModel> makeModel()
    {
        // The pointer is copied when the model is built. Replacing the store would leave an
        // existing model with the old one.
        return std::make_unique<MarketplaceViewModel>(
            [s = store.get()](CancellationToken cancel) { return s->loadSummary(std::move(cancel)); },
            [s = store.get()](QStringList ids, CancellationToken cancel) { return s->loadPage(std::move(ids), std::move(cancel)); });
    }

    // A load of the twenty whose first batch has been asked for and is held back.
    QCoro::Task<void> loadHoldingTheFirstBatch()
    {
        seedTwenty();
        // Stays set after this helper returns, so the batches of a later load wait as well. A test
        // that wants them answered at once has to clear it.
        store->holdPages = true;
        // The task comes back unfinished. The caller has to release the store and then run the
        // task to its end.
        auto loading = model->load();
        (void)QTest::qWaitFor([this] { return !store->asked.isEmpty(); }); // the caller checks
        return loading;
    }

    // Both ends are included: range(19, 20) is w19 and w20.
    static QStringList range(int from, int to)
    {
        QStringList out;
        for (int i = from; i <= to; ++i)
            out.append(QStringLiteral("w%1").arg(i, 2, 10, QLatin1Char('0')));
        return out;
    }

private Q_SLOTS:
    void init()
    {
        store = std::make_unique<FakeStorefront>();
        model = makeModel();
    }
    // Ends the model while the store it points to still exists. The last drain lets coroutines
    // finish that were still waiting on the store.
    void cleanup()
    {
        endAndDrain(model);
        store.reset();
        drainEvents();
    }

    void ordersTheStorefront_data()
    {
        QTest::addColumn<QStringList>("reply");
        QTest::addColumn<QStringList>("order");
        // The ready employee has an unlisted service and no installs, the other one 9000, so
        // readiness outweighs both.
        QTest::newRow("ready first, whatever the rest")
            << QStringList{QStringLiteral("a|Ads Ace|Google Ads|9000"), QStringLiteral("r|Newsletter Writer|Myspace|-")}
            << QStringList{QStringLiteral("r"), QStringLiteral("a")};
        QTest::newRow("ready ones among themselves by rank")
            << QStringList{QStringLiteral("y|Yelp Reputation Keeper|Yelp|-"), QStringLiteral("l|LinkedIn Outreach Rep|LinkedIn|-")}
            << QStringList{QStringLiteral("l"), QStringLiteral("y")};
        // Services are compared by rank, then the tie is settled by name. Uma's service is
        // unlisted and Mo has none; they rank alike, and mo comes before uma although the reply
        // has them the other way round.
        QTest::newRow("rank 5 before 40; unlisted and missing tie after both")
            << QStringList{QStringLiteral("u|Uma|Myspace|-"), QStringLiteral("m|Mo|-|-"), QStringLiteral("k|Kit|Kakao Moment|-"),
                           QStringLiteral("t|Tess|TikTok One|-")}
            << QStringList{QStringLiteral("t"), QStringLiteral("k"), QStringLiteral("m"), QStringLiteral("u")};
        // "google ads" in lower case matches no rank. Its five installs do not help, since
        // installs count only between equal ranks.
        QTest::newRow("ranks are case-sensitive")
            << QStringList{QStringLiteral("g|Gus|google ads|5"), QStringLiteral("p|Pat|Patreon|-")}
            << QStringList{QStringLiteral("p"), QStringLiteral("g")};
        // Amy has no installs given and Zed has 0. That is a tie, so the name decides and puts Amy
        // first, against the order of the reply.
        QTest::newRow("installs: 12, 3, then missing and 0 alike")
            << QStringList{QStringLiteral("z|Zed|Yelp|0"), QStringLiteral("m|Amy|Yelp|-"), QStringLiteral("t|Tom|Yelp|3"),
                           QStringLiteral("w|Wes|Yelp|12")}
            << QStringList{QStringLiteral("w"), QStringLiteral("t"), QStringLiteral("m"), QStringLiteral("z")};
        // "ava stone" and "Ava  Stone!" both become ava-stone. With nothing left to compare, a2
        // stays ahead of a1 as in the reply, which needs a stable sort.
        QTest::newRow("names by slug; equal slugs keep the reply's order")
            << QStringList{QStringLiteral("b|Ben Ray|Yelp|1"), QStringLiteral("a2|ava stone|Yelp|1"),
                           QStringLiteral("a1|Ava  Stone!|Yelp|1")}
            << QStringList{QStringLiteral("a2"), QStringLiteral("a1"), QStringLiteral("b")};
        // The slugs are ava-anne, ava-bell and avab. Comparing the plain names would put Ava Bell
        // first, because a blank sorts before a hyphen.
        QTest::newRow("the slug, not the name: a hyphen orders before a letter")
            << QStringList{QStringLiteral("b|Ava Bell|Yelp|-"), QStringLiteral("a|Ava-Anne|Yelp|-"), QStringLiteral("c|Avab|Yelp|-")}
            << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    }
    void ordersTheStorefront()
    {
        QFETCH(QStringList, reply);
        QFETCH(QStringList, order);
        QStringList ids;
        for (const MarketplaceSummaryWorker& s : MarketplaceViewModel::sortedForStorefront(summaries(reply)))
            ids.append(s.id);
        QCOMPARE(ids, order);
    }

    void pagesNineAtATimeInStorefrontOrder()
    {
        seedTwenty();
        // load() includes the first batch: once it has run, nine employees are shown without a
        // call to loadNextBatch().
        runTask(model->load());
        QCOMPARE(store->asked, (QList<QStringList>{range(1, 9)}));
        QCOMPARE(idsOf(model->workers()), range(1, 9));
        QVERIFY(!model->isLoading());
        QVERIFY(model->hasMore());

        // Twenty employees make batches of 9, 9 and 2. The short last one ends the paging.
        runTask(model->loadNextBatch());
        runTask(model->loadNextBatch());
        QCOMPARE(store->asked, (QList<QStringList>{range(1, 9), range(10, 18), range(19, 20)}));
        QCOMPARE(idsOf(model->workers()), range(1, 20));
        QVERIFY(!model->hasMore());
        // With nothing left, the call returns without a request, so the log stays at three
        // entries.
        runTask(model->loadNextBatch());
        QCOMPARE(store->asked.size(), 3);
    }

    // Without ids there is no batch to ask for, and an empty storefront counts as a result, not as
    // an error.
    void anEmptySummaryAsksForNoBatch()
    {
        runTask(model->load());
        QCOMPARE(store->summaryCalls, 1);
        QVERIFY(store->asked.isEmpty());
        QVERIFY(model->workers().isEmpty());
        QVERIFY(!model->hasMore());
        QVERIFY(!model->isLoading());
        QCOMPARE(model->error(), std::optional<QString>());
    }

    // Batch order decides, each id once: missing ones are passed for good, a repeated one
    // keeps its first record, one already shown is not added again.
    void mergesABatchByItsOrder()
    {
        seedTwenty();
        runTask(model->load());
        // The batch asked for is w10 to w18. The reply has w12 before w10, a second w10, and w03,
        // which is already shown. What is added is w10 with its first record and then w12; w11 and
        // w13 to w18 are missing and leave no gap.
        store->pageReply = QList<MarketplaceWorker>{
            store->records.value(QStringLiteral("w12")), worker(QStringLiteral("w10"), QStringLiteral("First"), QStringLiteral("Yelp")),
            worker(QStringLiteral("w10"), QStringLiteral("Second"), QStringLiteral("Yelp")), store->records.value(QStringLiteral("w03"))};
        QSignalSpy workersChanged(model.get(), &MarketplaceViewModel::workersChanged);
        runTask(model->loadNextBatch());
        QCOMPARE(workersChanged.size(), 1); // one change for the whole batch
        QCOMPARE(idsOf(model->workers()), (range(1, 9) + QStringList{QStringLiteral("w10"), QStringLiteral("w12")}));
        QCOMPARE(model->workers().at(9).name(), QStringLiteral("First"));
        store->pageReply.reset();
        runTask(model->loadNextBatch());
        // Paging moves on by the ids asked for, not by the records received. Otherwise the seven
        // missing ones would be asked for again and again.
        QCOMPARE(store->asked.last(), range(19, 20));
    }

    void offersTheReadyEmployeesServicesAsFilters()
    {
        store->add(worker(QStringLiteral("r1"), QStringLiteral("Telegram Community Host"), QStringLiteral("Telegram")));
        store->add(worker(QStringLiteral("r2"), QStringLiteral("Support Desk Agent"), QStringLiteral("Support")));
        store->add(worker(QStringLiteral("r3"), QStringLiteral("Yelp Reputation Keeper"), QStringLiteral("Yelp")));
        store->add(worker(QStringLiteral("r4"), QStringLiteral("Handmade Shop Seller"), QStringLiteral("Etsy")));
        store->add(worker(QStringLiteral("r5"), QStringLiteral("Shop Launch Assistant"), QStringLiteral("Shopify")));
        store->add(worker(QStringLiteral("r6"), QStringLiteral("Newsletter Writer"), QStringLiteral("Email Marketing")));
        store->add(worker(QStringLiteral("n1"), QStringLiteral("Calendar Clerk"), QStringLiteral("Calendly")));
        store->add(worker(QStringLiteral("n2"), QStringLiteral("Review Runner"), QStringLiteral("Yelp")));
        // Storefront order would put the ready ones by rank; the filters follow the records'
        // order, so load them as the reply lists them.
        store->summaryReply = summaries({QStringLiteral("r1|Telegram Community Host|-|-"),
                                         QStringLiteral("r2|Support Desk Agent|-|-"), QStringLiteral("r3|Yelp Reputation Keeper|-|-"),
                                         QStringLiteral("r4|Handmade Shop Seller|-|-"), QStringLiteral("r5|Shop Launch Assistant|-|-"),
                                         QStringLiteral("r6|Newsletter Writer|-|-"), QStringLiteral("n1|Calendar Clerk|-|-"),
                                         QStringLiteral("n2|Review Runner|-|-")});
        // Eight employees fit into one batch of nine, so all the records are there when the
        // filters are read.
        runTask(model->load());
        // The offered services come from ready employees only: Calendly belongs to one that is not
        // ready and is absent. Support is in neither list, although r2 is ready.
        QCOMPARE(model->primaryFilters(), (QStringList{QStringLiteral("All"), QStringLiteral("Yelp"), QStringLiteral("Telegram"),
                                                       QStringLiteral("Shopify"), QStringLiteral("Etsy")}));
        QCOMPARE(model->secondaryFilters(), QStringList{QStringLiteral("Email Marketing")});

        // A filter narrows all loaded employees, not just the ready ones it was offered for, so n2
        // shows up next to r3. A service that is not offered, such as Calendly, can still be set.
        model->setFilter(QStringLiteral("Yelp"));
        QCOMPARE(idsOf(model->filtered()), (QStringList{QStringLiteral("r3"), QStringLiteral("n2")}));
        model->setFilter(QStringLiteral("Calendly"));
        QCOMPARE(idsOf(model->filtered()), QStringList{QStringLiteral("n1")});
    }

    void aChosenFilterStopsPaging()
    {
        seedTwenty();
        runTask(model->load());
        QSignalSpy paging(model.get(), &MarketplaceViewModel::pagingChanged);
        model->setFilter(QStringLiteral("Myspace"));
        QCOMPARE(paging.size(), 1);
        // Eleven employees are still unread, but a chosen filter reports no more and turns
        // loadNextBatch() into a call without a request.
        QVERIFY(!model->hasMore());
        runTask(model->loadNextBatch());
        QCOMPARE(store->asked.size(), 1);
        QCOMPARE(idsOf(model->filtered()), (QStringList{QStringLiteral("w01"), QStringLiteral("w03"), QStringLiteral("w05"),
                                                        QStringLiteral("w07"), QStringLiteral("w09")}));
        // Going back to All resumes where paging stopped: w10 to w18 come next, not the first nine
        // again.
        model->setFilter(QStringLiteral("All"));
        runTask(model->loadNextBatch());
        QCOMPARE(store->asked.last(), range(10, 18));
    }

    void summaryFailures_data()
    {
        QTest::addColumn<int>("kind"); // 0: 401, 1: the service's text, 2: no text of its own
        QTest::addColumn<bool>("needsLogin");
        QTest::addColumn<std::optional<QString>>("error");
        QTest::newRow("signed out") << 0 << true << std::optional<QString>();
        QTest::newRow("the service's text") << 1 << false << std::optional(QStringLiteral("Storefront closed"));
        QTest::newRow("a failure without a text") << 2 << false << std::optional(QStringLiteral("Failed to load marketplace"));
    }
    void summaryFailures()
    {
        QFETCH(int, kind);
        QFETCH(bool, needsLogin);
        QFETCH(std::optional<QString>, error);
        // The rows carry an index into this array. Being signed out sets needsLogin and no text,
        // the service's own text is shown as it is, and an exception of another type gives the
        // general message instead of its "lost".
        const std::exception_ptr failures[] = {std::make_exception_ptr(APIError::unauthorized()),
                                               std::make_exception_ptr(APIError::server(503, QStringLiteral("Storefront closed"))),
                                               std::make_exception_ptr(std::runtime_error("lost"))};
        store->summaryFailure = failures[kind];
        runTask(model->load());
        QCOMPARE(model->needsLogin(), needsLogin);
        QCOMPARE(model->error(), error);
        QVERIFY(!model->isLoading());
        QVERIFY(model->workers().isEmpty());
        QVERIFY(store->asked.isEmpty());

        // The next load clears both before it asks again.
        store->summaryFailure = nullptr;
        // The store was empty until now, so the nine employees at the end can only come from this
        // second load.
        seedTwenty();
        runTask(model->load());
        QVERIFY(!model->needsLogin());
        QCOMPARE(model->error(), std::optional<QString>());
        QCOMPARE(model->workers().size(), 9);
    }

    // A summary that could not be read leaves the storefront shown as it was, and says so.
    void aFailedReloadKeepsWhatIsShown()
    {
        seedTwenty();
        runTask(model->load());
        store->summaryFailure = std::make_exception_ptr(APIError::decoding(QStringLiteral("Expected an array")));
        runTask(model->load());
        QCOMPARE(idsOf(model->workers()), range(1, 9));
        QVERIFY(model->error());
        QVERIFY(!model->isLoading());
        // The position in the old summary survives the failed reload too, so paging goes on with
        // w10 to w18.
        runTask(model->loadNextBatch());
        QCOMPARE(store->asked.last(), range(10, 18));
    }

    // A failed batch keeps what is shown and stops paging until the next load.
    void batchFailures_data()
    {
        QTest::addColumn<bool>("signedOut");
        QTest::newRow("signed out") << true;
        QTest::newRow("a server failure") << false;
    }
    void batchFailures()
    {
        QFETCH(bool, signedOut);
        seedTwenty();
        runTask(model->load());
        // Set after the first load, so that nine employees are already shown when the second batch
        // fails.
        store->pageFailure = signedOut ? std::make_exception_ptr(APIError::unauthorized())
                                       : std::make_exception_ptr(APIError::server(500, QStringLiteral("Boom")));
        runTask(model->loadNextBatch());
        QCOMPARE(model->needsLogin(), signedOut);
        QCOMPARE(model->error(), signedOut ? std::optional<QString>() : std::optional(QStringLiteral("Boom")));
        QCOMPARE(idsOf(model->workers()), range(1, 9));
        QVERIFY(!model->hasMore());
        QVERIFY(!model->isLoadingPage());
        runTask(model->loadNextBatch());
        // The first batch and the failed one. The call after the failure sent nothing, because
        // paging has stopped.
        QCOMPARE(store->asked.size(), 2);

        store->pageFailure = nullptr;
        runTask(model->load());
        // A new load starts again at the first employee rather than at the batch that failed.
        QCOMPARE(store->asked.last(), range(1, 9));
        QVERIFY(model->hasMore());
    }

    // A cancelled batch is no failure: nothing is said and the next call asks again.
    void aCancelledBatchShowsNothingAndPagingGoesOn()
    {
        seedTwenty();
        // Set before the load, so it is the very first batch that ends cancelled and nothing is
        // shown yet.
        store->pageFailure = std::make_exception_ptr(APIError::cancelled());
        runTask(model->load());
        QCOMPARE(model->error(), std::optional<QString>());
        QVERIFY(!model->needsLogin());
        QVERIFY(!model->isLoading());
        QVERIFY(!model->isLoadingPage());
        QVERIFY(model->hasMore());
        store->pageFailure = nullptr;
        runTask(model->loadNextBatch());
        // The same nine ids twice: a cancelled batch does not move the position, so none of its
        // employees is skipped.
        QCOMPARE(store->asked, (QList<QStringList>{range(1, 9), range(1, 9)}));
        QCOMPARE(idsOf(model->workers()), range(1, 9));
    }

    // Unlike the failures above, a cancelled summary sets neither a text nor needsLogin, but the
    // loading state still has to end.
    void aCancelledSummaryShowsNothing()
    {
        store->summaryFailure = std::make_exception_ptr(APIError::cancelled());
        runTask(model->load());
        QCOMPARE(model->error(), std::optional<QString>());
        QVERIFY(!model->needsLogin());
        QVERIFY(!model->isLoading());
    }

    void aBatchInFlightDropsASecondCall()
    {
        auto loading = loadHoldingTheFirstBatch();
        QCOMPARE(store->asked.size(), 1);
        QVERIFY(model->isLoadingPage());
        // Has to return at once while the first batch is held. If it queued up behind that batch,
        // runTask would wait for a release() that comes only later.
        runTask(model->loadNextBatch());
        QCOMPARE(store->asked.size(), 1);
        store->release();
        runTask(std::move(loading));
        QVERIFY(!model->isLoading());
        QCOMPARE(model->workers().size(), 9);
    }

    // The newer load's summary decides, whichever reply comes back first.
    void aNewerLoadDropsTheOlderSummary()
    {
        seedTwenty();
        store->holdSummary = true;
        auto first = model->load();
        // The first request already took its copy of the twenty, so the two held summaries differ.
        // One release() then frees both.
        store->summaryReply = summaries({QStringLiteral("x1|Xena|Yelp|-")});
        store->records.insert(QStringLiteral("x1"), worker(QStringLiteral("x1"), QStringLiteral("Xena"), QStringLiteral("Yelp")));
        auto second = model->load();
        QCOMPARE(store->summaryCalls, 2);
        store->release();
        runTask(std::move(second));
        runTask(std::move(first));
        // The older summary is dropped before it leads to a batch, so w01 to w09 never appear in
        // the log.
        QCOMPARE(store->asked, QList<QStringList>{QStringList{QStringLiteral("x1")}});
        QCOMPARE(idsOf(model->workers()), QStringList{QStringLiteral("x1")});
        QVERIFY(!model->isLoading());
    }

    // The older load's batch in flight neither holds back the newer first batch nor lands.
    void aNewerLoadIsNotSwallowedByTheOlderBatch()
    {
        auto first = loadHoldingTheFirstBatch();
        QCOMPARE(store->asked.size(), 1);
        store->summaryReply = summaries({QStringLiteral("x1|Xena|Yelp|-"), QStringLiteral("x2|Yuri|Yelp|-")});
        store->records.insert(QStringLiteral("x1"), worker(QStringLiteral("x1"), QStringLiteral("Xena"), QStringLiteral("Yelp")));
        store->records.insert(QStringLiteral("x2"), worker(QStringLiteral("x2"), QStringLiteral("Yuri"), QStringLiteral("Yelp")));
        auto second = model->load();
        // A batch in flight blocks further calls of the same load, as tested above, but not the
        // first batch of a newer one. Both requests are out at this point.
        QTRY_COMPARE(store->asked.size(), 2);
        QCOMPARE(store->asked, (QList<QStringList>{range(1, 9), {QStringLiteral("x1"), QStringLiteral("x2")}}));
        QVERIFY(model->isLoadingPage());
        store->release();
        runTask(std::move(second));
        // The older task has to finish too before the checks, or its late batch could still land
        // after them.
        runTask(std::move(first));
        QCOMPARE(idsOf(model->workers()), (QStringList{QStringLiteral("x1"), QStringLiteral("x2")}));
        QVERIFY(!model->isLoading());
        QVERIFY(!model->isLoadingPage());
        // Both employees of the newer summary are shown, so nothing remains; the eleven left over
        // from the older one no longer count.
        QVERIFY(!model->hasMore());
    }

    // What arrives for a model that is gone touches nothing: a batch, and a summary.
    void aModelThatGoesDropsItsReplies()
    {
        auto loading = loadHoldingTheFirstBatch();
        QCOMPARE(store->asked.size(), 1);
        // The model ends while its batch is held, and the task outlives it. Running that task
        // afterwards must finish without touching the model.
        endAndDrain(model);
        store->release();
        runTask(std::move(loading));

        store->holdPages = false;
        store->holdSummary = true;
        model = makeModel();
        auto summaryLoad = model->load();
        endAndDrain(model);
        store->release();
        runTask(std::move(summaryLoad));
        // Still the one batch of the first model: the summary that arrived after the second one
        // had ended asked for none.
        QCOMPARE(store->asked.size(), 1);
    }
};

// The coroutines and signals need an event loop but no window. Two classes here carry Q_OBJECT in
// a source file, so the moc output is included below.
QTEST_GUILESS_MAIN(TestMarketplaceViewModel)
#include "tst_MarketplaceViewModel.moc"
