// The composer's text field: as tall as its lines between its least and most lines, with
// nothing scrolled until the most is reached (then the thin bar), and its keys.

#include "Views/Widgets/ComposerField.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ThinScrollBar.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTextCursor>

namespace {

// A field of the chat's font (Inter 15, whose lines are not a whole number of points
// high) or the new chat's (the system face, medium).
std::unique_ptr<ComposerField> shownField(int minLines, int maxLines, const QFont& font)
{
    // Only the width of 360 is imposed. The height passed to resize is the field's own, so the
    // tests measure its sizing and not the helper's.
    auto field = std::make_unique<ComposerField>(minLines, maxLines);
    field->setFont(font);
    field->resize(360, field->height());
    field->show();
    return field;
}

// Joins numbered lines without a trailing break, so lines(3) is three lines and not three plus an
// empty one. A count of 0 gives an empty string.
QString lines(int count)
{
    QStringList text;
    for (int i = 1; i <= count; ++i)
        text << QStringLiteral("line %1").arg(i);
    return text.join(QLatin1Char('\n'));
}

} // namespace

// The tests drive real, shown fields, because wrapping, scroll ranges and bar visibility depend on
// a laid-out viewport. Each test makes its own field, so no text or scroll offset carries over.
class tst_ComposerField : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before the first test and its data rows, some of which already build fonts from the
    // bundled families.
    void initTestCase() { AppFonts::registerBundled(); }

    // The shown count is the typed count held between the least and most lines: with 2 to 8,
    // typing 1 shows 2, typing 3 shows 3, and typing 12 shows 8 and scrolls.
    void heightFollowsTheLines_data()
    {
        QTest::addColumn<int>("minLines");
        QTest::addColumn<int>("maxLines");
        QTest::addColumn<bool>("chatFont");
        QTest::addColumn<int>("typed");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("chat: one line stands in two") << 2 << 8 << true << 1 << 2 << false;
        QTest::newRow("chat: two lines, none scrolled") << 2 << 8 << true << 2 << 2 << false;
        QTest::newRow("chat: three lines grow it") << 2 << 8 << true << 3 << 3 << false;
        QTest::newRow("chat: eight lines, none scrolled") << 2 << 8 << true << 8 << 8 << false;
        QTest::newRow("chat: twelve lines scroll") << 2 << 8 << true << 12 << 8 << true;
        QTest::newRow("new chat: one line") << 1 << 8 << false << 1 << 1 << false;
        QTest::newRow("new chat: two lines, none scrolled") << 1 << 8 << false << 2 << 2 << false;
        QTest::newRow("new chat: nine lines scroll") << 1 << 8 << false << 9 << 8 << true;
    }
    void heightFollowsTheLines()
    {
        QFETCH(int, minLines);
        QFETCH(int, maxLines);
        QFETCH(bool, chatFont);
        QFETCH(int, typed);
        QFETCH(int, shown);
        QFETCH(bool, scrolls);
        auto field = shownField(minLines, maxLines,
                                chatFont ? AppFonts::inter(15) : AppFonts::system(15, QFont::Medium));
        field->setPlainText(lines(typed));
        // Lets posted layout and scroll bar events run before the height and range are read.
        QCoreApplication::processEvents();
        // The line count is not clamped: twelve typed lines count as 12 although the height below
        // is that of eight.
        QCOMPARE(field->textLines(), typed);
        QCOMPARE(field->height(), field->heightForLines(shown));
        // Up to the most lines nothing is out of sight: the field does not scroll at all.
        QCOMPARE(field->verticalScrollBar()->maximum() > 0, scrolls);
        // Checked apart from the range, since a hidden bar does not stop a field from scrolling
        // with the wheel or the caret.
        QCOMPARE(field->verticalScrollBar()->isVisible(), scrolls);
        if (!scrolls) {
            // The last line stands whole inside the viewport.
            const QRect caret = field->cursorRect(field->textCursor());
            // QRect::bottom() is the last row inside the rectangle, so it must be strictly below
            // the height: a viewport 40 high has rows 0 to 39.
            QVERIFY2(caret.bottom() < field->viewport()->height(), qPrintable(QString::number(caret.bottom())));
        }
    }

    // Longer text scrolls on the application's own bar: thin, without arrow buttons.
    void longTextScrollsOnTheThinBar()
    {
        auto field = shownField(2, 8, AppFonts::inter(15));
        field->setPlainText(lines(20));
        QCoreApplication::processEvents();
        // The cast gives null for a stock scroll bar, so the check after it proves the type.
        auto* bar = qobject_cast<ThinScrollBar*>(field->verticalScrollBar());
        QVERIFY(bar);
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->width(), ThinScrollBar::thickness);
        QStyleOptionSlider option;
        // This fills in only the general widget state. The range, value and page step have to be
        // copied by hand, or the style would compute the handle for a bar with nothing to scroll.
        option.initFrom(bar);
        option.orientation = Qt::Vertical;
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = bar->value();
        option.pageStep = bar->pageStep();
        option.subControls = QStyle::SC_All;
        // A bar without arrow buttons gets an empty rectangle for them, whose height is 0 or less.
        for (QStyle::SubControl arrow : {QStyle::SC_ScrollBarAddLine, QStyle::SC_ScrollBarSubLine})
            QVERIFY(bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, arrow, bar).height() <= 0);
        const QRect handle = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
        // However long the text, the handle keeps at least 24 points to grab.
        QVERIFY(handle.height() >= 24);
        QVERIFY(handle.width() <= ThinScrollBar::thickness);
    }

    // Text wraps at the field's width: however the caret moves, the field never scrolls
    // sideways (a line's trailing blank is wider than the room left on it, and following
    // the caret there would cut the start of every line).
    void neverScrollsSideways_data()
    {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<int>("width");
        QTest::newRow("chat") << AppFonts::inter(15) << 360;
        QTest::newRow("the brief's fields") << AppFonts::inter(12) << 364;
    }
    void neverScrollsSideways()
    {
        QFETCH(QFont, font);
        QFETCH(int, width);
        auto field = shownField(2, 8, font);
        field->resize(width, field->height());
        const QString text = QStringLiteral("Kiln capacity caps output at about 180 pots a month. No paid ads above "
                                            "300 a month. Glazes must stay food-safe and lead-free, always and everywhere.");
        // Typed one character at a time and checked after each, because a sideways jump at a
        // trailing blank could be undone by the next character and missed at the end.
        for (const QChar c : text) {
            QTest::keyClicks(field.get(), QString(c));
            QCOMPARE(field->horizontalScrollBar()->value(), 0);
        }
        // The same text set in one go, with the caret then sent to the end, reaches the last line
        // without passing through the positions in between.
        field->setPlainText(text);
        field->moveCursor(QTextCursor::End);
        QCOMPARE(field->horizontalScrollBar()->value(), 0);

        // Written before it was ever shown, then shown at its width.
        ComposerField unshown(2, 8);
        unshown.setFont(font);
        unshown.setPlainText(text);
        unshown.moveCursor(QTextCursor::End);
        // Text and caret were placed before the field had this width, so the resize has to wrap
        // the text again and leave no sideways offset behind.
        unshown.resize(width, unshown.height());
        unshown.show();
        QCOMPARE(unshown.horizontalScrollBar()->value(), 0);
    }

    // The submitted column counts how often the submit callback is asked, not how often it
    // accepts. Where that count is 0, the answer in the takes column is never used.
    void keys_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("takes"); // what the composer's submit rule answers
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("caretAfter");
        QTest::addColumn<int>("submitted");
        // The break goes in at the caret and the caret lands after it: position 5 becomes 6. The
        // submit callback is not asked, even though it would say yes.
        QTest::newRow("Shift+Return breaks the line at the caret")
            << "helloworld" << 5 << int(Qt::Key_Return) << int(Qt::ShiftModifier) << true << "hello\nworld" << 6 << 0;
        QTest::newRow("with Ctrl held too") << "helloworld" << 5 << int(Qt::Key_Return)
                                            << int(Qt::ShiftModifier | Qt::ControlModifier) << true << "hello\nworld"
                                            << 6 << 0;
        QTest::newRow("at the start") << "hello" << 0 << int(Qt::Key_Return) << int(Qt::ShiftModifier) << true
                                      << "\nhello" << 1 << 0;
        // The keypad's Enter has its own key code and carries an extra modifier, so a test for
        // Return with exactly Shift would miss it.
        QTest::newRow("Shift+Enter on the keypad") << "ab" << 1 << int(Qt::Key_Enter)
                                                   << int(Qt::ShiftModifier | Qt::KeypadModifier) << true << "a\nb"
                                                   << 2 << 0;
        // An accepted Return is used up: text and caret stay as they were.
        QTest::newRow("Return the composer takes") << "hello" << 2 << int(Qt::Key_Return) << int(Qt::NoModifier)
                                                   << true << "hello" << 2 << 1;
        // The callback is asked once and declines, so the key falls through to a line break:
        // position 2 becomes 3.
        QTest::newRow("Return the composer leaves breaks the line")
            << "hello" << 2 << int(Qt::Key_Return) << int(Qt::NoModifier) << false << "he\nllo" << 3 << 1;
        QTest::newRow("another key is only typed") << "hello" << 5 << int(Qt::Key_A) << int(Qt::NoModifier) << true
                                                   << "helloa" << 6 << 0;
    }
    void keys()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, takes);
        QFETCH(QString, after);
        QFETCH(int, caretAfter);
        QFETCH(int, submitted);
        auto field = shownField(2, 8, AppFonts::inter(15));
        int asked = 0;
        // Counts each question and gives the row's answer, so a key that asks twice fails even
        // when the text comes out right.
        field->setSubmit([&] {
            ++asked;
            return takes;
        });
        field->setPlainText(text);
        QTextCursor cursor = field->textCursor();
        // textCursor() returns a copy, so moving it does nothing to the field until it is set
        // back.
        cursor.setPosition(caret);
        field->setTextCursor(cursor);
        QTest::keyClick(field.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(field->toPlainText(), after);
        QCOMPARE(field->textCursor().position(), caretAfter);
        QCOMPARE(asked, submitted);
    }
};

QTEST_MAIN(tst_ComposerField)
#include "tst_ComposerField.moc"
