/*
 * Checks the verdict of a memory conflict card along its two routes: read from a stored record, or
 * reached by pressing one of three buttons. The fixture makes the cards and keeps a pressed choice
 * pending until the test settles it, which leaves time to inspect the busy state. It is reset
 * before each test row, as the comparison of recorded choices has to start from none.
 */
#include "Views/Widgets/CardButton.h"
#include "Views/Cards/OwnerMemoryConflictCardView.h"

#include "OwnerMemoryCardFixture.h"

#include <QLabel>
#include <QTest>

namespace {

using Cards = OwnerMemoryCardFixture<OwnerMemoryConflictCardView, OwnerMemoryConflictCard>;

// A disagreement over the delivery window, with the record's `extra` members.
QString disagreement(const QString& extra)
{
    // `extra` lands right before the closing brace, so it must be empty or begin with a comma. The
    // conflict has no old value, which the change line has to cope with.
    return QStringLiteral("{'kind':'memory_disagreement','conflicts':[{'key':'delivery_window','new_value':'5 days'}]%1}")
        .arg(extra);
}

} // namespace

class TestOwnerMemoryConflictCardView : public QObject {
    Q_OBJECT
    Cards cards{480};

private Q_SLOTS:
    void init() { cards.reset(); }

    void verdictOfTheRecord_data()
    {
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("settled");
        QTest::newRow("open") << "" << "";
        QTest::newRow("resolved without a choice") << ",'resolved_at':'x'" << "Kept the new value";
        QTest::newRow("keep both") << ",'resolved_at':'x','resolution':'keep_both'" << "Both kept, as periods";
        QTest::newRow("restore old") << ",'resolved_at':'x','resolution':'restore_old'" << "Old value restored";
        QTest::newRow("unknown choice") << ",'resolved_at':'x','resolution':'later'" << "Kept the new value";
        // Only `resolved_at` settles a record; `resolution` merely picks the wording. Without
        // `resolved_at` even a valid choice leaves the card open, and with it a missing or unknown
        // choice reads as the new value kept.
        QTest::newRow("choice but not resolved") << ",'resolution':'restore_old'" << "";
    }
    void verdictOfTheRecord()
    {
        QFETCH(QString, extra);
        QFETCH(QString, settled);
        const auto card = cards.make(disagreement(extra));
        QCOMPARE(card->settledText(), settled);
        // Buttons and verdict exclude each other: the buttons show exactly while the settled text
        // is empty.
        for (CardButton* button : card->buttons())
            QCOMPARE(button->isVisible(), settled.isEmpty());
    }

    void changeLine()
    {
        const auto card = cards.make(disagreement({}));
        QStringList texts;
        for (const QLabel* label : card->findChildren<QLabel*>())
            texts.append(label->text());
        QVERIFY(texts.contains(QStringLiteral("delivery_window")));
        // A dash stands in for a missing value on either side of the arrow: here the old one, in
        // the direct call below the new one.
        QVERIFY(texts.contains(QStringLiteral("\u2014  \u2192  5 days")));
        QCOMPARE(OwnerMemoryConflictCardView::changeLine({QStringLiteral("k"), QStringLiteral("old"), QString()}),
                 QStringLiteral("old  \u2192  \u2014"));
    }

    // Only the prominent button shows a busy label; all three wait; the verdict replaces them.
    void resolve_data()
    {
        QTest::addColumn<int>("pressed");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("busyLabel");
        QTest::addColumn<QString>("settled");
        QTest::newRow("keep new") << 0 << "keep_new" << "Saving\u2026" << "Kept the new value";
        QTest::newRow("restore old") << 1 << "restore_old" << "New one is right" << "Old value restored";
        QTest::newRow("keep both") << 2 << "keep_both" << "New one is right" << "Both kept, as periods";
    }
    void resolve()
    {
        QFETCH(int, pressed);
        QFETCH(QString, choice);
        const auto card = cards.make(disagreement({}));
        Cards::click(card->buttons().at(pressed));
        // Presses the next button round, so 2 leads to 0, while the first choice is pending. That
        // press must not be recorded.
        Cards::click(card->buttons().at((pressed + 1) % 3));
        QCOMPARE(cards.pending.choices, QStringList{choice});
        QTEST(card->buttons().first()->text(), "busyLabel");
        for (CardButton* button : card->buttons())
            QVERIFY(!button->isEnabled());
        // Success turns the pending choice into the verdict, worded as for a stored record with
        // that choice.
        cards.pending.settle(CardOutcome::succeeded());
        QTEST(card->settledText(), "settled");
        QCOMPARE(card->verdict(), choice);
    }

    void cancelledLeavesItOpen()
    {
        const auto card = cards.make(disagreement({}));
        Cards::click(card->buttons().first());
        // Cancelling is neither a verdict nor an error: the card returns to its open state, with
        // its buttons enabled and the first label back from its busy text.
        cards.pending.settle(CardOutcome::cancelled());
        QCOMPARE(card->verdict(), QString());
        QCOMPARE(card->errorText(), QString());
        for (CardButton* button : card->buttons())
            QVERIFY(button->isEnabled());
        QCOMPARE(card->buttons().first()->text(), QStringLiteral("New one is right"));
    }
};

QTEST_MAIN(TestOwnerMemoryConflictCardView)
#include "tst_OwnerMemoryConflictCardView.moc"
