/*
 * Builds status cards from small presentations and drives them as a user would, with clicks on the
 * headline, hovering and the context menu. A test fills the inputs, constructs the card, sizes it
 * to its own height for a width and shows it before it looks at visibility. Folding swaps the
 * one-line summary for the details, and the menu entries tell what the card has to copy or open.
 * The copy test shares the application's clipboard and so puts a known text there first.
 */
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/CardText.h"
#include "Views/Widgets/ChatCardFrame.h"
#include "Views/Cards/ChatStatusCardView.h"
#include "Views/Widgets/SymbolView.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QTest>

namespace {

// Gives every card the same title and time, so that a test varies just the variant, body and next
// action. An alert gets the error tone and any other variant the success tone. No open handler is
// set, which leaves the card without an Open button unless the test adds one.
ChatStatusCardView::Inputs inputs(MessageVariant variant, const QString& body, const QString& next = {})
{
    ChatStatusCardView::Inputs in;
    in.presentation.variant = variant;
    in.presentation.tone = variant == MessageVariant::alert ? MessageTone::error : MessageTone::success;
    in.presentation.title = QStringLiteral("Email not sent");
    in.presentation.body = body;
    in.presentation.nextAction = next;
    in.metaLabel = QStringLiteral("09:15");
    in.metaFullLabel = QStringLiteral("7 Mar 2025, 09:15");
    return in;
}

// Reads the texts of a freshly made menu without showing it. An empty list therefore means the
// card offers neither copying nor opening.
QStringList menuEntries(ChatStatusCardView& card)
{
    QStringList out;
    QMenu* menu = card.makeMenu(&card);
    for (const QAction* action : menu->actions())
        out.append(action->text());
    // The card is passed as parent but lives on through the test, so the menu is deleted here
    // instead of waiting for the card's end.
    delete menu;
    return out;
}

void clickHeadline(ChatStatusCardView& card)
{
    // Clicks 4 pixels from the left edge at half height, a spot that does not move with the length
    // of the title or summary.
    QTest::mouseClick(card.headline(), Qt::LeftButton, {}, QPoint(4, card.headline()->height() / 2));
}

} // namespace

