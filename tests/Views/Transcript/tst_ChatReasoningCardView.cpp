/*
 * Drives the reasoning card through its folded and open states and checks rows, hints, heights,
 * the chevron and the texts of a stage. The helpers build a model from a status, a number of
 * stages and how many of them show while folded; tests then change single fields before making the
 * view. A running card shows its latest stages and can open only when some are hidden, while a
 * finished one folds down to its header. Opening is animated, so tests that need a final height or
 * angle wait until isMoving() turns false; a restored card must be open without that wait.
 */
#include "Views/Transcript/ChatReasoningCardView.h"
#include "Views/Widgets/Theme.h"

#include <QLabel>
#include <QMouseEvent>
#include <QTest>

namespace {

// Label and text are the same on purpose: such a stage shows a headline and no detail line, so
// stageRows counts it once.
ReasoningStage stage(qint64 id, const QString& text)
{
    ReasoningStage s;
    s.id = id;
    s.text = text;
    s.intentLabel = text;
    return s;
}

// The list must not be empty, since the block takes its id from the first stage; stages starting
// at 4 give "blk4".
ReasoningBlock block(const QList<ReasoningStage>& stages)
{
    ReasoningBlock b;
    b.id = QStringLiteral("blk%1").arg(stages.constFirst().id);
    b.stages = stages;
    return b;
}

// Expects 0 <= shown <= stages. The folded block holds the last stages, not the first:
// card(running, 7, 4) puts Stage 1 to 7 in fullBlocks, Stage 4 to 7 in collapsedBlocks and 3 in
// hiddenCount.
ReasoningCardModel card(ReasoningStatus status, int stages, int shown)
{
    ReasoningCardModel m;
    m.title = QStringLiteral("Researching");
    m.meta = QStringLiteral("%1 steps").arg(stages);
    m.status = status;
    m.stepCount = stages;
    QList<ReasoningStage> all;
    for (int i = 1; i <= stages; ++i)
        all.append(stage(i, QStringLiteral("Stage %1").arg(i)));
    if (stages > 0)
        m.fullBlocks = {block(all)};
    // With nothing shown the slice would be empty, and block() cannot take an empty list.
    if (shown > 0)
        m.collapsedBlocks = {block(all.mid(stages - shown))};
    m.hiddenCount = stages - shown;
    return m;
}

// Finds rows by the text that card() gives them, at any depth below the list. Hidden labels count
// too, so visibility has to be checked apart from this.
int stageRows(const ChatReasoningCardView& view)
{
    int count = 0;
    for (QLabel* label : view.stageList()->findChildren<QLabel*>())
        if (label->text().startsWith(QLatin1String("Stage ")))
            ++count;
    return count;
}

void click(QWidget* header)
{
    QTest::mouseClick(header, Qt::LeftButton, {}, header->rect().center());
}

} // namespace

