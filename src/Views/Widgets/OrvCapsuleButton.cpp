/*
 * Sets the font, cursor and size of a capsule button and builds its outline path, leaving the
 * painting to subclasses.
 */
#include "Views/Widgets/OrvCapsuleButton.h"

#include "Views/Widgets/AppFonts.h"

namespace {
constexpr int verticalPadding = 12;
}

OrvCapsuleButton::OrvCapsuleButton(const QString& text, QFont::Weight weight, QWidget* parent)
    : QPushButton(text, parent)
{
    setFont(AppFonts::system(13, weight));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize OrvCapsuleButton::sizeHint() const
{
    const QFontMetrics fm(font());
    // Half a text height is left at each end for the round caps: text 60 wide and 16 high gives 76
    // by 40.
    return {fm.horizontalAdvance(text()) + fm.height(), fm.height() + 2 * verticalPadding};
}

QSize OrvCapsuleButton::minimumSizeHint() const
{
    return sizeHint();
}

QPainterPath OrvCapsuleButton::capsule(const QRectF& box)
{
    QPainterPath path;
    path.addRoundedRect(box, box.height() / 2.0, box.height() / 2.0);
    return path;
}
