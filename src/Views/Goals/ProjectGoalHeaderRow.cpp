/*
 * Lays the row out once, in the constructor: the objective above a line of facts on the left, the
 * status pill on the right. Nothing updates it afterwards, so a changed goal, subgoal count or
 * open state needs a new row. The toggle holds no state of its own and only calls the function it
 * was given.
 */
#include "Views/Goals/ProjectGoalHeaderRow.h"

#include "Models/Goals/ProjectGoalRowText.h"
#include "Views/Widgets/ChatCardFrame.h"
#include "Views/Goals/GoalToneColor.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/SymbolLabel.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

ProjectGoalHeaderRow::ProjectGoalHeaderRow(const ProjectGoal& goal, qsizetype childCount, bool isOpen,
                                           std::function<void()> toggle, QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(5);
    m_objective = new ThemedLabel(ProjectGoalRowText::objective(goal), AppFonts::inter(13.5, QFont::DemiBold),
                                  Theme::textPrimary);
    m_objective->setObjectName(QStringLiteral("goalObjective"));
    m_objective->setWordWrap(true);
    texts->addWidget(m_objective);

    auto* facts = new QHBoxLayout;
    facts->setSpacing(8);
    m_owner = new SymbolLabel(ProjectGoalRowText::ownerSymbol(goal), goal.ownerLabel(), AppFonts::inter(10.5),
                              Theme::textSecondary);
    m_owner->setObjectName(QStringLiteral("goalOwner"));
    facts->addWidget(m_owner);

    const QString phase = ProjectGoalRowText::activePhase(goal);
    // With no active phase neither the dot nor the label is made, and m_phase stays null.
    if (!phase.isEmpty()) {
        auto* phaseRow = new QHBoxLayout;
        phaseRow->setSpacing(4);
        auto* dot = new SymbolView(QStringLiteral("circle.fill"), 5);
        dot->setColor(Theme::success);
        phaseRow->addWidget(dot, 0, Qt::AlignVCenter);
        m_phase = new ThemedLabel(phase, AppFonts::inter(10.5), Theme::success);
        m_phase->setObjectName(QStringLiteral("goalPhase"));
        phaseRow->addWidget(m_phase);
        facts->addLayout(phaseRow);
    }

    if (childCount >= 1) {
        m_toggle = new CardButton(ProjectGoalRowText::subgoalCount(childCount), CardButton::Look::borderless,
                                  Theme::accent);
        m_toggle->setObjectName(QStringLiteral("goalSubgoalToggle"));
        m_toggle->setFont(AppFonts::inter(10.5));
        // The chevron shows the `isOpen` passed in; a press does not turn it here.
        m_toggle->setSymbol(isOpen ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right"));
        m_toggle->setCursor(Qt::PointingHandCursor);
        // The function is moved into the connection, so the parameter must not be used after this
        // line. An empty function makes the press do nothing.
        connect(m_toggle, &QAbstractButton::clicked, this, [toggle = std::move(toggle)] {
            if (toggle)
                toggle();
        });
        facts->addWidget(m_toggle);
    }
    // Takes the spare width, so the owner, phase and toggle stay packed at the leading edge.
    facts->addStretch(1);
    texts->addLayout(facts);
    row->addLayout(texts, 1);
    row->addSpacing(8);

    // One tone serves the pill's fill, outline and text, so the three cannot disagree about the
    // status.
    const ThemeColor& tone = goalToneColor(ProjectGoalRowText::statusTone(goal));
    m_pill = new ChatCardFrame;
    m_pill->setObjectName(QStringLiteral("goalStatusPill"));
    m_pill->setShape(-1);
    m_pill->setFill(tone, 0.10);
    m_pill->setOutline(tone, 0.0);
    auto* pill = new QHBoxLayout(m_pill);
    pill->setContentsMargins(8, 3, 8, 3);
    m_status = new ThemedLabel(ProjectGoalRowText::statusText(goal), AppFonts::mono(9.5, QFont::Bold), tone);
    m_status->setObjectName(QStringLiteral("goalStatus"));
    pill->addWidget(m_status);
    // Fixed in both directions and aligned to the top, the pill keeps its own size beside the
    // first line when a long objective wraps, instead of stretching with the row.
    m_pill->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->addWidget(m_pill, 0, Qt::AlignTop);
}
