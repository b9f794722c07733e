// The failures card of a project goal, driven through its controls: the header count, the
// rows, the drop form and its states, the load problems it tells, and a drop that ends
// after the card went.

#include "CardHost.h"
#include "HeldReply.h"
#include "TestSupport.h"
#include "Views/Goals/GoalFailuresCard.h"
#include "Views/Widgets/ComposerField.h"

#include <QAbstractButton>
#include <QByteArrayList>
#include <QLabel>
#include <QPointer>
#include <QTest>

namespace {

// Both the list (GET) and a drop (POST) use this address. Its project and goal ids must match the
// "shop" and "g1" that makeCard gives the model.
const std::string path = "/api/v2/projects/shop/goals/g1/failures";

// Four entries give three rows: r2 is waived and gets none. r3 has no failed_child and its
// replacement has an empty objective, while r4 has a failed_child whose own objective is empty, so
// each reaches a different title case.
const char* const resolutions = R"({"resolutions":[
    {"id":"r1","failed_child_goal_id":"c1","failed_child":{"id":"c1","objective":"Open a Pinterest page","status":"failed"},
     "replacement_goal":{"id":"c9","objective":"Open an Etsy page","status":"active"},"status":"open"},
    {"id":"r2","failed_child_goal_id":"c2","status":"waived"},
    {"id":"r3","failed_child_goal_id":"c3","replacement_goal":{"id":"c8","objective":"","status":"active"},"status":"open"},
    {"id":"r4","failed_child_goal_id":"c4","failed_child":{"id":"c4","objective":"","status":"failed"},"status":"open"}]})";

// Open failures for a list read again.
const char* r1 = R"({"id":"r1","failed_child_goal_id":"c1","failed_child":{"id":"c1","objective":"Open a Pinterest page","status":"failed"},"status":"open"})";
// Same id as r1 with one word of the objective changed, so a row matched by id alone would wrongly
// be kept.
const char* r1Changed = R"({"id":"r1","failed_child_goal_id":"c1","failed_child":{"id":"c1","objective":"Open a Pinterest board","status":"failed"},"status":"open"})";
const char* r3 = R"({"id":"r3","failed_child_goal_id":"c3","failed_child":{"id":"c3","objective":"Film the kiln","status":"failed"},"status":"open"})";
const char* r4 = R"({"id":"r4","failed_child_goal_id":"c4","failed_child":{"id":"c4","objective":"Print flyers","status":"failed"},"status":"open"})";
const char* r7 = R"({"id":"r7","failed_child_goal_id":"c7","failed_child":{"id":"c7","objective":"Book a fair","status":"failed"},"status":"open"})";

QByteArray failures(std::initializer_list<const char*> rows)
{
    QByteArrayList items;
    for (const char* row : rows)
        items.append(row);
    return "{\"resolutions\":[" + items.join(',') + "]}";
}

} // namespace

// Each test scripts the server's replies first, then builds the card, whose list arrives through
// the event loop without an explicit load.
class TestGoalFailuresCard : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    // Counts how often the model reports a drop that went through. It is a member because the
    // callback can still run after the card is deleted.
    int decided = 0;

    // The card where it lives: in the layout of its goal's card, shown.
    std::unique_ptr<CardHost> host;
    // What keeps the model when the card does not own it, as the goals tab keeps it by goal.
    std::unique_ptr<QObject> keeper;

    GoalFailuresCard* makeCard(QObject* modelKeeper = nullptr)
    {
        // The co_return makes this lambda a coroutine, which is how it yields the Task. It awaits
        // nothing, so the count is complete in a single run.
        auto* model = new GoalFailuresModel(
            QStringLiteral("shop"), QStringLiteral("g1"),
            [this]() -> QCoro::Task<void> {
                ++decided;
                co_return;
            },
            GoalFailuresService(*f->client), modelKeeper);
        host = std::make_unique<CardHost>(QSize(420, 500));
        auto* card = host->place(new GoalFailuresCard(model, true, host.get()));
        // isVisible() is true only when every ancestor is shown, so without this the visibility
        // checks on the card and its labels would fail.
        host->show();
        return card;
    }

