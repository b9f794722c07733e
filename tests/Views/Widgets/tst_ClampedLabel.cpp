// A text clamped to a number of lines: where it breaks, where it is cut, and how narrow and
// how tall it asks to be.

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ClampedLabel.h"

#include <QImage>
#include <QPainter>
#include <QTest>

class TestClampedLabel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The lines at a width of 20 average characters.
    void lines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maxLines");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("cut");
        QTest::newRow("fits on one") << "Market researcher" << 2 << 1 << false;
        QTest::newRow("wraps onto two") << "Market researcher for ceramics" << 2 << 2 << false;
        QTest::newRow("cut on the last") << QStringLiteral("Market researcher ").repeated(5) << 2 << 2 << true;
        QTest::newRow("one line only") << "Market researcher for ceramics" << 1 << 1 << true;
        QTest::newRow("a line break is a blank") << "Market\nresearcher\nfor ceramics" << 2 << 2
                                                                  << false;
    }
    void lines()
    {
        QFETCH(QString, text);
        QFETCH(int, maxLines);
        QFETCH(int, count);
        QFETCH(bool, cut);
        const QFont font = AppFonts::mono(10.5);
        const int width = QFontMetrics(font).averageCharWidth() * 20;
        const QStringList lines = ClampedLabel::lines(text, font, width, maxLines);
        QCOMPARE(lines.size(), count);
        QCOMPARE(lines.last().endsWith(QChar(0x2026)), cut);
        for (const QString& line : lines)
            QVERIFY(QFontMetrics(font).horizontalAdvance(line) <= width);
        if (!cut)
            QCOMPARE(lines.join(QLatin1Char(' ')), QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    }

    // It asks for its text's width on one line, shrinks far below it, and grows one line
    // taller when it wraps, never more than its limit.
    void sizing()
    {
        const QString text = QStringLiteral("Senior competitive intelligence analyst for consumer electronics");
        ClampedLabel label(text, AppFonts::mono(10.5), Theme::textSecondary, 2);
        const QFontMetrics fm(label.font());
        QVERIFY(label.sizeHint().width() > fm.horizontalAdvance(text));
        QVERIFY(label.minimumSizeHint().width() < fm.horizontalAdvance(text) / 4);
        QCOMPARE(label.heightForWidth(label.sizeHint().width()), fm.lineSpacing());
        QCOMPARE(label.heightForWidth(label.sizeHint().width() * 2 / 3), 2 * fm.lineSpacing());
        QCOMPARE(label.heightForWidth(label.sizeHint().width() / 5), 2 * fm.lineSpacing());
        label.resize(label.sizeHint().width() / 5, 2 * fm.lineSpacing());
        QCOMPARE(label.shownLines().size(), 2);
        QVERIFY(label.shownLines().last().endsWith(QChar(0x2026)));
    }

    // It draws its lines (from the shaping it keeps, for a left-to-right text) to the pixels
    // the painter draws each line in its band with (one line spacing tall, its text centred in
    // it), aligned every way, a right-to-left text too.
    void drawsItsLinesAsThePainter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("alignment");
        const QStringList texts{QStringLiteral("Market researcher"),
                                QStringLiteral("Senior competitive intelligence analyst for consumer electronics"),
                                QStringLiteral("\u05E9\u05DC\u05D5\u05DD ").repeated(12)};
        for (qsizetype t = 0; t < texts.size(); ++t)
            for (const int align : {int(Qt::AlignLeft), int(Qt::AlignRight), int(Qt::AlignHCenter)})
                QTest::addRow("text %d, alignment %d", int(t), align) << texts.at(t) << align;
    }
    void drawsItsLinesAsThePainter()
    {
        QFETCH(QString, text);
        QFETCH(int, alignment);
        ClampedLabel label(text, AppFonts::inter(12), Theme::textSecondary, 2);
        label.setAlignment(Qt::Alignment(alignment) | Qt::AlignTop);
        label.setContentsMargins(3, 2, 5, 1);
        label.resize(210, label.heightForWidth(210));
        QImage ours(label.size(), QImage::Format_ARGB32_Premultiplied);
        ours.fill(Qt::white);
        label.render(&ours, QPoint(), QRegion(), QWidget::DrawChildren); // no window behind it
        QImage painted(label.size(), QImage::Format_ARGB32_Premultiplied);
        painted.fill(Qt::white);
        {
            QPainter painter(&painted);
            painter.setPen(label.color());
            painter.setFont(label.font());
            const QRect box = label.contentsRect();
            const int step = QFontMetrics(label.font()).lineSpacing();
            int top = box.top();
            for (const QString& line : label.shownLines()) {
                painter.drawText(QRect(box.left(), top, box.width(), step), alignment | Qt::AlignVCenter, line);
                top += step;
            }
        }
        QCOMPARE(ours, painted);
    }
};

QTEST_MAIN(TestClampedLabel)
#include "tst_ClampedLabel.moc"
