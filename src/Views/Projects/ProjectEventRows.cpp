/*
 * Keeps the feed's events beside a parallel list of their time texts, which the windowed column's
 * callbacks read by index to build rows and to check whether existing ones still match.
 */
#include "Views/Projects/ProjectEventRows.h"

#include "Models/Foundation/LocalDay.h"
#include "Views/Projects/ProjectEventRow.h"
#include "Views/Widgets/RowIdentities.h"
#include "Views/Widgets/WindowedColumn.h"

#include <QVBoxLayout>

ProjectEventRows::ProjectEventRows(QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    WindowedColumn::Source rows;
    rows.make = [this](qsizetype index) -> QWidget* { return new ProjectEventRow(m_events.at(index), m_times.at(index)); };
    // A row is drawn from the event and its time text, so a change in either, even in the wording
    // of the time alone, makes it out of date.
    rows.current = [this](const QWidget* widget, qsizetype index) {
        const auto* row = static_cast<const ProjectEventRow*>(widget);
        return row->event() == m_events.at(index) && row->timeText() == m_times.at(index);
    };
    m_column = new WindowedColumn(std::move(rows), rowSpacing);
    column->addWidget(m_column);
}

void ProjectEventRows::setEvents(const QList<ProjectEvent>& events, const QDateTime& now)
{
    m_events = events;
    m_times.clear();
    m_times.reserve(events.size());
    for (const ProjectEvent& event : events)
        m_times.append(LocalDay::clockOrDay(event.createdAt, now));
    // Comes last because the callbacks index both lists, which must already hold the new events.
    m_column->setRows(
        RowIdentities::of(m_events, [](const ProjectEvent& event) { return QString::number(event.id); }));
}

QList<ProjectEventRow*> ProjectEventRows::liveRows() const
{
    QList<ProjectEventRow*> out;
    for (QWidget* row : m_column->liveWidgets())
        out.append(static_cast<ProjectEventRow*>(row));
    return out;
}
