/*
 * Measures and paints `m_shown`, the line derived from the full text, while `text()` returns the
 * original. Colour is looked up at each paint, so only text and font changes can alter the size
 * hints.
 */
#include "Views/Widgets/TokenLabel.h"

#include "Models/Text/ShownText.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

TokenLabel::TokenLabel(const QString& text, QWidget* parent)
    : QWidget(parent)
    , m_text(text)
    , m_shown(ShownText::line(text))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void TokenLabel::setText(const QString& text)
{
    if (text == m_text)
        return;
    // Taken before `m_shown` changes, because `sizeHint` measures that member.
    const QSize before = sizeHint();
    m_text = text;
    m_shown = ShownText::line(text);
    // A text of the same width (a count going up by one) is only drawn again: asking for a
    // new geometry would lay out every layout above the label.
    if (sizeHint() != before)
        updateGeometry();
    update();
}

void TokenLabel::setColor(const ThemeColor& token)
{
    m_token = token;
    m_fixed.reset();
    update();
}

void TokenLabel::setColor(const QColor& fixed)
{
    // Each `setColor` overload clears the other's value, so the last call decides; with neither
    // set, `color()` falls back to the palette's text colour.
    m_fixed = fixed;
    m_token.reset();
    update();
}

QColor TokenLabel::color() const
{
    if (m_fixed)
        return *m_fixed;
    if (m_token)
        return m_token->on(this);
    return palette().color(QPalette::WindowText);
}

void TokenLabel::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void TokenLabel::setTracking(qreal points)
{
    QFont f = font();
    f.setLetterSpacing(QFont::AbsoluteSpacing, points);
    // The spacing widens the measured text too; the FontChange this sends makes `changeEvent` ask
    // for a new geometry.
    setFont(f);
}

QSize TokenLabel::sizeHint() const
{
    const QFontMetricsF metrics(font());
    // Rounded up with one pixel to spare, so that a label at its natural width is not elided: an
    // advance of 40.2 gives 42.
    return {qCeil(metrics.horizontalAdvance(m_shown)) + 1, qCeil(metrics.height())};
}

QSize TokenLabel::minimumSizeHint() const
{
    const QFontMetricsF metrics(font());
    // A longer text may shrink to about one wide letter and the ellipsis, while a text narrower
    // than that keeps its own width as the minimum.
    return {qMin(sizeHint().width(), qCeil(metrics.horizontalAdvance(QStringLiteral("W…")))), qCeil(metrics.height())};
}

void TokenLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(color());
    const QFontMetricsF metrics(font());
    const QString shown = metrics.elidedText(m_shown, Qt::ElideRight, width());
    painter.drawText(rect(), int(m_alignment) | Qt::TextSingleLine, shown);
}

void TokenLabel::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        updateGeometry();
}
