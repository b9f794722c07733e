#pragma once

#include <QWidget>

class ProjectGoalsModel;
class ProjectGoalsView;

// The Goals tab of a project's screen: the tree of the project's goals with what waits for
// the owner (the goals the project proposes come above it in a later version). The tab hands
// the view the screen's goals, counts and archive state as they change, and a change made in
// the tab has the screen read the goals again (ProjectDetailModel::reloadGoals); the tab never
// reads the goal list itself.
class ProjectGoalsTab : public QWidget {
    Q_OBJECT
public:
    // Adopts the model.
    explicit ProjectGoalsTab(ProjectGoalsModel* model, QWidget* parent = nullptr);

    ProjectGoalsView* goalsView() const { return m_view; }

private:
    ProjectGoalsView* m_view = nullptr;
};
