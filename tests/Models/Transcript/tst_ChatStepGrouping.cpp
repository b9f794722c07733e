/*
 * Checks how messages become transcript rows and in which order the messages of one turn are put.
 * Grouping joins neighbouring steps into one row, split by turn, by actor and by messages that
 * must stand alone; a separate call can turn a lone trailing step into a group as well. Ordering
 * works on plain messages before any rows exist: it sorts within a stretch of equal work_id by
 * rank and leaves the rest in place. The two use different ideas of a turn, since grouping also
 * looks at work_kind and work_terminal.
 */
#include "Models/Transcript/ChatStepGrouping.h"

#include "Models/Transcript/MessagePresentationResolver.h"
#include "TranscriptFixtures.h"

#include <QTest>

using namespace Fixtures;

namespace {

// Metadata of a step in a chat turn. The extra text goes in unquoted after a comma, so it must
// already be one or more complete 'key':value pairs.
QString turn(const QString& work, const QString& extra = {})
{
    QString meta = QStringLiteral("{'work_kind':'chat_turn','work_id':'%1'").arg(work);
    if (!extra.isEmpty())
        meta += QLatin1Char(',') + extra;
    return meta + QLatin1Char('}');
}

QString from(const QString& actor)
{
    return QStringLiteral("{'from':'%1'}").arg(actor);
}

// A message of a team turn (any role) carrying "work_id".
ChatMessage inWork(qint64 id, const QString& role, const QString& work, const QString& extra = {},
                   const QString& content = QStringLiteral("text"))
{
    // Unlike turn() this sets no work_kind: ordering goes by work_id alone, and the tests would
    // hide a dependence on work_kind if it were always there.
    QString meta = QStringLiteral("{'work_id':'%1'").arg(work);
    if (!extra.isEmpty())
        meta += QLatin1Char(',') + extra;
    return message(id, role, content, meta + QLatin1Char('}'));
}

} // namespace

