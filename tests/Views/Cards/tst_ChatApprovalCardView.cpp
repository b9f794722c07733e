#include "App/Shell/TranscriptWiring.h"
#include "ChatViewModelTestSupport.h"

#include "ViewModels/Transcript/MessageListModel.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Transcript/ChatRowCell.h"
#include "Views/Cards/ChatApprovalCardView.h"
#include "Views/Widgets/CardText.h"

#include "TranscriptFixtures.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

using Fixtures::message;

// Lets Qt Test keep the optional error text in a data column. It has to stand at global scope and
// before the first use of the type in `addColumn` or `QFETCH`.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// The smallest open approval: without a status in `metadata` the card shows its buttons. The title
// set here is the one the card falls back to when the metadata gives no better one.
ChatApprovalCardView::Inputs inputs(const QString& metadata, const QString& text = QStringLiteral("Hire a helper"))
{
    ChatApprovalCardView::Inputs in;
    in.message = message(7, QStringLiteral("step"), text, metadata);
    in.presentation.variant = MessageVariant::approval;
    in.presentation.title = QStringLiteral("Approval required");
    in.metaLabel = QStringLiteral("09:15");
    return in;
}

// `isVisibleTo` tells whether a label would be visible if the card were shown, so this also works
// for cards that never are. `isVisible` would be false for all their labels.
QStringList texts(const QWidget& card)
{
    QStringList out;
    for (const QLabel* label : card.findChildren<QLabel*>())
        if (label->isVisibleTo(&card))
            out.append(label->text());
    return out;
}

} // namespace

