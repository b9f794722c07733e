#include "Views/Widgets/ScrollIntoView.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QScrollArea>
#include <QWidget>

namespace {

constexpr int margin = 16;      // room kept around the widget when the area scrolls to it
constexpr int layoutRounds = 6; // deeper than the layouts between a line and its scroll area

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
        QScrollArea* area = nullptr;
        for (QWidget* above = m_widget->parentWidget(); above && !area; above = above->parentWidget())
            area = qobject_cast<QScrollArea*>(above);
        if (!area || !area->widget())
            return;
        // The layouts that the widget's showing asked for place it (and size the area's
        // content) before the area measures where it is. Each nested layout asks the one
        // above it in a new request, which one round of posted requests leaves for the next.
        for (int round = 0; round < layoutRounds; ++round)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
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

} // namespace ScrollIntoView
