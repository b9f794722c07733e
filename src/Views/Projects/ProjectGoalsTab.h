#pragma once

#include <QWidget>

class ProjectDetailModel;
class QVBoxLayout;

// The Goals tab of a project's screen: the goals the project proposes above the tree of its
// goals, 16 points apart. Both read the screen's goals and, after a change of their own, have
// the screen read the goals again (ProjectDetailModel::reloadGoals). Until those views are
// built the tab holds a card that says they come later.
class ProjectGoalsTab : public QWidget {
    Q_OBJECT
public:
    static inline const QString title = QStringLiteral("Goals");
    static inline const QString laterText = QStringLiteral(
        "The goals this project proposes, and the tree of its goals with what waits for you, come to this tab in a "
        "later version. The overview already counts them.");

    explicit ProjectGoalsTab(ProjectDetailModel& screen, QWidget* parent = nullptr);

    ProjectDetailModel& screen() const { return m_screen; }

private:
    ProjectDetailModel& m_screen;
    QVBoxLayout* m_column = nullptr;
};
