#include "Views/AppFonts.h"
#include "Views/BubbleTextView.h"

#include <QApplication>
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
    }
};

QTEST_MAIN(tst_BubbleTextView)
#include "tst_BubbleTextView.moc"
