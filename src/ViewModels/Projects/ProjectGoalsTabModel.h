#pragma once

#include "Services/Goals/GoalProposalService.h"
#include "ViewModels/Foundation/WorkInFlight.h"
#include "ViewModels/Goals/ProjectGoalsModel.h"

#include <QObject>

#include <functional>

class GoalProposalsModel;
class ProjectDetailModel;

// The Goals tab's models, kept with the project's screen: the goals the project suggests, and
// the tab of the project's goals, which follows the screen's goals, counts, archive state and
// participants. A change made in either ends in the screen's goals reload; while one is on its
// way the screen counts it as a write in flight.
class ProjectGoalsTabModel : public QObject {
    Q_OBJECT
public:
    // The services the tab's goals and suggested goals run on.
    struct Services {
        ProjectGoalsModel::Services goals;
        GoalProposalService proposals;
    };
    // `openSettings` opens the app's settings window (where the account's funds are managed).
    ProjectGoalsTabModel(ProjectDetailModel& screen, Services services, std::function<void()> openSettings,
                         QObject* parent = nullptr);
    ~ProjectGoalsTabModel() override;

    ProjectGoalsModel& goals() const { return *m_goals; }
    GoalProposalsModel& proposals() const { return *m_proposals; }

private:
    void follow();
    void followWork();

    ProjectDetailModel& m_screen;
    ProjectGoalsModel* m_goals = nullptr;
    GoalProposalsModel* m_proposals = nullptr;
    WorkInFlight::Hold m_goalsWork;
    WorkInFlight::Hold m_proposalsWork;
};
