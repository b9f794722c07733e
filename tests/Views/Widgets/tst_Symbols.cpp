/*
 * Checks the symbol table against the icon font itself, then the pixmaps drawn from it, and last
 * the view that shows a symbol in a window. The pixmap checks count solid pixels and compare their
 * colour, so they need no reference images. The bundled fonts are registered once, before the
 * first test.
 */
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/Symbols.h"
#include "Views/Widgets/Theme.h"

#include <QFontDatabase>
#include <QSet>

#include <algorithm>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTest>

namespace {

// Pixels the symbol covers, and whether every covered pixel has the colour's hue.
struct Coverage {
    int covered = 0;
    int offColour = 0;
};

// Pixels less than half opaque count neither as covered nor as off colour. A pixmap may hold its
// colours multiplied by alpha, and turning them back is coarse at low alpha: at 10 one step is
// worth about 25 levels, far over the 8 allowed below, while at 128 it is about 2.
Coverage coverage(const QPixmap& pixmap, const QColor& colour)
{
    Coverage c;
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor p = image.pixelColor(x, y);
            if (p.alpha() < 128)
                continue;
            ++c.covered;
            if (qAbs(p.red() - colour.red()) > 8 || qAbs(p.green() - colour.green()) > 8
                || qAbs(p.blue() - colour.blue()) > 8)
                ++c.offColour;
        }
    return c;
}

} // namespace

class TestSymbols : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::registerBundled(); }

    // Every name of the table lands on a glyph the icon font really has.
    void everyNameHasAGlyph()
    {
        // Read straight from the installed file, so the test needs the font at this path. Asking
        // the raw font about each character avoids the fallback to other fonts that ordinary text
        // drawing may use.
        const QRawFont font(QStringLiteral(
                                "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"),
                            24);
        QVERIFY(font.isValid());
        const QStringList names = Symbols::names();
        QVERIFY(names.size() > 100);
        for (const QString& name : names) {
            const auto glyph = Symbols::glyph(name);
            // Must come before the next check, which dereferences the glyph; a failed QVERIFY2
            // leaves the function.
            QVERIFY2(glyph, qPrintable(name));
            QVERIFY2(font.supportsCharacter(QChar(*glyph)), qPrintable(name));
            QVERIFY2(!Symbols::pixmap(name, Qt::black, 20).isNull(), qPrintable(name));
        }
        QVERIFY(std::is_sorted(names.begin(), names.end()));
        // A set drops repeats, so the sizes agree only when each name occurs once: a, b, b would
        // give 2 against 3.
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
    }

    void drawn_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("sparkles in ink") << "sparkles" << QColor(0x6A, 0x4F, 0xD0);
        QTest::newRow("person.crop.circle in red") << "person.crop.circle" << QColor(Qt::red);
        QTest::newRow("xmark.circle.fill in white") << "xmark.circle.fill" << QColor(Qt::white);
    }
    void drawn()
    {
        QFETCH(QString, name);
        QFETCH(QColor, colour);
        const QPixmap pixmap = Symbols::pixmap(name, colour, 24);
        QCOMPARE(pixmap.size(), QSize(24, 24));
        // The bound below is 576 / 10 = 57 in whole numbers, so at least 58 solid pixels are
        // needed.
        const Coverage c = coverage(pixmap, colour);
        // A real glyph covers a good share of its square (a missing glyph box or nothing does not).
        QVERIFY2(c.covered > 24 * 24 / 10, qPrintable(QString::number(c.covered)));
        QCOMPARE(c.offColour, 0);
    }

    void unknownNameDrawsNothing()
    {
        // An unknown name gives a null pixmap and a null icon, which callers can test for, not a
        // blank image of the asked size.
        QVERIFY(!Symbols::contains(u"no.such.symbol"));
        QVERIFY(Symbols::pixmap(u"no.such.symbol", Qt::black, 16).isNull());
        QVERIFY(Symbols::icon(u"no.such.symbol", Qt::black, 16).isNull());
    }

    void distinctSymbolsLookDifferent()
    {
        // Size and colour are the same for both, so only the glyph can make the images differ.
        const QImage a = Symbols::pixmap(u"trash", Qt::black, 24).toImage();
        const QImage b = Symbols::pixmap(u"sparkles", Qt::black, 24).toImage();
        QVERIFY(a != b);
    }

    // A symbol view without a colour of its own is drawn in the text colour and follows the
    // appearance.
    void viewFollowsTheTextColour()
    {
        // Declared before the view, its child on the stack, so that the view is destroyed first.
        QWidget host;
        Theme::setAppearance(&host, Appearance::Dark);
        SymbolView view(QStringLiteral("gearshape"), 20, &host);
        QCOMPARE(view.color(), QColor(0xEC, 0xEC, 0xEC));
        // The view is neither told of the change nor given events to process, yet its colour must
        // already be the new one on the next line.
        Theme::setAppearance(&host, Appearance::Light);
        QCOMPARE(view.color(), QColor(0x1B, 0x1B, 0x1B));
        view.setColor(Theme::danger);
        QCOMPARE(view.color(), QColor(0xC0, 0x38, 0x2B));
        QCOMPARE(view.sizeHint(), QSize(20, 20));
    }
};

QTEST_MAIN(TestSymbols)
#include "tst_Symbols.moc"
