#include "FakeProjectReads.h"
#include "TestSupport.h"
#include "ViewModels/Projects/ProjectActivityFeedModel.h"

#include <QTest>

namespace {

constexpr qint64 big = Q_INT64_C(1874201338600000000);

// The feed of a project with events big+1 … big+newest, served in pages of `size`, newest
// first, with the cursor the last event's number.
std::function<ProjectEventsResponse(std::optional<qint64>)> pages(qint64 newest, int size)
{
    return [newest, size](std::optional<qint64> before) {
        ProjectEventsResponse reply;
        qint64 id = before ? *before - 1 : big + newest;
        while (id > big && reply.events.size() < size)
            reply.events.append(aProjectEvent(id--));
        reply.hasMore = id > big;
        if (*reply.hasMore)
            reply.nextBefore = reply.events.last().id;
        return reply;
    };
}

QList<qint64> ids(const ProjectActivityFeedModel& feed)
{
    QList<qint64> out;
    for (const ProjectEvent& e : feed.events())
        out.append(e.id - big);
    return out;
}

QList<qint64> range(qint64 from, qint64 downTo)
{
    QList<qint64> out;
    for (qint64 id = from; id >= downTo; --id)
        out.append(id);
    return out;
}

} // namespace

// The activity feed of a project's screen: the newest page, older pages on demand, and the
// replies that come too late.
class TestProjectActivityFeedModel : public QObject {
    Q_OBJECT
    std::unique_ptr<FakeProjectReads> service;
    std::unique_ptr<ProjectActivityFeedModel> feed;
    int signOuts = 0;

private Q_SLOTS:
    void init()
    {
        service = std::make_unique<FakeProjectReads>();
        service->events = pages(25, 10);
        feed = std::make_unique<ProjectActivityFeedModel>(QStringLiteral("shop"), service->reads().events);
        signOuts = 0;
        feed->setOnUnauthorized([this] { ++signOuts; });
    }
    void cleanup()
    {
        feed.reset();
        drainEvents();
        service.reset();
    }

    // "Show earlier" asks for the page before the cursor, every digit of it, and appends it;
    // a reload goes back to the newest page alone.
    void olderPagesAppendAndAReloadStartsOver()
    {
        runTask(feed->reload());
        QCOMPARE(ids(*feed), range(25, 16));
        QVERIFY(feed->canShowEarlier());
        QCOMPARE(service->callsOf("events").last().before, std::nullopt);

        runTask(feed->showEarlier());
        QCOMPARE(service->callsOf("events").last().before, std::optional<qint64>(big + 16));
        runTask(feed->showEarlier());
        QCOMPARE(service->callsOf("events").last().before, std::optional<qint64>(big + 6));
        QCOMPARE(ids(*feed), range(25, 1));
        QVERIFY(!feed->hasMore());
        QVERIFY(!feed->canShowEarlier());

        runTask(feed->showEarlier()); // nothing older: nothing sent
        QCOMPARE(service->callsOf("events").size(), 3);

        runTask(feed->reload());
        QCOMPARE(ids(*feed), range(25, 16));
        QVERIFY(feed->canShowEarlier());
    }

    // A second "Show earlier" while one is on its way sends nothing.
    void oneOlderPageAtATime()
    {
        runTask(feed->reload());
        service->hold("events");
        auto first = feed->showEarlier();
        auto second = feed->showEarlier();
        QVERIFY(feed->isLoading());
        QVERIFY(!feed->canShowEarlier());
        service->release("events");
        QVERIFY(first.isReady() && second.isReady());
        QCOMPARE(service->callsOf("events").size(), 2);
        QCOMPARE(ids(*feed), range(25, 6));
    }

    // An older page still on its way when a reload starts is dropped: the reload's newest page
    // is all the feed shows, whichever reply comes last.
    void aReloadDropsTheOlderPageOnItsWay()
    {
        runTask(feed->reload());
        service->hold("events");
        auto paging = feed->showEarlier();
        service->events = pages(27, 10); // two events more by the time the reload asks
        auto reloading = feed->reload();
        drainEvents();
        QCOMPARE(service->inFlight("events"), 1); // the older page's request was called off
        service->release("events");
        QVERIFY(paging.isReady() && reloading.isReady());
        QCOMPARE(ids(*feed), range(27, 18));
        QCOMPARE(feed->feed().cursor, std::optional<qint64>(big + 18));
    }

    // While the newest page loads, "Show earlier" sends nothing: the cursor it would continue
    // from is about to be replaced.
    void noOlderPageWhileTheNewestLoads()
    {
        runTask(feed->reload());
        service->hold("events");
        auto reloading = feed->reload();
        auto paging = feed->showEarlier();
        QVERIFY(paging.isReady());
        service->release("events");
        QCOMPARE(service->callsOf("events").size(), 2);
        QCOMPARE(ids(*feed), range(25, 16));
    }

    // A later reload wins over an earlier one whose reply comes last.
    void theLatestReloadWins()
    {
        service->hold("events");
        auto first = feed->reload();
        service->events = pages(30, 10);
        auto second = feed->reload();
        service->release("events");
        QCOMPARE(ids(*feed), range(30, 21));
    }

    // A failed page changes nothing and says nothing; a refused session takes the sign-in path.
    void failuresChangeNothing()
    {
        runTask(feed->reload());
        const ProjectEventFeed before = feed->feed();
        service->fail("events", APIError::server(500, QStringLiteral("Internal error")));
        runTask(feed->showEarlier());
        runTask(feed->reload());
        QCOMPARE(feed->feed(), before);
        QVERIFY(!feed->isLoading());
        QCOMPARE(signOuts, 0);
        service->fail("events", APIError::unauthorized());
        runTask(feed->reload());
        QCOMPARE(feed->feed(), before);
        QCOMPARE(signOuts, 1);
    }

    // A page that says there is more but gives no cursor offers nothing to continue from.
    void noCursorNoOlderPage()
    {
        service->events = [](std::optional<qint64>) {
            ProjectEventsResponse reply;
            reply.events = {aProjectEvent(big + 3)};
            reply.hasMore = true;
            return reply;
        };
        runTask(feed->reload());
        QVERIFY(feed->hasMore());
        QVERIFY(!feed->canShowEarlier());
        runTask(feed->showEarlier());
        QCOMPARE(service->callsOf("events").size(), 1);
        QCOMPARE(feed->events().size(), 1);
    }

    // A page on its way when the feed goes touches nothing.
    void pagesOutliveTheFeed()
    {
        runTask(feed->reload());
        service->hold("events");
        auto paging = feed->showEarlier();
        auto reloading = feed->reload();
        feed.reset();
        drainEvents();
        QVERIFY(paging.isReady() && reloading.isReady());
        QCOMPARE(service->inFlight(), 0);
    }
};

QTEST_GUILESS_MAIN(TestProjectActivityFeedModel)
#include "tst_ProjectActivityFeedModel.moc"
