/*
 * Paints a stage's circle and its inner mark directly from the current status, with the size
 * chosen once at construction. `setStatus` stores a new status and schedules the repaint that
 * shows it.
 */
#include "Views/Creation/CreateStageMarker.h"

#include "Views/Widgets/Symbols.h"
#include "Views/Widgets/Theme.h"

#include <QPainter>

CreateStageMarker::CreateStageMarker(CreateFlowStageStatus status, bool compact, QWidget* parent)
    : QWidget(parent)
    , m_status(status)
    , m_compact(compact)
{
    const int side = compact ? 14 : 20;
    setFixedSize(side, side);
}

void CreateStageMarker::setStatus(CreateFlowStageStatus status)
{
    // An unchanged status costs no repaint, so a caller may pass the status of each stage on every
    // progress change.
    if (m_status == status)
        return;
    m_status = status;
    update();
}

void CreateStageMarker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-point inset keeps the 1-point border inside the widget: a side of 20 gives a circle
    // from 0.5 to 19.5.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPointF centre = box.center();
    const qreal dot = m_compact ? 4 : 5;
    const qreal glyph = m_compact ? 9 : 11;
    // Centred on the circle: at side 20 the centre is 10, so an 11-point glyph runs from 4.5 to
    // 15.5.
    const QRectF glyphBox(centre.x() - glyph / 2, centre.y() - glyph / 2, glyph, glyph);
    switch (m_status) {
    case CreateFlowStageStatus::Completed:
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::success.on(this));
        painter.drawEllipse(box);
        Symbols::paint(painter, glyphBox, u"checkmark", Qt::white);
        break;
    case CreateFlowStageStatus::Active:
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::accent.on(this));
        painter.drawEllipse(box);
        painter.setBrush(Qt::white);
        // `drawEllipse` takes radii here, hence half the dot's diameter.
        painter.drawEllipse(centre, dot / 2, dot / 2);
        break;
    case CreateFlowStageStatus::Pending:
    case CreateFlowStageStatus::Skipped:
        painter.setPen(QPen(Theme::border.on(this), 1));
        painter.setBrush(Theme::surfaceHi.on(this));
        painter.drawEllipse(box);
        if (m_status == CreateFlowStageStatus::Skipped) {
            Symbols::paint(painter, glyphBox, u"minus", Theme::textFaint.on(this));
        } else {
            painter.setPen(Qt::NoPen);
            painter.setBrush(Theme::textFaint.on(this));
            painter.drawEllipse(centre, dot / 2, dot / 2);
        }
        break;
    }
}
