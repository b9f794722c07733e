#include "Views/Widgets/AppFonts.h"
#include "Views/Transcript/BubbleTextView.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QClipboard>
#include <QTest>

namespace {

void prepare(BubbleTextView& view, const QString& text, qreal lineSpacing)
{
    QFont font = AppFonts::inter(15, QFont::Medium);
    font.setLetterSpacing(QFont::AbsoluteSpacing, -0.05);
    view.setBodyFont(font);
    view.setContent(text);
    view.setLineSpacing(lineSpacing);
}

} // namespace

// A bubble's text: extra leading between its lines, not under the last one, and text that
// is shown and copied exactly as written.
class tst_BubbleTextView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void leadingLiesBetweenLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::newRow("one line") << "one" << 400;
        QTest::newRow("two lines") << "one\ntwo" << 400;
        QTest::newRow("three lines, one blank") << "one\n\nthree" << 400;
        QTest::newRow("wrapped lines") << QStringLiteral("wrapping words ").repeated(12) << 120;
    }
    void leadingLiesBetweenLines()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        BubbleTextView tight;
        BubbleTextView spaced;
        prepare(tight, text, 0);
        prepare(spaced, text, 5);
        const int lineHeight = tight.fontMetrics().height();
        const int tightHeight = tight.heightForWidth(width);
        QCOMPARE(tightHeight % lineHeight, 0);
        const int lines = tightHeight / lineHeight;
        QCOMPARE(spaced.heightForWidth(width), tightHeight + 5 * (lines - 1));
        // At its own width (its longest line) no line wraps.
        QCOMPARE(spaced.sizeHint().height(), spaced.heightForWidth(100000));
    }

    // Markup characters, runs of spaces and line feeds show and copy as typed.
    void textIsShownAndCopiedAsWritten()
    {
        const QString text = QStringLiteral("<b>not bold</b> &amp;  two  spaces\nnext line");
        BubbleTextView view;
        prepare(view, text, 5);
        view.show();
        view.setSelection(0, int(text.size()));
        QCOMPARE(view.selectedText().replace(QChar::LineSeparator, QLatin1Char('\n')), text);
        QApplication::clipboard()->clear();
        QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), text);
        // A screen reader reads the text as written.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&view);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), text);
    }

    // The mouse selects: a drag across the text, a double click a word; Ctrl+C copies it.
    void theMouseSelectsText_data()
    {
        QTest::addColumn<bool>("doubleClick");
        QTest::addColumn<QString>("selected");
        QTest::newRow("drag over everything") << false << "first words\nsecond line";
        QTest::newRow("double click on the first word") << true << "first";
    }
    void theMouseSelectsText()
    {
        QFETCH(bool, doubleClick);
        QFETCH(QString, selected);
        BubbleTextView view;
        prepare(view, QStringLiteral("first words\nsecond line"), 5);
        view.resize(view.sizeHint());
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QPoint start(1, view.fontMetrics().height() / 2);
        if (doubleClick) {
            QTest::mouseDClick(&view, Qt::LeftButton, {}, start);
        } else {
            QTest::mousePress(&view, Qt::LeftButton, {}, start);
            QTest::mouseMove(&view, QPoint(view.width() - 1, view.height() - 1));
            QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(view.width() - 1, view.height() - 1));
        }
        QVERIFY(view.hasSelectedText());
        QCOMPARE(view.selectedText(), selected);
        QApplication::clipboard()->clear();
        QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), selected);
        // A press elsewhere ends the selection.
        QTest::mouseClick(&view, Qt::LeftButton, {}, start);
        QVERIFY(!view.hasSelectedText());
    }

    // The text is laid out once for the width it is shown at: painting again, and asking
    // for the height at that width again, lays nothing out anew.
    void paintingAgainLaysNothingOut()
    {
        BubbleTextView view;
        prepare(view, QStringLiteral("wrapping words ").repeated(12), 5);
        view.resize(160, view.heightForWidth(160));
        QImage frame(view.size(), QImage::Format_ARGB32_Premultiplied);
        view.render(&frame);
        const int layouts = view.layoutCount();
        for (int i = 0; i < 3; ++i) {
            view.render(&frame);
            QCOMPARE(view.heightForWidth(160), view.height());
        }
        QCOMPARE(view.layoutCount(), layouts);
        // Another width is laid out once more.
        view.resize(300, view.heightForWidth(300));
        view.render(&frame);
        view.render(&frame);
        QCOMPARE(view.layoutCount(), layouts + 1);
    }
};

QTEST_MAIN(tst_BubbleTextView)
#include "tst_BubbleTextView.moc"
