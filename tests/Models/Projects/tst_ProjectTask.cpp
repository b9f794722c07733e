/*
 * Decodes whole JSON replies for the task board, the activity feed and the spend, and checks what
 * is accepted, what is refused and what is kept exactly. The replies are spliced together from one
 * good card and one good event, and the helper decoded yields an empty optional when a reply
 * fails. A refused reply can thus be told from one that is merely empty. Equality and hashing of
 * the task and event records are checked at the end on the same two samples.
 */
#include "Decoded.h"
#include "Models/Json/JsonDecode.h"
#include "Models/Projects/ProjectEventsResponse.h"
#include "Models/Projects/ProjectTasksResponse.h"
#include "Models/Billing/ProjectUsage.h"

#include <QSet>
#include <QTest>

namespace {

// A card with no more than the members the board needs here. The rows put it in place of %1, so
// the sample must stay a complete JSON object.
const QString card = QStringLiteral(R"({"id":"t1","text":"Photograph the glazes","status":"backlog",)"
                                    R"("assignee_kind":"none","assignee_label":"Unassigned"})");
// The detail is empty but present, which is enough; the row that leaves the key out fails.
const QString anEvent = QStringLiteral(R"({"id":41,"kind":"task_done","actor_label":"Milo","title":"Closed",)"
                                     R"("detail":"","created_at":"2025-03-01T10:00:00Z"})");

} // namespace