class TestChatStepGrouping : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The grouping rows below rest on how the fixtures are presented. If that changes, this test
    // fails first and points to the cause, instead of many grouping rows failing for no visible
    // reason.
    void fixturesPresentAsIntended()
    {
        auto variant = [](const ChatMessage& m) {
            return MessagePresentationResolver::cachedResolve(m, ChatSurface::solo).variant;
        };
        QCOMPARE(variant(step(1)), MessageVariant::progress);
        // Both tools are presented as events, so where the rows below treat them differently, the
        // tool name is the reason and not the variant.
        QCOMPARE(variant(stepEvent(2, QStringLiteral("delegate_task"))), MessageVariant::event);
        QCOMPARE(variant(stepEvent(3, QStringLiteral("send_email"))), MessageVariant::event);
        QCOMPARE(variant(reply(4)), MessageVariant::plain);
    }

    void rows_data()
    {
        QTest::addColumn<QList<ChatMessage>>("messages");
        // Numbers in brackets are one group, a bare number is a row of its own.
        QTest::addColumn<QString>("expected");

        QTest::newRow("empty") << QList<ChatMessage>{} << QString();
        // A run of one step is not made into a group.
        QTest::newRow("lone step between replies") << QList<ChatMessage>{reply(1), step(2), reply(3)} << QStringLiteral("1 2 3");
        QTest::newRow("two steps of one turn")
            << QList<ChatMessage>{step(1, turn(QStringLiteral("t1"))), step(2, turn(QStringLiteral("t1")))}
            << QStringLiteral("[1,2]");
        // Steps 2 and 3 are neighbours, but the new work_id closes the group; step 3 then stays
        // alone because a reply follows.
        QTest::newRow("turn changes")
            << QList<ChatMessage>{step(1, turn(QStringLiteral("t1"))), step(2, turn(QStringLiteral("t1"))),
                                  step(3, turn(QStringLiteral("t2"))), reply(4)}
            << QStringLiteral("[1,2] 3 4");
        QTest::newRow("actors are not compared inside a turn")
            << QList<ChatMessage>{step(1, turn(QStringLiteral("t1"), QStringLiteral("'from':'ana'"))),
                                  step(2, turn(QStringLiteral("t1"), QStringLiteral("'from':'ben'")))}
            << QStringLiteral("[1,2]");
        // The terminal step counts as having no turn. It therefore cannot stay with step 1, but it
        // opens a run without a turn, which step 3 may join.
        QTest::newRow("terminal step leaves the turn")
            << QList<ChatMessage>{step(1, turn(QStringLiteral("t1"))),
                                  step(2, turn(QStringLiteral("t1"), QStringLiteral("'work_terminal':true"))), step(3)}
            << QStringLiteral("1 [2,3]");
        // Only the boolean counts: the text 'true' leaves the step in its turn.
        QTest::newRow("work_terminal other than true is ignored")
            << QList<ChatMessage>{step(1, turn(QStringLiteral("t1"))),
                                  step(2, turn(QStringLiteral("t1"), QStringLiteral("'work_terminal':'true'")))}
            << QStringLiteral("[1,2]");
        QTest::newRow("a turn step does not join a run without turn")
            << QList<ChatMessage>{step(1), step(2, turn(QStringLiteral("t1")))} << QStringLiteral("1 2");
        // Neither step has a turn here, so their different work identifiers are never compared and
        // they group.
        QTest::newRow("work_kind other than chat_turn means no turn")
            << QList<ChatMessage>{step(1, QStringLiteral("{'work_kind':'goal','work_id':'a'}")),
                                  step(2, QStringLiteral("{'work_kind':'goal','work_id':'b'}"))}
            << QStringLiteral("[1,2]");
        // A step without an actor joins and does not clear the name: the run still belongs to X,
        // so step 3 fits and step 4 does not.
        QTest::newRow("one actor, a step without actor between")
            << QList<ChatMessage>{step(1, from(QStringLiteral("X"))), step(2), step(3, from(QStringLiteral("X"))),
                                  step(4, from(QStringLiteral("Y")))}
            << QStringLiteral("[1,2,3] 4");
        QTest::newRow("actor from member_name and delegate_to")
            << QList<ChatMessage>{step(1, QStringLiteral("{'member_name':'X'}")), step(2, QStringLiteral("{'delegate_to':'X'}")),
                                  step(3, QStringLiteral("{'member_name':'Y'}"))}
            << QStringLiteral("[1,2] 3");
        // An empty from is taken as the answer "no actor", and member_name is not consulted. If X
        // were found, Y would have to start a new row.
        QTest::newRow("an empty from ends the actor search")
            << QList<ChatMessage>{step(1, QStringLiteral("{'from':'','member_name':'X'}")), step(2, from(QStringLiteral("Y")))}
            << QStringLiteral("[1,2]");
        // The event's own actor Z is not taken for the run. It stays unclaimed until step 2 names
        // X, and only then is Y turned away.
        QTest::newRow("collaboration event opens, first named actor claims")
            << QList<ChatMessage>{stepEvent(1, QStringLiteral("delegate_task"), QStringLiteral("'from':'Z'")),
                                  step(2, from(QStringLiteral("X"))), step(3, from(QStringLiteral("Y")))}
            << QStringLiteral("[1,2] 3");
        QTest::newRow("collaboration event joins a named run")
            << QList<ChatMessage>{step(1, from(QStringLiteral("X"))), stepEvent(2, QStringLiteral("teammate_ping")),
                                  step(3, from(QStringLiteral("X")))}
            << QStringLiteral("[1,2,3]");
        // The message also cuts the run: steps 1 and 3 would group as neighbours but are not
        // joined across it.
        QTest::newRow("browser view stays single")
            << QList<ChatMessage>{step(1), step(2, QStringLiteral("{'kind':'browser_view'}")), step(3)}
            << QStringLiteral("1 2 3");
        // Presence is what counts: any value but null keeps the step apart, even false.
        QTest::newRow("payment_setup false") << QList<ChatMessage>{step(1), step(2, QStringLiteral("{'payment_setup':false}"))}
                                             << QStringLiteral("1 2");
        QTest::newRow("payment_setup empty object")
            << QList<ChatMessage>{step(1), step(2, QStringLiteral("{'payment_setup':{}}"))} << QStringLiteral("1 2");
        QTest::newRow("payment_setup null groups")
            << QList<ChatMessage>{step(1), step(2, QStringLiteral("{'payment_setup':null}"))} << QStringLiteral("[1,2]");
        // The role is not the only way in: this assistant message joins the run through its kind.
        QTest::newRow("goal step of the assistant groups")
            << QList<ChatMessage>{step(1), message(2, QStringLiteral("assistant"), QStringLiteral("Searching the web: tea"),
                                                   QStringLiteral("{'kind':'goal_step'}"))}
            << QStringLiteral("[1,2]");
        // Tool names are compared without regard to case.
        QTest::newRow("delegate in capitals is collaboration")
            << QList<ChatMessage>{step(1), stepEvent(2, QStringLiteral("DELEGATE_TASK"))} << QStringLiteral("[1,2]");
        // The tool alone would keep this event single, as the next row shows; the kind is enough
        // to let it join.
        QTest::newRow("kind names the collaboration")
            << QList<ChatMessage>{step(1), stepEvent(2, QStringLiteral("send_email"), QStringLiteral("'kind':'background_sent'"))}
            << QStringLiteral("[1,2]");
        QTest::newRow("other event stays single")
            << QList<ChatMessage>{step(1), stepEvent(2, QStringLiteral("send_email")), step(3)} << QStringLiteral("1 2 3");
        // When both are given, tool_id is the one looked at, so the collaboration tool beside it
        // has no effect.
        QTest::newRow("tool_id hides tool")
            << QList<ChatMessage>{step(1), stepEvent(2, QStringLiteral("delegate_task"), QStringLiteral("'tool_id':'send_email'"))}
            << QStringLiteral("1 2");
        // A collaboration tool helps only on a step; the same call reported by the assistant is a
        // row of its own.
        QTest::newRow("collaboration event of the assistant is single")
            << QList<ChatMessage>{step(1), message(2, QStringLiteral("assistant"), QStringLiteral("Done"),
                                                   QStringLiteral("{'tool':'delegate_task','status':'done'}"))}
            << QStringLiteral("1 2");
    }
    void rows()
    {
        QFETCH(QList<ChatMessage>, messages);
        QFETCH(QString, expected);
        QCOMPARE(shape(ChatStepGrouping::rows(messages, ChatSurface::solo)), expected);
    }

    void groupKeepsFirstMiddleLast()
    {
        // Run on the team surface, unlike the table above, so that plain steps are seen to group
        // there too.
        const QList<ChatRowItem> rows = ChatStepGrouping::rows({step(1), step(2), step(3), step(4)}, ChatSurface::team);
        QCOMPARE(rows.size(), 1);
        const ChatRowItem::StepGroup* group = rows[0].group();
        // Stops the test here when the row is not a group, before the pointer is used. The pointer
        // is used only while the list it came from is alive.
        QVERIFY(group);
        QCOMPARE(group->first, step(1));
        QCOMPARE(group->middle, (QList<ChatMessage>{step(2), step(3)}));
        QCOMPARE(group->last, step(4));
    }

    void chatTurnID_data()
    {
        QTest::addColumn<QString>("meta");
        QTest::addColumn<QString>("expected"); // "-" for none
        QTest::newRow("turn") << turn(QStringLiteral("w1")) << QStringLiteral("w1");
        QTest::newRow("other work kind") << QStringLiteral("{'work_kind':'goal','work_id':'w1'}") << QStringLiteral("-");
        // An empty or a numeric work_id gives no turn at all, rather than one shared by every
        // message that lacks a proper identifier.
        QTest::newRow("empty work id") << turn(QString()) << QStringLiteral("-");
        QTest::newRow("numeric work id") << QStringLiteral("{'work_kind':'chat_turn','work_id':5}") << QStringLiteral("-");
        QTest::newRow("terminal") << turn(QStringLiteral("w1"), QStringLiteral("'work_terminal':true")) << QStringLiteral("-");
        // Only true ends the membership; an explicit false is the same as leaving the key out.
        QTest::newRow("terminal false") << turn(QStringLiteral("w1"), QStringLiteral("'work_terminal':false"))
                                        << QStringLiteral("w1");
    }
    void chatTurnID()
    {
        QFETCH(QString, meta);
        QFETCH(QString, expected);
        QCOMPARE(ChatStepGrouping::chatTurnID(step(1, meta)).value_or(QStringLiteral("-")), expected);
    }

    void collapsingTailSingle()
    {
        // The trailing step is a single row at this point, since one step makes no group. With the
        // flag set it becomes a group in which the same message is both first and last, hence
        // [2,2].
        const QList<ChatRowItem> trailingStep = ChatStepGrouping::rows({reply(1), step(2)}, ChatSurface::solo);
        QCOMPARE(shape(ChatStepGrouping::collapsingTailSingle(trailingStep, ChatSurface::solo, true)), QStringLiteral("1 [2,2]"));
        // The copy is needed: constLast() returns a reference into a temporary list that is gone
        // at the end of the statement.
        const ChatRowItem tail = ChatStepGrouping::collapsingTailSingle(trailingStep, ChatSurface::solo, true).constLast();
        QCOMPARE(tail.group()->first, step(2));
        QCOMPARE(tail.group()->last, step(2));
        QVERIFY(tail.group()->middle.isEmpty());
        // With the flag off the rows come back as they were.
        QCOMPARE(ChatStepGrouping::collapsingTailSingle(trailingStep, ChatSurface::solo, false), trailingStep);

        // A lone collaboration event at the end is collapsed just like a step.
        const QList<ChatRowItem> trailingEvent =
            ChatStepGrouping::rows({reply(1), stepEvent(2, QStringLiteral("worker_run"))}, ChatSurface::solo);
        QCOMPARE(shape(ChatStepGrouping::collapsingTailSingle(trailingEvent, ChatSurface::solo, true)), QStringLiteral("1 [2,2]"));

        // Three tails that must stay as they are even with the flag set: one that is already a
        // group, a reply, and an event that is no collaboration. In the second case the step
        // before the reply is not touched, because only the last row is looked at.
        for (const QList<ChatMessage>& unchanged :
             {QList<ChatMessage>{step(1), step(2)}, QList<ChatMessage>{step(1), reply(2)},
              QList<ChatMessage>{stepEvent(1, QStringLiteral("send_email"))}}) {
            const QList<ChatRowItem> rows = ChatStepGrouping::rows(unchanged, ChatSurface::solo);
            QCOMPARE(ChatStepGrouping::collapsingTailSingle(rows, ChatSurface::solo, true), rows);
        }
        QVERIFY(ChatStepGrouping::collapsingTailSingle({}, ChatSurface::solo, true).isEmpty());
    }

    void turnRank_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("meta");
        QTest::addColumn<QString>("content");
        QTest::addColumn<int>("rank");
        const QString none;
        // The chain report is tested before the role: a step would otherwise rank 0 and the report
        // would land at the top of its turn instead of at its end.
        QTest::newRow("chain report step") << "step" << "{'kind':'CHAIN_REPORT'}" << none << 3;
        // For the other report kinds the role comes first, so a step marked task_report still
        // ranks 0.
        QTest::newRow("step") << "step" << "{'kind':'task_report'}" << none << 0;
        QTest::newRow("task report") << "assistant" << "{'kind':'Task_Report'}" << none << 1;
        QTest::newRow("turn spend") << "assistant" << "{'kind':'turn_spend'}" << none << 1;
        // The note is known by its first visible character; blanks and line breaks before it are
        // skipped.
        QTest::newRow("hourglass after blanks") << "assistant" << none << "  \u23F3 still working" << 1;
        QTest::newRow("hourglass after a line break") << "assistant" << none << "\n\u23F3 still working" << 1;
        QTest::newRow("reply") << "assistant" << none << "Done." << 2;
        // A kind that is not text is ignored, which leaves an ordinary reply.
        QTest::newRow("kind not text") << "assistant" << "{'kind':3}" << none << 2;
    }
    void turnRank()
    {
        QFETCH(QString, role);
        QFETCH(QString, meta);
        QFETCH(QString, content);
        QFETCH(int, rank);
        QCOMPARE(ChatStepGrouping::turnRank(message(1, role, content, meta)), rank);
    }

    void orderedTurns_data()
    {
        QTest::addColumn<QList<ChatMessage>>("messages");
        QTest::addColumn<QString>("expected");
        const QString w = QStringLiteral("w1");
        QTest::newRow("empty") << QList<ChatMessage>{} << QString();
        // Ranks of 2, 3 and 4 are 2, 3 and 0, so the step moves up and the report stays last. The
        // user message has no work_id and keeps its place.
        QTest::newRow("steps first, chain report last, user stays first")
            << QList<ChatMessage>{user(1), inWork(2, QStringLiteral("assistant"), w),
                                  inWork(3, QStringLiteral("step"), w, QStringLiteral("'kind':'CHAIN_REPORT'")),
                                  inWork(4, QStringLiteral("step"), w)}
            << QStringLiteral("1 4 2 3");
        // The sort has to be stable: an unstable one could show 4 before 2 or 3 before 1.
        QTest::newRow("equal ranks keep their order")
            << QList<ChatMessage>{inWork(1, QStringLiteral("assistant"), w), inWork(2, QStringLiteral("step"), w),
                                  inWork(3, QStringLiteral("assistant"), w), inWork(4, QStringLiteral("step"), w)}
            << QStringLiteral("2 4 1 3");
        // The ranks are 2, 1 and 0, so the order is fully reversed.
        QTest::newRow("hourglass note before replies")
            << QList<ChatMessage>{inWork(1, QStringLiteral("assistant"), w),
                                  inWork(2, QStringLiteral("assistant"), w, {}, QStringLiteral("  \u23F3 working")),
                                  inWork(3, QStringLiteral("step"), w)}
            << QStringLiteral("3 2 1");
        // The user message carries the same work_id and still parts the turn. Reply and step are
        // then alone on their sides, and the step does not move up past the user.
        QTest::newRow("a user message is never crossed")
            << QList<ChatMessage>{inWork(1, QStringLiteral("assistant"), w), inWork(2, QStringLiteral("user"), w),
                                  inWork(3, QStringLiteral("step"), w)}
            << QStringLiteral("1 2 3");
        // Each stretch is sorted for itself. One sort over all four would bring step 4 up to
        // second place.
        QTest::newRow("another work id ends the turn")
            << QList<ChatMessage>{inWork(1, QStringLiteral("assistant"), w), inWork(2, QStringLiteral("step"), w),
                                  inWork(3, QStringLiteral("assistant"), QStringLiteral("w2")),
                                  inWork(4, QStringLiteral("step"), QStringLiteral("w2"))}
            << QStringLiteral("2 1 4 3");
        // The step would go first if 7 were accepted as an identifier; only text forms a turn.
        QTest::newRow("numeric work ids stay in place")
            << QList<ChatMessage>{message(1, QStringLiteral("assistant"), QStringLiteral("a"), QStringLiteral("{'work_id':7}")),
                                  message(2, QStringLiteral("step"), QStringLiteral("b"), QStringLiteral("{'work_id':7}"))}
            << QStringLiteral("1 2");
        QTest::newRow("empty work id stays in place")
            << QList<ChatMessage>{inWork(1, QStringLiteral("assistant"), QString()), inWork(2, QStringLiteral("step"), QString())}
            << QStringLiteral("1 2");
        // Here the terminal step is still part of its turn, although chatTurnID() gives none for
        // such a step.
        QTest::newRow("work_kind and work_terminal play no part")
            << QList<ChatMessage>{inWork(1, QStringLiteral("assistant"), w, QStringLiteral("'work_kind':'x'")),
                                  inWork(2, QStringLiteral("step"), w, QStringLiteral("'work_terminal':true"))}
            << QStringLiteral("2 1");
    }
    void orderedTurns()
    {
        QFETCH(QList<ChatMessage>, messages);
        QFETCH(QString, expected);
        const QList<ChatMessage> ordered = ChatStepGrouping::orderedTurns(messages);
        QCOMPARE(ids(ordered), expected);
        // Sorting again changes nothing.
        QCOMPARE(ChatStepGrouping::orderedTurns(ordered), ordered);
    }

    // Messages of a turn arrive in any order (a step after the chain report, a reply
    // before its steps): whatever the arrival order, each prefix of the conversation
    // shows the same order of the messages it holds, so nothing jumps about as the rest
    // arrives.
    void orderedTurnsStableUnderLateArrivals()
    {
        const QString w = QStringLiteral("w1");
        // The ranks in order of arrival, after the user message, are 2, 3, 0, 1, 0 and 2. The last
        // reply has to slip in between the first reply and the chain report.
        const QList<ChatMessage> arrivals{
            user(1),
            inWork(2, QStringLiteral("assistant"), w, {}, QStringLiteral("First findings")),
            inWork(3, QStringLiteral("assistant"), w, QStringLiteral("'kind':'chain_report'")),
            inWork(4, QStringLiteral("step"), w),
            inWork(5, QStringLiteral("assistant"), w, QStringLiteral("'kind':'turn_spend'")),
            inWork(6, QStringLiteral("step"), w),
            inWork(7, QStringLiteral("assistant"), w, {}, QStringLiteral("More findings")),
        };
        // One entry for each prefix, so a message added to the arrivals needs an entry here as
        // well. Removing the newest number from an entry gives the entry before it.
        const QStringList expected{
            QStringLiteral("1"),         QStringLiteral("1 2"),         QStringLiteral("1 2 3"),
            QStringLiteral("1 4 2 3"),   QStringLiteral("1 4 5 2 3"),   QStringLiteral("1 4 6 5 2 3"),
            QStringLiteral("1 4 6 5 2 7 3"),
        };
        // The first n messages are sorted from scratch each time, without using an earlier result.
        for (qsizetype n = 1; n <= arrivals.size(); ++n)
            QCOMPARE(ids(ChatStepGrouping::orderedTurns(arrivals.mid(0, n))), expected[n - 1]);
    }

    void orderedTurnsWithoutTurnsSharesTheList()
    {
        const QList<ChatMessage> messages{user(1), reply(2), step(3)};
        const QList<ChatMessage> ordered = ChatStepGrouping::orderedTurns(messages);
        // QList shares its data until one copy is changed. Equal addresses therefore show that a
        // conversation without turns is handed back without copying any message, and constData()
        // does not itself detach the lists.
        QVERIFY(ordered.constData() == messages.constData());
    }
};

QTEST_GUILESS_MAIN(TestChatStepGrouping)
#include "tst_ChatStepGrouping.moc"
