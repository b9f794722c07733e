#pragma once

#include <QList>
#include <QWidget>

class CreateProjectQuestionCard;
class CreateProjectSourceCard;
class CreateProjectViewModel;
class QVBoxLayout;

// The second step of the new-project wizard: the reading of the website, then the questions
// of the group shown, one card each. Another group replaces every card; the answers given
// stay the wizard's.
class CreateProjectQuestionsStep : public QWidget {
    Q_OBJECT
public:
    explicit CreateProjectQuestionsStep(CreateProjectViewModel& wizard, QWidget* parent = nullptr);

    CreateProjectSourceCard* sourceCard() const { return m_source; }
    const QList<CreateProjectQuestionCard*>& cards() const { return m_cards; }

private:
    void syncCards();

    CreateProjectViewModel& m_wizard;
    QVBoxLayout* m_column = nullptr;
    CreateProjectSourceCard* m_source = nullptr;
    QList<CreateProjectQuestionCard*> m_cards;
};
