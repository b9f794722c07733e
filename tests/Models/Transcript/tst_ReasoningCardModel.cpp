/*
 * Checks how a list of chat messages is turned into the card that sums up a stretch of work. The
 * helpers build messages from fixtures, card() runs them through ChatStepGrouping::reasoningCard,
 * and stagesOf() flattens the resulting blocks so that a test can look at single stages. The first
 * tests cover folding, merging, status and the card's text lines as seen through the whole card.
 * The later ones call the text and grouping functions directly, with rows that pin down their edge
 * cases.
 */
#include "Models/Transcript/ChatStepGrouping.h"

#include "TranscriptFixtures.h"

#include <QTest>

using namespace Fixtures;

namespace {

// A work step titled by its text (no tool): running unless `extra` gives a status.
ChatMessage titled(qint64 id, const QString& title, const QString& extra = {})
{
    // Without extra fields the metadata is a null string rather than an empty pair of braces, so
    // the plain case also covers messages that carry no metadata.
    return step(id, extra.isEmpty() ? QString() : QLatin1Char('{') + extra + QLatin1Char('}'), title);
}

// A running work step of a tool (titled after the tool) whose text is the payload.
ChatMessage toolStep(qint64 id, const QString& payload, const QString& extra = {})
{
    // The tool name gives the stage its title, "Lookup Prices", which leaves the message text free
    // to act as payload. In titled() the text is the title instead.
    QString meta = QStringLiteral("{'tool':'lookup_prices'");
    if (!extra.isEmpty())
        meta += QLatin1Char(',') + extra;
    return step(id, meta + QLatin1Char('}'), payload);
}

// A hand-off event from `actor` to `target`.
ChatMessage handoff(qint64 id, const QString& actor, const QString& target)
{
    // The two-argument arg() fills both places in one pass, so a percent sign in the actor's name
    // could not be taken for the second place.
    return stepEvent(id, QStringLiteral("delegate_task"),
                     QStringLiteral("'from':'%1','delegate_to':'%2'").arg(actor, target));
}

// The defaults describe a settled card without an objective. Tests that look at a running state or
// at the action line must pass live as true.
ReasoningCardModel card(const QList<ChatMessage>& messages, bool live = false, const QString& objective = {})
{
    return ChatStepGrouping::reasoningCard(messages, ChatSurface::solo, live, objective);
}

// Joins the stages of the blocks in card order, so a test does not depend on how they were split
// by actor. The list is returned by value: callers that index the result directly copy the stage
// out, because a reference into the temporary would dangle.
QList<ReasoningStage> stagesOf(const QList<ReasoningBlock>& blocks)
{
    QList<ReasoningStage> out;
    for (const ReasoningBlock& block : blocks)
        out.append(block.stages);
    return out;
}

QList<qint64> stageIds(const QList<ReasoningBlock>& blocks)
{
    QList<qint64> out;
    for (const ReasoningStage& stage : stagesOf(blocks))
        out.append(stage.id);
    return out;
}

} // namespace

