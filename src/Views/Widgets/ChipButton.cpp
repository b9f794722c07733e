/*
 * Draws a capsule button whose look selects a row of paddings and colours and a font. The look and
 * icon are set once in the constructor, and the picked state only swaps colours. sizeHint and
 * paintEvent read the same Style and the same icon measure, so a change to the spacing in one must
 * be matched in the other.
 */
#include "Views/Widgets/ChipButton.h"

#include "Models/Text/ShownText.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Theme.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int iconSpacing = 6;

QFont iconFont()
{
    return AppFonts::system(11);
}

// How a look is drawn: its padding, text colour, fill and outline.
struct Style {
    int horizontalPadding;
    int verticalPadding;
    // These refer to tokens and do not copy them, so whatever styleOf returns here must outlive
    // the Style; a temporary would leave a dangling reference.
    const ThemeColor& text;
    const ThemeColor& fill;
    const ThemeColor& outline;
    // Multiplied into the outline colour's own alpha; 0 leaves the outline invisible.
    qreal outlineOpacity;
};

// Only Pick and Allow read `picked`. Both of their rows carry the same padding, which setPicked
// relies on.
Style styleOf(ChipButton::Look look, bool picked)
{
    switch (look) {
    case ChipButton::Look::Pick:
        if (picked)
            return {12, 7, Theme::inkText, Theme::ink, Theme::ink, 0};
        return {12, 7, Theme::textSecondary, Theme::surface, Theme::border, 1};
    case ChipButton::Look::Allow:
        if (picked)
            return {12, 7, Theme::success, Theme::successSurface, Theme::successBorder, 1};
        return {12, 7, Theme::textFaint, Theme::surface, Theme::border, 1};
    case ChipButton::Look::Starter:
        return {12, 7, Theme::accent, Theme::surfaceHi, Theme::border, 1};
    case ChipButton::Look::Choice:
        // Choice takes the row after the switch, which also gives the function a value on every
        // path.
        break;
    case ChipButton::Look::Suggestion:
        return {14, 8, Theme::accent, Theme::elev, Theme::accent, 0.35};
    case ChipButton::Look::Option:
        return {8, 3, Theme::textSecondary, Theme::surface, Theme::borderSoft, 1};
    }
    return {13, 7, Theme::accent, Theme::infoSurface, Theme::infoBorder, 1};
}

QFont fontOf(ChipButton::Look look)
{
    switch (look) {
    case ChipButton::Look::Starter:
        return AppFonts::system(12, QFont::Bold);
    case ChipButton::Look::Choice:
        break;
    case ChipButton::Look::Suggestion:
        return AppFonts::inter(12.5, QFont::DemiBold);
    case ChipButton::Look::Option:
        return AppFonts::inter(11);
    case ChipButton::Look::Pick:
        return AppFonts::inter(11.5, QFont::DemiBold);
    case ChipButton::Look::Allow:
        return AppFonts::inter(11.5, QFont::Medium);
    }
    return AppFonts::inter(12, QFont::DemiBold);
}

} // namespace

ChipButton::ChipButton(Look look, const QString& text, const QString& icon, QWidget* parent)
    : QAbstractButton(parent), m_look(look), m_icon(icon)
{
    // A line's worth of the text: a chip never measures more than it can show.
    setText(ShownText::line(text));
    setFont(fontOf(look));
    // The parameter `text` hides the method of that name, so the call is qualified; it reads back
    // the shortened line, not the full argument.
    setAccessibleName(QAbstractButton::text());
    setCursor(Qt::PointingHandCursor);
    // A sheet's suggested answers are reached with Tab like its other controls (a click does
    // not focus them). The transcript's chips never take the keyboard from the composer.
    const bool inASheet = look != Look::Starter && look != Look::Choice;
    // The test names the looks left out, so a look added later takes Tab focus unless it is listed
    // there.
    setFocusPolicy(inASheet ? Qt::TabFocus : Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ChipButton::setPicked(bool picked)
{
    if (m_picked == picked)
        return;
    m_picked = picked;
    // A repaint is enough: the picked state changes neither padding nor font, so the size hint
    // stays the same.
    update();
}

int ChipButton::iconWidth() const
{
    if (m_icon.isEmpty())
        return 0;
    return QFontMetrics(iconFont()).horizontalAdvance(m_icon) + iconSpacing;
}

QSize ChipButton::sizeHint() const
{
    const Style style = styleOf(m_look, m_picked);
    const QFontMetrics metrics(font());
    // For a Choice chip with an icon 14 wide and text 50 wide: 2 * 13 + (14 + 6) + 50 = 96.
    // paintEvent then starts the text at 13 + 14 + 6 = 33, which leaves 63: the text and the right
    // padding.
    const int width = 2 * style.horizontalPadding + iconWidth() + metrics.horizontalAdvance(text());
    return {width, 2 * style.verticalPadding + metrics.height()};
}

void ChipButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        p.setOpacity(0.45);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath capsule;
    capsule.addRoundedRect(box, box.height() / 2, box.height() / 2);
    const Style style = styleOf(m_look, m_picked);
    p.fillPath(capsule, style.fill.on(this));
    QColor outline = style.outline.on(this);
    outline.setAlphaF(outline.alphaF() * style.outlineOpacity);
    p.setPen(QPen(outline, 1));
    p.drawPath(capsule);
    if (hasFocus()) {
        QPainterPath ring;
        // The ring's pen is 2 wide, so moving its path in by 1 puts its outer edge on the box and
        // keeps it inside the widget.
        const QRectF inner = box.adjusted(1, 1, -1, -1);
        ring.addRoundedRect(inner, inner.height() / 2, inner.height() / 2);
        p.setPen(QPen(Theme::accent.on(this), 2));
        p.drawPath(ring);
    }
    qreal x = style.horizontalPadding;
    if (!m_icon.isEmpty()) {
        p.setFont(iconFont());
        const int advance = QFontMetrics(iconFont()).horizontalAdvance(m_icon);
        p.drawText(QRectF(x, 0, advance, height()), Qt::AlignVCenter | Qt::AlignLeft, m_icon);
        x += advance + iconSpacing;
    }
    p.setFont(font());
    p.setPen(style.text.on(this));
    // The rectangle runs to the widget's right edge, padding included; left alignment keeps the
    // text next to the icon.
    p.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text());
}
