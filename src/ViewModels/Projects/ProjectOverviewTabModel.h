#pragma once

#include <QObject>

class FleetActivityModel;
class ProjectBriefModel;
class ProjectDetailModel;
class ProjectHealthModel;
class ProjectMaterialsModel;

// The Overview tab's models, kept with the project's screen: the brief and its materials (the
// screen's model stores and saves them), the health card and "Who is busy". They follow what
// the screen reads of the project.
class ProjectOverviewTabModel : public QObject {
    Q_OBJECT
public:
    explicit ProjectOverviewTabModel(ProjectDetailModel& screen, QObject* parent = nullptr);
    ~ProjectOverviewTabModel() override;

    ProjectBriefModel& brief() const { return *m_brief; }
    ProjectMaterialsModel& materials() const { return *m_materials; }
    ProjectHealthModel& health() const { return *m_health; }
    FleetActivityModel& activity() const { return *m_activity; }

private:
    void follow();

    ProjectDetailModel& m_screen;
    ProjectBriefModel* m_brief = nullptr;
    ProjectMaterialsModel* m_materials = nullptr;
    ProjectHealthModel* m_health = nullptr;
    FleetActivityModel* m_activity = nullptr;
};
