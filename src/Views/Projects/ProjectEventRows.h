#pragma once

#include "Models/Projects/ProjectEvent.h"
#include "Views/Widgets/WrappedText.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

// The rows of a project's activity feed, drawn rather than built of widgets, so that a feed
// paged far back costs no widget per event and only the rows in sight are painted. A row is
// the event's symbol, its title (wrapped over as many lines as it needs), its detail when
// that adds to the title (at most three lines) and its time at the trailing edge.
class ProjectEventRows : public QWidget {
    Q_OBJECT
public:
    static constexpr int rowSpacing = 12;
    static constexpr int rowInset = 3;
    static constexpr int iconWidth = 22;
    static constexpr int gap = 10;
    static constexpr int detailLines = 3;

    // One row as laid out at a width.
    struct Row {
        QString symbol;
        WrappedText title;
        WrappedText detail; // empty when the detail adds nothing
        WrappedText time;
        int top = 0;
        int height = 0;
    };

    explicit ProjectEventRows(QWidget* parent = nullptr);

    // The events in order; their times read against `now`.
    void setEvents(const QList<ProjectEvent>& events, const QDateTime& now = QDateTime::currentDateTime());
    qsizetype count() const { return m_events.size(); }
    // The rows at the widget's width.
    const QList<Row>& rows() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Layout {
        QList<Row> rows;
        int height = 0;
    };
    // The rows laid out at `width`. A layout pass asks at a few widths before it settles: the
    // last few are kept until the events change.
    const Layout& layoutAt(int width) const;

    QList<ProjectEvent> m_events;
    QStringList m_times;
    mutable QHash<int, Layout> m_layouts;
};
