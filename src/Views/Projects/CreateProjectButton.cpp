/*
 * Measures and paints the wizard's buttons in their three looks. The padding, symbol size and gap
 * come from small helpers that both sizeHint and paintEvent use, so a change to one of them moves
 * the measured and the drawn button together. The text lives in QAbstractButton, while the look
 * and symbol are set once in the constructor.
 */
#include "Views/Projects/CreateProjectButton.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/FocusRing.h"
#include "Views/Widgets/Symbols.h"
#include "Views/Widgets/Theme.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Margins in the order left, top, right, bottom; Text leaves the switch and takes the small ones
// at the end.
QMargins paddingOf(CreateProjectButton::Look look)
{
    switch (look) {
    case CreateProjectButton::Look::Primary:
        return {20, 11, 20, 11};
    case CreateProjectButton::Look::Secondary:
        return {14, 10, 14, 10};
    case CreateProjectButton::Look::Text:
        break;
    }
    return {4, 6, 4, 6};
}

} // namespace

CreateProjectButton::CreateProjectButton(Look look, const QString& title, const QString& symbol, QWidget* parent)
    : QAbstractButton(parent)
    , m_look(look)
    , m_symbol(symbol)
{
    setText(title);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFont(look == Look::Primary ? AppFonts::system(13, QFont::Bold) : AppFonts::system(12.5, QFont::DemiBold));
    setAccessibleName(title);
}

qreal CreateProjectButton::symbolPoints() const
{
    return m_look == Look::Primary ? 11.5 : 10.5;
}

int CreateProjectButton::gap() const
{
    // Without a symbol there is no gap either, so the title alone is centred.
    return m_symbol.isEmpty() ? 0 : (m_look == Look::Primary ? 8 : 7);
}

QSize CreateProjectButton::sizeHint() const
{
    const QFontMetrics fm(font());
    const QMargins pad = paddingOf(m_look);
    // Rounded up because the size is in whole pixels: 11.5 counts as 12, and the symbol is never
    // short of room.
    const int symbol = m_symbol.isEmpty() ? 0 : qCeil(symbolPoints());
    // A Primary title 100 wide with a symbol needs 20 + 100 + 8 + 12 + 20 = 160.
    return {pad.left() + fm.horizontalAdvance(text()) + gap() + symbol + pad.right(),
            pad.top() + fm.height() + pad.bottom()};
}

void CreateProjectButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Disabled is tested first, so a disabled button never takes the pressed opacity.
    if (!isEnabled())
        painter.setOpacity(0.5);
    else if (isDown())
        painter.setOpacity(0.85);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal round = box.height() / 2;
    QColor ink = Theme::textSecondary.on(this);
    if (m_look == Look::Primary) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::brandGradient(box));
        painter.drawRoundedRect(box, round, round);
        ink = Qt::white;
    } else if (m_look == Look::Secondary) {
        painter.setPen(QPen(Theme::border.on(this), 1));
        painter.setBrush(Theme::surface.on(this));
        painter.drawRoundedRect(box, round, round);
    }
    const QMargins pad = paddingOf(m_look);
    const QFontMetrics fm(font());
    const qreal symbol = m_symbol.isEmpty() ? 0 : symbolPoints();
    const qreal textWidth = fm.horizontalAdvance(text());
    const qreal contentWidth = textWidth + gap() + symbol;
    // Centres title, gap and symbol as one block: at width 160 with a title of 100, (160 - 119.5)
    // / 2 starts it at 20.25.
    qreal x = (width() - contentWidth) / 2;
    const qreal middle = height() / 2.0;
    const auto drawSymbol = [&](qreal at) {
        Symbols::paint(painter, QRectF(at, middle - symbol / 2, symbol, symbol), m_symbol, ink);
    };
    painter.setFont(font());
    painter.setPen(ink);
    // The symbol leads here and pushes the title right; in the Primary look it follows the title,
    // so x stays put.
    if (m_look == Look::Secondary && symbol > 0) {
        drawSymbol(x);
        x += symbol + gap();
    }
    painter.drawText(QRectF(x, pad.top(), textWidth + 1, height() - pad.top() - pad.bottom()),
                     Qt::AlignLeft | Qt::AlignVCenter, text());
    if (m_look == Look::Primary && symbol > 0)
        drawSymbol(x + textWidth + gap());
    // Back to full opacity, so the focus ring is not dimmed on a pressed button.
    painter.setOpacity(1);
    FocusRing::paint(painter, *this, box, m_look == Look::Text ? 4 : round);
}
