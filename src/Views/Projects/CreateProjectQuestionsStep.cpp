/*
 * Stacks the source card and one card per current question, and replaces the question cards when
 * the wizard reports other questions or another group. The source card is made once and stays on
 * top, since new cards are added at the end of the column.
 */
#include "Views/Projects/CreateProjectQuestionsStep.h"

#include "ViewModels/Projects/CreateProjectViewModel.h"
#include "Views/Projects/CreateProjectQuestionCard.h"
#include "Views/Projects/CreateProjectSourceCard.h"

#include <QVBoxLayout>

CreateProjectQuestionsStep::CreateProjectQuestionsStep(CreateProjectViewModel& wizard, QWidget* parent)
    : QWidget(parent)
    , m_wizard(wizard)
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(12);
    m_source = new CreateProjectSourceCard(m_wizard);
    m_column->addWidget(m_source);
    connect(&m_wizard, &CreateProjectViewModel::questionsChanged, this, &CreateProjectQuestionsStep::syncCards);
    connect(&m_wizard, &CreateProjectViewModel::questionGroupChanged, this, &CreateProjectQuestionsStep::syncCards);
    syncCards();
}

void CreateProjectQuestionsStep::syncCards()
{
    for (CreateProjectQuestionCard* card : std::as_const(m_cards)) {
        m_column->removeWidget(card);
        card->hide();
        // Deleted later, so a card whose own handler led here is not destroyed while it still
        // runs.
        card->deleteLater();
    }
    // The old pointers are dropped before the list is filled again, so cards() never mixes two
    // groups.
    m_cards.clear();
    for (const ProjectIntakeQuestion& question : m_wizard.currentQuestions()) {
        auto* card = new CreateProjectQuestionCard(m_wizard, question);
        m_column->addWidget(card);
        m_cards.append(card);
    }
}
