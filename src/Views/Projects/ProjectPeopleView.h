#pragma once

#include "Views/Widgets/AlertBox.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class ProjectDetailModel;
class ProjectMemberRow;
class ProjectPeopleModel;
class QVBoxLayout;
class ThemedLabel;

// The People tab's list in the screen's titled card: the long empty text for a project
// without participants, the notes of the last roster change, and one row per participant in
// the service's order. Asking to remove one opens the confirmation, which answers the model.
class ProjectPeopleView : public QWidget {
    Q_OBJECT
public:
    explicit ProjectPeopleView(ProjectDetailModel& screen, QWidget* parent = nullptr);
    ~ProjectPeopleView() override;

    ThemedLabel* emptyLabel() const { return m_empty; }
    const QList<ThemedLabel*>& warningLabels() const { return m_warnings; }
    const QList<ProjectMemberRow*>& rows() const { return m_rows; }
    // The removal question while it shows.
    AlertBox* removalBox() const { return m_box; }

private:
    void sync();
    void syncConfirmation();

    ProjectPeopleModel& m_people;
    ThemedLabel* m_empty = nullptr;
    QVBoxLayout* m_warningsColumn = nullptr;
    QVBoxLayout* m_rowsColumn = nullptr;
    QList<ThemedLabel*> m_warnings;
    QList<ProjectMemberRow*> m_rows;
    QPointer<AlertBox> m_box;
};
