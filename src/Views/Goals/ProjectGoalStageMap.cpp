/*
 * Builds a goal's stage outline once, in the constructor: a rounded frame holding the heading and,
 * below it, one row for each stage. The words, the tone and the dropped flag come from
 * ProjectGoalStageText; this code decides where they stand and in which font. The titles and state
 * labels are appended in the same pass, so index i in both lists belongs to stages[i]. Nothing
 * here updates a row later, so a changed plan needs a new widget.
 */
#include "Views/Goals/ProjectGoalStageMap.h"

#include "Models/Goals/ProjectGoalStageText.h"
#include "Views/Widgets/ChatCardFrame.h"
#include "Views/Goals/GoalToneColor.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/SymbolLabel.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

ProjectGoalStageMap::ProjectGoalStageMap(const QList<GoalPlanStage>& stages, const std::optional<QString>& activeKey,
                                         QWidget* parent)
    : QWidget(parent)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* frame = new ChatCardFrame;
    frame->setShape(11);
    frame->setFill(Theme::surface, 0.5);
    frame->setOutline(Theme::borderSoft);
    outer->addWidget(frame);

    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(6);
    m_heading = new ThemedLabel(ProjectGoalStageText::heading(stages.size()), AppFonts::mono(9, QFont::Bold),
                                Theme::textFaint);
    m_heading->setObjectName(QStringLiteral("stageMapHeading"));
    column->addWidget(m_heading);

    for (qsizetype i = 0; i < stages.size(); ++i) {
        const GoalPlanStage& stage = stages[i];
        // One tone colours the badge, its number and the state word, so the two ends of a row
        // agree.
        const ThemeColor& tone = goalToneColor(ProjectGoalStageText::tone(stage));
        const bool dropped = ProjectGoalStageText::isDropped(stage);

        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        auto* badge = new ChatCardFrame;
        badge->setShape(6);
        badge->setFill(tone, 0.11);
        badge->setOutline(tone, 0.0);
        badge->setFixedSize(18, 18);
        auto* badgeLayout = new QHBoxLayout(badge);
        badgeLayout->setContentsMargins(0, 0, 0, 0);
        auto* number = new ThemedLabel(QString::number(i + 1), AppFonts::mono(9, QFont::Bold), tone);
        number->setAlignment(Qt::AlignCenter);
        badgeLayout->addWidget(number);
        row->addWidget(badge, 0, Qt::AlignTop);

        auto* details = new QVBoxLayout;
        details->setSpacing(2);
        // The key is tested before it is read, so without an active stage each title keeps the
        // normal weight. With key "b" and stages a, b, c, just b turns DemiBold.
        QFont titleFont = AppFonts::inter(11.5, activeKey && *activeKey == stage.key ? QFont::DemiBold : QFont::Normal);
        titleFont.setStrikeOut(dropped);
        auto* title = new ThemedLabel(stage.title, titleFont, dropped ? Theme::textFaint : Theme::textPrimary);
        title->setObjectName(QStringLiteral("stageTitle"));
        title->setWordWrap(true);
        details->addWidget(title);
        m_titles.append(title);
        // A stage without an explanation gets no label at all, since an empty one would still add
        // the layout's spacing. The access line below follows the same rule.
        if (const std::optional<QString> why = ProjectGoalStageText::explanation(stage)) {
            auto* line = new ThemedLabel(*why, AppFonts::inter(10.5), Theme::textFaint);
            line->setObjectName(QStringLiteral("stageWhy"));
            line->setWordWrap(true);
            details->addWidget(line);
        }
        if (const std::optional<QString> access = ProjectGoalStageText::accessLine(stage)) {
            auto* line = new SymbolLabel(QStringLiteral("lock"), *access, AppFonts::inter(10), Theme::warning, true);
            line->setObjectName(QStringLiteral("stageAccess"));
            details->addWidget(line);
        }
        // The stretch gives the spare width to the title column, so long titles wrap there while
        // badge and state keep their own width.
        row->addLayout(details, 1);
        row->addSpacing(6);
        auto* state = new ThemedLabel(ProjectGoalStageText::stateLabel(stage), AppFonts::mono(8.5, QFont::Bold), tone);
        state->setObjectName(QStringLiteral("stageState"));
        row->addWidget(state, 0, Qt::AlignTop);
        m_states.append(state);
        column->addLayout(row);
    }
}