class TestChatReasoningCardView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void runningCardThatFits()
    {
        ChatReasoningCardView view(card(ReasoningStatus::running, 3, 3));
        view.show();
        // All three stages already show, so there is nothing to open: no chevron, no "more" line,
        // and a click on the header leaves the card as it is.
        QVERIFY(!view.canToggle());
        QVERIFY(!view.chevron());
        click(view.header());
        QVERIFY(!view.isExpanded());
        QVERIFY(view.stageList()->isVisible());
        QCOMPARE(stageRows(view), 3);
        QVERIFY(!view.moreLabel());
    }

    void runningCardWithHiddenStages()
    {
        ChatReasoningCardView view(card(ReasoningStatus::running, 7, 4));
        view.show();
        QVERIFY(view.chevron());
        QCOMPARE(stageRows(view), 4);
        // Seven stages with four shown leave three hidden. Once the card is open the line goes
        // away, and closing brings back the four rows.
        QCOMPARE(view.moreLabel()->text(), QStringLiteral("+3 more"));
        click(view.header());
        QVERIFY(view.isExpanded());
        QCOMPARE(stageRows(view), 7);
        QVERIFY(!view.moreLabel());
        click(view.header());
        QCOMPARE(stageRows(view), 4);
    }

    void finishedCardFoldsToItsHeader_data()
    {
        QTest::addColumn<int>("status");
        // The status travels as an int, which needs no meta-type declaration, and is cast back in
        // the test.
        QTest::newRow("done") << int(ReasoningStatus::done);
        QTest::newRow("failed") << int(ReasoningStatus::failed);
    }
    void finishedCardFoldsToItsHeader()
    {
        QFETCH(int, status);
        ChatReasoningCardView view(card(ReasoningStatus(status), 5, 4));
        view.show();
        // Unlike a running card, a finished one hides even the four stages of its folded block;
        // opening it shows all five.
        QVERIFY(!view.stageList()->isVisible());
        QCOMPARE(view.toggleHint(), QStringLiteral("Show the full chain of 5 steps"));
        const int folded = view.heightForWidth(500);
        click(view.header());
        QVERIFY(view.stageList()->isVisible());
        QCOMPARE(stageRows(view), 5);
        QTRY_VERIFY(view.heightForWidth(500) > folded); // it opens over 0.15 s
        QCOMPARE(view.toggleHint(), QStringLiteral("Hide the full chain of 5 steps"));
    }

    // Opening moves the height from folded to open and turns the chevron to point down;
    // closing in the middle of it turns back from where it stands.
    void opensAndClosesInMotion()
    {
        ChatReasoningCardView view(card(ReasoningStatus::done, 5, 4));
        view.resize(500, view.heightForWidth(500));
        view.show();
        const int folded = view.heightForWidth(500);
        QCOMPARE(view.chevronAngle(), 0.0);
        view.toggle();
        QVERIFY(view.isMoving());
        // No event has been handled since toggle(), so the first step of the motion has not run
        // and the height must still be the folded one.
        QCOMPARE(view.heightForWidth(500), folded); // the motion starts where the card stood
        QTRY_VERIFY(!view.isMoving());
        const int open = view.heightForWidth(500);
        QVERIFY(open > folded);
        QCOMPARE(view.chevronAngle(), 90.0);
        // The list gives the card its height; the parts keep theirs and are cut off below.
        view.resize(500, open);

        view.toggle();
        // Waits for the first step of closing to be seen, whatever angle it reaches, so the test
        // does not depend on the speed of the machine.
        QTRY_VERIFY(view.chevronAngle() < 90.0);
        const qreal turned = view.chevronAngle();
        view.toggle(); // open again, from the angle it reached
        // Compared with == because QCOMPARE allows a small difference between floating-point
        // numbers, and a turn back must not shift the angle at all.
        QVERIFY(view.chevronAngle() == turned);
        QTRY_VERIFY(!view.isMoving());
        QCOMPARE(view.chevronAngle(), 90.0);
        QCOMPARE(view.heightForWidth(500), open);
    }

    // A card made again for a row the reader had opened comes back open, at once: the list
    // measures it as soon as it is made.
    void restoredOpenWithoutMotion()
    {
        ChatReasoningCardView opened(card(ReasoningStatus::done, 5, 4));
        opened.toggle();
        // The height is final only when the motion has ended; measured earlier, it would be too
        // small to compare the restored card with.
        QTRY_VERIFY(!opened.isMoving());
        const int open = opened.heightForWidth(500);
        const QVariant state = opened.rowViewState();

        ChatReasoningCardView again(card(ReasoningStatus::done, 5, 4));
        // A card nobody has toggled has no state to keep, which an invalid QVariant stands for.
        QVERIFY(!again.rowViewState().isValid());
        again.restoreRowViewState(state);
        // These checks follow the restore directly, with no waiting, so a card that animated
        // itself open would fail them.
        QVERIFY(again.isExpanded());
        QVERIFY(!again.isMoving());
        QCOMPARE(again.chevronAngle(), 90.0);
        QCOMPARE(again.heightForWidth(500), open);
    }

    // Texts take their theme colours: the action line is drawn in the accent.
    void colours()
    {
        ReasoningCardModel m = card(ReasoningStatus::running, 1, 1);
        m.action = QStringLiteral("Reading the page");
        ChatReasoningCardView view(m);
        QLabel* action = nullptr;
        for (QLabel* label : view.header()->findChildren<QLabel*>())
            if (label->text() == m.action)
                action = label;
        // A failed QVERIFY leaves the test here, so the pointer below is not used when no label
        // carries the action text.
        QVERIFY(action);
        // A style sheet, which a palette handed down from the window does not replace.
        QVERIFY(action->styleSheet().contains(Theme::accent.on(&view).name()));
    }

    void emptyDoneCardStillToggles()
    {
        ChatReasoningCardView view(card(ReasoningStatus::done, 0, 0));
        // With no stages both block lists stay empty, yet a finished card can be opened, unlike a
        // running one that has nothing hidden.
        QVERIFY(view.canToggle());
        view.toggle();
        // The view is not shown in this test, so isVisible() would be false for the list either
        // way; showsStages() tells the card's own state.
        QVERIFY(view.showsStages());
    }

    void oneStepHint()
    {
        ChatReasoningCardView view(card(ReasoningStatus::done, 1, 1));
        QCOMPARE(view.toggleHint(), QStringLiteral("Show the full chain of 1 step"));
        view.toggle();
        QCOMPARE(view.toggleHint(), QStringLiteral("Hide the full chain of 1 step"));
    }

    void blankObjectiveAddsNoLine()
    {
        ReasoningCardModel m = card(ReasoningStatus::done, 1, 1);
        // Both fields hold white space only. An empty-looking label would still take up height in
        // the header, so none may be made.
        m.objective = QStringLiteral("  \n ");
        m.action = QStringLiteral("\n");
        ChatReasoningCardView view(m);
        for (QLabel* label : view.header()->findChildren<QLabel*>())
            QVERIFY(!label->text().trimmed().isEmpty());
    }

    void detailText_data()
    {
        QTest::addColumn<QString>("intent");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QStringList>("expected"); // the texts under the headline
        // The payload takes the place of the stage's text: "Searched the web" differs from the
        // label but is not expected beside "Three results".
        QTest::newRow("payload") << "Searched" << "Searched the web" << "Three results" << QStringList{"Three results"};
        QTest::newRow("label equals text") << "Searched" << "Searched" << "" << QStringList{};
        QTest::newRow("label differs") << "Searched" << "Searched the web" << "" << QStringList{"Searched the web"};
    }
    void detailText()
    {
        QFETCH(QString, intent);
        QFETCH(QString, text);
        QFETCH(QString, payload);
        QFETCH(QStringList, expected);
        ReasoningStage s = stage(1, text);
        s.intentLabel = intent;
        s.payload = payload;
        ReasoningCardModel m = card(ReasoningStatus::running, 1, 1);
        // Folded and full blocks get the same single stage, replacing the one from card(), so the
        // result does not depend on which of the two is drawn.
        m.collapsedBlocks = m.fullBlocks = {block({s})};
        ChatReasoningCardView view(m);
        QStringList texts;
        for (QLabel* label : view.stageList()->findChildren<QLabel*>())
            if (label->text() != intent)
                texts.append(label->text());
        QCOMPARE(texts, expected);
    }
};

QTEST_MAIN(TestChatReasoningCardView)
#include "tst_ChatReasoningCardView.moc"
