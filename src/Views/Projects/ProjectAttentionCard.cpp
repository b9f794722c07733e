#include "Views/Projects/ProjectAttentionCard.h"

#include "ViewModels/Projects/ProjectDetailModel.h"
#include "Views/Projects/ProjectAttentionRow.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/KeyedRows.h"

ProjectAttentionCard::ProjectAttentionCard(ProjectDetailModel& model, QWidget* parent)
    : ProjectDashboardCard(QStringLiteral("Needs your attention"), QStringLiteral("exclamationmark.circle"), parent)
    , m_model(model)
{
    connect(&m_model, &ProjectDetailModel::workChanged, this, &ProjectAttentionCard::sync);
    sync();
}

namespace {

// One row of the card as drawn: a goal to review, or the tasks nobody took.
struct AttentionLine {
    QString key;
    QString text;
    QString action;
    bool goal = true;
    bool operator==(const AttentionLine&) const = default;
};

} // namespace

void ProjectAttentionCard::sync()
{
    const ProjectAttention attention = m_model.attention();
    setVisible(!attention.isEmpty());
    // The rows are kept by what they stand for; a row is made again only when what it says
    // changes, and the same lines keep every row (and what it measured) as it is.
    QList<AttentionLine> lines;
    for (const ProjectGoal& goal : attention.goalsToReview)
        lines.append({goal.id, goal.objective, goal.ownerLabel() + QStringLiteral(" \u00B7 decide \u2192"), true});
    if (attention.unassignedBacklog >= 1)
        lines.append({QChar(0x1F) + QStringLiteral("backlog"), ProjectAttention::unassignedSentence(attention.unassignedBacklog),
                      QStringLiteral("Open Tasks \u2192"), false});
    const QList<QWidget*> rows = KeyedRows::arrange(
        contentLayout(), lines, [](const AttentionLine& line) { return line.key; },
        [this](const AttentionLine& line) -> QWidget* {
            if (!line.goal) {
                auto* row = new ProjectAttentionRow(taskCaption, line.text, AppFonts::inter(12), line.action);
                connect(row, &QAbstractButton::clicked, this, [this] { m_model.setTab(ProjectTab::Tasks); });
                return row;
            }
            auto* row = new ProjectAttentionRow(goalCaption, line.text, AppFonts::inter(12.5, QFont::Medium), line.action);
            row->setAccessibleName(QStringLiteral("Review goal: ") + line.text);
            connect(row, &QAbstractButton::clicked, this, [this] { m_model.setTab(ProjectTab::Goals); });
            return row;
        });
    m_rows.clear();
    for (QWidget* row : rows)
        m_rows.append(static_cast<ProjectAttentionRow*>(row));
}
