/*
 * Checks the rules that shape a list of transcript rows: who a row's author is, where a separator
 * goes, which rows are drawn and when a row counts as still running. Rows come from the shared
 * fixtures, and the metadata given to them decides most outcomes. Authors feed the separator rule,
 * so both tests use the same alias table. Position matters too: separators and review anchoring
 * look at the row before, settling and progress at the last row.
 */
#include "Models/Transcript/MessageListRules.h"

#include "TranscriptFixtures.h"

#include <QTest>

using namespace Fixtures;
using namespace MessageListRules;

Q_DECLARE_METATYPE(QList<ChatRowItem>)

namespace {

// Alias keys are lower case with an id: or name: prefix, while the metadata may use another case:
// M-2 finds id:m-2, and its value Ops comes back as ops.
const QMap<QString, QString> aliases{
    {QStringLiteral("id:m-2"), QStringLiteral("Ops")},
    {QStringLiteral("name:rita"), QStringLiteral("Research")},
};

ChatRowItem said(qint64 id, const QString& metadata)
{
    return ChatRowItem::single(reply(id, QStringLiteral("Noted."), metadata));
}

} // namespace

class TestMessageListRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void author_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("metadata");
        QTest::addColumn<QString>("expected");

        // A handle given as empty text or as a number counts as absent, and the aliases are tried
        // next; agent is what remains when nothing matches. An owner stays user whatever the
        // handle says.
        QTest::newRow("owner") << "user" << "{'member_handle':'ops'}" << "user";
        QTest::newRow("handle lower-cased") << "assistant" << "{'member_handle':'OPS'}" << "ops";
        QTest::newRow("empty handle ignored") << "assistant" << "{'member_handle':'','member_id':'M-2'}" << "ops";
        QTest::newRow("id alias") << "assistant" << "{'member_id':'M-2'}" << "ops";
        QTest::newRow("name alias") << "assistant" << "{'member_name':'Rita'}" << "research";
        QTest::newRow("id without alias, name alias") << "assistant" << "{'member_id':'x','member_name':'rita'}"
                                                      << "research";
        // For a task report the recipient names the author, with the @ dropped and the case
        // lowered; TEAM is no single member and gives agent. The kind is compared exactly, so
        // Task_Report below is not a report and its recipient is ignored.
        QTest::newRow("report to team") << "assistant" << "{'kind':'task_report','delegate_to':'TEAM'}" << "agent";
        QTest::newRow("report to member") << "assistant" << "{'kind':'task_report','delegate_to':'@Ops'}" << "ops";
        QTest::newRow("report kind other case") << "assistant" << "{'kind':'Task_Report','delegate_to':'@Ops'}"
                                                << "agent";
        QTest::newRow("handle a number") << "assistant" << "{'member_handle':4}" << "agent";
        QTest::newRow("nothing") << "assistant" << "" << "agent";
    }
    void author()
    {
        QFETCH(QString, role);
        QFETCH(QString, metadata);
        QFETCH(QString, expected);
        QCOMPARE(rowAuthor(ChatRowItem::single(message(1, role, QStringLiteral("Hi"), metadata)), aliases), expected);
    }

    void authorOfOtherRows()
    {
        GoalReviewItem review;
        review.runId = QStringLiteral("r");
        QCOMPARE(rowAuthor(ChatRowItem::goalReview(review), aliases), QStringLiteral("goal-review"));
        // Chips have no author, which is an empty string rather than agent; the step group below
        // takes the handle of its first step, the last one having none.
        QCOMPARE(rowAuthor(ChatRowItem::artifactChips({}), aliases), QString());
        QCOMPARE(rowAuthor(ChatRowItem::stepGroup(step(1, QStringLiteral("{'member_handle':'Ops'}")), {}, step(2)),
                           aliases),
                 QStringLiteral("ops"));
    }

    // A hairline parts two consecutive replies of different team members, and nothing else.
    void separators_data()
    {
        QTest::addColumn<QList<ChatRowItem>>("rows");
        QTest::addColumn<bool>("team");
        QTest::addColumn<QList<bool>>("expected");

        // These first two rows resolve to the same author, ops, so the differing case must not
        // part them; Rita resolves through the name alias to research.
        const ChatRowItem ops = said(1, QStringLiteral("{'member_handle':'ops'}"));
        const ChatRowItem opsUpper = said(2, QStringLiteral("{'member_handle':'OPS'}"));
        const ChatRowItem rita = said(3, QStringLiteral("{'member_name':'Rita'}"));
        const ChatRowItem owner = ChatRowItem::single(user(4));
        const ChatRowItem work = ChatRowItem::stepGroup(step(5), {}, step(6));

        QTest::newRow("handles differ in case") << QList<ChatRowItem>{ops, opsUpper} << true << QList<bool>{false, false};
        QTest::newRow("handle then alias") << QList<ChatRowItem>{ops, rita} << true << QList<bool>{false, true};
        QTest::newRow("solo never") << QList<ChatRowItem>{ops, rita} << false << QList<bool>{false, false};
        // Only the row directly before counts. With the owner's message in between, Rita's reply
        // doesn't follow another member's reply, so all three flags stay false.
        QTest::newRow("owner between") << QList<ChatRowItem>{ops, owner, rita} << true
                                       << QList<bool>{false, false, false};
        QTest::newRow("work between") << QList<ChatRowItem>{ops, work, rita} << true
                                      << QList<bool>{false, false, false};
    }
    void separators()
    {
        QFETCH(QList<ChatRowItem>, rows);
        QFETCH(bool, team);
        QFETCH(QList<bool>, expected);
        QList<bool> got;
        for (qsizetype i = 0; i < rows.size(); ++i)
            got.append(hasSeparatorBefore(rows, i, team ? ChatSurface::team : ChatSurface::solo, aliases));
        QCOMPARE(got, expected);
    }

    void windowAndEarlierButton()
    {
        QList<ChatRowItem> rows;
        for (int i = 1; i <= 30; ++i)
            rows.append(ChatRowItem::single(reply(i)));
        const QList<ChatRowItem> drawn = drawnRows(rows, ChatSurface::solo, false, 24, {});
        QCOMPARE(drawn.size(), 24);
        // The newest 24 of 30 rows are kept, so the first one drawn is 30 - 24 + 1 = 7.
        QCOMPARE(drawn.constFirst().scrollId(), 7);
        QVERIFY(hasEarlierRows(24, 30, false));
        QVERIFY(!hasEarlierRows(24, 10, false));
        // The last argument alone is enough for true, even when all ten rows fit in the window of
        // 24.
        QVERIFY(hasEarlierRows(24, 10, true));
        QCOMPARE(drawnRows(rows, ChatSurface::solo, false, 0, {}).size(), 0);
    }

    void settledUnlessNewestWhileThinking()
    {
        const QList<ChatRowItem> rows{ChatRowItem::single(reply(1)), ChatRowItem::stepGroup(step(2), {}, step(3))};
        QVERIFY(stepsSettled(rows, rows.at(0), true));
        // Only the last row is unsettled, and only while the flag is true; an item checked against
        // an empty list counts as settled.
        QVERIFY(!stepsSettled(rows, rows.at(1), true));
        QVERIFY(stepsSettled(rows, rows.at(1), false));
        QVERIFY(stepsSettled({}, rows.at(1), true));
    }

    void runningProgress_data()
    {
        QTest::addColumn<QList<ChatRowItem>>("rows");
        QTest::addColumn<bool>("expected");
        QTest::newRow("empty") << QList<ChatRowItem>{} << false;
        QTest::newRow("running step") << QList<ChatRowItem>{ChatRowItem::single(step(1))} << true;
        QTest::newRow("finished step") << QList<ChatRowItem>{ChatRowItem::single(step(1, QStringLiteral("{'status':'done'}")))}
                                       << false;
        QTest::newRow("reply") << QList<ChatRowItem>{ChatRowItem::single(reply(1))} << false;
        QTest::newRow("running group") << QList<ChatRowItem>{ChatRowItem::stepGroup(step(1), {}, step(2))} << true;
        // The status of the group's last step decides: the first has none and would count as
        // running, yet done on the last settles the group.
        QTest::newRow("settled group")
            << QList<ChatRowItem>{ChatRowItem::stepGroup(step(1), {}, step(2, QStringLiteral("{'status':'done'}")))}
            << false;
        QTest::newRow("chips") << QList<ChatRowItem>{ChatRowItem::artifactChips({artifact(1), artifact(2)})} << false;
    }
    void runningProgress()
    {
        QFETCH(QList<ChatRowItem>, rows);
        QFETCH(bool, expected);
        QCOMPARE(lastRowShowsRunningProgress(rows, ChatSurface::solo), expected);
    }

    void reviewAnchoring()
    {
        GoalReviewItem review;
        review.runId = QStringLiteral("run-9");
        const ChatRowItem reviewRow = ChatRowItem::goalReview(review);
        const ChatRowItem ofRun = said(1, QStringLiteral("{'goal_run_id':'run-9'}"));
        const ChatRowItem ofOther = said(2, QStringLiteral("{'goal_run_id':'run-8'}"));
        QVERIFY(isReviewAnchored({ofRun, reviewRow}, 1));
        // The row before must carry the review's own run id; at index 0 there is no row before, so
        // the answer is false.
        QVERIFY(!isReviewAnchored({ofOther, reviewRow}, 1));
        QVERIFY(!isReviewAnchored({reviewRow}, 0));
    }
};

QTEST_GUILESS_MAIN(TestMessageListRules)
#include "tst_MessageListRules.moc"
