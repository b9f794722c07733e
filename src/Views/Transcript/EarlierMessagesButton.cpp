/*
 * Paints a centred capsule with its label and, while loading, lays a spinner child over its left
 * end. The loading state is fixed at construction and decides text, enabling and spinner together.
 * sizeHint, capsule, resizeEvent and paintEvent share the same paddings, so a changed padding has
 * to change in all of them.
 */
#include "Views/Transcript/EarlierMessagesButton.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedSpinner.h"
#include "Views/Widgets/FocusRing.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int spinnerSide = 12;
constexpr int spacing = 8;

QFont labelFont()
{
    QFont font = AppFonts::mono(10);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    return font;
}

} // namespace

EarlierMessagesButton::EarlierMessagesButton(bool loading, QWidget* parent) : QAbstractButton(parent), m_loading(loading)
{
    // Stored in upper case already, so sizeHint measures exactly the text that is painted.
    setText((loading ? loadingText : showText).toUpper());
    setFont(labelFont());
    setEnabled(!loading);
    setCursor(Qt::PointingHandCursor);
    if (loading)
        m_spinner = new ThemedSpinner(Theme::green, spinnerSide, this);
}

QSize EarlierMessagesButton::sizeHint() const
{
    const int textWidth = fontMetrics().horizontalAdvance(text());
    // For a text 180 wide: 14 + 180 + 14 = 208, and with the spinner 12 + 8 more, 228.
    const int width = 14 + (m_spinner ? spinnerSide + spacing : 0) + textWidth + 14;
    return {width, fontMetrics().height() + 14};
}

// The widget may be wider than its hint; the capsule keeps the hint's size in the middle.
QRect EarlierMessagesButton::capsule() const
{
    const QSize hint = sizeHint();
    return QRect((width() - hint.width()) / 2, (height() - hint.height()) / 2, hint.width(), hint.height());
}

void EarlierMessagesButton::resizeEvent(QResizeEvent* event)
{
    QAbstractButton::resizeEvent(event);
    if (m_spinner) {
        const QRect box = capsule();
        m_spinner->setGeometry(box.left() + 14, box.center().y() - spinnerSide / 2, spinnerSide, spinnerSide);
    }
}

void EarlierMessagesButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-point inset keeps the 1-point outline inside the capsule.
    const QRectF box = QRectF(capsule()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, box.height() / 2, box.height() / 2);
    p.fillPath(shape, Theme::elev.on(this));
    p.setPen(QPen(Theme::borderSoft.on(this), 1));
    p.drawPath(shape);
    p.setFont(font());
    p.setPen(Theme::textSecondary.on(this));
    const QRect textBox = capsule().adjusted(14 + (m_spinner ? spinnerSide + spacing : 0), 0, -14, 0);
    p.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter, text());
    FocusRing::paint(p, *this, box, box.height() / 2);
}