class TestChatStatusCardView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A card with nothing to show cannot expand: no chevron, no summary, a click does
    // nothing and there is nothing to copy; its link still opens and it still highlights.
    void cannotExpand()
    {
        int opened = 0;
        ChatStatusCardView::Inputs in = inputs(MessageVariant::event, QString());
        in.onOpen = [&] { ++opened; };
        ChatStatusCardView card(in);
        card.resize(600, card.heightForWidth(600));
        // A child of a window that is not shown reports itself invisible, so the visibility checks
        // need this call to mean anything.
        card.show();
        QVERIFY(!card.canExpand());
        QVERIFY(!card.chevron());
        QVERIFY(!card.summaryLabel()->isVisible());
        clickHeadline(card);
        QVERIFY(!card.isExpanded());
        QCOMPARE(menuEntries(card), QStringList{QStringLiteral("Open details")});
        QTest::mouseClick(card.openButton(), Qt::LeftButton);
        QCOMPARE(opened, 1);
        // The resting fill has to be read before hovering starts, as the frame reports its current
        // colour. A lower alpha afterwards is what counts as lighter.
        const QColor plain = card.frame()->fillColor();
        card.setHovering(true);
        QVERIFY(card.frame()->fillColor().alphaF() < plain.alphaF());
    }

    // Only a next action: it expands to the next action alone, with nothing to copy.
    void nextActionOnly()
    {
        ChatStatusCardView card(inputs(MessageVariant::alert, QString(), QStringLiteral("Check access and try again")));
        card.resize(600, card.heightForWidth(600));
        card.show();
        QVERIFY(card.canExpand());
        // With an empty body the summary starts directly at the next action: one dot, not two with
        // a gap between them.
        QCOMPARE(card.summaryLabel()->text(), QStringLiteral("\u00B7 Check access and try again"));
        QVERIFY(!card.openButton());
        QCOMPARE(menuEntries(card), QStringList{});
        clickHeadline(card);
        QVERIFY(card.isExpanded());
        QVERIFY(card.details()->isVisible());
        QVERIFY(!card.summaryLabel()->isVisible());
        QCOMPARE(card.chevron()->name(), QStringLiteral("chevron.down"));
        // The second click must restore the whole folded state: summary back, chevron pointing
        // right again.
        clickHeadline(card);
        QVERIFY(!card.isExpanded());
        QVERIFY(card.summaryLabel()->isVisible());
        QCOMPARE(card.chevron()->name(), QStringLiteral("chevron.right"));
        // Hovering a card that acts on a click lightens it, without an Open button too.
        const QColor plain = card.frame()->fillColor();
        card.setHovering(true);
        QVERIFY(card.frame()->fillColor().alphaF() < plain.alphaF());
    }

    // A body of several lines reads as one line folded and keeps its lines unfolded.
    void bodyLines()
    {
        ChatStatusCardView card(inputs(MessageVariant::event, QStringLiteral("Sent to Ana\nand Bo"), QStringLiteral("Next")));
        card.resize(600, card.heightForWidth(600));
        card.show();
        // Each part gets a leading dot, and the line feed inside the body becomes a space: "Sent
        // to Ana\nand Bo" plus "Next" gives one line with two dots.
        QCOMPARE(card.summaryLabel()->text(), QStringLiteral("\u00B7 Sent to Ana and Bo \u00B7 Next"));
        clickHeadline(card);
        QStringList shown;
        for (const CardText* text : card.details()->findChildren<CardText*>())
            shown.append(text->text());
        // The list follows the order of the child widgets, so the body has to come before the next
        // action. The extra parentheses keep the comma in the braces from splitting the macro's
        // arguments.
        QCOMPARE(shown, (QStringList{QStringLiteral("Sent to Ana\nand Bo"), QStringLiteral("Next")}));
        QCOMPARE(menuEntries(card), QStringList{QStringLiteral("Copy details")});
    }

    void copyDetails()
    {
        ChatStatusCardView card(inputs(MessageVariant::alert, QStringLiteral("Bounced\ntwice"), QStringLiteral("Retry")));
        // A known earlier text makes the comparison fail if copying does nothing.
        QGuiApplication::clipboard()->setText(QStringLiteral("old"));
        card.copyDetails();
        // Title, body and next action are joined by line feeds, and the body keeps its own, unlike
        // in the folded summary.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Email not sent\nBounced\ntwice\nRetry"));
    }

    void spokenLabel_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("label");
        QTest::newRow("alert") << int(MessageVariant::alert) << "Bounced" << "Issue: Email not sent. Bounced";
        // An empty body leaves the full stop and space after the title in place, so the expected
        // label ends in a blank.
        QTest::newRow("event, no detail") << int(MessageVariant::event) << "" << "Completed: Email not sent. ";
    }
    void spokenLabel()
    {
        QFETCH(int, variant);
        QFETCH(QString, body);
        ChatStatusCardView card(inputs(MessageVariant(variant), body));
        // QTEST compares with the named column of the current row. The spoken label and the
        // accessible name must be the same string.
        QTEST(card.spokenLabel(), "label");
        QTEST(card.accessibleName(), "label");
    }

    // Never wider than 560 points; a long title is cut on one line.
    void widthLimit()
    {
        ChatStatusCardView::Inputs in = inputs(MessageVariant::event, QStringLiteral("Body"));
        // 18 characters repeated 20 times make 360, far more than fits the limit on one line.
        in.presentation.title = QStringLiteral("A very long title ").repeated(20);
        ChatStatusCardView card(in);
        card.resize(900, card.heightForWidth(900));
        card.show();
        QCOMPARE(card.frame()->width(), ChatStatusCardView::maximumWidth);
        ChatStatusCardView narrow(inputs(MessageVariant::event, QStringLiteral("Body")));
        narrow.resize(900, 40);
        narrow.show();
        // The limit is a cap and not a fixed width: with a short title and body the frame stays
        // narrower although 900 is on offer.
        QVERIFY(narrow.frame()->width() < ChatStatusCardView::maximumWidth);
    }
};

QTEST_MAIN(TestChatStatusCardView)
#include "tst_ChatStatusCardView.moc"
