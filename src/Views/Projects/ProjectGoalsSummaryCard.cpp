/*
 * Builds a dashboard card whose fixed parts (headline, open button, empty line, failure row) are
 * made once and whose goal rows are replaced when the goals they show change. The model's
 * workChanged signal drives sync(), which reads the goals, their load state and any failure afresh
 * and decides what shows. Clicks go the other way: the open button and the rows set the model's
 * tab to Goals, and the failure row's callback asks the model to load the goals again.
 */
#include "Views/Projects/ProjectGoalsSummaryCard.h"

#include "Models/Goals/GoalCopy.h"
#include "Models/Projects/ProjectDashboardSummary.h"
#include "ViewModels/Projects/ProjectDetailModel.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/SectionFailureRow.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/ClampedLabel.h"
#include "Views/Widgets/PillLabel.h"
#include "Views/Widgets/SymbolLabel.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// The goal's status on a capsule of the surface colour.
PillLabel* statusPill(const QString& text)
{
    auto* pill = new PillLabel(text, AppFonts::mono(9.5, QFont::Bold), Theme::textSecondary, Theme::surface,
                               QMargins(8, 3, 8, 3));
    // Mouse events pass through to the row beneath, so a press on the status counts as a press on
    // the whole button.
    pill->setAttribute(Qt::WA_TransparentForMouseEvents);
    return pill;
}

ThemedLabel* rowText(const QString& text, const QFont& font, const ThemeColor& token, bool wraps)
{
    auto* label = new ThemedLabel(text, font, token);
    label->setWordWrap(wraps);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// One goal: objective over owner, progress and pause, the status at the end. A plain button
// leading to the Goals tab.
class GoalRow : public QAbstractButton {
public:
    explicit GoalRow(const ProjectGoal& goal)
    {
        setCursor(Qt::PointingHandCursor);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 3, 0, 3);
        row->setSpacing(8);
        auto* lines = new QVBoxLayout;
        lines->setSpacing(3);
        lines->addWidget(rowText(goal.objective, AppFonts::inter(12.5, QFont::Medium), Theme::textPrimary, true));
        auto* facts = new QHBoxLayout;
        facts->setSpacing(6);
        facts->addWidget(rowText(goal.ownerLabel(), AppFonts::inter(10.5), Theme::green, false));
        const QString progress = ProjectDashboardSummary::goalProgressText(goal);
        if (!progress.isEmpty())
            facts->addWidget(rowText(progress, AppFonts::mono(10), Theme::textFaint, false));
        const QString pause = GoalCopy::pauseLabel(goal.pauseReason);
        if (!pause.isEmpty()) {
            // One line, cut with an ellipsis when longer.
            auto* paused = new ClampedLabel(pause, AppFonts::inter(10.5), Theme::warning, 1);
            paused->setAttribute(Qt::WA_TransparentForMouseEvents);
            // The stretch gives the pause text the room left on the line; without a pause an empty
            // stretch takes that room, keeping the facts at the leading edge.
            facts->addWidget(paused, 1);
        } else {
            facts->addStretch(1);
        }
        lines->addLayout(facts);
        row->addLayout(lines, 1);
        row->addWidget(statusPill(GoalCopy::statusLabel(goal.status)), 0, Qt::AlignTop);
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        // The objective wraps, so the row's height depends on its width; this flag and the
        // overrides below hand the layout's answer to whatever places the row.
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    QSize sizeHint() const override { return layout()->sizeHint(); }
    QSize minimumSizeHint() const override { return layout()->minimumSize(); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return layout()->heightForWidth(width); }

protected:
    // QAbstractButton leaves paintEvent() pure virtual, so an override is required; it stays empty
    // because the child labels draw the whole row.
    void paintEvent(QPaintEvent*) override {}
};

} // namespace

// The model is held by reference and used by the click handlers, so it must outlive the card.
ProjectGoalsSummaryCard::ProjectGoalsSummaryCard(ProjectDetailModel& model, QWidget* parent)
    : ProjectDashboardCard(QStringLiteral("Goals"), QStringLiteral("scope"), parent)
    , m_model(model)
{
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    m_headline = new ThemedLabel({}, AppFonts::inter(11), Theme::textFaint);
    row->addWidget(m_headline);
    row->addStretch(1);
    m_open = new CardButton({}, CardButton::Look::borderless, Theme::accent);
    connect(m_open, &QAbstractButton::clicked, this, [this] { m_model.setTab(ProjectTab::Goals); });
    row->addWidget(m_open);
    addContent(header);
    m_empty = new SymbolLabel(QStringLiteral("target"), emptyText, AppFonts::inter(11.5), Theme::textFaint, true);
    addContent(m_empty);
    m_failure = new SectionFailureRow([this] { auto retrying = m_model.retryLoad(ProjectDetailModel::Part::goals); });
    addContent(m_failure);
    connect(&m_model, &ProjectDetailModel::workChanged, this, &ProjectGoalsSummaryCard::sync);
    // The signal reports later changes, so the state the model already has is read here.
    sync();
}

void ProjectGoalsSummaryCard::sync()
{
    const QList<ProjectGoal>& goals = m_model.goals();
    // Goals that could not be read are not "no goals".
    const QString failure = m_model.loadFailure(ProjectDetailModel::Part::goals);
    const bool unread = !m_model.hasLoaded(ProjectDetailModel::Part::goals);
    m_failure->setFailure(failure);
    m_headline->setVisible(!goals.isEmpty());
    m_headline->setText(ProjectDashboardSummary::goalsHeadline(goals, m_model.goalsSummary(), m_model.now()));
    // "Set a goal" needs a finished load: loaded with no goals gives that text and the empty line,
    // while not yet loaded gives "View all" and no empty line.
    m_open->setText(goals.isEmpty() && !unread ? QStringLiteral("Set a goal") : QStringLiteral("View all"));
    m_empty->setVisible(goals.isEmpty() && !unread);
    // The same goals keep their rows as they are.
    const QList<ProjectGoal> shown = goals.mid(0, shownGoals);
    // The comparison covers just the goals shown, so a change beyond the first shownGoals leaves
    // the rows alone. The headline was refreshed before this return because it also depends on the
    // full list, the summary and the current time.
    if (shown == m_shownGoals && m_rows.size() == shown.size())
        return;
    m_shownGoals = shown;
    // A row's texts are fixed when it is made, so one changed goal means making all the shown rows
    // again. Deleting the old ones also ends their click connections.
    qDeleteAll(m_rows);
    m_rows.clear();
    for (const ProjectGoal& goal : shown) {
        auto* row = new GoalRow(goal);
        connect(row, &QAbstractButton::clicked, this, [this] { m_model.setTab(ProjectTab::Goals); });
        m_rows.append(row);
        addContent(row);
    }
}
