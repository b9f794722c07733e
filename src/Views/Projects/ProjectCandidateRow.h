#pragma once

#include "Models/Agents/ProjectMemberCandidates.h"

#include <QAbstractButton>

class ThemedLabel;

// One candidate of the add-member sheet, clickable over its whole rounded frame: a team's
// symbol or an employee's avatar, the title and second line, where it works now, and a check
// mark when it is the one picked (then the frame is washed and outlined in the accent). It
// takes the keyboard: the arrows go to the row above or below, Return or Space picks it.
class ProjectCandidateRow : public QAbstractButton {
    Q_OBJECT
public:
    ProjectCandidateRow(ProjectMemberCandidates::Candidate candidate, bool selected, QWidget* parent = nullptr);

    const ProjectMemberCandidates::Candidate& candidate() const { return m_candidate; }
    bool isPicked() const { return m_selected; }
    // "In " and the other project, or null.
    ThemedLabel* occupiedLabel() const { return m_occupied; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    ProjectMemberCandidates::Candidate m_candidate;
    bool m_selected;
    ThemedLabel* m_occupied = nullptr;
};
