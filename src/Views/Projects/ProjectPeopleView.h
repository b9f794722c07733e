#pragma once

#include "Views/Widgets/AlertBox.h"

#include "Models/Agents/ProjectMember.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class ProjectDetailModel;
class ProjectMemberRow;
class ProjectPeopleModel;
class QVBoxLayout;
class ThemedLabel;
class WindowedColumn;

// The People tab's list in the screen's titled card: the long empty text for a project
// without participants, the notes of the last roster change, and one row per participant in
// the service's order, windowed: only the participants near what the page's scroll area shows
// have a row widget, and a participant keeps its row while it stays as drawn, so a refresh
// that brings the same roster leaves focus and the reading position alone. Asking to remove
// one opens the confirmation, which answers the model.
class ProjectPeopleView : public QWidget {
    Q_OBJECT
public:
    explicit ProjectPeopleView(ProjectDetailModel& screen, QWidget* parent = nullptr);
    ~ProjectPeopleView() override;

    ThemedLabel* emptyLabel() const { return m_empty; }
    const QList<ThemedLabel*>& warningLabels() const { return m_warnings; }
    // The participants' rows that exist now, in the roster's order.
    QList<ProjectMemberRow*> rows() const;
    WindowedColumn* rowsColumn() const { return m_rowsColumn; }
    // The removal question while it shows.
    AlertBox* removalBox() const { return m_box; }

private:
    void sync();
    void syncWarnings();
    void syncConfirmation();

    ProjectPeopleModel& m_people;
    ThemedLabel* m_empty = nullptr;
    QVBoxLayout* m_warningsColumn = nullptr;
    WindowedColumn* m_rowsColumn = nullptr;
    QList<ThemedLabel*> m_warnings;
    QStringList m_warningTexts;
    // The rows' participants until the next change.
    QList<ProjectMember> m_members;
    QPointer<AlertBox> m_box;
};
