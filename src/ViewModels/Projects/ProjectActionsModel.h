#pragma once

#include <QObject>
#include <QString>

class ProjectDetailModel;

// The actions row of a project's header: the "Add employee" menu (create an employee for the
// project, hire one from the marketplace, add an employee or team the owner already has) and
// the more menu (the Settings tab, deleting the project), with the delete's confirmation.
// Creating and hiring leave the project screen: the directory switches the detail area.
// Main thread only.
class ProjectActionsModel : public QObject {
    Q_OBJECT
public:
    static inline const QString addEmployeeText = QStringLiteral("Add employee");
    static inline const QString createText = QStringLiteral("Create new employee");
    static inline const QString hireText = QStringLiteral("Hire from marketplace");
    static inline const QString addExistingText = QStringLiteral("Add existing employee or team\u2026");
    static inline const QString moreText = QStringLiteral("More project actions");
    static inline const QString settingsText = QStringLiteral("Project settings");
    static inline const QString deleteText = QStringLiteral("Delete project");
    static inline const QString deleteMessage =
        QStringLiteral("Shared memory, materials and the feed are erased. Your employees and teams stay in the account.");

    explicit ProjectActionsModel(ProjectDetailModel& screen, QObject* parent = nullptr);

    // An employee or team can be added: the project is not archived and has room.
    bool canAddExisting() const;
    // No delete runs.
    bool canDelete() const;

    void createEmployee();
    void hireFromMarketplace();
    // Clears the screen's error and opens the add-member sheet; nothing when it cannot add.
    void addExisting();
    void openSettings();

    // The delete waits for the owner's answer.
    bool confirmingDelete() const { return m_confirmingDelete; }
    void askToDelete();
    // Any answer but "Delete project".
    void dismissDelete();
    // "Delete <project>?"
    QString deleteTitle() const;
    // "Delete project": closes the question and starts the delete. A delete that goes through
    // removes the screen, and this model with it; nothing here is touched afterwards.
    void confirmDelete();

Q_SIGNALS:
    void changed();

private:
    ProjectDetailModel& m_screen;
    bool m_confirmingDelete = false;
};
