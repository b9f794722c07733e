// A long outside text shows a step at a time: a short one whole and without a toggle; a long
// one its first step with "Show more · N chars" under it, one step more for each press, then
// "Show less" once all of it shows, which goes back to the first step; a new text starts at
// its first step again.

#include "Models/Text/ShownText.h"
#include "Models/Transcript/BubbleText.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/SteppedText.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QTest>
#include <QToolButton>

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
        QWidget window;
        auto* text = new SteppedText(AppFonts::inter(12), Theme::textPrimary, &window);
        window.resize(500, 400);
        window.show();
        QString whole;
        while (whole.size() < 2 * ShownText::stepLength + 500)
            whole += QStringLiteral("glazed mugs ");
        text->setText(whole);
        QCOMPARE(text->label()->text(), ShownText::bounded(whole, ShownText::stepLength).text);
        QVERIFY(text->moreToggle()->isVisibleTo(&window));
        QCOMPARE(text->moreToggle()->text(), BubbleText::toggleLabel(whole.size(), false));

        QTest::mouseClick(text->moreToggle(), Qt::LeftButton);
        QCOMPARE(text->shownSteps(), 2);
        QCOMPARE(text->label()->text(), ShownText::bounded(whole, 2 * ShownText::stepLength).text);
        QTest::mouseClick(text->moreToggle(), Qt::LeftButton);
        QCOMPARE(text->label()->text(), whole);
        QCOMPARE(text->moreToggle()->text(), BubbleText::toggleLabel(whole.size(), true));

        QTest::mouseClick(text->moreToggle(), Qt::LeftButton);
        QCOMPARE(text->shownSteps(), 1);
        QCOMPARE(text->label()->text(), ShownText::bounded(whole, ShownText::stepLength).text);

        text->showMore();
        text->setText(whole + QStringLiteral("fired"));
        QCOMPARE(text->shownSteps(), 1);
        text->setText(QStringLiteral("Short now."));
        QVERIFY(text->moreToggle()->isHidden());
    }
};

QTEST_MAIN(TestSteppedText)
#include "tst_SteppedText.moc"
