#pragma once

#include "Views/Widgets/AlertBox.h"

#include <QPointer>
#include <QWidget>

class HeaderPillButton;
class ProjectActionsModel;
class QAction;
class QMenu;

// The actions row of a project's header: "Add employee" with its menu (create, hire, add an
// existing employee or team) and the "More project actions" button with its menu (settings,
// delete), and the delete's confirmation, asked for from the menu or from the Settings tab.
// The menus are built once and re-judge their entries each time they open.
class ProjectActionsRow : public QWidget {
    Q_OBJECT
public:
    explicit ProjectActionsRow(ProjectActionsModel& model, QWidget* parent = nullptr);
    ~ProjectActionsRow() override;

    HeaderPillButton* addButton() const { return m_add; }
    HeaderPillButton* moreButton() const { return m_more; }
    QMenu* addMenu() const { return m_addMenu; }
    QMenu* moreMenu() const { return m_moreMenu; }
    // The menus' entries.
    QAction* createAction() const { return m_create; }
    QAction* hireAction() const { return m_hire; }
    QAction* addExistingAction() const { return m_addExisting; }
    QAction* settingsAction() const { return m_settings; }
    QAction* deleteAction() const { return m_delete; }
    // The delete's confirmation while it shows.
    AlertBox* deleteBox() const { return m_box; }

private:
    void sync();
    void syncDeleteBox();
    void pop(QMenu* menu, QWidget* under);

    ProjectActionsModel& m_model;
    HeaderPillButton* m_add = nullptr;
    HeaderPillButton* m_more = nullptr;
    QMenu* m_addMenu = nullptr;
    QMenu* m_moreMenu = nullptr;
    QAction* m_create = nullptr;
    QAction* m_hire = nullptr;
    QAction* m_addExisting = nullptr;
    QAction* m_settings = nullptr;
    QAction* m_delete = nullptr;
    QPointer<AlertBox> m_box;
};
