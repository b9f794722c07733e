/*
 * Checks what a card about a memory change shows for a given record and how its undo button
 * behaves. Cards come from a fixture that turns JSON metadata into a view and holds each undo open
 * until the test settles it with an outcome. The first test compares the untouched card with a
 * table of records; the rest press the button and look at the card before and after the answer,
 * including a card destroyed in between.
 */
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/CardText.h"
#include "Views/Cards/OwnerMemoryWriteCardView.h"

#include "OwnerMemoryCardFixture.h"

#include <QPointer>
#include <QTest>

// Lets CardOutcome travel through QTest::addColumn and QFETCH, which store values as meta types.
Q_DECLARE_METATYPE(CardOutcome)

namespace {

using Cards = OwnerMemoryCardFixture<OwnerMemoryWriteCardView, OwnerMemoryWriteCard>;

// Collects the rows into one list, so a single comparison covers their number, order and text.
QStringList rowTexts(const OwnerMemoryWriteCardView& card)
{
    QStringList out;
    for (const CardText* row : card.rows())
        out.append(row->text());
    return out;
}

} // namespace

class TestOwnerMemoryWriteCardView : public QObject {
    Q_OBJECT
    Cards cards{420};

private Q_SLOTS:
    void init() { cards.reset(); }

    // What a record shows before anything is pressed.
    void shown_data()
    {
        QTest::addColumn<QString>("metadata");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("undone");
        const QString bullet = QStringLiteral("\u2022 ");
        QTest::newRow("write to an account document")
            << "{'kind':'memory_write','facts':['Likes tea'],'file':'user.md'}" << "Remembered about you"
            << "All your agents" << QStringList{bullet + "Likes tea"} << false;
        // A record without facts but with a document still gets one row, made from the file name:
        // goals.md is shown as "Goals".
        QTest::newRow("forget in the workspace") << "{'kind':'memory_forget','file':'goals.md'}" << "Forgot about you"
                                                 << "This workspace only" << QStringList{bullet + "Goals"} << false;
        // With neither facts nor a file there are no rows at all, and the badge falls back to the
        // narrowest scope text.
        QTest::newRow("compact, no document, no lines") << "{'kind':'memory_compact'}" << "Tidied up its memory"
                                                        << "This agent only" << QStringList{} << false;
        // The mark is plain true here rather than a time, and that is enough for the card to start
        // out undone.
        QTest::newRow("already undone") << "{'kind':'memory_write','facts':['a','b'],'undone_at':true}"
                                        << "Remembered about you" << "This agent only"
                                        << QStringList{bullet + "a", bullet + "b"} << true;
    }
    void shown()
    {
        QFETCH(QString, metadata);
        QFETCH(bool, undone);
        const auto card = cards.make(metadata);
        // QTEST compares with the column of the given name. The title is found by its object name,
        // so this check depends on the view keeping "cardTitle".
        QTEST(card->findChild<CardText*>(QStringLiteral("cardTitle"))->text(), "title");
        QTEST(card->badgeText(), "badge");
        QTEST(rowTexts(*card), "rows");
        QCOMPARE(card->isUndone(), undone);
        // The undone flag drives everything below: the button goes, the settled line appears, and
        // each row is struck out and turns faint.
        QCOMPARE(card->removeButton()->isVisible(), !undone);
        QCOMPARE(card->settledText(), undone ? QStringLiteral("Removed from memory") : QString());
        for (const CardText* row : card->rows()) {
            QCOMPARE(row->isStruckOut(), undone);
            QCOMPARE(row->token(), undone ? Theme::textFaint : Theme::textSecondary);
        }
        QCOMPARE(card->errorText(), QString());
    }

    // A double press sends one undo; a failure shows its text and offers the button again;
    // the retry keeps the old text until it succeeds, then the card is undone for good.
    void undoFailsThenSucceeds()
    {
        const auto card = cards.make("{'kind':'memory_write','facts':['Likes tea']}");
        Cards::click(card->removeButton());
        Cards::click(card->removeButton());
        // The second click hit a button that the first had already disabled, so one call is out.
        QCOMPARE(cards.pending.calls, 1);
        QVERIFY(card->isBusy());
        QCOMPARE(card->removeButton()->text(), QStringLiteral("Removing\u2026"));
        QVERIFY(!card->removeButton()->isEnabled());
        QCOMPARE(card->removeButton()->drawnOpacity(), 0.6);

        // The answer is delivered here and the checks follow without waiting, so the card has to
        // react within settle().
        cards.pending.settle(CardOutcome::failure(QStringLiteral("Memory is busy")));
        QVERIFY(!card->isBusy());
        QCOMPARE(card->errorText(), QStringLiteral("Memory is busy"));
        QCOMPARE(card->removeButton()->text(), QStringLiteral("Remove this"));
        QVERIFY(card->removeButton()->isEnabled());
        // The failed attempt must not mark the card undone, or the retry below would have no
        // button to press.
        QVERIFY(!card->isUndone());

        Cards::click(card->removeButton());
        QCOMPARE(cards.pending.calls, 2);
        QCOMPARE(card->errorText(), QStringLiteral("Memory is busy"));
        cards.pending.settle(CardOutcome::succeeded());
        QCOMPARE(card->errorText(), QString());
        QVERIFY(card->isUndone());
        QCOMPARE(card->settledText(), QStringLiteral("Removed from memory"));
        QVERIFY(!card->removeButton()->isVisible());
        // Success on a live card strikes the rows out as well, matching a card built from an
        // already undone record.
        QVERIFY(card->rows().first()->isStruckOut());
    }

    // A cancelled undo is not a success: nothing changes and nothing shows. A failure
    // without a text leaves the card open with no error line.
    void cancelledOrSilent_data()
    {
        QTest::addColumn<CardOutcome>("outcome");
        QTest::newRow("cancelled") << CardOutcome::cancelled();
        QTest::newRow("failure without text") << CardOutcome::failure(QString());
    }
    void cancelledOrSilent()
    {
        QFETCH(CardOutcome, outcome);
        const auto card = cards.make("{'kind':'memory_write','facts':['Likes tea']}");
        Cards::click(card->removeButton());
        // Both outcomes must end the busy state even though neither has anything to show;
        // otherwise the button would stay disabled and no retry would be possible.
        cards.pending.settle(outcome);
        QVERIFY(!card->isUndone());
        QVERIFY(!card->isBusy());
        QCOMPARE(card->settledText(), QString());
        QCOMPARE(card->errorText(), QString());
        QVERIFY(card->removeButton()->isVisible());
        QVERIFY(card->removeButton()->isEnabled());
        QVERIFY(!card->rows().first()->isStruckOut());
    }

    // The card may leave the transcript while its undo is out.
    void cardGoneBeforeTheAnswer()
    {
        auto card = cards.make("{'kind':'memory_write'}");
        Cards::click(card->removeButton());
        // Destroying the card before settling is the point of the test: the answer arrives with no
        // view left to update. Nothing on the card can be checked afterwards, so getting past
        // settle() without a crash is the main result.
        card.reset();
        cards.pending.settle(CardOutcome::succeeded());
        QCOMPARE(cards.pending.calls, 1);
    }
};


QTEST_MAIN(TestOwnerMemoryWriteCardView)
#include "tst_OwnerMemoryWriteCardView.moc"
