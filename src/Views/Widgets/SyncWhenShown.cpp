/*
 * defer notes a held-back refresh in m_stale, and the event filter runs it when the list shows.
 */
#include "Views/Widgets/SyncWhenShown.h"

#include <QEvent>
#include <QWidget>

SyncWhenShown::SyncWhenShown(QWidget& list, std::function<void()> sync)
    : QObject(&list), m_list(list), m_sync(std::move(sync))
{
    m_list.installEventFilter(this);
}

bool SyncWhenShown::defer()
{
    QWidget* parent = m_list.parentWidget();
    // A list without a parent never waits.
    m_stale = parent && !m_list.isVisibleTo(parent);
    return m_stale;
}

bool SyncWhenShown::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_list && event->type() == QEvent::ShowToParent && m_stale) {
        // Cleared first, so a defer called within m_sync keeps its own result.
        m_stale = false;
        m_sync();
    }
    return QObject::eventFilter(watched, event);
}
