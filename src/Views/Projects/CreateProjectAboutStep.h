#pragma once

#include <QWidget>

class ComposerField;
class CreateProjectViewModel;
class QLineEdit;

// The first step of the new-project wizard: the project's name, its public website and a
// short description, over a hint on the manual path. Every keystroke is the wizard's at once;
// nothing is trimmed or checked here (going on checks it). No field takes the keyboard by
// itself; Tab goes name, website, description. Return in the description breaks the line.
class CreateProjectAboutStep : public QWidget {
    Q_OBJECT
public:
    static inline const QString hintText = QStringLiteral(
        "No website? Fill the description and Varnel will ask the same focused questions. You can also skip "
        "analysis and write the profile manually.");

    explicit CreateProjectAboutStep(CreateProjectViewModel& wizard, QWidget* parent = nullptr);

    QLineEdit* nameField() const { return m_name; }
    QLineEdit* websiteField() const { return m_website; }
    ComposerField* descriptionEditor() const { return m_description; }

private:
    QLineEdit* m_name = nullptr;
    QLineEdit* m_website = nullptr;
    ComposerField* m_description = nullptr;
};
