#include "Views/Memory/MemoryBadgePill.h"

#include "Views/Widgets/AppFonts.h"

#include <QPainter>
#include <QPainterPath>

namespace {

QFont badgeFont()
{
    QFont font = AppFonts::mono(8.5);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    return font;
}

} // namespace

MemoryBadgePill::MemoryBadgePill(const QString& text, bool shared, QWidget* parent)
    : MemoryBadgePill(text, shared ? Theme::success : Theme::accent, shared ? Theme::successSurface : Theme::surfaceHi,
                      parent)
{
    m_shared = shared;
}

MemoryBadgePill::MemoryBadgePill(const QString& text, const ThemeColor& color, const ThemeColor& fill, QWidget* parent)
    : ThemedLabel(text.toUpper(), badgeFont(), color, parent), m_shared(false), m_fill(fill)
{
    setContentsMargins(5, 1, 5, 1);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void MemoryBadgePill::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box(rect());
        QPainterPath capsule;
        capsule.addRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.fillPath(capsule, m_fill.on(this));
    }
    ThemedLabel::paintEvent(event);
}
