/*
 * Checks the steps that turn chat messages into transcript rows: which messages show at all, how
 * adjacent artifacts fold into one row, and what remains in a focused team chat. It also covers
 * the spend label and the choices a team reply offers. Messages come from the shared fixtures, and
 * shape() writes a list of rows as a short string, so a table can state the expected grouping. The
 * folding test first runs ChatStepGrouping::rows(), since collapseArtifactRuns() works on rows and
 * not on messages.
 */
#include "Models/Transcript/TranscriptRows.h"

#include "Models/Transcript/ChatStepGrouping.h"
#include "TranscriptFixtures.h"

#include <QTest>

using namespace Fixtures;

namespace {

// One plain row per message with no grouping, so that a test can put steps and artifacts side by
// side as single rows, which ChatStepGrouping might have joined.
QList<ChatRowItem> singles(const QList<ChatMessage>& messages)
{
    QList<ChatRowItem> rows;
    for (const ChatMessage& m : messages)
        rows.append(ChatRowItem::single(m));
    return rows;
}

} // namespace

class TestTranscriptRows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void isRendered_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("meta");
        QTest::addColumn<bool>("rendered");
        QTest::newRow("a line break counts as text") << "assistant" << "\n" << "" << true;
        // Spaces, tabs and no-break spaces are blanks, but a line break is not: this text is
        // hidden, while the lone "\n" above is shown.
        QTest::newRow("blanks only") << "assistant" << " \t\u00a0 " << "" << false;
        QTest::newRow("empty") << "assistant" << "" << "" << false;
        QTest::newRow("text in parts") << "assistant" << "" << "{'msg_parts':['Hello']}" << true;
        QTest::newRow("blank parts") << "assistant" << "" << "{'msg_parts':[' ',' ']}" << true; // joined by line breaks
        // For image_url the type decides: an empty text is enough to show the message, the number
        // 5 is not. An error, by contrast, must be a text that is not empty.
        QTest::newRow("empty image_url") << "assistant" << "" << "{'image_url':''}" << true;
        QTest::newRow("image_url not text") << "assistant" << "" << "{'image_url':5}" << false;
        QTest::newRow("error text") << "assistant" << "" << "{'error':'quota'}" << true;
        QTest::newRow("empty error") << "assistant" << "" << "{'error':''}" << false;
        QTest::newRow("card presentation") << "assistant" << "" << "{'kind':'team_lesson'}" << true;
        QTest::newRow("generated document") << "assistant" << "" << "{'document':{'url':'https://f.example/d'}}" << true;
        // Messages of the owner and steps show even without content; the emptiness rules above are
        // tested on assistant messages.
        QTest::newRow("owner's empty message") << "user" << "" << "" << true;
        QTest::newRow("empty step") << "step" << "" << "" << true;
        // This step has text and is hidden all the same, because its metadata names the tool that
        // delivers the reply.
        QTest::newRow("delivery echo") << "step" << "Delivered" << "{'tool':'reply_in_chat','status':'done'}" << false;
    }
    void isRendered()
    {
        QFETCH(QString, role);
        QFETCH(QString, content);
        QFETCH(QString, meta);
        QFETCH(bool, rendered);
        QCOMPARE(TranscriptRows::isRendered(message(1, role, content, meta), ChatSurface::solo), rendered);
    }

    void spendLabel_data()
    {
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("label"); // "-" for none
        QTest::newRow("positive") << "0.0173" << "\u25c6 35";
        QTest::newRow("zero") << "0" << "-";
        QTest::newRow("negative") << "-1" << "-";
        // The cost must be a JSON number above zero; the text '0.5' is not converted and gives no
        // label.
        QTest::newRow("text") << "'0.5'" << "-";
        QTest::newRow("null") << "null" << "-";
    }
    void spendLabel()
    {
        QFETCH(QString, cost);
        QFETCH(QString, label);
        // "-" stands for an absent label, so a label that is present but empty would still fail
        // the comparison.
        QCOMPARE(TranscriptRows::spendLabel(usage(1, cost)).value_or(QStringLiteral("-")), label);
    }

    void collapseArtifactRuns_data()
    {
        QTest::addColumn<QList<ChatMessage>>("messages");
        QTest::addColumn<QString>("expected");
        // In the expected strings a bare number is a single row, braces hold a folded run of
        // artifacts and square brackets a step group.
        QTest::newRow("two adjacent") << QList<ChatMessage>{reply(1), artifact(2), artifact(3), reply(4)}
                                      << QStringLiteral("1 {2,3} 4");
        QTest::newRow("one stays single") << QList<ChatMessage>{artifact(1), reply(2)} << QStringLiteral("1 2");
        QTest::newRow("media joins artifacts") << QList<ChatMessage>{media(1), artifact(2), media(3)} << QStringLiteral("{1,2,3}");
        // The step group breaks the run, so artifacts 1 and 4 are each alone and stay single rows.
        QTest::newRow("a step group between") << QList<ChatMessage>{artifact(1), step(2), step(3), artifact(4)}
                                              << QStringLiteral("1 [2,3] 4");
        // Each run is judged by itself: 1 and 2 fold, while artifact 4, cut off from them by the
        // reply, stays single.
        QTest::newRow("a run at the start") << QList<ChatMessage>{artifact(1), media(2), reply(3), artifact(4)}
                                            << QStringLiteral("{1,2} 3 4");
        QTest::newRow("a run at the end, after a single one")
            << QList<ChatMessage>{artifact(1), reply(2), user(3), media(4), artifact(5)} << QStringLiteral("1 2 3 {4,5}");
    }
    void collapseArtifactRuns()
    {
        QFETCH(QList<ChatMessage>, messages);
        QFETCH(QString, expected);
        const QList<ChatRowItem> rows = ChatStepGrouping::rows(messages, ChatSurface::solo);
        const QList<ChatRowItem> collapsed = TranscriptRows::collapseArtifactRuns(rows, ChatSurface::solo);
        QCOMPARE(shape(collapsed), expected);
        // Without a run to fold, the rows come back as they were: the same list, not a copy.
        QCOMPARE(collapsed.isSharedWith(rows), !expected.contains(u'{'));
    }

    void teamChoices_data()
    {
        const ChatMessage offering = reply(5, QStringLiteral("Which one?\nOPTIONS: Call Northwind | Call Contoso"));
        QTest::addColumn<QList<ChatMessage>>("rendered");
        QTest::addColumn<qint64>("messageId"); // 0 for none
        QTest::addColumn<QStringList>("choices");
        QTest::newRow("last reply") << QList<ChatMessage>{user(1), offering} << qint64(5)
                                    << QStringList{QStringLiteral("Call Northwind"), QStringLiteral("Call Contoso")};
        // Notices are passed over in the search for the last message, so reply 5 still offers its
        // choices; a message from the owner in the same place ends the offer.
        QTest::newRow("service notices after it") << QList<ChatMessage>{offering, notice(6), notice(7)} << qint64(5)
                                                  << QStringList{QStringLiteral("Call Northwind"), QStringLiteral("Call Contoso")};
        QTest::newRow("the owner answered") << QList<ChatMessage>{offering, user(6)} << qint64(0) << QStringList();
        // One option does not make a choice, so neither an id nor a list comes back.
        QTest::newRow("one option") << QList<ChatMessage>{reply(5, QStringLiteral("OPTIONS: Only this"))} << qint64(0)
                                    << QStringList();
        // The choices need not stand in the text: here the content is empty, the words are in
        // msg_parts and the options in choice_options.
        QTest::newRow("choices in metadata, text in parts")
            << QList<ChatMessage>{reply(5, QString(), QStringLiteral("{'msg_parts':['Pick'],'choice_options':['A','B']}"))}
            << qint64(5) << QStringList{QStringLiteral("A"), QStringLiteral("B")};
        QTest::newRow("nothing but notices") << QList<ChatMessage>{notice(1)} << qint64(0) << QStringList();
        QTest::newRow("empty") << QList<ChatMessage>{} << qint64(0) << QStringList();
    }
    void teamChoices()
    {
        QFETCH(QList<ChatMessage>, rendered);
        QFETCH(qint64, messageId);
        QFETCH(QStringList, choices);
        const TranscriptRows::TeamChoices got = TranscriptRows::teamChoices(rendered);
        // The tables use 0 for "no message", and value_or(0) maps an absent id to it; the offering
        // reply has id 5, so the two cannot be confused.
        QCOMPARE(got.messageId.value_or(0), messageId);
        QCOMPARE(got.choices, choices);
    }

    // Team focus: only single rows of messages that are neither steps nor progress, event,
    // notice or spend cards.
    void unwindowedChatRows()
    {
        const ChatMessage approval = reply(9, QStringLiteral("Hire a bookkeeper?"), QStringLiteral("{'kind':'approval_request'}"));
        const ChatMessage alert = reply(10, QStringLiteral("Failed"), QStringLiteral("{'error':'quota'}"));
        // One row for each case: plain messages, a step, an event, a notice and an artifact as
        // single rows; then the three kinds of row that are not single, and two replies whose
        // metadata makes them cards.
        QList<ChatRowItem> rows = singles({user(1), reply(2), step(3), stepEvent(4, QStringLiteral("send_email")), notice(5),
                                           artifact(6)});
        rows.append(ChatRowItem::artifactChips({artifact(7), media(8)}));
        rows.append(ChatRowItem::stepGroup(step(11), {}, step(12)));
        rows.append(ChatRowItem::single(approval));
        rows.append(ChatRowItem::single(alert));
        GoalReviewItem review;
        review.runId = QStringLiteral("r");
        rows.append(ChatRowItem::goalReview(review));

        // 3, 4 and 5 go because of what their messages are; the chips {7,8}, the group [11,12] and
        // the goal review go because they are not single rows. Artifact 6 stays, as do the
        // approval 9 and the error 10.
        QCOMPARE(shape(TranscriptRows::unwindowedChatRows(rows, ChatSurface::team, true)), QStringLiteral("1 2 6 9 10"));
        // Without the flag, or on the solo surface, the rows come back unchanged, including those
        // the focused view leaves out.
        QCOMPARE(TranscriptRows::unwindowedChatRows(rows, ChatSurface::team, false), rows);
        QCOMPARE(TranscriptRows::unwindowedChatRows(rows, ChatSurface::solo, true), rows);
    }
};

QTEST_GUILESS_MAIN(TestTranscriptRows)
#include "tst_TranscriptRows.moc"
