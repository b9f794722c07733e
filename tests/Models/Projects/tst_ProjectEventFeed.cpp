/*
 * Checks how a project's event feed grows as pages arrive, and how a single event is presented.
 * ProjectEventFeed::take receives a page and a flag saying whether to append; the feed keeps the
 * events together with the cursor and the has-more state for the next request. The remaining cases
 * need no feed: they map an event kind to a symbol name and decide whether the detail adds
 * anything to the title.
 */
#include "Models/Projects/ProjectEventFeed.h"
#include "Models/Projects/ProjectEventPresentation.h"

#include <QTest>

namespace {

ProjectEvent anEvent(qint64 id, QString title = QStringLiteral("Added a link"), QString detail = {})
{
    ProjectEvent e;
    e.id = id;
    e.kind = QStringLiteral("material_added");
    e.actorLabel = QStringLiteral("You");
    e.title = std::move(title);
    e.detail = std::move(detail);
    e.createdAt = QStringLiteral("2025-03-14T09:30:00Z");
    return e;
}

// Events keep the order of the ids given. Both paging fields are optional, so a page can leave
// either one unsaid.
ProjectEventsResponse page(QList<qint64> ids, std::optional<bool> hasMore, std::optional<qint64> nextBefore)
{
    ProjectEventsResponse reply;
    for (qint64 id : ids)
        reply.events.append(anEvent(id));
    reply.hasMore = hasMore;
    reply.nextBefore = nextBefore;
    return reply;
}

QList<qint64> ids(const ProjectEventFeed& feed)
{
    QList<qint64> out;
    for (const ProjectEvent& e : feed.events)
        out.append(e.id);
    return out;
}

// Cursors past what a double holds exactly.
constexpr qint64 big = Q_INT64_C(1874201338600000000);

} // namespace

// The feed as it grows page by page, and how one entry reads.
class TestProjectEventFeed : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The newest page replaces, an older one appends; the cursor and the flag follow the last
    // page whichever way it came, every digit of the cursor kept.
    void pagesReplaceOrAppend()
    {
        ProjectEventFeed feed;
        feed.take(page({big + 25, big + 24}, true, big + 24), false);
        QCOMPARE(ids(feed), (QList<qint64>{big + 25, big + 24}));
        QCOMPARE(feed.cursor, std::optional<qint64>(big + 24));
        QVERIFY(feed.hasMore);

        // The page has no cursor, and the one from the first page must not survive it: a stale
        // cursor would ask for the same events again.
        feed.take(page({big + 23, big + 24}, false, std::nullopt), true);
        // Appended as sent: nothing sorted, nothing dropped as a repeat.
        QCOMPARE(ids(feed), (QList<qint64>{big + 25, big + 24, big + 23, big + 24}));
        QCOMPARE(feed.cursor, std::nullopt);
        QVERIFY(!feed.hasMore);

        // Replacing throws away all four events gathered so far, and the new cursor is taken even
        // though the page does not say whether more follows.
        feed.take(page({big + 26}, std::nullopt, big + 11), false);
        QCOMPARE(ids(feed), (QList<qint64>{big + 26}));
        QCOMPARE(feed.cursor, std::optional<qint64>(big + 11));
        QVERIFY(!feed.hasMore); // a page that does not say has no more
    }

    void symbols_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("symbol");
        QTest::newRow("project created") << "project_created" << "folder.badge.plus";
        QTest::newRow("member hired") << "member_hired" << "storefront";
        QTest::newRow("task assigned") << "task_assigned" << "play";
        QTest::newRow("task failed") << "task_failed" << "xmark.octagon";
        QTest::newRow("memory updated") << "memory_updated" << "brain.head.profile";
        // Kinds are matched exactly. A different letter case, a trailing blank, an unknown kind
        // and an empty one all end at the same fallback symbol, so a new kind from the service
        // still gets a picture.
        QTest::newRow("another letter case") << "Task_Done" << "circle.fill";
        QTest::newRow("a trailing space") << "task_done " << "circle.fill";
        QTest::newRow("unknown") << "site_published" << "circle.fill";
        QTest::newRow("empty") << "" << "circle.fill";
    }
    void symbols()
    {
        QFETCH(QString, kind);
        QFETCH(QString, symbol);
        QCOMPARE(ProjectEventPresentation::symbol(kind), symbol);
    }

    void detailLines_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<bool>("shown");
        QTest::newRow("no detail") << "Added a link" << "" << false;
        QTest::newRow("the title again") << "Added a link" << "Added a link" << false;
        // A detail is hidden when the title already contains it, not just when the two are equal.
        // The next row shows that the search respects letter case.
        QTest::newRow("a part of the title") << "Closed “Send the form”" << "Send the form" << false;
        QTest::newRow("a part in another case") << "Closed “Send the form”" << "send the form" << true;
        QTest::newRow("more than the title") << "Added a link" << "https://formex.se/exhibitors" << true;
    }
    void detailLines()
    {
        QFETCH(QString, title);
        QFETCH(QString, detail);
        QFETCH(bool, shown);
        QCOMPARE(ProjectEventPresentation::showsDetail(anEvent(1, title, detail)), shown);
    }
};

// This main creates no application object, so cases added here must not rely on an event loop.
QTEST_APPLESS_MAIN(TestProjectEventFeed)
#include "tst_ProjectEventFeed.moc"
