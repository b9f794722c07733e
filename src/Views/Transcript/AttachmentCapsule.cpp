/*
 * Draws a file name beside a document symbol on a capsule of fixed size. The mode is chosen once,
 * in the constructor, and decides cursor, tooltip and whether the mouse reaches it. sizeHint and
 * paintEvent share the same spacing constants, which is what lets the name fit exactly.
 */
#include "Views/Transcript/AttachmentCapsule.h"

#include "Models/Text/ShownText.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/PlainToolTip.h"
#include "Views/Widgets/Symbols.h"
#include "Views/Widgets/Theme.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr qreal symbolPoints = 11;
constexpr int spacing = 4;
constexpr int horizontalPadding = 8;
constexpr int verticalPadding = 4;

QFont nameFont()
{
    return AppFonts::inter(11);
}

} // namespace

AttachmentCapsule::AttachmentCapsule(const QString& name, Mode mode, QWidget* parent)
    : QAbstractButton(parent), m_mode(mode)
{
    // A line's worth of the name: the capsule measures no more than it shows.
    setText(ShownText::line(name));
    setFont(nameFont());
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    switch (mode) {
    case Mode::Open:
        setCursor(Qt::PointingHandCursor);
        PlainToolTip::set(*this, name);
        break;
    case Mode::Disabled:
        PlainToolTip::set(*this, name);
        setEnabled(false);
        break;
    case Mode::Inert:
        // Mouse events pass through to the widget beneath, as if the capsule were not there.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        break;
    }
}

QSize AttachmentCapsule::sizeHint() const
{
    const QFontMetrics metrics(font());
    // A name 100 wide gives 16 + 11 + 4 + 100 = 131. The height is 8 plus the taller of text line
    // and symbol, so a small font cannot squeeze the symbol.
    const int width = horizontalPadding * 2 + int(symbolPoints) + spacing + metrics.horizontalAdvance(text());
    const int height = verticalPadding * 2 + std::max(metrics.height(), int(symbolPoints));
    return {width, height};
}

void AttachmentCapsule::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_mode == Mode::Disabled)
        p.setOpacity(0.45);
    const QRectF box = rect();
    QPainterPath capsule;
    capsule.addRoundedRect(box, box.height() / 2, box.height() / 2);
    p.fillPath(capsule, Theme::surfaceHi.on(this));
    const QColor ink = Theme::textSecondary.on(this);
    const QRectF symbol(horizontalPadding, (box.height() - symbolPoints) / 2, symbolPoints, symbolPoints);
    Symbols::paint(p, symbol, u"doc", ink);
    p.setPen(ink);
    p.setFont(font());
    // QRectF::right() is x plus width, here 8 + 11 = 19, so the label starts at 23. In a capsule
    // 131 wide it gets 131 - 19 - 4 - 8 = 100, just the measured name.
    const QRectF label(symbol.right() + spacing, 0, box.width() - symbol.right() - spacing - horizontalPadding, box.height());
    p.drawText(label, Qt::AlignVCenter | Qt::AlignLeft, text());
}
