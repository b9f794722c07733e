/*
 * Checks what ApprovalCardContent::of() draws from a chat message for an approval card: status,
 * title, summary, detail lines and created agent. contentOf() builds a step message from a row's
 * metadata and text, and passes "Approval required" as the title to fall back on. Each test
 * compares its own part of the result, so a row needs just the metadata keys that bear on that
 * part. Metadata of an unexpected type gives way to the next source or a default and is not an
 * error.
 */
#include "Models/Cards/ApprovalCardContent.h"

#include "TranscriptFixtures.h"

#include <QTest>

using Fixtures::message;
using Look = ApprovalCardContent::Look;

// The enum is a column of the status table, so addColumn() and QFETCH need its meta type.
Q_DECLARE_METATYPE(ApprovalCardContent::Look)

namespace {

ApprovalCardContent contentOf(const QString& metadata, const QString& text = QStringLiteral("Hire a helper"))
{
    return ApprovalCardContent::of(message(7, QStringLiteral("step"), text, metadata), QStringLiteral("Approval required"));
}

} // namespace

class TestApprovalCardContent : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The status table: which row a status takes, its symbol and its words.
    void status_data()
    {
        QTest::addColumn<QString>("metadata");
        QTest::addColumn<Look>("look");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("label");
        // No status, an empty one, a number and "pending" all come to the same: the card is open
        // and has no label.
        QTest::newRow("no metadata") << "" << Look::open << "checkmark.shield" << "";
        QTest::newRow("pending") << "{'status':'pending'}" << Look::open << "checkmark.shield" << "";
        QTest::newRow("empty") << "{'status':''}" << Look::open << "checkmark.shield" << "";
        QTest::newRow("a number") << "{'status':3}" << Look::open << "checkmark.shield" << "";
        QTest::newRow("Approved, any case") << "{'status':'APPROVED'}" << Look::approved << "checkmark.circle.fill"
                                            << "Approved";
        QTest::newRow("accepted") << "{'status':'accepted'}" << Look::approved << "checkmark.circle.fill" << "Approved";
        QTest::newRow("rejected") << "{'status':'Rejected'}" << Look::rejected << "xmark.circle.fill" << "Rejected";
        // "accepting" is not "accepted": it has its own look and label but keeps the shield of an
        // open card.
        QTest::newRow("accepting") << "{'status':'accepting'}" << Look::applying << "checkmark.shield"
                                   << "Applying changes";
        // An unlisted status is shown in its own words, each with a capital, so "on hold" becomes
        // "On Hold".
        QTest::newRow("another word") << "{'status':'expired'}" << Look::other << "checkmark.shield" << "Expired";
        QTest::newRow("each word capitalised") << "{'status':'on hold'}" << Look::other << "checkmark.shield"
                                               << "On Hold";
    }
    void status()
    {
        QFETCH(QString, metadata);
        const ApprovalCardContent content = contentOf(metadata);
        QTEST(content.look, "look");
        QTEST(content.statusIcon, "icon");
        QTEST(content.statusLabel, "label");
        // QTEST reads its column by name and leaves no variable behind, so the look is fetched as
        // well to check isOpen() against it.
        QFETCH(Look, look);
        QCOMPARE(content.isOpen(), look == Look::open);
    }

    void title_data()
    {
        QTest::addColumn<QString>("metadata");
        QTest::addColumn<QString>("title");
        QTest::newRow("playbook") << "{'kind':'self_edit_proposal'}" << "Update this employee\u2019s playbook";
        QTest::newRow("named worker") << "{'kind':'orchestrator_propose_worker','draft':{'name':'price-watch'}}"
                                      << "Create worker \u201Cprice-watch\u201D";
        // An empty name is still a name, so the quotes stand around nothing. The 4 in the next row
        // is no text and gives the title without a name.
        QTest::newRow("worker with an empty name") << "{'kind':'orchestrator_propose_worker','draft':{'name':''}}"
                                                   << "Create worker \u201C\u201D";
        QTest::newRow("worker without a name") << "{'kind':'orchestrator_propose_worker','draft':{'name':4}}"
                                               << "Create a new worker";
        QTest::newRow("team plan") << "{'kind':'approval_request'}" << "Run the proposed team plan";
        // An unlisted kind, and a kind that is no text, take the title passed to of().
        QTest::newRow("other kind") << "{'kind':'something'}" << "Approval required";
        QTest::newRow("kind not text") << "{'kind':1}" << "Approval required";
    }
    void title()
    {
        QFETCH(QString, metadata);
        QTEST(contentOf(metadata).title, "title");
    }

    // The summary comes from the first source with something to show: the reason, then the draft's
    // description, then the message's own text. Message text that is blank or holds a JSON object
    // gives way to summaryFallback.
    void summary_data()
    {
        QTest::addColumn<QString>("metadata");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("summary");
        // Blankness is judged after trimming, but a reason that wins keeps its outer spaces, while
        // the message text further down loses them.
        QTest::newRow("reason, untrimmed") << "{'reason':' Needs a hand ','draft':{'description':'d'}}" << "t"
                                           << " Needs a hand ";
        QTest::newRow("blank reason: description") << "{'reason':'   ','draft':{'description':'Watches prices'}}" << "t"
                                                   << "Watches prices";
        QTest::newRow("message text, trimmed") << "" << "  Hire a helper \n" << "Hire a helper";
        // The number 2 is skipped, the two texts are joined by a blank line, and the content is
        // not used. An empty list of parts, in the next row, brings the content back.
        QTest::newRow("parts joined") << "{'msg_parts':['One', 2, 'Two']}" << "ignored" << "One\n\nTwo";
        QTest::newRow("empty parts: content") << "{'msg_parts':[]}" << "The content" << "The content";
        QTest::newRow("JSON text") << "" << "{\"tool\":1}" << ApprovalCardContent::summaryFallback;
        QTest::newRow("no text") << "" << "  " << ApprovalCardContent::summaryFallback;
    }
    void summary()
    {
        QFETCH(QString, metadata);
        QFETCH(QString, text);
        QTEST(contentOf(metadata, text).summary, "summary");
    }

    // Cut at 700 user-perceived characters: a letter with its accent counts once.
    void summaryLimit()
    {
        const QString accented = QStringLiteral("e\u0301");
        // 700 accented letters are 1,400 UTF-16 units, so a cut by QString length would shorten
        // this text. With 701 the last letter goes and the ellipsis is added on top of the 700
        // kept.
        QCOMPARE(contentOf({}, accented.repeated(700)).summary, accented.repeated(700));
        QCOMPARE(contentOf({}, accented.repeated(701)).summary, accented.repeated(700) + QStringLiteral("\u2026"));
    }

    void details_data()
    {
        QTest::addColumn<QString>("metadata");
        QTest::addColumn<QStringList>("details");
        // An entry with an empty task is dropped, as is the bare 'x'. An entry with a task but no
        // handle is listed under @member.
        QTest::newRow("plan") << "{'plan':[{'handle':'@ana','task':'Draft the post'},{'handle':'bo','task':''},'x',"
                                 "{'task':'Check it'}]}"
                              << QStringList{QStringLiteral("@ana \u2014 Draft the post"),
                                             QStringLiteral("@member \u2014 Check it")};
        // A plan that is a list decides even when it is empty. In the next row the plan is text,
        // so it is passed over and the proposed steps are used.
        QTest::newRow("empty plan wins") << "{'plan':[],'proposed_steps':['a']}" << QStringList{};
        QTest::newRow("plan not a list") << "{'plan':'x','proposed_steps':['a']}" << QStringList{QStringLiteral("a")};
        // Bare text is taken as it is and the 4 is dropped. In an object the name comes before the
        // title even when it is empty, so the last entry gives an empty line and not "t".
        QTest::newRow("proposed steps") << "{'proposed_steps':['Call',{'title':'Write'},{'prompt':'Ask'},4,"
                                           "{'name':'','title':'t'}]}"
                                        << QStringList{QStringLiteral("Call"), QStringLiteral("Write"),
                                                       QStringLiteral("Ask"), QString()};
        // With both lists in the draft, the playbook is shown and the tools are left out.
        QTest::newRow("playbook") << "{'draft':{'playbook':[{'name':'Open'}],'tools':[{'name':'Search'}]}}"
                                  << QStringList{QStringLiteral("Open")};
        // A tool shows its name, or else its id. Bare text is not taken here, unlike in the
        // proposed steps, so 'web' is missing.
        QTest::newRow("tools") << "{'draft':{'tools':[{'name':'Search'},{'id':'mail'},'web']}}"
                               << QStringList{QStringLiteral("Search"), QStringLiteral("mail")};
        QTest::newRow("none") << "{'draft':'x'}" << QStringList{};
    }
    void details()
    {
        QFETCH(QString, metadata);
        QTEST(contentOf(metadata).details, "details");
    }

    // The id is accepted as text; the number 9 gives no value and is not converted.
    void createdAgent()
    {
        QCOMPARE(contentOf("{'status':'approved','created_agent_id':'w-9'}").createdAgentID,
                 std::optional<QString>(QStringLiteral("w-9")));
        QCOMPARE(contentOf("{'status':'approved','created_agent_id':9}").createdAgentID, std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestApprovalCardContent)
#include "tst_ApprovalCardContent.moc"