// The task board, the activity feed and the spend: none of these replies skips an
// element it cannot read.
class TestProjectTask : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // One malformed card or event fails the whole reply.
    void wholeReplies_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("events");
        QTest::addColumn<int>("count"); // -1: the reply fails
        QTest::newRow("a board of one") << QStringLiteral(R"({"tasks":[%1]})").arg(card) << false << 1;
        QTest::newRow("an empty board") << QStringLiteral(R"({"tasks":[]})") << false << 0;
        QTest::newRow("no tasks key") << QStringLiteral(R"({"items":[]})") << false << -1;
        // The assignee id and the result are extras that the plain card lacks, so both shapes must
        // read.
        QTest::newRow("an assigned card with a result")
            << QStringLiteral(R"({"tasks":[{"id":"t2","text":"Books","status":"done","assignee_kind":"agent",)"
                              R"("assignee_id":"a1","assignee_label":"Milo","result_md":"**Done**"}]})")
            << false << 1;
        // The good card comes first, so a reader that kept what it had read so far would give 1
        // here and not a failure.
        QTest::newRow("one card with a null label fails the board")
            << QStringLiteral(R"({"tasks":[%1,{"id":"t2","text":"x","status":"done","assignee_kind":"none",)"
                              R"("assignee_label":null}]})")
                   .arg(card)
            << false << -1;
        QTest::newRow("one card without a label fails the board")
            << QStringLiteral(R"({"tasks":[{"id":"t2","text":"x","status":"done","assignee_kind":"none"}]})") << false << -1;
        QTest::newRow("a card that is not an object fails the board")
            << QStringLiteral(R"({"tasks":[%1,"t2"]})").arg(card) << false << -1;
        QTest::newRow("a page of events") << QStringLiteral(R"({"events":[%1],"has_more":true,"next_before":41})").arg(anEvent)
                                          << true << 1;
        QTest::newRow("a page without paging facts") << QStringLiteral(R"({"events":[%1]})").arg(anEvent) << true << 1;
        QTest::newRow("an empty page") << QStringLiteral(R"({"events":[]})") << true << 0;
        QTest::newRow("a page without events") << QStringLiteral(R"({"has_more":false})") << true << -1;
        // The id is not converted from text: "42" fails although its digits would make a number.
        // As above, a good event stands before the bad one.
        QTest::newRow("an event id as text fails the page")
            << QStringLiteral(R"({"events":[%1,{"id":"42","kind":"k","actor_label":"a","title":"t","detail":"",)"
                              R"("created_at":"x"}]})")
                   .arg(anEvent)
            << true << -1;
        QTest::newRow("an event without detail fails the page")
            << QStringLiteral(R"({"events":[{"id":42,"kind":"k","actor_label":"a","title":"t","created_at":"x"}]})") << true
            << -1;
        // The cursor may be missing, but when it is there it must be a number, even on a page
        // without events.
        QTest::newRow("a cursor as text fails the page")
            << QStringLiteral(R"({"events":[],"next_before":"41"})") << true << -1;
    }
    void wholeReplies()
    {
        QFETCH(QString, json);
        QFETCH(bool, events);
        QFETCH(int, count);
        // Both branches give an optional size: no value for a failed reply, 0 for an empty list. A
        // plain number would blur "no tasks key" with "an empty board".
        const std::optional<qsizetype> size = events
            ? [&] { auto r = decoded<ProjectEventsResponse>(json); return r ? std::optional(r->events.size()) : std::nullopt; }()
            : [&] { auto r = decoded<ProjectTasksResponse>(json); return r ? std::optional(r->tasks.size()) : std::nullopt; }();
        if (count < 0)
            QVERIFY(!size);
        else
            QCOMPARE(size, std::optional<qsizetype>(count));
    }

    void pagingFacts()
    {
        const auto bare = decoded<ProjectEventsResponse>(QStringLiteral(R"({"events":[]})"));
        // The last two checks ask whether a value is held, so a missing has_more must stay unset
        // and not become false.
        QVERIFY(bare && !bare->hasMore && !bare->nextBefore);
        // The cursor and the ids keep every digit of a 64-bit number.
        const auto page = decoded<ProjectEventsResponse>(QStringLiteral(
            R"({"events":[{"id":1874201338600000025,"kind":"k","actor_label":"a","title":"t","detail":"","created_at":"x"}],)"
            R"("has_more":true,"next_before":1874201338600000025})"));
        QVERIFY(page);
        // Near this size neighbouring doubles lie 256 apart, so an odd number such as this one
        // would come back changed if it passed through a double.
        QCOMPARE(page->events.first().id, Q_INT64_C(1874201338600000025));
        QCOMPARE(page->nextBefore, std::optional<qint64>(Q_INT64_C(1874201338600000025)));
        QCOMPARE(page->hasMore, std::optional<bool>(true));
    }

    void usage()
    {
        const auto whole = decoded<ProjectUsage>(QStringLiteral(R"({"spent_usd":12,"budget_usd":45.5,"exceeded":false,"warn":true})"));
        QVERIFY(whole);
        // A whole number in the JSON is accepted for an amount: 12 reads as 12.0.
        QCOMPARE(whole->spentUsd, 12.0);
        QCOMPARE(whole->budgetUsd, 45.5);
        QVERIFY(whole->warn && !whole->exceeded);
        // The spend has no fallbacks: a null budget, an amount sent as text and a missing warn
        // flag each fail the record.
        QVERIFY(!decoded<ProjectUsage>(QStringLiteral(R"({"spent_usd":12,"budget_usd":null,"exceeded":false,"warn":false})")));
        QVERIFY(!decoded<ProjectUsage>(QStringLiteral(R"({"spent_usd":"12","budget_usd":0,"exceeded":false,"warn":false})")));
        QVERIFY(!decoded<ProjectUsage>(QStringLiteral(R"({"spent_usd":12,"budget_usd":0,"exceeded":false})")));
    }

    void equality()
    {
        const auto a = ProjectTask::fromJson(Json::parseDocument(card.toUtf8()));
        ProjectTask b = a;
        b.resultMd = QStringLiteral("Done");
        QVERIFY(a != b);
        // The second a must fall together with the first, while b has the same id and differs in
        // its result alone. Two entries remain only if equality looks past the id and equal tasks
        // hash alike.
        QCOMPARE(QSet<ProjectTask>({a, b, a}).size(), 2);
        const auto e = ProjectEvent::fromJson(Json::parseDocument(anEvent.toUtf8()));
        ProjectEvent f = e;
        f.detail = QStringLiteral("more");
        QVERIFY(e != f);
        QCOMPARE(QSet<ProjectEvent>({e, f, e}).size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestProjectTask)
#include "tst_ProjectTask.moc"
