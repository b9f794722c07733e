// Text shaped once and drawn from its lines: each line lands in its own band, one line
// spacing below the last, and a cut text draws its ellipsis line in place of the rest.

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/WrappedText.h"

#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

// Whether anything was drawn in the rows [top, bottom) of the picture.
bool inked(const QImage& picture, int top, int bottom)
{
    for (int y = std::max(0, top); y < std::min(bottom, picture.height()); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(picture.pixel(x, y)) > 0)
                return true;
    return false;
}

} // namespace

class TestWrappedText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void drawsItsLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maxLines");
        QTest::addColumn<int>("bands");
        QTest::newRow("one line") << "Closed a task" << 3 << 1;
        QTest::newRow("wraps onto two") << "Delivered two posts for the review" << 3 << 2;
        QTest::newRow("cut on the second") << QStringLiteral("Glaze stories wait for you ").repeated(6) << 2 << 2;
        QTest::newRow("a line break is a blank") << "Closed\na task" << 3 << 1;
    }
    void drawsItsLines()
    {
        QFETCH(QString, text);
        QFETCH(int, maxLines);
        QFETCH(int, bands);
        const QFont font = AppFonts::inter(12);
        const QFontMetrics metrics(font);
        const int width = metrics.averageCharWidth() * 24;
        const WrappedText laid = WrappedText::lay(text, font, width, maxLines);
        QCOMPARE(laid.size(), qsizetype(bands));

        const int step = metrics.lineSpacing();
        const int offset = 7;
        QImage picture(width + 2 * offset, (maxLines + 1) * step + 2 * offset, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        {
            QPainter painter(&picture);
            painter.setPen(Qt::black);
            laid.draw(painter, QPointF(offset, offset));
        }
        // Nothing above the origin, each band inked, nothing below the last band.
        QVERIFY(!inked(picture, 0, offset));
        for (int band = 0; band < bands; ++band)
            QVERIFY2(inked(picture, offset + band * step, offset + (band + 1) * step), qPrintable(QString::number(band)));
        QVERIFY(!inked(picture, offset + bands * step + 1, picture.height()));
        // Nothing beyond the width either.
        const QImage right = picture.copy(offset + width + 1, 0, picture.width() - offset - width - 1, picture.height());
        QVERIFY(!inked(right, 0, right.height()));
    }
};

QTEST_MAIN(TestWrappedText)
#include "tst_WrappedText.moc"
