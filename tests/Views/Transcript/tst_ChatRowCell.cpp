/*
 * Checks that a transcript row builds the right view for its item and links that view to the rest
 * of the application. The first tests go from message or group to view class, including rows that
 * get no view. The later ones operate the cards inside a cell and watch the callbacks given in
 * ChatRowCellInputs, which receive the message's identifier or the record with its context. State
 * objects in the inputs are shared, so typed text lives on when a cell is destroyed and built
 * again. One test places a cell in a parent widget to see that a change in size asks for a new
 * layout.
 */
#include "Views/Transcript/ChatRowCell.h"

#include "TranscriptFixtures.h"
#include "Views/Transcript/ArtifactChipsRow.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Cards/ChatApprovalCardView.h"
#include "Views/Transcript/ChatReasoningCardView.h"
#include "Views/Cards/ChatStatusCardView.h"
#include "Views/Transcript/MessageBubbleView.h"
#include "Views/Cards/OwnerMemoryConflictCardView.h"
#include "Views/Cards/OwnerMemoryPromotionCardView.h"
#include "Views/Cards/OwnerMemoryWriteCardView.h"
#include "Views/Cards/PaymentSetupCardView.h"
#include "Views/Cards/PhoneVerifyCardView.h"

#include "PendingOutcome.h"
#include "TestSupport.h"

#include <QLineEdit>
#include <QTest>

using namespace Fixtures;

// Lets the dispatch table hold whole messages as a column, which addColumn and QFETCH pass through
// a QVariant.
Q_DECLARE_METATYPE(ChatMessage)

class TestChatRowCell : public QObject {
    Q_OBJECT

    static ChatRowCellInputs inputs(ChatRowItem item)
    {
        // The name and the agent identifier are the same for every row, and the tests below expect
        // them back: "Mira" in the bubble's inputs and "emp-1" in the phone answer. Callbacks and
        // card states stay unset until a test adds them.
        ChatRowCellInputs in;
        in.item = std::move(item);
        in.title = QStringLiteral("Mira");
        in.phoneVerifyAgentID = QStringLiteral("emp-1");
        return in;
    }

private Q_SLOTS:
    void rowKinds()
    {
        // Three steps become one reasoning card, and it starts closed.
        ChatRowCell group(inputs(ChatRowItem::stepGroup(step(1), {step(2)}, step(3, QStringLiteral("{'status':'done'}")))));
        auto* card = qobject_cast<ChatReasoningCardView*>(group.view());
        QVERIFY(card);
        QVERIFY(!card->isExpanded());

        ChatRowCell chips(inputs(ChatRowItem::artifactChips({artifact(1), artifact(2)})));
        QVERIFY(qobject_cast<ArtifactChipsRow*>(chips.view()));

        GoalReviewItem review;
        review.runId = QStringLiteral("run");
        ChatRowCell nothing(inputs(ChatRowItem::goalReview(review)));
        // An item can have no view. The cell itself is still usable and takes no room, so callers
        // must allow for a null view() and a height of 0.
        QVERIFY(!nothing.view());
        QCOMPARE(nothing.heightForWidth(500), 0);
    }

