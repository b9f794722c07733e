#include "Views/Projects/ProjectAttentionCard.h"

#include "ViewModels/Projects/ProjectDetailModel.h"
#include "Views/Projects/ProjectAttentionRow.h"
#include "Views/Widgets/AppFonts.h"

ProjectAttentionCard::ProjectAttentionCard(ProjectDetailModel& model, QWidget* parent)
    : ProjectDashboardCard(QStringLiteral("Needs your attention"), QStringLiteral("exclamationmark.circle"), parent)
    , m_model(model)
{
    connect(&m_model, &ProjectDetailModel::workChanged, this, &ProjectAttentionCard::sync);
    sync();
}

void ProjectAttentionCard::sync()
{
    const ProjectAttention attention = m_model.attention();
    setVisible(!attention.isEmpty());
    // What the rows say; the same keeps the rows (and what they measured) as they are.
    QStringList drawn;
    for (const ProjectGoal& goal : attention.goalsToReview)
        drawn << goal.objective << goal.ownerLabel();
    drawn << QString::number(attention.unassignedBacklog);
    if (drawn == m_drawn && !m_rows.isEmpty())
        return;
    m_drawn = std::move(drawn);
    qDeleteAll(m_rows);
    m_rows.clear();
    for (const ProjectGoal& goal : attention.goalsToReview) {
        auto* row = new ProjectAttentionRow(goalCaption, goal.objective, AppFonts::inter(12.5, QFont::Medium),
                                            goal.ownerLabel() + QStringLiteral(" \u00B7 decide \u2192"));
        row->setAccessibleName(QStringLiteral("Review goal: ") + goal.objective);
        connect(row, &QAbstractButton::clicked, this, [this] { m_model.setTab(ProjectTab::Goals); });
        m_rows.append(row);
    }
    if (attention.unassignedBacklog >= 1) {
        auto* row = new ProjectAttentionRow(taskCaption, ProjectAttention::unassignedSentence(attention.unassignedBacklog),
                                            AppFonts::inter(12), QStringLiteral("Open Tasks \u2192"));
        connect(row, &QAbstractButton::clicked, this, [this] { m_model.setTab(ProjectTab::Tasks); });
        m_rows.append(row);
    }
    for (ProjectAttentionRow* row : std::as_const(m_rows))
        addContent(row);
}
