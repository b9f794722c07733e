#pragma once

#include "Models/Projects/ProjectEvent.h"

#include <QDateTime>
#include <QList>
#include <QWidget>

class ProjectEventRow;
class WindowedColumn;

// The rows of a project's activity feed, windowed: only the events near what the page's
// scroll area shows have a row, each drawn rather than built of widgets, so a feed paged far
// back (or a page of thousands) costs what shows. An event keeps its row while it stays as
// drawn, so a reload that brings the same page makes nothing again.
class ProjectEventRows : public QWidget {
    Q_OBJECT
public:
    static constexpr int rowSpacing = 12;

    explicit ProjectEventRows(QWidget* parent = nullptr);

    // The events in order; their times read against `now`.
    void setEvents(const QList<ProjectEvent>& events, const QDateTime& now = QDateTime::currentDateTime());
    qsizetype count() const { return m_events.size(); }
    // The rows that exist now, in the feed's order.
    QList<ProjectEventRow*> liveRows() const;
    WindowedColumn* column() const { return m_column; }

private:
    QList<ProjectEvent> m_events;
    QStringList m_times;
    WindowedColumn* m_column = nullptr;
};
