/*
 * Keeps a short task list on the project's overview in step with the detail model. The constructor
 * builds the fixed parts and runs sync() once; each workChanged signal then runs it again. Rows
 * are compared by the texts they show, so a signal that leaves those texts alone keeps the
 * existing widgets.
 */
#include "Views/Projects/ProjectTasksSummaryCard.h"

#include "ViewModels/Projects/ProjectDetailModel.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/SectionFailureRow.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/SymbolLabel.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

constexpr int statusColumn = 58;

// Reads texts[0] to texts[2] without a check, so the caller must pass all three in the order
// sync() appends them: status, task, assignee.
QWidget* taskRow(const QStringList& texts)
{
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 2, 0, 2);
    line->setSpacing(8);
    auto* status = new ThemedLabel(texts[0], AppFonts::mono(9.5, QFont::Bold), Theme::textSecondary);
    status->setFixedWidth(statusColumn);
    status->setContentsMargins(0, 2, 0, 0);
    line->addWidget(status, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    auto* text = new ThemedLabel(texts[1], AppFonts::inter(12), Theme::textPrimary);
    text->setWordWrap(true);
    column->addWidget(text);
    column->addWidget(new ThemedLabel(texts[2], AppFonts::inter(10.5), Theme::textFaint));
    line->addLayout(column, 1);
    return row;
}

} // namespace

ProjectTasksSummaryCard::ProjectTasksSummaryCard(ProjectDetailModel& model, QWidget* parent)
    : ProjectDashboardCard(QStringLiteral("Tasks"), QStringLiteral("checklist"), parent)
    , m_model(model)
{
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    m_count = new ThemedLabel({}, AppFonts::inter(11), Theme::textFaint);
    row->addWidget(m_count);
    row->addStretch(1);
    m_open = new CardButton(QStringLiteral("View all"), CardButton::Look::borderless, Theme::accent);
    connect(m_open, &QAbstractButton::clicked, this, [this] { m_model.setTab(ProjectTab::Tasks); });
    row->addWidget(m_open);
    addContent(header);
    m_empty = new SymbolLabel(QStringLiteral("tray"), emptyText, AppFonts::inter(11.5), Theme::textFaint);
    addContent(m_empty);
    m_failure = new SectionFailureRow([this] { auto retrying = m_model.retryLoad(ProjectDetailModel::Part::tasks); });
    addContent(m_failure);
    connect(&m_model, &ProjectDetailModel::workChanged, this, &ProjectTasksSummaryCard::sync);
    // Draws what the model holds already, since the signal covers only later changes.
    sync();
}

QList<QStringList> ProjectTasksSummaryCard::rowTexts() const
{
    return m_rowTexts;
}

QString ProjectTasksSummaryCard::assigneeText(const ProjectTask& task)
{
    // The kind decides, not the label: a task of kind "none" reads "Nobody yet" even if it carries
    // a label.
    return task.assigneeKind == QLatin1String("none") ? QStringLiteral("Nobody yet") : task.assigneeLabel;
}

void ProjectTasksSummaryCard::sync()
{
    const QList<ProjectTask>& tasks = m_model.tasks();
    // A board that could not be read is not an empty one.
    m_failure->setFailure(m_model.loadFailure(ProjectDetailModel::Part::tasks));
    m_count->setVisible(!tasks.isEmpty());
    // Counts the whole board, not the rows shown: 7 tasks give "7 on the board" over four rows. It
    // is set before the early return below, so a change beyond the fourth task still updates the
    // number.
    m_count->setText(QString::number(tasks.size()) + QStringLiteral(" on the board"));
    // With no tasks the note waits until the model reports them as loaded; before that, neither
    // the count nor the note shows.
    m_empty->setVisible(tasks.isEmpty() && m_model.hasLoaded(ProjectDetailModel::Part::tasks));
    QList<QStringList> rowTexts;
    for (const ProjectTask& task : tasks.mid(0, shownTasks))
        rowTexts.append({task.status, task.text, assigneeText(task)});
    // The same rows stay as they are.
    if (rowTexts == m_rowTexts && m_rows.size() == rowTexts.size())
        return;
    // Deleting a widget also takes it out of its layout, so no separate removal is needed before
    // the new rows are added.
    qDeleteAll(m_rows);
    m_rows.clear();
    m_rowTexts = std::move(rowTexts);
    for (const QStringList& texts : std::as_const(m_rowTexts)) {
        QWidget* row = taskRow(texts);
        m_rows.append(row);
        addContent(row);
    }
}
