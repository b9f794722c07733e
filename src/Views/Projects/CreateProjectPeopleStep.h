#pragma once

#include <QStringList>
#include <QWidget>

class CreateProjectButton;
class CreateProjectViewModel;
class QLabel;

// The last step of the new-project wizard, once the project exists: its name, what did not
// land of its links and files, and the two ways on: "Open the project" (the default, which
// Return presses) or "Create an employee" for it. Both hand the detail area over through the
// directory; neither closes the wizard itself.
class CreateProjectPeopleStep : public QWidget {
    Q_OBJECT
public:
    explicit CreateProjectPeopleStep(CreateProjectViewModel& wizard, QWidget* parent = nullptr);

    QString title() const;
    // The warning box's lines as shown; empty without a box.
    const QStringList& warningLines() const { return m_warningLines; }
    bool showsWarnings() const;
    CreateProjectButton* openButton() const { return m_open; }
    CreateProjectButton* createEmployeeButton() const { return m_createEmployee; }

private:
    QLabel* m_title = nullptr;
    QWidget* m_warnings = nullptr;
    QStringList m_warningLines;
    CreateProjectButton* m_open = nullptr;
    CreateProjectButton* m_createEmployee = nullptr;
};
