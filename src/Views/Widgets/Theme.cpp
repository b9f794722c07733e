/*
 * Resolves colour tokens to concrete colours and keeps the application palette in step with the
 * current appearance. A token drawn through `on()` climbs the widget's parents for a pinned
 * appearance and falls back to `g_applicationAppearance`; `current()` skips that climb. Switching
 * or pinning records the new appearance first and sets the matching palette second, so handlers
 * woken by the palette change already resolve to the new values.
 */
#include "Views/Widgets/Theme.h"

#include <QApplication>
#include <QEvent>
#include <QVariant>
#include <QWidget>

namespace {

// Set on a widget that is pinned to one appearance; children inherit it.
constexpr const char* appearanceProperty = "orvAppearance";

// Read by `appearanceOf` for every widget without a pin. It has no lock, and starts light until
// `setApplicationAppearance` is called.
Appearance g_applicationAppearance = Appearance::Light;

} // namespace

QColor ThemeColor::on(const QWidget* widget) const
{
    return resolve(Theme::appearanceOf(widget));
}

QColor ThemeColor::current() const
{
    return resolve(Theme::applicationAppearance());
}

namespace Theme {

const QList<NamedColor>& allColors()
{
    // The entries point at the inline constants themselves, so the addresses stay valid for the
    // whole run. `accent` is a reference to `green`, so those two entries hold the same pointer.
    static const QList<NamedColor> colors = {
        {"bg", &bg},
        {"surface", &surface},
        {"surfaceHi", &surfaceHi},
        {"elev", &elev},
        {"sidebar", &sidebar},
        {"border", &border},
        {"borderSoft", &borderSoft},
        {"borderStrong", &borderStrong},
        {"ink", &ink},
        {"inkText", &inkText},
        {"green", &green},
        {"accent", &accent},
        {"success", &success},
        {"warning", &warning},
        {"link", &link},
        {"blue", &blue},
        {"danger", &danger},
        {"infoSurface", &infoSurface},
        {"infoBorder", &infoBorder},
        {"successSurface", &successSurface},
        {"successBorder", &successBorder},
        {"actionSurface", &actionSurface},
        {"actionBorder", &actionBorder},
        {"dangerSurface", &dangerSurface},
        {"dangerBorder", &dangerBorder},
        {"textPrimary", &textPrimary},
        {"textSecondary", &textSecondary},
        {"textFaint", &textFaint},
        {"userBubble", &userBubble},
        {"userBubbleText", &userBubbleText},
        {"typingDot", &typingDot},
    };
    return colors;
}

QLinearGradient brandGradient(const QRectF& area)
{
    QLinearGradient gradient(area.topLeft(), area.bottomRight());
    // `fromRgb` ignores the alpha byte, which the stops leave at zero, and yields opaque colours.
    gradient.setColorAt(0.0, QColor::fromRgb(brandStart));
    gradient.setColorAt(1.0, QColor::fromRgb(brandEnd));
    return gradient;
}

Appearance appearanceForMode(const QString& mode)
{
    return mode == QLatin1String("gray") ? Appearance::Dark : Appearance::Light;
}

Appearance applicationAppearance()
{
    return g_applicationAppearance;
}

void setApplicationAppearance(Appearance appearance)
{
    g_applicationAppearance = appearance;
    // Without a QApplication (none yet, or a plain QCoreApplication) only the value is stored:
    // there are no widgets to notify, and later lookups still see it.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QApplication::setPalette(palette(appearance));
        // Qt hands the new palette to the widgets through posted events; deliver them now so
        // every open window has switched when this returns.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::ApplicationPaletteChange);
    }
}

Appearance appearanceOf(const QWidget* widget)
{
    // The nearest pin wins: a light panel inside a dark window resolves to light, and so do its
    // children. A null widget skips the loop and gets the application's appearance.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant pinned = w->property(appearanceProperty);
        if (pinned.isValid())
            return pinned.toInt() == int(Appearance::Dark) ? Appearance::Dark : Appearance::Light;
    }
    return g_applicationAppearance;
}

void setAppearance(QWidget* widget, Appearance appearance)
{
    // The property has to be set before the palette: `setPalette` delivers PaletteChange at once,
    // and a handler that resolves tokens there looks up this property.
    widget->setProperty(appearanceProperty, int(appearance));
    widget->setPalette(palette(appearance));
}

namespace {

QPalette buildPalette(Appearance a)
{
    const auto c = [a](const ThemeColor& token) { return token.resolve(a); };
    QPalette p;
    // The three groups start out equal, so an inactive window keeps the colours of the active one.
    // The disabled text is changed afterwards; moved before this loop, that change would be
    // overwritten.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Window, c(bg));
        p.setColor(group, QPalette::WindowText, c(textPrimary));
        p.setColor(group, QPalette::Base, c(surface));
        p.setColor(group, QPalette::AlternateBase, c(surfaceHi));
        p.setColor(group, QPalette::Text, c(textPrimary));
        p.setColor(group, QPalette::Button, c(elev));
        p.setColor(group, QPalette::ButtonText, c(textPrimary));
        p.setColor(group, QPalette::BrightText, Qt::white);
        p.setColor(group, QPalette::Highlight, c(ink));
        p.setColor(group, QPalette::HighlightedText, c(inkText));
        p.setColor(group, QPalette::PlaceholderText, c(textFaint));
        p.setColor(group, QPalette::Link, c(link));
        p.setColor(group, QPalette::LinkVisited, c(link));
        p.setColor(group, QPalette::ToolTipBase, c(elev));
        p.setColor(group, QPalette::ToolTipText, c(textPrimary));
        p.setColor(group, QPalette::Light, c(surface));
        p.setColor(group, QPalette::Midlight, c(borderSoft));
        p.setColor(group, QPalette::Mid, c(border));
        p.setColor(group, QPalette::Dark, c(borderStrong));
        p.setColor(group, QPalette::Shadow, a == Appearance::Dark ? QColor(0, 0, 0) : QColor(0x14, 0x0F, 0x2D));
    }
    // In the light appearance disabled text thus goes from 0x1B1B1B to 0xA29CB0.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, c(textFaint));
    return p;
}

} // namespace

QPalette palette(Appearance a)
{
    // The tokens are fixed: each appearance's palette is built once and shared.
    static const QPalette light = buildPalette(Appearance::Light);
    static const QPalette dark = buildPalette(Appearance::Dark);
    return a == Appearance::Dark ? dark : light;
}

} // namespace Theme