private Q_SLOTS:
    // Runs before every data row too, so each reload case starts with a fresh server and a zero
    // count.
    void init()
    {
        f = std::make_unique<LoopbackFixture>();
        decided = 0;
    }
    void cleanup()
    {
        // The host goes first because the card's model works through a service built on the
        // fixture's client.
        host.reset();
        f.reset();
    }

    // A reload keeps the rows of the failures it lists as before, with the drop form being
    // typed in and its focus; only a failure that changed, came or went changes its row.
    void aReloadRemakesOnlyTheRowsThatChanged_data()
    {
        QTest::addColumn<QByteArray>("reply");
        // The index is the place in the new list and the value the place in the old one, with -1
        // for a newly made row. In "one added", {-1, 0, 1, 2} says r7 is new at 0 and old row 0
        // now stands at 1.
        QTest::addColumn<QList<int>>("kept"); // the earlier rows kept, by place in the new list
        QTest::newRow("unchanged") << failures({r1, r3, r4}) << QList<int>{0, 1, 2};
        QTest::newRow("one changed") << failures({r1Changed, r3, r4}) << QList<int>{-1, 1, 2};
        QTest::newRow("one removed") << failures({r1, r3}) << QList<int>{0, 1};
        QTest::newRow("one added") << failures({r7, r1, r3, r4}) << QList<int>{-1, 0, 1, 2};
    }
    void aReloadRemakesOnlyTheRowsThatChanged()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QList<int>, kept);
        f->server.script("GET", path, {200, failures({r1, r3, r4}).toStdString()});
        GoalFailuresCard* card = makeCard();
        QTRY_COMPARE(card->rows().size(), 3);
        QVERIFY(QTest::qWaitForWindowExposed(host.get()));
        // Row 1 is r3, which all four replies still list, so its form has to survive each case. In
        // "one added" it moves to place 2, which is why the field is held by pointer and not
        // looked up by index again.
        QTest::mouseClick(card->rows()[1].offer, Qt::LeftButton);
        QTRY_VERIFY(card->rows()[1].reason);
        ComposerField* reason = card->rows()[1].reason;
        reason->setFocus();
        QTest::keyClicks(reason, QStringLiteral("No kiln"));
        QVERIFY(reason->hasFocus());
        // The title labels' addresses stand for the rows' identity: equal text in a new label
        // would not count as a kept row.
        QList<QLabel*> before;
        for (const GoalFailuresCard::Row& row : card->rows())
            before.append(row.title);

        f->server.script("GET", path, {200, reply.toStdString()});
        QCoro::waitFor(card->model().load());
        drainEvents();

        QCOMPARE(card->rows().size(), kept.size());
        for (qsizetype i = 0; i < kept.size(); ++i) {
            if (kept[i] >= 0)
                QCOMPARE(card->rows()[i].title, before[kept[i]]);
            else
                QVERIFY(!before.contains(card->rows()[i].title));
        }
        // Restoring the text into a rebuilt field would not be enough, since this is the original
        // field and it must still hold the keyboard.
        QVERIFY(reason->hasFocus());
        QCOMPARE(reason->toPlainText(), QStringLiteral("No kiln"));
    }

    void rows()
    {
        f->server.script("GET", path, {200, resolutions});
        GoalFailuresCard* card = makeCard();
        // No event loop has run since makeCard began, so the reply cannot have been handled yet.
        QVERIFY(card->isHidden()); // nothing before the list arrives
        QTRY_COMPARE(card->rows().size(), 3);
        QVERIFY(card->isVisible());
        QCOMPARE(card->headerLabel()->text(), QStringLiteral("3 STEPS FAILED"));
        const auto& rows = card->rows();
        QCOMPARE(rows[0].title->text(), QStringLiteral("Open a Pinterest page"));
        QCOMPARE(rows[0].replacement->text(), QStringLiteral("Replacement in flight: Open an Etsy page"));
        QCOMPARE(rows[1].title->text(), QStringLiteral("A step of this goal"));
        QCOMPARE(rows[1].replacement, nullptr); // a replacement without an objective names nothing
        // r4's empty objective is shown as it is; the general title above is for r3, which has no
        // failed_child at all.
        QCOMPARE(rows[2].title->text(), QString());
    }

    void dropsAStep()
    {
        f->server.script("GET", path, {200, resolutions});
        GoalFailuresCard* card = makeCard();
        QTRY_COMPARE(card->rows().size(), 3);
        QTest::mouseClick(card->rows()[0].offer, Qt::LeftButton);
        QVERIFY(card->rows()[0].reason);
        QVERIFY(!card->rows()[0].drop->isEnabled());
        QTest::keyClicks(card->rows()[0].reason, QStringLiteral("We sell on Etsy"));
        QVERIFY(card->rows()[0].drop->isEnabled());

        HeldReply held;
        // The handler waits on the server's side, which leaves the test free to look at the card
        // while the drop is pending. It captures a copy of held, and releasing the test's own copy
        // lets it go on.
        f->server.handle("POST", path, [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.status = 409;
            res.set_content(errorBody("This step is already settled."), "application/json");
        });
        QTest::mouseClick(card->rows()[0].drop, Qt::LeftButton);
        QCOMPARE(card->rows()[0].drop->text(), QStringLiteral("Dropping\u2026"));
        QVERIFY(!card->rows()[0].drop->isEnabled());
        // One pending drop blocks the offers of the other rows as well, while its own form can
        // still be cancelled.
        QVERIFY(!card->rows()[1].offer->isEnabled());
        QVERIFY(card->rows()[0].cancel->isEnabled());
        held.release();
        QTRY_VERIFY(!card->model().busy());
        QVERIFY(card->errorLabel()->isVisible());
        QCOMPARE(card->errorLabel()->text(), QStringLiteral("This step is already settled."));
        // A refused drop keeps the form and its text, so the second attempt below needs no typing.
        QCOMPARE(card->rows()[0].reason->toPlainText(), QStringLiteral("We sell on Etsy"));
        QCOMPARE(decided, 0);

        f->server.script("POST", path, {200, "{}"});
        // The drop succeeds but the reload after it fails. The count still rises to 1 and the
        // dropped row still goes, 3 - 1 = 2, without a new list from the server.
        f->server.script("GET", path, {503, errorBody("Busy")});
        QTest::mouseClick(card->rows()[0].drop, Qt::LeftButton);
        QTRY_VERIFY(!card->model().busy());
        QCOMPARE(decided, 1);
        QCOMPARE(card->rows().size(), 2);
        QCOMPARE(card->headerLabel()->text(), QStringLiteral("2 STEPS FAILED"));
        QVERIFY(card->noticeLabel()->isVisible());
        QCOMPARE(card->noticeLabel()->text(), QStringLiteral("Could not reload the failed steps."));
    }

    // An unreadable list is told, not drawn as nothing.
    void unreadableList()
    {
        // The second entry has no id, and that makes the whole list unreadable: the first entry is
        // not shown on its own.
        f->server.script("GET", path, {200, R"({"resolutions":[{"id":"r1","status":"open"},{"status":"open"}]})"});
        GoalFailuresCard* card = makeCard();
        QTRY_VERIFY(card->isVisible());
        QVERIFY(card->headerLabel()->isHidden());
        QCOMPARE(card->noticeLabel()->text(), QStringLiteral("Could not read the goal\u2019s failed steps."));
    }

    void nothingOpenDrawsNothing()
    {
        // The status is compared with its case, so "Open" is not "open": the entry is loaded but
        // gets no row.
        f->server.script("GET", path, {200, R"({"resolutions":[{"id":"r1","status":"Open"}]})"});
        GoalFailuresCard* card = makeCard();
        // Waits for the model and not the card, because a hidden card looks the same before the
        // list arrives.
        QTRY_COMPARE(card->model().resolutions().size(), 1);
        QVERIFY(card->isHidden());
    }

    // The card goes while its drop is on its way: the drop ends in the kept model, which tells
    // the host.
    void dropEndsAfterTheCardWent()
    {
        keeper = std::make_unique<QObject>();
        f->server.script("GET", path, {200, resolutions});
        QPointer<GoalFailuresCard> card(makeCard(keeper.get()));
        QTRY_COMPARE(card->rows().size(), 3);
        QTest::mouseClick(card->rows()[0].offer, Qt::LeftButton);
        QTest::keyClicks(card->rows()[0].reason, QStringLiteral("Not needed"));
        f->server.script("POST", path, {200, "{}"});
        QTest::mouseClick(card->rows()[0].drop, Qt::LeftButton);
        // Deleted straight after the click, before the event loop can deliver the reply, so the
        // drop is certain to end without its card.
        delete card.data();
        QTRY_COMPARE(decided, 1);
        // The kept model must end here, while the client it uses still exists; cleanup destroys
        // the fixture next.
        endAndDrain(keeper);
    }
};

QTEST_MAIN(TestGoalFailuresCard)
#include "tst_GoalFailuresCard.moc"
