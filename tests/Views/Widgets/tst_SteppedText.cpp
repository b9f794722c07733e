// A long outside text shows a step at a time: a short one whole and without a toggle; a long
// one its first step with "Show more · N chars" under it, one step more for each press, then
// "Show less" once all of it shows, which goes back to the first step; a new text starts at
// its first step again. A text too long to count at once is counted off the main thread: its
// toggle shows once the count is in, and a count for a text replaced meanwhile is dropped.

#include "Models/Text/Graphemes.h"
#include "Models/Text/ShownText.h"
#include "Models/Text/FoldToggle.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/SteppedText.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QCoreApplication>
#include <QTest>
#include <QThreadPool>
#include <QToolButton>

namespace {
// A text of at least `size` units made of `words`, shown in a window.
struct Shown {
    QWidget window;
    SteppedText* text = new SteppedText(AppFonts::inter(12), Theme::textPrimary, &window);
    QString whole;
    Shown(const QString& words, qsizetype size)
    {
        window.resize(500, 400);
        window.show();
        while (whole.size() < size)
            whole += words;
    }
};
} // namespace

class TestSteppedText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aShortTextShowsWhole()
    {
        SteppedText text(AppFonts::inter(12), Theme::textPrimary);
        text.setText(QStringLiteral("Sell hand-thrown stoneware online."));
        QCOMPARE(text.label()->text(), QStringLiteral("Sell hand-thrown stoneware online."));
        QVERIFY(text.moreToggle()->isHidden());
    }

    void aLongTextShowsInSteps()
    {
        Shown shown(QStringLiteral("glazed mugs "), 2 * ShownText::stepLength + 500);
        SteppedText* text = shown.text;
        const QString& whole = shown.whole;
        QWidget& window = shown.window;
        text->setText(whole);
        QCOMPARE(text->label()->text(), ShownText::bounded(whole, ShownText::stepLength).text);
        QVERIFY(text->moreToggle()->isVisibleTo(&window));
        QCOMPARE(text->moreToggle()->text(), FoldToggle::label(whole.size(), false));

        QTest::mouseClick(text->moreToggle(), Qt::LeftButton);
        QCOMPARE(text->shownSteps(), 2);
        QCOMPARE(text->label()->text(), ShownText::bounded(whole, 2 * ShownText::stepLength).text);
        QTest::mouseClick(text->moreToggle(), Qt::LeftButton);
        QCOMPARE(text->label()->text(), whole);
        QCOMPARE(text->moreToggle()->text(), FoldToggle::label(whole.size(), true));

        QTest::mouseClick(text->moreToggle(), Qt::LeftButton);
        QCOMPARE(text->shownSteps(), 1);
        QCOMPARE(text->label()->text(), ShownText::bounded(whole, ShownText::stepLength).text);

        text->showMore();
        text->setText(whole + QStringLiteral("fired"));
        QCOMPARE(text->shownSteps(), 1);
        text->setText(QStringLiteral("Short now."));
        QVERIFY(text->moreToggle()->isHidden());
    }

    void aVeryLongTextIsCountedOffTheMainThread()
    {
        // Marks that join their letters: the count is not the length.
        Shown shown(QStringLiteral("cafe\u0301 glaze "), SteppedText::countedAtOnce + 500);
        SteppedText* text = shown.text;
        QWidget& window = shown.window;
        const QString first = shown.whole;
        const QString second = first + QStringLiteral("fired \U0001F3FA");
        text->setText(first);
        text->setText(second);
        QTRY_VERIFY(text->moreToggle()->isVisibleTo(&window));
        QCOMPARE(text->moreToggle()->text(), FoldToggle::label(Graphemes::count(second), false));
        QVERIFY(Graphemes::count(second) != second.size());
        // The first text's count, had it come last, changed nothing.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QCOMPARE(text->moreToggle()->text(), FoldToggle::label(Graphemes::count(second), false));
    }
};

QTEST_MAIN(TestSteppedText)
#include "tst_SteppedText.moc"
