/*
 * Checks when a memory promotion card offers its two buttons and how a press on one of them ends.
 * A shared fixture builds each card from JSON metadata and keeps the answer to a press open until
 * the test settles it, so the state between press and answer can be looked at. The data-driven
 * test covers cards whose record already holds a decision, the others cover a press that fails,
 * succeeds or is cancelled.
 */
#include "Views/Widgets/CardButton.h"
#include "Views/Cards/OwnerMemoryPromotionCardView.h"

#include "OwnerMemoryCardFixture.h"

#include <QLabel>
#include <QTest>

namespace {

using Cards = OwnerMemoryCardFixture<OwnerMemoryPromotionCardView, OwnerMemoryPromotionCard>;

} // namespace

class TestOwnerMemoryPromotionCardView : public QObject {
    Q_OBJECT
    Cards cards{420};

private Q_SLOTS:
    // Qt Test runs this before every test function and every data row; the exact choice lists
    // compared below rely on starting fresh.
    void init() { cards.reset(); }

    void settledByTheRecord_data()
    {
        QTest::addColumn<QString>("resolution");
        QTest::addColumn<QString>("settled");
        QTest::newRow("undecided") << "" << "";
        QTest::newRow("promote") << "promote" << "Added to your shared profile";
        QTest::newRow("dismiss") << "dismiss" << "Left private to this agent";
    }
    void settledByTheRecord()
    {
        QFETCH(QString, resolution);
        QFETCH(QString, settled);
        const auto card = cards.make(QStringLiteral("{'memory_promotion':{'fact':'Invoices go out on the 1st','agent_count':3},"
                                              "'resolution':'%1'}")
                                   .arg(resolution));
        QCOMPARE(card->settledText(), settled);
        // The expected line doubles as the switch: with no settled text both buttons show, with
        // one neither does.
        QCOMPARE(card->shareButton()->isVisible(), settled.isEmpty());
        QCOMPARE(card->keepPrivateButton()->isVisible(), settled.isEmpty());
        QStringList texts;
        // Labels are searched through the whole widget tree, because the fact and the count must
        // stay readable in all three rows, decided or not.
        for (const QLabel* label : card->findChildren<QLabel*>())
            texts.append(label->text());
        QVERIFY(texts.contains(QStringLiteral("Invoices go out on the 1st")));
        QVERIFY(texts.contains(QStringLiteral("Learned independently by 3 of your agents.")));
    }

    // "Keep private" disables both buttons without a busy label; "Share it" says
    // "Sharing…". A second press while one is out sends nothing.
    void busyLabels()
    {
        const auto card = cards.make("{'memory_promotion':{'fact':'f'}}");
        Cards::click(card->keepPrivateButton());
        Cards::click(card->shareButton());
        // Only the first press was recorded; the click on the other button landed after both were
        // disabled.
        QCOMPARE(cards.pending.choices, QStringList{QStringLiteral("dismiss")});
        QCOMPARE(card->shareButton()->text(), QStringLiteral("Share it"));
        QCOMPARE(card->keepPrivateButton()->text(), QStringLiteral("Keep private"));
        QVERIFY(!card->shareButton()->isEnabled());
        QVERIFY(!card->keepPrivateButton()->isEnabled());
        // A failure reopens the card without settling it, so the owner may now pick the other
        // choice.
        cards.pending.settle(CardOutcome::failure(QStringLiteral("No agent")));
        QCOMPARE(card->errorText(), QStringLiteral("No agent"));
        QVERIFY(card->shareButton()->isEnabled());
        QCOMPARE(card->settledText(), QString());

        Cards::click(card->shareButton());
        QCOMPARE(card->shareButton()->text(), QStringLiteral("Sharing\u2026"));
        cards.pending.settle(CardOutcome::succeeded());
        QCOMPARE(card->settledText(), QStringLiteral("Added to your shared profile"));
        QCOMPARE(card->errorText(), QString());
        QVERIFY(!card->shareButton()->isVisible());
        // Two entries in this order show that the blocked press was not queued and sent later.
        QCOMPARE(cards.pending.choices, (QStringList{QStringLiteral("dismiss"), QStringLiteral("promote")}));
    }

    void cancelledLeavesItOpen()
    {
        const auto card = cards.make("{'memory_promotion':{'fact':'f'}}");
        Cards::click(card->shareButton());
        cards.pending.settle(CardOutcome::cancelled());
        QCOMPARE(card->settledText(), QString());
        QCOMPARE(card->errorText(), QString());
        // A pressed choice counts as decided only after success, so a cancelled one must leave no
        // trace here.
        QCOMPARE(card->decidedChoice(), QString());
        QVERIFY(card->shareButton()->isEnabled());
        QCOMPARE(card->shareButton()->text(), QStringLiteral("Share it"));
    }
};

// The Q_OBJECT class is defined in this .cpp, so its moc output has to be included after it.
QTEST_MAIN(TestOwnerMemoryPromotionCardView)
#include "tst_OwnerMemoryPromotionCardView.moc"
