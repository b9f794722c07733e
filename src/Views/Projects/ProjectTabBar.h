#pragma once

#include "Models/Projects/ProjectTab.h"

#include <QMap>
#include <QWidget>

class ProjectDetailModel;
class ProjectTabPill;
class QScrollArea;

// The row of a project's twelve tab pills, always all of them in their order, whatever the
// project's state. Each pill selects its tab and counts what waits for the owner there; the
// counts follow the tasks and goals as they change. The row is at most 1120 points wide with
// 24 points at each side, centred, and scrolls sideways when the pills do not fit; an edge
// past which pills go on fades out (the scroll bars stay hidden), so a pill cut there reads
// as more to come.
class ProjectTabBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int maxWidth = 1120;
    static constexpr int sideInset = 24;
    static constexpr int bottomInset = 12;
    static constexpr int pillSpacing = 2;
    static constexpr int rowInset = 4;
    static constexpr int fadeWidth = 36;

    explicit ProjectTabBar(ProjectDetailModel& model, QWidget* parent = nullptr);

    ProjectTabPill* pill(ProjectTab tab) const { return m_pills.value(tab); }
    QScrollArea* scrollArea() const { return m_scroll; }
    // Recounts the badges and marks the selected pill.
    void sync(bool animated = true);
    // The fade over the row's start or end, shown while pills go on past that edge.
    QWidget* startFade() const { return m_startFade; }
    QWidget* endFade() const { return m_endFade; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();
    void showFades();

    ProjectDetailModel& m_model;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_row = nullptr;
    QWidget* m_startFade = nullptr;
    QWidget* m_endFade = nullptr;
    QMap<ProjectTab, ProjectTabPill*> m_pills;
};
