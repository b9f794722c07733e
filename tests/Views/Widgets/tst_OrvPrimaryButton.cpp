/*
 * Draws the two button kinds off screen and compares pixels with colours worked out from the
 * theme. The helpers build on one another: drawn gives an image over white, fillAt reads one pixel
 * of it, and expectedFill computes what that same pixel should be for a given opacity. The shadow
 * is left out of the image and checked through the colour of the button's graphics effect instead.
 * The sample point is written out in both fillAt and expectedFill, so the two must be changed
 * together.
 */
#include "Views/Widgets/OrvOutlineButton.h"
#include "Views/Widgets/OrvPrimaryButton.h"
#include "Views/Widgets/Theme.h"

#include <QGraphicsDropShadowEffect>
#include <QImage>
#include <QTest>

#include <algorithm>

namespace {

// The button drawn over white, without its shadow (the shadow falls outside the button).
QImage drawn(QPushButton& button)
{
    // The button is never shown, so it gets its size here. The width must stay well above the
    // height, as fillAt reads at x = height.
    button.resize(240, button.sizeHint().height());
    QImage image(button.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QGraphicsEffect* effect = button.graphicsEffect();
    if (effect)
        effect->setEnabled(false);
    // DrawWindowBackground is left out of the flags, so the white stays under the translucent fill
    // and in the corners. The opacity sums in the tests rely on that white.
    button.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    if (effect)
        effect->setEnabled(true);
    return image;
}

// A point on the fill, left of the label and clear of the rounded ends.
QColor fillAt(const QImage& image)
{
    return image.pixelColor(image.height(), image.height() / 2);
}

// The cast gives null both for no effect and for an effect of another kind, so either reads as 0.
qreal shadowAlpha(const QPushButton& button)
{
    auto* shadow = qobject_cast<QGraphicsDropShadowEffect*>(button.graphicsEffect());
    return shadow ? shadow->color().alphaF() : 0.0;
}

// The brand gradient at opacity `a` over white, at the point fillAt reads.
QColor expectedFill(const QImage& image, qreal a)
{
    const QLinearGradient g = Theme::brandGradient(QRectF(image.rect()));
    // The gradient's progress at that point, projected on the diagonal.
    const QPointF p(image.height() + 0.5, image.height() / 2 + 0.5);
    // The half added to each coordinate above is the pixel's centre. With d = (30, 40) and p lying
    // (15, 20) past the start, t = (450 + 800) / 2500 = 0.5, halfway along the gradient.
    const QPointF d = g.finalStop() - g.start();
    const qreal t = QPointF::dotProduct(p - g.start(), d) / QPointF::dotProduct(d, d);
    const QColor s = QColor::fromRgb(Theme::brandStart);
    const QColor e = QColor::fromRgb(Theme::brandEnd);
    // Mixes the two brand colours first, then lays the result over white: a channel of 100 at
    // opacity 0.5 becomes 50 + 127.5, rounded to 178.
    const auto mix = [&](int from, int to) { return qRound((from + (to - from) * t) * a + 255 * (1 - a)); };
    return QColor(mix(s.red(), e.red()), mix(s.green(), e.green()), mix(s.blue(), e.blue()));
}

// Each channel may differ by the tolerance itself but no more; alpha is not compared.
bool near(const QColor& a, const QColor& b, int tolerance = 4)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
           && qAbs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

class TestOrvPrimaryButton : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Sets the appearance for the whole run, so the expected colours don't depend on the desktop's
    // own setting.
    void initTestCase() { Theme::setApplicationAppearance(Appearance::Light); }

    void primaryLook_data()
    {
        QTest::addColumn<bool>("widgetEnabled");
        QTest::addColumn<int>("lookOverride"); // -1: follows isEnabled()
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<qreal>("fillOpacity");
        QTest::addColumn<qreal>("shadow");
        QTest::newRow("enabled") << true << -1 << false << 1.0 << 0.28;
        QTest::newRow("pressed dims the gradient only") << true << -1 << true << 0.88 << 0.28;
        QTest::newRow("disabled widget looks disabled") << false << -1 << false << 0.5 << 0.1;
        QTest::newRow("look disabled, still clickable") << true << 0 << false << 0.5 << 0.1;
        // The two dimmings multiply: 0.5 * 0.88 = 0.44, so a channel of 100 is expected at 44 +
        // 142.8, about 187. The shadow ignores the press and stays at 0.1.
        QTest::newRow("pressed while looking disabled") << true << 0 << true << 0.5 * 0.88 << 0.1;
        QTest::newRow("look enabled on a disabled widget") << false << 1 << false << 1.0 << 0.28;
    }
    void primaryLook()
    {
        QFETCH(bool, widgetEnabled);
        QFETCH(int, lookOverride);
        QFETCH(bool, pressed);
        QFETCH(qreal, fillOpacity);
        QFETCH(qreal, shadow);

        OrvPrimaryButton button(QStringLiteral("Hire"));
        button.setEnabled(widgetEnabled);
        // With -1 the setter is not called at all, so the row tests a button whose look was never
        // overridden.
        if (lookOverride >= 0)
            button.setLookEnabled(lookOverride == 1);
        button.setDown(pressed);

        const QImage image = drawn(button);
        const QColor fill = fillAt(image);
        const QColor expected = expectedFill(image, fillOpacity);
        QVERIFY2(near(fill, expected), qPrintable(QStringLiteral("%1 vs %2").arg(fill.name(), expected.name())));
        // Compared in whole hundredths, since a colour stores its alpha as an integer and 0.28
        // need not come back exactly.
        QCOMPARE(qRound(shadowAlpha(button) * 100), qRound(shadow * 100));
        // The style never disables the button itself.
        QCOMPARE(button.isEnabled(), widgetEnabled);
    }

    void primaryShadowFollowsEnabling()
    {
        // Nothing is shown and no events are processed between the steps, so the shadow has to
        // change within setEnabled itself.
        OrvPrimaryButton button(QStringLiteral("Continue"));
        QCOMPARE(qRound(shadowAlpha(button) * 100), 28);
        button.setEnabled(false);
        QCOMPARE(qRound(shadowAlpha(button) * 100), 10);
        button.setEnabled(true);
        QCOMPARE(qRound(shadowAlpha(button) * 100), 28);
    }

    void primaryLabelStaysWhite()
    {
        OrvPrimaryButton button(QStringLiteral("MMMMMMMM"));
        button.setDown(true);
        const QImage image = drawn(button);
        // The brightest pixel of the label row is white: pressing dims only the gradient.
        int brightest = 0;
        const int y = image.height() / 2;
        // The lowest channel decides, so a tinted pixel doesn't pass for white: (255, 200, 255)
        // counts as 200.
        for (int x = 0; x < image.width(); ++x)
            brightest = qMax(brightest, std::min({image.pixelColor(x, y).red(), image.pixelColor(x, y).green(),
                                                  image.pixelColor(x, y).blue()}));
        QVERIFY(brightest >= 250);
    }

    void outlineLook_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("pressed");
        QTest::newRow("light") << false << false;
        QTest::newRow("light pressed") << false << true;
        QTest::newRow("dark") << true << false;
        QTest::newRow("dark pressed") << true << true;
    }
    void outlineLook()
    {
        QFETCH(bool, dark);
        QFETCH(bool, pressed);
        const Appearance appearance = dark ? Appearance::Dark : Appearance::Light;
        // Declared before the button so that it is destroyed after it. The other way round, the
        // host would delete a child that lives on the stack.
        QWidget host;
        Theme::setAppearance(&host, appearance);
        OrvOutlineButton button(QStringLiteral("Cancel"));
        button.setParent(&host);
        button.setDown(pressed);
        const QImage image = drawn(button);

        // Elevated surface (at 0.7 over white while pressed) with the border at the ends.
        QColor surface = Theme::elev.resolve(appearance);
        // The same mix over white as in expectedFill, with a single colour: a channel of 45
        // becomes 31.5 + 76.5 = 108.
        if (pressed)
            surface = QColor(qRound(surface.red() * 0.7 + 255 * 0.3), qRound(surface.green() * 0.7 + 255 * 0.3),
                             qRound(surface.blue() * 0.7 + 255 * 0.3));
        QVERIFY2(near(fillAt(image), surface), qPrintable(fillAt(image).name()));
        // Halfway along the top row, away from the rounded corners. The border colour is not mixed
        // for the pressed rows; the wider tolerance of 40 has to cover any blending there.
        const QColor edge = image.pixelColor(image.width() / 2, 0);
        QVERIFY2(near(edge, Theme::border.resolve(appearance), 40), qPrintable(edge.name()));
        QVERIFY(!button.graphicsEffect());
    }
};

QTEST_MAIN(TestOrvPrimaryButton)
#include "tst_OrvPrimaryButton.moc"
