#pragma once

#include <QColor>
#include <QLinearGradient>
#include <QPalette>
#include <QRectF>
#include <QString>

class QWidget;

// Which of the two looks a view is drawn in.
enum class Appearance { Light, Dark };

// One colour token: a value for the dark and one for the light appearance (0xRRGGBB, opaque).
// A token is resolved when it is drawn, against the appearance of the view that draws it, so
// the same token repaints in the other value when the appearance changes.
struct ThemeColor {
    QRgb dark;
    QRgb light;

    QColor resolve(Appearance appearance) const
    {
        return QColor::fromRgb(appearance == Appearance::Dark ? dark : light);
    }
    // The value for the appearance `widget` is drawn in (see Theme::appearanceOf).
    QColor on(const QWidget* widget) const;
    // The value for the application's appearance.
    QColor current() const;

    constexpr bool operator==(const ThemeColor& other) const = default;
};

// The one source of colour for every view. Read the tokens while painting (or re-apply them
// from changeEvent on QEvent::PaletteChange): an appearance switch sends every widget a palette
// change, and a widget that resolves its tokens at that point follows it without reopening.
namespace Theme {

inline constexpr ThemeColor bg{0x212121, 0xFCFCFD};
inline constexpr ThemeColor surface{0x2A2A2A, 0xFFFFFF};
inline constexpr ThemeColor surfaceHi{0x303030, 0xF0EAFF};
inline constexpr ThemeColor elev{0x2F2F2F, 0xFFFFFF};
inline constexpr ThemeColor sidebar{0x171717, 0xFFFFFF};
inline constexpr ThemeColor border{0x383838, 0xECE8F5};
inline constexpr ThemeColor borderSoft{0x2C2C2C, 0xEFEBF8};
inline constexpr ThemeColor borderStrong{0x4D4D4D, 0xD8CFF0};
inline constexpr ThemeColor ink{0xB57BFF, 0x6A4FD0};
inline constexpr ThemeColor inkText{0x171717, 0xFFFFFF};
inline constexpr ThemeColor green{0xB28FE8, 0x6A4FD0};
// The very same token as `green`.
inline constexpr const ThemeColor& accent = green;
inline constexpr ThemeColor success{0x4DE68B, 0x1E9E63};
inline constexpr ThemeColor warning{0xF2B84B, 0xA86412};
inline constexpr ThemeColor link{0xB28FE8, 0x6A4FD0};
inline constexpr ThemeColor blue{0xC4B5FD, 0x5B3BD6};
inline constexpr ThemeColor danger{0xFF6B6B, 0xC0382B};
inline constexpr ThemeColor infoSurface{0x302B38, 0xF5F1FF};
inline constexpr ThemeColor infoBorder{0x514563, 0xDED4F7};
inline constexpr ThemeColor successSurface{0x23342C, 0xF2FAF6};
inline constexpr ThemeColor successBorder{0x365D49, 0xCDE9DA};
inline constexpr ThemeColor actionSurface{0x382F20, 0xFFF8EA};
inline constexpr ThemeColor actionBorder{0x66522C, 0xEED8A8};
inline constexpr ThemeColor dangerSurface{0x392624, 0xFFF5F3};
inline constexpr ThemeColor dangerBorder{0x67413D, 0xF0CBC5};
inline constexpr ThemeColor textPrimary{0xECECEC, 0x1B1B1B};
inline constexpr ThemeColor textSecondary{0x9B9B9B, 0x7C7689};
inline constexpr ThemeColor textFaint{0x757575, 0xA29CB0};
inline constexpr ThemeColor userBubble{0x2F2F2F, 0xEDE7FF};
inline constexpr ThemeColor userBubbleText{0xECECEC, 0x1B1B1B};
inline constexpr ThemeColor typingDot{0x8E8E8E, 0xB0A6C9};

// Every token with its name, in declared order (`accent` included).
struct NamedColor {
    const char* name;
    const ThemeColor* color;
};
const QList<NamedColor>& allColors();

// The brand gradient's two stops, the same in both appearances.
inline constexpr QRgb brandStart = 0x8B6DFF;
inline constexpr QRgb brandEnd = 0xB57BFF;
// The brand gradient over `area`: brandStart at the top-left corner, brandEnd at the bottom-right.
QLinearGradient brandGradient(const QRectF& area);

// The appearance the stored theme preference stands for: "gray" is dark, anything else light.
Appearance appearanceForMode(const QString& mode);

// The application's appearance (what windows without an appearance of their own show).
Appearance applicationAppearance();
// Switches the application's appearance: the application palette changes, so every open
// widget without an appearance of its own receives a palette change and repaints.
void setApplicationAppearance(Appearance appearance);

// The appearance a widget is drawn in: the nearest appearance pinned on it or an ancestor
// (setAppearance), else the application's.
Appearance appearanceOf(const QWidget* widget);
// Pins `widget` and its children to one appearance whatever the application shows
// (the sign-in screen keeps its light look). Sets the palette to match.
void setAppearance(QWidget* widget, Appearance appearance);

// The platform palette built from the tokens, for the widgets Qt draws itself
// (text entry, placeholders, selection, scroll bars, spinners).
QPalette palette(Appearance appearance);

} // namespace Theme