class TestChatApprovalCardView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Pressed twice before the answer is back, through the row and the chat model, the
    // approval goes out once; the card drawn after the answer shows the outcome.
    void doubleClickSendsOneRequest()
    {
        ChatTest::StandInChat standIn;
        standIn.setUp();
        std::unique_ptr<ChatViewModel> model = standIn.open(ChatTest::StandInChat::employee());
        {
            // The list and the cells live in this inner block because they must be gone before the
            // model they work on is ended below.
            MessageListModel list(*model, transcriptServices(*standIn.f->client));
            // Copied, since the model's messages change when the answer arrives, while the
            // identifier is needed afterwards.
            const ChatMessage card = *ChatTest::firstOfKind(model->messages(), QStringLiteral("approval_request"));
            ChatRowCellInputs in;
            in.item = ChatRowItem::single(card);
            in.callbacks = list.callbacks();
            ChatRowCell cell(in);
            auto* view = qobject_cast<ChatApprovalCardView*>(cell.view());
            QVERIFY(view);
            QTest::mouseClick(view->approveButton(), Qt::LeftButton);
            // The row is not rebuilt between the clicks, so it gets no busy state from outside.
            // `decisionsAndBusy` shows the card itself passing on two presses in a row, so the
            // second one has to be held back behind the callback.
            QTest::mouseClick(view->approveButton(), Qt::LeftButton);
            // The busy set empties when the answer has been handled; only then is the number of
            // requests final.
            QTRY_VERIFY(ChatTest::cardsOf(*model).approvalBusy().isEmpty());
            const std::string path = "/api/v2/custom-agents/emp-1/proposals/" + std::to_string(card.id);
            QCOMPARE(int(standIn.f->server.requests("POST", path).size()), 1);

            // The same message is looked up again by its identifier, as it now carries the
            // resolved status.
            const ChatMessage* answered = nullptr;
            for (const ChatMessage& m : model->messages())
                if (m.id == card.id)
                    answered = &m;
            in.item = ChatRowItem::single(*answered);
            // A second cell is built from the answered message, in the way a redraw would present
            // it.
            ChatRowCell redrawn(in);
            auto* resolved = qobject_cast<ChatApprovalCardView*>(redrawn.view());
            QCOMPARE(resolved->chipText(), QStringLiteral("APPROVAL RESOLVED"));
            QCOMPARE(resolved->outcomeText(), QStringLiteral("Approved"));
            QVERIFY(!resolved->approveButton());
        }
        // The model goes first, while the service it talks to is still running.
        endAndDrain(model);
        standIn.tearDown();
    }

    // The bottom row by status: the buttons while open, "Open employee" once a resolved
    // approval created one, else the outcome; the chip and colours follow.
    void bottomRow_data()
    {
        QTest::addColumn<QString>("metadata");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<bool>("buttons");
        QTest::addColumn<bool>("openAgent");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("no metadata") << "" << "APPROVAL REQUIRED" << true << false << "";
        // An empty status counts as none, so the approval is still open.
        QTest::newRow("empty status") << "{'status':''}" << "APPROVAL REQUIRED" << true << false << "";
        QTest::newRow("approved") << "{'status':'Approved'}" << "APPROVAL RESOLVED" << false << false << "Approved";
        QTest::newRow("rejected") << "{'status':'rejected'}" << "APPROVAL RESOLVED" << false << false << "Rejected";
        // The outcome is worded for the reader and need not repeat the status: "accepting" reads
        // "Applying changes".
        QTest::newRow("accepting") << "{'status':'accepting'}" << "APPROVAL RESOLVED" << false << false
                                   << "Applying changes";
        QTest::newRow("expired") << "{'status':'expired'}" << "APPROVAL RESOLVED" << false << false << "Expired";
        // The created employee's identifier turns the outcome text into a button, so the outcome
        // is empty here.
        QTest::newRow("created an employee") << "{'status':'accepted','created_agent_id':'w-9'}"
                                             << "APPROVAL RESOLVED" << false << true << "";
    }
    void bottomRow()
    {
        QFETCH(QString, metadata);
        QFETCH(bool, buttons);
        QFETCH(bool, openAgent);
        ChatApprovalCardView card(inputs(metadata));
        // `QTEST` compares with the named column of the current row, which is why "chip" and
        // "outcome" are not fetched above.
        QTEST(card.chipText(), "chip");
        // The chip's text must also appear in a label that is not hidden, not just be reported by
        // the accessor.
        QVERIFY(texts(card).contains(card.chipText()));
        QCOMPARE(card.approveButton() != nullptr, buttons);
        QCOMPARE(card.rejectButton() != nullptr, buttons);
        QCOMPARE(card.openAgentButton() != nullptr, openAgent);
        QTEST(card.outcomeText(), "outcome");
    }

    void colours()
    {
        QCOMPARE(ChatApprovalCardView(inputs({})).statusColor(), Theme::warning);
        QCOMPARE(ChatApprovalCardView(inputs("{'status':'approved'}")).statusColor(), Theme::success);
        QCOMPARE(ChatApprovalCardView(inputs("{'status':'rejected'}")).statusColor(), Theme::textSecondary);
        ChatApprovalCardView open(inputs({}));
        // Theme colours are resolved for a given widget, so the expected value is asked for with
        // the card itself.
        QCOMPARE(open.fillColor(), Theme::actionSurface.on(&open));
        // Changes being applied mix both looks: the fill is already that of success, while the
        // status colour is still the warning of an open approval.
        ChatApprovalCardView applying(inputs("{'status':'accepting'}"));
        QCOMPARE(applying.fillColor(), Theme::successSurface.on(&applying));
        QCOMPARE(applying.statusColor(), Theme::warning);
    }

    // While busy the spinner shows and both buttons refuse clicks; the decisions go out
    // with what was pressed.
    void decisionsAndBusy()
    {
        QList<ApprovalDecision> decisions;
        ChatApprovalCardView::Inputs in = inputs({});
        in.onDecision = [&](ApprovalDecision d) { decisions.append(d); };
        ChatApprovalCardView card(in);
        QVERIFY(!card.spinner());
        QTest::mouseClick(card.approveButton(), Qt::LeftButton);
        QTest::mouseClick(card.rejectButton(), Qt::LeftButton);
        QCOMPARE(decisions, (QList<ApprovalDecision>{ApprovalDecision::approve, ApprovalDecision::reject}));

        // The busy state is an input, so a second card is built to show it. Both cards report to
        // the same list.
        in.busy = true;
        ChatApprovalCardView busy(in);
        QVERIFY(busy.spinner());
        QVERIFY(!busy.approveButton()->isEnabled());
        QTest::mouseClick(busy.approveButton(), Qt::LeftButton);
        // Still the two decisions of the first card: the click on the disabled button added
        // nothing.
        QCOMPARE(decisions.size(), 2);
    }

    void openEmployee()
    {
        QString opened;
        ChatApprovalCardView::Inputs in = inputs("{'status':'accepted','created_agent_id':'w-9'}");
        // Opening the employee decides nothing, so a running request must not block it.
        in.busy = true; // not disabled while busy
        in.onOpenAgent = [&](const QString& id) { opened = id; };
        ChatApprovalCardView card(in);
        QTest::mouseClick(card.openAgentButton(), Qt::LeftButton);
        QCOMPARE(opened, QStringLiteral("w-9"));
    }

    // An error shows under the details, also above the outcome once a conflict's reload
    // brought the resolved status; an empty error shows nothing.
    void errorLine_data()
    {
        QTest::addColumn<QString>("metadata");
        QTest::addColumn<std::optional<QString>>("error");
        QTest::addColumn<QString>("shown");
        QTest::newRow("open, failed") << "" << std::optional<QString>(QStringLiteral("Approvals are paused"))
                                      << "Approvals are paused";
        QTest::newRow("resolved elsewhere")
            << "{'status':'rejected'}" << std::optional<QString>(QStringLiteral("This approval was already resolved."))
            << "This approval was already resolved.";
        // An optional that holds an empty string and one that holds nothing are different inputs
        // with the same result: no error line.
        QTest::newRow("empty") << "" << std::optional<QString>(QString()) << "";
        QTest::newRow("none") << "" << std::optional<QString>() << "";
    }
    void errorLine()
    {
        QFETCH(QString, metadata);
        QFETCH(std::optional<QString>, error);
        ChatApprovalCardView::Inputs in = inputs(metadata);
        in.error = error;
        ChatApprovalCardView card(in);
        QTEST(card.errorText(), "shown");
    }

    // The details unfold on demand and are numbered; without details there is no toggle.
    void details()
    {
        // The ten quoted steps are joined with commas and put in place of %1, which gives a list
        // long enough for two-digit numbers.
        const QString plan = QStringLiteral("{'proposed_steps':[%1]}");
        QStringList steps;
        for (int i = 1; i <= 10; ++i)
            steps.append(QStringLiteral("'Step %1'").arg(i));
        ChatApprovalCardView card(inputs(plan.arg(steps.join(QLatin1Char(',')))));
        // The card's height depends on its width, so it is sized for 520 before it is shown.
        card.resize(520, card.heightForWidth(520));
        card.show();
        QVERIFY(card.detailsToggle());
        QCOMPARE(card.detailsToggle()->text(), QStringLiteral("Review details \u00B7 10"));
        // The list exists while folded and is only hidden. `isVisible` is meaningful here because
        // the card itself is on screen.
        QVERIFY(!card.detailsList()->isVisible());
        // Measured before the click, so that the unfolded height has something to be compared
        // with.
        const int folded = card.heightForWidth(520);
        QTest::mouseClick(card.detailsToggle(), Qt::LeftButton);
        QVERIFY(card.isExpanded());
        QVERIFY(card.detailsList()->isVisible());
        QVERIFY(card.heightForWidth(520) > folded);
        const QStringList shown = texts(card);
        QVERIFY(shown.contains(QStringLiteral("1.")));
        QVERIFY(shown.contains(QStringLiteral("10.")));
        QVERIFY(shown.contains(QStringLiteral("Step 10")));

        // A "plan" that is present but empty wins over the filled "proposed_steps": there are no
        // details, and so no toggle.
        ChatApprovalCardView none(inputs("{'plan':[],'proposed_steps':['a']}"));
        QVERIFY(!none.detailsToggle());
    }

    // The summary and title fall back when the metadata says nothing usable.
    void fallbacks()
    {
        // The message text is raw JSON, which must not reach the reader, so the fixed summary
        // takes its place. The title comes from the presentation, as the metadata is empty.
        ChatApprovalCardView plain(inputs({}, QStringLiteral("{\"tool\":\"x\"}")));
        QCOMPARE(plain.summaryLabel()->text(), ApprovalCardContent::summaryFallback);
        QVERIFY(texts(plain).contains(QStringLiteral("Approval required")));
        // For this kind the title is composed from the draft's name and replaces the one set in
        // `inputs`.
        ChatApprovalCardView worker(inputs("{'kind':'orchestrator_propose_worker','draft':{'name':'price-watch'}}"));
        QVERIFY(texts(worker).contains(QStringLiteral("Create worker \u201Cprice-watch\u201D")));
    }
};

QTEST_MAIN(TestChatApprovalCardView)
#include "tst_ChatApprovalCardView.moc"
