#pragma once

#include "Models/Projects/ProjectIntakeQuestion.h"
#include "Views/Projects/CreateProjectSurface.h"

#include <QList>

class CreateProjectAnswerChip;
class CreateProjectViewModel;
class QLineEdit;

// One intake question: its text, its hint, the options the service offered as chips and a
// field for an answer in the owner's words. Chips and field share the question's one answer:
// choosing a chip empties the field, typing deselects the chip, and typing an option's exact
// text selects that chip and empties the field.
class CreateProjectQuestionCard : public CreateProjectSurface {
    Q_OBJECT
public:
    CreateProjectQuestionCard(CreateProjectViewModel& wizard, ProjectIntakeQuestion question, QWidget* parent = nullptr);

    const ProjectIntakeQuestion& question() const { return m_question; }
    const QList<CreateProjectAnswerChip*>& chips() const { return m_chips; }
    QLineEdit* answerField() const { return m_answer; }
    bool showsHint() const { return m_hintShown; }

private:
    void sync();

    CreateProjectViewModel& m_wizard;
    ProjectIntakeQuestion m_question;
    QList<CreateProjectAnswerChip*> m_chips;
    QLineEdit* m_answer = nullptr;
    bool m_hintShown = false;
};
