#include "Views/Widgets/ScrollIntoView.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

namespace {

constexpr int margin = 16;      // room kept around the widget when the area scrolls to it
constexpr int layoutRounds = 6; // deeper than the layouts between a line and its scroll area

QScrollArea* areaAround(const QWidget& widget)
{
    for (QWidget* above = widget.parentWidget(); above; above = above->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(above); area && area->widget())
            return area;
    return nullptr;
}

// The layouts that a change asked for place the widget (and size the area's content) before
// the area measures where it is. Each nested layout asks the one above it in a new request,
// which one round of posted requests leaves for the next.
void settleLayouts()
{
    for (int round = 0; round < layoutRounds; ++round)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

int lowerEdge(const QWidget& widget, const QScrollArea& area)
{
    return widget.mapTo(area.viewport(), QPoint(0, widget.height())).y();
}

// Lives as the widget's child; watches it being shown.
class Revealer : public QObject {
public:
    explicit Revealer(QWidget& widget) : QObject(&widget), m_widget(&widget) { widget.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only the widget's own showing: not its window's, nor an ancestor's.
        if (watched == m_widget && event->type() == QEvent::ShowToParent)
            QMetaObject::invokeMethod(this, &Revealer::reveal, Qt::QueuedConnection);
        return false;
    }

private:
    void reveal()
    {
        if (!m_widget || !m_widget->isVisible())
            return;
        QScrollArea* area = areaAround(*m_widget);
        if (!area)
            return;
        settleLayouts();
        if (m_widget && m_widget->isVisible())
            area->ensureWidgetVisible(m_widget, 0, margin);
    }

    QPointer<QWidget> m_widget;
};

} // namespace

namespace ScrollIntoView {

void whenShown(QWidget& widget)
{
    new Revealer(widget);
}

void keepLowerEdge(QWidget& widget)
{
    QPointer<QScrollArea> area = areaAround(widget);
    if (!area || !widget.isVisible())
        return;
    const int before = lowerEdge(widget, *area);
    if (before > area->viewport()->height())
        return;
    QMetaObject::invokeMethod(
        area,
        [area, shortened = QPointer<QWidget>(&widget), before] {
            settleLayouts();
            if (!area || !shortened || !shortened->isVisible())
                return;
            QScrollBar* bar = area->verticalScrollBar();
            bar->setValue(bar->value() + lowerEdge(*shortened, *area) - before);
        },
        Qt::QueuedConnection);
}

} // namespace ScrollIntoView