    void bubbleStyle_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("metadata");
        QTest::addColumn<int>("style");
        QTest::newRow("plain") << "Done." << "" << int(MarkdownPresentationStyle::plain);
        // The heading and the list in the text are enough for the report style; the metadata is
        // empty.
        QTest::newRow("report") << "## Findings\n\n- One\n- Two" << "" << int(MarkdownPresentationStyle::report);
        // A kind that is no text is no e-mail card.
        QTest::newRow("e-mail kind as a number") << "Mail" << "{'kind':7}" << int(MarkdownPresentationStyle::plain);
    }
    void bubbleStyle()
    {
        QFETCH(QString, content);
        QFETCH(QString, metadata);
        QFETCH(int, style);
        ChatRowCell cell(inputs(ChatRowItem::single(reply(4, content, metadata))));
        auto* bubble = qobject_cast<MessageBubbleView*>(cell.view());
        QVERIFY(bubble);
        QCOMPARE(int(bubble->inputs().markdownStyle), style);
        QCOMPARE(bubble->inputs().agentName, QStringLiteral("Mira"));
    }

    // Each single message gets the card its record or its presentation asks for.
    void cardDispatch_data()
    {
        QTest::addColumn<ChatMessage>("message");
        QTest::addColumn<QString>("view");
        QTest::newRow("memory write") << step(1, QStringLiteral("{'kind':'memory_write','facts':['a']}"))
                                      << "OwnerMemoryWriteCardView";
        // No kind is given here; the memory_promotion object in the metadata picks the card, and
        // the text "x" plays no part.
        QTest::newRow("memory promotion object")
            << reply(2, QStringLiteral("x"), QStringLiteral("{'memory_promotion':{'fact':'f'}}"))
            << "OwnerMemoryPromotionCardView";
        QTest::newRow("memory disagreement")
            << step(3, QStringLiteral("{'kind':'memory_disagreement','conflicts':[{'key':'k','new_value':'v'}]}"))
            << "OwnerMemoryConflictCardView";
        QTest::newRow("approval") << step(4, QStringLiteral("{'kind':'approval_request'}")) << "ChatApprovalCardView";
        // A step with no metadata is plain progress; the same sort of step with an error, two rows
        // below, gets a status card.
        QTest::newRow("progress") << step(5) << "ChatProgressView";
        QTest::newRow("event") << stepEvent(6, QStringLiteral("send_email")) << "ChatStatusCardView";
        QTest::newRow("alert") << step(7, QStringLiteral("{'error':'Timeout'}")) << "ChatStatusCardView";
        QTest::newRow("service") << notice(8) << "ChatServiceNoticeView";
        QTest::newRow("plain") << reply(9) << "MessageBubbleView";
        // Here the kind is text and names inbound mail, so the message gets its own card, while
        // the number 7 in bubbleStyle_data leaves an ordinary bubble.
        QTest::newRow("inbound e-mail")
            << reply(13, QStringLiteral("From: a@b.se\nSubject: Hi"), QStringLiteral("{'kind':'email_inbound'}"))
            << "InboundEmailCardView";
        // An empty payment_setup object is enough: its presence picks the card, not its contents.
        QTest::newRow("payment setup") << step(10, QStringLiteral("{'payment_setup':{}}")) << "PaymentSetupCardView";
        QTest::newRow("phone hand-over")
            << reply(11, QStringLiteral("x"), QStringLiteral("{'phone_verify':{'kind':'phone_verify','hostname':'a.example'}}"))
            << "PhoneVerifyCardView";
        // The hostname decides. The record is the one from the row above without it, and the
        // message falls back to a bubble.
        QTest::newRow("phone record without a site")
            << reply(12, QStringLiteral("x"), QStringLiteral("{'phone_verify':{'kind':'phone_verify'}}"))
            << "MessageBubbleView";
    }
    void cardDispatch()
    {
        QFETCH(ChatMessage, message);
        QFETCH(QString, view);
        ChatRowCell cell(inputs(ChatRowItem::single(message)));
        QVERIFY(cell.view());
        // className() gives the exact class of the view, so a table of names can cover every card
        // without a cast for each.
        QCOMPARE(QString::fromLatin1(cell.view()->metaObject()->className()), view);
        QVERIFY(cell.heightForWidth(600) > 0);
    }

    // The cards' answers leave through the cell's callbacks with the message's identifier.
    void cardCallbacksCarryTheMessage()
    {
        // Stands for an answer that comes later: the callback hands out pending.call() and the
        // test decides with settle() when and how it ends. It is declared before the cell, as the
        // callback refers to it and to undone, and so outlives it.
        PendingOutcome pending;
        qint64 undone = 0;
        ChatRowCellInputs in = inputs(ChatRowItem::single(step(41, QStringLiteral("{'kind':'memory_write','facts':['a']}"))));
        in.callbacks.onMemoryUndo = [&](qint64 id) {
            undone = id;
            return pending.call();
        };
        ChatRowCell memory(in);
        auto* card = qobject_cast<OwnerMemoryWriteCardView*>(memory.view());
        QTest::mouseClick(card->removeButton(), Qt::LeftButton);
        // The identifier has arrived by the time the click returns, before the outcome is settled;
        // the card counts as undone only after a success.
        QCOMPARE(undone, 41);
        pending.settle(CardOutcome::succeeded());
        QVERIFY(card->isUndone());

        // Empty until the callback runs, so a click that reaches nothing cannot be mistaken for a
        // decision.
        std::optional<std::pair<qint64, ApprovalDecision>> answered;
        ChatRowCellInputs approval = inputs(ChatRowItem::single(step(42, QStringLiteral("{'kind':'approval_request'}"))));
        approval.callbacks.onApproval = [&](qint64 id, ApprovalDecision decision) { answered = {id, decision}; };
        ChatRowCell approvalCell(approval);
        auto* approvalCard = qobject_cast<ChatApprovalCardView*>(approvalCell.view());
        QTest::mouseClick(approvalCard->rejectButton(), Qt::LeftButton);
        QVERIFY(answered);
        QCOMPARE(answered->first, 42);
        QVERIFY(answered->second == ApprovalDecision::reject);
    }

    // A phone answer leaves with the card's record, the employee and the team; the row
    // built again from the same inputs (the next version of the message) shows what was
    // typed, and so does a payment card rebuilt from its row's state.
    void phoneAndPaymentRowsKeepWhatWasTyped()
    {
        PendingOutcome pending;
        QStringList seen;
        ChatRowCellInputs in = inputs(ChatRowItem::single(
            reply(51, QStringLiteral("x"), QStringLiteral("{'phone_verify':{'kind':'phone_verify','hostname':'a.example'}}"))));
        in.phoneVerifyTeamSlug = QStringLiteral("growth");
        // The inputs hold a shared pointer, so both cells made from them work on one state object,
        // and the reference kept here carries it past the end of the first cell.
        in.phoneState = std::make_shared<PhoneVerifyCardState>();
        in.callbacks.onPhoneSubmit = [&](PhoneVerifyCard card, QString agent, std::optional<QString> team, QString action,
                                         QString value) {
            // The optional team is flattened to an empty string so that all five values fit one
            // list, which is compared in this order: site, agent, team, action, typed value.
            seen = {card.hostname, agent, team.value_or(QString()), action, value};
            return pending.call();
        };
        auto first = std::make_unique<ChatRowCell>(in);
        QTest::keyClicks(qobject_cast<PhoneVerifyCardView*>(first->view())->input(), QStringLiteral("+1 555 0100"));
        // The first cell is gone before the second is made, so the text can come only from the
        // shared state and not from a live widget.
        first.reset();
        ChatRowCell second(in);
        auto* phone = qobject_cast<PhoneVerifyCardView*>(second.view());
        QCOMPARE(phone->input()->text(), QStringLiteral("+1 555 0100"));
        QTest::mouseClick(phone->answerButton(), Qt::LeftButton);
        // The number sent was typed into the cell that no longer exists; the second cell's button
        // sends it without any new typing.
        QCOMPARE(seen, (QStringList{"a.example", "emp-1", "growth", "save_phone", "+1 555 0100"}));
        pending.settle(CardOutcome::failure(QStringLiteral("Enter the number with the country code.")));

        ChatRowCellInputs pay = inputs(ChatRowItem::single(step(52, QStringLiteral("{'payment_setup':{}}"))));
        // The payment card follows the same path as the phone card, with a state object of its own
        // and fields looked up by key.
        pay.paymentState = std::make_shared<PaymentSetupCardState>();
        auto before = std::make_unique<ChatRowCell>(pay);
        QTest::keyClicks(qobject_cast<PaymentSetupCardView*>(before->view())->inputs().value(QStringLiteral("api_key")),
                         QStringLiteral("pdl_live_x"));
        before.reset();
        ChatRowCell after(pay);
        QCOMPARE(qobject_cast<PaymentSetupCardView*>(after.view())->inputs().value(QStringLiteral("api_key"))->text(),
                 QStringLiteral("pdl_live_x"));
    }

    // A card that grows or shrinks (a status card unfolding, an error line appearing) makes
    // the row ask the list that holds it to measure it again.
    void aCardThatChangesSizeAsksForALayout()
    {
        // Counts the layout requests that reach the watched widget. Returning false lets each
        // event go on to it, so watching does not change how the list behaves.
        struct LayoutRequests : QObject {
            int count = 0;
            bool eventFilter(QObject*, QEvent* event) override
            {
                if (event->type() == QEvent::LayoutRequest)
                    ++count;
                return false;
            }
        } requests;
        QWidget list;
        list.installEventFilter(&requests);
        ChatRowCell* cell = new ChatRowCell(inputs(ChatRowItem::single(step(7, QStringLiteral("{'error':'Timeout'}")))), nullptr,
                                            &list);
        list.resize(600, 400);
        // The cell is placed by hand, as the plain widget has no layout to do it, and it gets the
        // height it asks for at a width of 600.
        cell->setGeometry(0, 0, 600, cell->heightForWidth(600));
        list.show();
        drainEvents();
        const int folded = cell->heightForWidth(600);
        // Showing the list may already have caused requests. They are drained above and the count
        // starts again, so what follows comes from the toggle.
        requests.count = 0;
        auto* card = qobject_cast<ChatStatusCardView*>(cell->view());
        QVERIFY(card && card->canExpand());
        card->toggle();
        // Layout requests are posted, not sent at once, so the queue has to be emptied before the
        // count means anything.
        drainEvents();
        QVERIFY(requests.count > 0);
        // The height is read from the cell, not the card, so the change must have passed through
        // the cell's own measurement.
        QVERIFY(cell->heightForWidth(600) > folded);
    }

    void startersReachTheCallback()
    {
        ChatRowCellInputs in = inputs(ChatRowItem::single(reply(4)));
        QString sent;
        in.callbacks.onStarter = [&](const QString& text) { sent = text; };
        ChatRowCell cell(in);
        auto* bubble = qobject_cast<MessageBubbleView*>(cell.view());
        // Calls the function that the cell gave to the bubble, as a click on a starter would,
        // without having to find a button. The text must come out unchanged at the callback set on
        // the cell's inputs.
        bubble->inputs().onStarter(QStringLiteral("Go on"));
        QCOMPARE(sent, QStringLiteral("Go on"));
    }
};

QTEST_MAIN(TestChatRowCell)
#include "tst_ChatRowCell.moc"