// Qt Test runs the private slots as tests. Where a slot has a partner with the suffix _data, that
// one runs first and the test is then called once per row. The names given to QFETCH must match
// the columns, and the types must match too; bare string literals in a row are stored as QString.
class TestReasoningCardModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void noMessages()
    {
        // An empty list yields a finished card, not a running one. The card shown before the first
        // step comes from startingWork(), tested at the end.
        const ReasoningCardModel c = card({});
        QCOMPARE(c.status, ReasoningStatus::done);
        QCOMPARE(c.title, QStringLiteral("Work completed"));
        QCOMPARE(c.meta, QStringLiteral("0 steps"));
        QCOMPARE(c.stepCount, 0);
        QVERIFY(c.collapsedBlocks.isEmpty());
        QVERIFY(c.fullBlocks.isEmpty());
        QCOMPARE(c.hiddenCount, 0);
        QVERIFY(c.objective.isEmpty());
        QVERIFY(c.action.isEmpty());
    }

    // The row cell hands a one-message group over as the same message twice.
    void oneMessageGroupIsOneStage()
    {
        const ChatMessage work = titled(1, QStringLiteral("Reading the brief"));
        QCOMPARE(card({work, work}).stepCount, 1);
        QCOMPARE(card({work, work}).meta, QStringLiteral("1 step"));
        const ChatMessage hand = handoff(2, QStringLiteral("ana"), QStringLiteral("ben"));
        const ReasoningCardModel handed = card({hand, hand});
        QCOMPARE(handed.stepCount, 1);
        // The two copies merge as consecutive hand-offs of one actor, and the repeated target must
        // be listed once, not as "Ben, Ben".
        QCOMPARE(stagesOf(handed.fullBlocks)[0].targets, QStringList{QStringLiteral("Ben")});
    }

    // A running step and its finished echo by one actor fold into one stage with the newer
    // state; the earlier payload and sources survive when the newer has none.
    void runningStepAndItsEchoFold()
    {
        const ChatMessage searching = step(
            1, QStringLiteral("{'tool':'web_search','status':'running','from':'ana'}"),
            QStringLiteral("Found three suppliers at https://www.northwind.example/list"));
        // The actor is spelled in capitals here and in small letters above, yet both become "Ana",
        // so the two steps count as the same actor's. The empty text leaves the earlier payload to
        // be carried over.
        const ChatMessage searched =
            step(2, QStringLiteral("{'tool':'web_search','status':'done','from':'ANA'}"), QString());
        const ReasoningCardModel c = card({searching, searched}, true);
        QCOMPARE(c.stepCount, 1);
        const ReasoningStage stage = stagesOf(c.fullBlocks)[0];
        // A fold takes the id of the newer message. Merged hand-offs do the opposite and keep the
        // first id, see consecutiveHandoffsMerge.
        QCOMPARE(stage.id, 2);
        QCOMPARE(stage.text, QStringLiteral("Searched the web"));
        QVERIFY(!stage.isRunning);
        QCOMPARE(stage.actor, QStringLiteral("Ana"));
        QCOMPARE(stage.payload, QStringLiteral("Found three suppliers at northwind.example"));
        QCOMPARE(stage.sources.size(), 1);
        QCOMPARE(stage.sources[0].host, QStringLiteral("northwind.example"));
        // The card was built live, but its only stage has finished, so live alone does not make a
        // card running.
        QCOMPARE(c.status, ReasoningStatus::done);
    }

    // Another actor's step with the same text is not an echo.
    void otherActorDoesNotFold()
    {
        const ReasoningCardModel c = card({titled(1, QStringLiteral("Reading the brief"), QStringLiteral("'from':'ana'")),
                                           titled(2, QStringLiteral("Reading the brief"), QStringLiteral("'from':'ben'"))});
        QCOMPARE(c.stepCount, 2);
    }

    void foldWindowIsSixStages_data()
    {
        QTest::addColumn<int>("between");
        QTest::addColumn<int>("stages");
        // With five between, the list holds six stages when the repeat arrives and the first is
        // the sixth one back, still in reach: 1 + 5 = 6 stages. With six between it is the seventh
        // back, so the repeat becomes a stage of its own: 1 + 6 + 1 = 8.
        QTest::newRow("five between: folded") << 5 << 6;
        QTest::newRow("six between: kept apart") << 6 << 8;
    }
    void foldWindowIsSixStages()
    {
        QFETCH(int, between);
        QFETCH(int, stages);
        // The steps in between are numbered to give each its own text; otherwise they would fold
        // into one another and the distance would be wrong.
        QList<ChatMessage> messages{titled(1, QStringLiteral("Reading the brief"))};
        for (int i = 0; i < between; ++i)
            messages.append(titled(10 + i, QStringLiteral("Checked item %1").arg(i)));
        messages.append(titled(99, QStringLiteral("Reading the brief")));
        QCOMPARE(card(messages).stepCount, stages);
    }

    // Hand-offs are never folded as echoes, and only consecutive ones of one actor merge.
    void repeatedHandoffIsNotFolded()
    {
        const ReasoningCardModel c =
            card({handoff(1, QStringLiteral("ana"), QStringLiteral("ben")), titled(2, QStringLiteral("Reading the brief")),
                  handoff(3, QStringLiteral("ana"), QStringLiteral("ben"))});
        QCOMPARE(c.stepCount, 3);
    }

    void consecutiveHandoffsMerge()
    {
        // The spelling of the actor differs in case only, which must not prevent the merge.
        const ReasoningCardModel c = card({handoff(1, QStringLiteral("xavier"), QStringLiteral("ann")),
                                           handoff(2, QStringLiteral("Xavier"), QStringLiteral("bob"))});
        QCOMPARE(c.stepCount, 1);
        const ReasoningStage stage = stagesOf(c.fullBlocks)[0];
        QCOMPARE(stage.id, 1);
        QCOMPARE(stage.text, QStringLiteral("Handed off to Ann, Bob"));
        // For a hand-off the intent label is the same sentence as the stage text. The card title
        // words it differently, as "Delegated to".
        QCOMPARE(stage.intentLabel, stage.text);
        QCOMPARE(stage.routeLine, QStringLiteral("Xavier \u2192 Ann, Bob"));
        QCOMPARE(stage.targets, (QStringList{QStringLiteral("Ann"), QStringLiteral("Bob")}));
        QCOMPARE(c.status, ReasoningStatus::done);
        QCOMPARE(c.title, QStringLiteral("Delegated to Ann, Bob"));
    }

    void fiveTargets()
    {
        QList<ChatMessage> messages;
        for (const char* name : {"ann", "bob", "cat", "dan", "eve"})
            messages.append(handoff(messages.size() + 1, QStringLiteral("xavier"), QString::fromLatin1(name)));
        // The five hand-offs merge into one stage with five targets. From four names on,
        // nameList() writes out two and counts the rest: 5 - 2 = 3.
        QCOMPARE(card(messages).title, QStringLiteral("Delegated to Ann, Bob +3"));
    }

    void liveAndSettled()
    {
        const QList<ChatMessage> messages{titled(1, QStringLiteral("Opening a web page"), QStringLiteral("'from':'ana'")),
                                          titled(2, QStringLiteral("Searching the web"), QStringLiteral("'from':'ana'"))};
        // Neither step has a status, so both count as running by themselves. What is shown depends
        // on the position in the list and on the live flag.
        const ReasoningCardModel live = card(messages, true);
        QCOMPARE(live.status, ReasoningStatus::running);
        QCOMPARE(live.title, QStringLiteral("Ana is working\u2026"));
        const QList<ReasoningStage> liveStages = stagesOf(live.fullBlocks);
        // A running stage that is not the last is shown settled even while live.
        QCOMPARE(liveStages[0].text, QStringLiteral("Opened a web page"));
        QVERIFY(!liveStages[0].isRunning);
        QCOMPARE(liveStages[1].text, QStringLiteral("Searching the web"));
        QVERIFY(liveStages[1].isRunning);
        QCOMPARE(live.action, QStringLiteral("Searching the web"));

        const ReasoningCardModel settled = card(messages, false);
        QCOMPARE(settled.status, ReasoningStatus::done);
        QCOMPARE(settled.title, QStringLiteral("Work completed"));
        // The same last step that reads "Searching" on the live card is put into its finished form
        // once the card is settled, and the action line goes away.
        QCOMPARE(stagesOf(settled.fullBlocks)[1].text, QStringLiteral("Searched the web"));
        QVERIFY(settled.action.isEmpty());
    }

    void runningWithoutActor()
    {
        // With no actor to name, the title falls back to the general wording instead of "... is
        // working".
        QCOMPARE(card({titled(1, QStringLiteral("Reading the brief"))}, true).title, QStringLiteral("Working on it"));
    }

    void runningWinsOverFailed()
    {
        const QList<ChatMessage> messages{titled(1, QStringLiteral("Checking the feed"), QStringLiteral("'status':'timeout'")),
                                          titled(2, QStringLiteral("Reading the brief"))};
        // The running last step hides the earlier failure while the card is live. Once settled
        // nothing is running any more, and the failure decides both status and title.
        QCOMPARE(card(messages, true).status, ReasoningStatus::running);
        const ReasoningCardModel done = card(messages, false);
        QCOMPARE(done.status, ReasoningStatus::failed);
        QCOMPARE(done.title, QStringLiteral("Finished with an error"));
        QVERIFY(stagesOf(done.fullBlocks)[0].isFailed);
        QCOMPARE(stagesOf(done.fullBlocks)[0].intentLabel, QStringLiteral("Failed"));
    }

    // Status words: a failure word wins over a running one; words are compared in lower case.
    void statusWords_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("running");
        QTest::addColumn<bool>("failed");
        QTest::newRow("queued") << "Queued" << true << false;
        QTest::newRow("started") << "started" << true << false;
        QTest::newRow("timeout") << "TIMEOUT" << false << true;
        QTest::newRow("canceled") << "canceled" << false << true;
        QTest::newRow("done") << "done" << false << false;
    }
    void statusWords()
    {
        QFETCH(QString, status);
        QFETCH(bool, running);
        QFETCH(bool, failed);
        // The card must be live here: a settled card shows its last stage as finished, and the
        // rows that expect running would fail.
        const ReasoningStage stage = stagesOf(
            card({titled(1, QStringLiteral("Reading the brief"), QStringLiteral("'status':'%1'").arg(status))}, true)
                .fullBlocks)[0];
        QCOMPARE(stage.isRunning, running);
        QCOMPARE(stage.isFailed, failed);
    }

    void askedToHelp_data()
    {
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("intent");
        QTest::addColumn<QStringList>("targets");
        QTest::addColumn<QString>("route");
        // The title names Bob, but targets are taken from the metadata only. Without a delegate
        // the list stays empty and the label is the general one. The null route compares equal to
        // an empty string in Qt.
        QTest::newRow("no delegate") << QString() << "Asked to help" << QStringList() << QString();
        QTest::newRow("delegate named") << "'delegate_to':'bob_smith','from':'ana'" << "Handed off to Bob Smith"
                                        << QStringList{QStringLiteral("Bob Smith")} << "Ana \u2192 Bob Smith";
        // A failure replaces the hand-off label, but the stage is still a hand-off with its target
        // and its score of 65.
        QTest::newRow("failed") << "'delegate_to':'bob','status':'timeout'" << "Failed" << QStringList{QStringLiteral("Bob")}
                                << QString();
    }
    void askedToHelp()
    {
        QFETCH(QString, extra);
        QFETCH(QString, intent);
        QFETCH(QStringList, targets);
        QFETCH(QString, route);
        const ReasoningStage stage =
            stagesOf(card({titled(1, QStringLiteral("Asked Bob to help: review the draft"), extra)}).fullBlocks)[0];
        QVERIFY(stage.isHandoff);
        QCOMPARE(stage.intentLabel, intent);
        QCOMPARE(stage.targets, targets);
        QCOMPARE(stage.routeLine, route);
        QCOMPARE(stage.score, 65);
    }

    void askedPattern_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("handoff");
        // The pattern ignores case, must match from the start of the title and needs someone named
        // between "asked" and "to help". The three rows test one of these conditions each.
        QTest::newRow("capitals") << "ASKED the team TO HELP" << true;
        QTest::newRow("after the colon") << "Note: asked Bob to help" << false;
        QTest::newRow("nobody asked") << "Asked to help" << false;
    }
    void askedPattern()
    {
        QFETCH(QString, title);
        QFETCH(bool, handoff);
        QCOMPARE(stagesOf(card({titled(1, title, QStringLiteral("'status':'done'"))}).fullBlocks)[0].isHandoff, handoff);
    }

    void delegateToTeam()
    {
        // A step delegated to the team is not a hand-off to a person. It keeps the ordinary score
        // of 45, though the target and the route are still filled in.
        const ReasoningStage work = stagesOf(
            card({titled(1, QStringLiteral("Reading the brief"), QStringLiteral("'delegate_to':'Team','from':'ana'"))})
                .fullBlocks)[0];
        QVERIFY(!work.isHandoff);
        QCOMPARE(work.targets, QStringList{QStringLiteral("Team")});
        QCOMPARE(work.routeLine, QStringLiteral("Ana \u2192 Team"));
        QCOMPARE(work.score, 45);

        // The event form differs from the step above: the team is left out of the targets and
        // appears in the route only. The score is the 60 of a plain event, not the 65 of a
        // hand-off.
        const ReasoningStage event =
            stagesOf(card({stepEvent(2, QStringLiteral("delegate_task"), QStringLiteral("'delegate_to':'team'"))}).fullBlocks)[0];
        QVERIFY(!event.isHandoff);
        QVERIFY(event.targets.isEmpty());
        QCOMPARE(event.intentLabel, QStringLiteral("Completed a worker task")); // the presentation's title
        QCOMPARE(event.routeLine, QStringLiteral("\u2192 Team"));
        QCOMPARE(event.score, 60);
    }

    void payloadOfAStep_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("payload");
        // A leading route and its separator are removed from the text. The arrow may be the
        // character or "->", the separator a colon or a dash, and names may hold "@", dots and
        // hyphens.
        QTest::newRow("route with colon") << "alice \u2192 bob: Please check the totals" << "Please check the totals";
        QTest::newRow("ascii arrow and handles") << "@a.b->@c-d \u2014 compile the list" << "compile the list";
        // Two prefixes in a row must both go: first the route "ann -> ben:", then "Handoff
        // request:".
        QTest::newRow("route then handoff request") << "ann -> ben: Handoff request: compile the list" << "compile the list";
        QTest::newRow("handoff in capitals") << "HANDOFF \u2014 compile the list" << "compile the list";
        QTest::newRow("names in another script") << "\u0410\u043b\u0438\u0441\u0430 \u2192 \u0411\u043e\u0431: check"
                                                 << "check";
        QTest::newRow("no route") << "compile the list" << "compile the list";
        // Compared without regard to case, repeated blanks and dots, this text equals the title
        // "Lookup Prices", so nothing is left to show as payload.
        QTest::newRow("echo of the title") << "lookup   prices..." << "";
        QTest::newRow("title in the middle stays") << "then lookup prices again" << "then lookup prices again";
    }
    void payloadOfAStep()
    {
        QFETCH(QString, content);
        QFETCH(QString, payload);
        QCOMPARE(stagesOf(card({toolStep(1, content)}).fullBlocks)[0].payload, payload);
    }

    void objectiveLine_data()
    {
        QTest::addColumn<QString>("objective");
        QTest::addColumn<QString>("expected");
        // The limit is 90 characters. Anything longer keeps 87 and gets an ellipsis, which makes
        // 88, so 91 characters come out shorter than 90 do. The plus binds tighter than the stream
        // operator, so the sum fills a single column.
        QTest::newRow("100 characters cut") << QString(100, QLatin1Char('o')) << QString(87, QLatin1Char('o')) + QStringLiteral("\u2026");
        QTest::newRow("90 kept") << QString(90, QLatin1Char('o')) << QString(90, QLatin1Char('o'));
        QTest::newRow("91 cut") << QString(91, QLatin1Char('o')) << QString(87, QLatin1Char('o')) + QStringLiteral("\u2026");
        QTest::newRow("trimmed") << "  Find a supplier \n" << "Find a supplier";
        QTest::newRow("blank falls back to the first payload") << " \n " << "first payload";
    }
    void objectiveLine()
    {
        QFETCH(QString, objective);
        QFETCH(QString, expected);
        // The first step has no payload, as its text is its title, so the fallback must pass over
        // it and take the second message. The third needs another actor: it shares the tool title
        // with the second and would otherwise fold into it as an echo.
        const QList<ChatMessage> messages{titled(1, QStringLiteral("Reading the brief")),
                                          toolStep(2, QStringLiteral("first payload")),
                                          toolStep(3, QStringLiteral("second payload"), QStringLiteral("'from':'x'"))};
        QCOMPARE(card(messages, false, objective).objective, expected);
    }

    void actionLine_data()
    {
        QTest::addColumn<int>("payloadLength");
        QTest::addColumn<QString>("expected");
        const QString lead = QStringLiteral("Lookup Prices \u00B7 ");
        // The lead is 16 characters long, 13 for "Lookup Prices" and 3 for the dot with its
        // blanks, so 16 + 104 = 120 just fits. One more gives 121, which is cut to 16 + 101 = 117
        // characters plus the ellipsis.
        QTest::newRow("exactly 120 stays") << 104 << lead + QString(104, QLatin1Char('p'));
        QTest::newRow("121 cut") << 105 << lead + QString(101, QLatin1Char('p')) + QStringLiteral("\u2026");
    }
    void actionLine()
    {
        QFETCH(int, payloadLength);
        QFETCH(QString, expected);
        QCOMPARE(card({toolStep(1, QString(payloadLength, QLatin1Char('p')))}, true).action, expected);
    }

    // Done with more than four stages: hand-offs and "asked" steps (65) before events (60)
    // before ordinary steps (45), earlier first on ties, shown in card order.
    void highlightedStages()
    {
        // The scores in order are 45, 65, 45, 65, 60, 45. Stages 2, 4 and 5 are chosen first, and
        // the last free place goes to stage 1 as the earliest of the three with 45.
        const QList<ChatMessage> messages{
            titled(1, QStringLiteral("Read the brief"), QStringLiteral("'status':'done'")),
            handoff(2, QStringLiteral("xavier"), QStringLiteral("ann")),
            titled(3, QStringLiteral("Checked the numbers"), QStringLiteral("'status':'done'")),
            titled(4, QStringLiteral("Asked Bob to help: review"), QStringLiteral("'status':'done'")),
            stepEvent(5, QStringLiteral("worker_run")),
            titled(6, QStringLiteral("Wrote the summary"), QStringLiteral("'status':'done'")),
        };
        const ReasoningCardModel done = card(messages);
        QCOMPARE(done.stepCount, 6);
        QCOMPARE(stageIds(done.collapsedBlocks), (QList<qint64>{1, 2, 4, 5}));
        // Hidden stages are those missing from the collapsed view, 6 - 4 = 2. The full view still
        // holds all six.
        QCOMPARE(done.hiddenCount, 2);
        QCOMPARE(stageIds(done.fullBlocks), (QList<qint64>{1, 2, 3, 4, 5, 6}));

        // While running, the last four.
        QList<ChatMessage> running = messages;
        // This step has no status and is the last one, so it keeps the live card running. Scores
        // then play no part: stages 1 and 2 drop out although 2 is a hand-off.
        running.append(titled(7, QStringLiteral("Reading the feedback")));
        const ReasoningCardModel live = card(running, true);
        QCOMPARE(stageIds(live.collapsedBlocks), (QList<qint64>{4, 5, 6, 7}));
        QCOMPARE(live.hiddenCount, 3);
    }

    void blockify()
    {
        QList<ReasoningStage> stages;
        // The element type is spelled out because a bare nested brace list gives the loop nothing
        // to deduce the pairs from.
        for (const auto& [id, actor] : std::initializer_list<std::pair<qint64, const char*>>{
                 {1, "Ana"}, {2, "ana"}, {3, "Ben"}, {4, ""}, {5, ""}, {6, "Ana"}}) {
            ReasoningStage stage;
            stage.id = id;
            stage.actor = QString::fromLatin1(actor);
            stages.append(stage);
        }
        // Only neighbours with the same actor, ignoring case, share a block, so the second "Ana"
        // at id 6 opens a new one. A block takes its id and the spelling of the name from its
        // first stage. Stages without an actor are grouped in the same way, with hasActor false.
        const QList<ReasoningBlock> blocks = ChatStepGrouping::blockify(stages);
        QStringList got;
        for (const ReasoningBlock& block : blocks)
            got.append(QStringLiteral("%1:%2:%3:%4")
                           .arg(block.id, block.actor, block.hasActor ? QStringLiteral("y") : QStringLiteral("n"))
                           .arg(block.stages.size()));
        QCOMPARE(got, (QStringList{QStringLiteral("blk1:Ana:y:2"), QStringLiteral("blk3:Ben:y:1"), QStringLiteral("blk4::n:2"),
                                   QStringLiteral("blk6:Ana:y:1")}));
        QVERIFY(ChatStepGrouping::blockify({}).isEmpty());
    }

    void stepDedupKey_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        // The running and the finished wording must give the same key, since that is what lets a
        // step and its later echo be recognised as one.
        QTest::newRow("running form") << "Searching the web" << "searched the web";
        QTest::newRow("finished form") << "Searched the web" << "searched the web";
        QTest::newRow("detail after a middle dot") << "Opening page \u00B7 example.com" << "opened page";
        QTest::newRow("ellipses removed") << "Fetching\u2026 data\u2026" << "fetched data";
        // The running word is replaced as a bare prefix, with no check for a word boundary, so
        // "running" turns into "ran" and the "x" stays.
        QTest::newRow("plain prefix test") << "runningx" << "ranx";
        // One replacement is made at the start of the text; the later "running" is left as it is.
        QTest::newRow("first match only") << "Sending running" << "sent running";
        // Blanks are trimmed after the word replacement. The leading ones keep "Creating" from
        // being seen as a prefix, so the key holds "creating" and not "created".
        QTest::newRow("blanks trimmed last") << "  Creating a file\t" << "creating a file";
        QTest::newRow("other") << "Browsing" << "browsed";
    }
    void stepDedupKey()
    {
        QFETCH(QString, text);
        QFETCH(QString, key);
        QCOMPARE(ChatStepGrouping::stepDedupKey(text), key);
    }

    void payloadUnlessEcho_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("result");
        // Both texts are reduced to a common form before comparison: case, runs of blanks and
        // trailing dots do not count.
        QTest::newRow("equal but case and dots") << "SEARCHING the web..." << "Searching the web\u2026" << "";
        QTest::newRow("spacing") << "Searching   the\nweb" << "Searching the web" << "";
        QTest::newRow("payload begins with title") << "Searching the web for tea" << "Searching the web" << "";
        // The prefix test works in both directions, so a payload that is only the beginning of the
        // title is dropped as well.
        QTest::newRow("title begins with payload") << "Searching" << "Searching the web" << "";
        QTest::newRow("title in the middle") << "Now searching the web" << "Searching the web" << "Now searching the web";
        // Every text begins with the empty string, so an empty title needs its own case; without
        // it each payload would be discarded as an echo.
        QTest::newRow("empty title") << "Anything" << "" << "Anything";
        // The reduced form serves the comparison only. A payload that is kept comes back with its
        // own spacing.
        QTest::newRow("kept unchanged") << "  Spaced  out  " << "Title" << "  Spaced  out  ";
    }
    void payloadUnlessEcho()
    {
        QFETCH(QString, payload);
        QFETCH(QString, title);
        QFETCH(QString, result);
        QCOMPARE(ChatStepGrouping::payloadUnlessEcho(payload, title), result);
    }

    void personName_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("name");
        // Underscores, hyphens and "@" act as blanks, then each word gets one capital and small
        // letters after it. Different spellings of a handle thus end up as the same displayed
        // name.
        QTest::newRow("underscore") << "research_bot" << "Research Bot";
        QTest::newRow("at and hyphen") << "@research-bot" << "Research Bot";
        QTest::newRow("capitals lowered") << "ANA maria" << "Ana Maria";
        QTest::newRow("accented") << "\u00e9lodie" << "\u00c9lodie";
        // A name made up of separators alone becomes empty, not a string of blanks.
        QTest::newRow("blank") << " @ _ " << "";
    }
    void personName()
    {
        QFETCH(QString, raw);
        QFETCH(QString, name);
        QCOMPARE(ChatStepGrouping::personName(raw), name);
    }

    void nameList_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << QStringList() << "";
        // Three names are the most that are written out. A fourth shortens the list to two names
        // and a count, 4 - 2 = 2.
        QTest::newRow("three") << QStringList{"Ann", "Bob", "Cat"} << "Ann, Bob, Cat";
        QTest::newRow("four") << QStringList{"Ann", "Bob", "Cat", "Dan"} << "Ann, Bob +2";
    }
    void nameList()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, text);
        QCOMPARE(ChatStepGrouping::nameList(names), text);
    }

    void startingWorkCard()
    {
        // This card is built without messages. Unlike the card for an empty list it is running,
        // says "starting" instead of "0 steps" and already has an action line.
        const ReasoningCardModel c = ReasoningCardModel::startingWork();
        QCOMPARE(c.title, QStringLiteral("Working on it"));
        QCOMPARE(c.meta, QStringLiteral("starting"));
        QCOMPARE(c.status, ReasoningStatus::running);
        QCOMPARE(c.stepCount, 0);
        QVERIFY(c.fullBlocks.isEmpty() && c.collapsedBlocks.isEmpty() && c.objective.isEmpty());
        QCOMPARE(c.action, QStringLiteral("Waiting for the first step"));
    }
};

QTEST_GUILESS_MAIN(TestReasoningCardModel)
#include "tst_ReasoningCardModel.moc"
