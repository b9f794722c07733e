#pragma once

#include "Views/Projects/CreateProjectSurface.h"

class CreateProjectViewModel;
class QVBoxLayout;

// What the service made of the owner's website, read-only, at the top of the questions: a
// usable reading ("analyzed" or "partial", compared exactly) under a green check, any other
// status as needing help in the warning colours; the title, the first three facts and the
// reading's warning. It shows only while there is a reading and a website that is not blank.
class CreateProjectSourceCard : public CreateProjectSurface {
    Q_OBJECT
public:
    explicit CreateProjectSourceCard(CreateProjectViewModel& wizard, QWidget* parent = nullptr);

    // Whether the service could use the website, by the reading's status.
    static bool isUsable(const QString& status);
    // Whether the card shows for the wizard's state now.
    bool shows() const;
    QString heading() const;
    // The lines under the heading as shown: the facts ("• …"), then the warning.
    QStringList lines() const;

private:
    void sync();

    CreateProjectViewModel& m_wizard;
    QVBoxLayout* m_column = nullptr;
    QString m_heading;
    QStringList m_lines;
};
