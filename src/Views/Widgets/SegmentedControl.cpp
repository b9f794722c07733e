/*
 * Paints a row of equal segments and turns a press on one into a choice. Painting and hit testing
 * both take their geometry from segmentRect, so a press lands on the segment seen there. The
 * chosen index is the state they share, and each change of it asks for a repaint.
 */
#include "Views/Widgets/SegmentedControl.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/OutlinedCard.h"
#include "Views/Widgets/Theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

SegmentedControl::SegmentedControl(QStringList labels, QWidget* parent)
    : QWidget(parent)
    , m_labels(std::move(labels))
{
    setFont(AppFonts::inter(11.5, QFont::Medium));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SegmentedControl::setCurrentIndex(int index)
{
    // An index out of range, -1 included, leaves the choice as it is; clearSelection is the way to
    // have none.
    if (index == m_current || index < 0 || index >= m_labels.size())
        return;
    m_current = index;
    update();
}

void SegmentedControl::clearSelection()
{
    if (m_current == -1)
        return;
    m_current = -1;
    update();
}

QRect SegmentedControl::segmentRect(int index) const
{
    if (m_labels.isEmpty())
        return {};
    // Whole pixels only: three labels in a width of 100 get 33 each, and the last column belongs
    // to no segment.
    const int width = this->width() / int(m_labels.size());
    return QRect(index * width, 0, width, height());
}

QSize SegmentedControl::sizeHint() const
{
    const QFontMetrics metrics(font());
    int widest = 0;
    for (const QString& label : m_labels)
        widest = std::max(widest, metrics.horizontalAdvance(label));
    // The widest label sets the width of all, since segments are equal; each adds 24 for its
    // sides.
    return QSize(int(m_labels.size()) * (widest + 24), metrics.height() + 10);
}

void SegmentedControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    OutlinedCard::paint(painter, *this, 7);
    for (int i = 0; i < m_labels.size(); ++i) {
        const QRectF segment = QRectF(segmentRect(i)).adjusted(2, 2, -2, -2);
        const bool chosen = i == m_current;
        if (chosen) {
            QPainterPath fill;
            fill.addRoundedRect(segment, 5, 5);
            painter.fillPath(fill, Theme::infoSurface.on(this));
        }
        painter.setPen(chosen ? Theme::accent.on(this) : Theme::textSecondary.on(this));
        painter.drawText(segment, Qt::AlignCenter, m_labels.at(i));
    }
}

void SegmentedControl::mousePressEvent(QMouseEvent* event)
{
    for (int i = 0; i < m_labels.size(); ++i) {
        if (!segmentRect(i).contains(event->position().toPoint()) || i == m_current)
            continue;
        // Stored before the signal, so a slot that asks currentIndex gets the new choice.
        m_current = i;
        update();
        Q_EMIT activated(i);
        return;
    }
}
