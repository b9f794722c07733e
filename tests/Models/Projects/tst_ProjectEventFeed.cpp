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

        feed.take(page({big + 23, big + 24}, false, std::nullopt), true);
        // Appended as sent: nothing sorted, nothing dropped as a repeat.
        QCOMPARE(ids(feed), (QList<qint64>{big + 25, big + 24, big + 23, big + 24}));
        QCOMPARE(feed.cursor, std::nullopt);
        QVERIFY(!feed.hasMore);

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

    // Today's events show the time of day, any other day's the date, in the user's locale
    // and time zone.
    void times_data()
    {
        QTest::addColumn<QString>("createdAt");
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("shown");
        QTest::newRow("today, in the afternoon") << "2025-03-14T14:07:00Z" << "UTC" << "en_GB" << "14:07";
        QTest::newRow("today, with a fraction") << "2025-03-14T14:07:59.999Z" << "UTC" << "en_GB" << "14:07";
        QTest::newRow("today, before ten") << "2025-03-14T09:05:00Z" << "UTC" << "en_US" << "09:05";
        QTest::newRow("another day this year") << "2025-03-05T14:07:00Z" << "UTC" << "en_GB" << "5 Mar";
        QTest::newRow("another year") << "2019-03-05T14:07:00Z" << "UTC" << "en_GB" << "5 Mar";
        QTest::newRow("tomorrow") << "2025-03-15T08:00:00Z" << "UTC" << "en_GB" << "15 Mar";
        QTest::newRow("today here, yesterday in UTC") << "2025-03-13T23:30:00Z" << "Europe/Stockholm" << "en_GB"
                                                     << "00:30";
        QTest::newRow("with an offset") << "2025-03-14T16:07:00+02:00" << "UTC" << "en_GB" << "14:07";
        QTest::newRow("a German month") << "2025-05-05T14:07:00Z" << "UTC" << "de_DE" << "5 Mai";
        QTest::newRow("not ISO 8601") << "14 March 2025" << "UTC" << "en_GB" << "";
        QTest::newRow("without a zone") << "2025-03-14T14:07:00" << "UTC" << "en_GB" << "";
        QTest::newRow("empty") << "" << "UTC" << "en_GB" << "";
    }
    void times()
    {
        QFETCH(QString, createdAt);
        QFETCH(QString, zone);
        QFETCH(QString, locale);
        QFETCH(QString, shown);
        const QTimeZone here(zone.toLatin1());
        QVERIFY(here.isValid());
        const QDateTime now(QDate(2025, 3, 14), QTime(18, 0), here);
        QCOMPARE(ProjectEventPresentation::timeText(createdAt, now, QLocale(locale), here), shown);
    }

    void detailLines_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<bool>("shown");
        QTest::newRow("no detail") << "Added a link" << "" << false;
        QTest::newRow("the title again") << "Added a link" << "Added a link" << false;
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

QTEST_APPLESS_MAIN(TestProjectEventFeed)
#include "tst_ProjectEventFeed.moc"
