#pragma once

#include "Models/Projects/ProjectEvent.h"
#include "Views/Widgets/WrappedText.h"

#include <QString>
#include <QWidget>

#include <optional>

// One event of a project's activity feed, drawn rather than built of widgets: the event's
// symbol, its title (wrapped over as many lines as it needs), its detail when that adds to the
// title (at most three lines) and its time at the trailing edge. It lays itself out at the
// widths it is asked for, keeping the last.
class ProjectEventRow : public QWidget {
    Q_OBJECT
public:
    static constexpr int rowInset = 3;
    static constexpr int iconWidth = 22;
    static constexpr int gap = 10;
    static constexpr int detailLines = 3;

    // The row as laid out at a width.
    struct Layout {
        QString symbol;
        WrappedText title;
        WrappedText detail; // empty when the detail adds nothing
        WrappedText time;
        int height = 0;
    };

    ProjectEventRow(ProjectEvent event, QString time, QWidget* parent = nullptr);

    const ProjectEvent& event() const { return m_event; }
    const QString& timeText() const { return m_time; }
    // The row at the widget's width.
    const Layout& layout() const { return layoutAt(width()); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {iconWidth + 2 * gap, 0}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return layoutAt(width).height; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const Layout& layoutAt(int width) const;

    ProjectEvent m_event;
    QString m_time;
    mutable std::optional<int> m_laidWidth;
    mutable Layout m_layout;
};
