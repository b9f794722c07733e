/*
 * Builds one question's card and keeps its chips and answer field in step with the wizard. The
 * card stores no answer: a chip's click and the field's edits go to the wizard, and its
 * answersChanged signal then refreshes both. That one path is what lets a choice made in one place
 * show in the other.
 */
#include "Views/Projects/CreateProjectQuestionCard.h"

#include "ViewModels/Projects/CreateProjectViewModel.h"
#include "Views/Projects/CreateProjectAnswerChip.h"
#include "Views/Projects/CreateProjectFields.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/FlowLayout.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedLineEdit.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

// The question is taken by value and moved into m_question; the body must use the member, as the
// parameter is moved from by then.
CreateProjectQuestionCard::CreateProjectQuestionCard(CreateProjectViewModel& wizard, ProjectIntakeQuestion question,
                                                     QWidget* parent)
    : CreateProjectSurface(card(), parent)
    , m_wizard(wizard)
    , m_question(std::move(question))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(15, 15, 15, 15);
    column->setSpacing(10);

    auto* text = new ThemedLabel(m_question.question, AppFonts::system(14, QFont::DemiBold), Theme::textPrimary);
    text->setWordWrap(true);
    column->addWidget(text);
    // The hint is optional, and an empty one counts as none, so it leaves no blank line.
    if (m_question.hint && !m_question.hint->isEmpty()) {
        auto* hint = new ThemedLabel(*m_question.hint, AppFonts::inter(11.5), Theme::textFaint);
        hint->setWordWrap(true);
        column->addWidget(hint);
        m_hintShown = true;
    }

    // The flow is as wide as its widest row, at the card's leading edge; a shorter row is
    // centred within that width.
    auto* options = new QWidget;
    // Maximum keeps the flow from growing past its natural width, though it may still shrink.
    options->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    auto* flow = new FlowLayout(7, 8, Qt::AlignHCenter, options);
    flow->setContentsMargins(0, 0, 0, 0);
    // An option longer than the card is cut at the card's edge, never past it.
    flow->setNarrowsWideItems(true);
    for (const QString& option : std::as_const(m_question.options)) {
        auto* chip = new CreateProjectAnswerChip(option);
        // The click does not select the chip; the chip changes only when the wizard reports the
        // new answer. The option is captured by value, so the lambda does not lean on the loop's
        // reference.
        connect(chip, &QAbstractButton::clicked, this, [this, option] { m_wizard.chooseOption(m_question, option); });
        flow->addWidget(chip);
        m_chips.append(chip);
    }
    if (!m_chips.isEmpty()) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(options, 1);
        row->addStretch(0);
        column->addLayout(row);
    } else {
        // No layout or parent has taken the widget, so it must be deleted here; its flow layout
        // goes with it.
        delete options;
    }

    auto* box = new CreateProjectSurface({Theme::surface, 1, Theme::border, 1, 10});
    auto* boxRow = new QHBoxLayout(box);
    boxRow->setContentsMargins(11, 9, 11, 9);
    m_answer = new ThemedLineEdit(QStringLiteral("Or type your answer\u2026"), AppFonts::system(12.5, QFont::Medium));
    m_answer->setAccessibleName(QStringLiteral("Custom answer for ") + m_question.question);
    boxRow->addWidget(m_answer);
    column->addWidget(box);
    // Also fills the field now, so a custom answer given earlier is back when the card is built
    // again.
    CreateProjectFields::bindLine(
        m_answer, &m_wizard, &CreateProjectViewModel::answersChanged,
        [this] { return m_wizard.customAnswer(m_question); },
        [this](const QString& text) { m_wizard.setCustomAnswer(m_question, text); });

    connect(&m_wizard, &CreateProjectViewModel::answersChanged, this, &CreateProjectQuestionCard::sync);
    // Selects the chip of an answer the wizard already holds, before any signal has come.
    sync();
}

void CreateProjectQuestionCard::sync()
{
    // Every chip is asked about again, so the one chosen before is cleared in the same pass.
    for (CreateProjectAnswerChip* chip : std::as_const(m_chips))
        chip->setSelected(m_wizard.isChosen(m_question, chip->option()));
}
