/*
 * Stacks the overview's cards in one column over two sources: the tab's model gives the brief,
 * materials, health and fleet activity, the screen's model gives attention, goals, tasks and the
 * feed. cameOnScreen() passes the showing on to the health card and the activity panel, and the
 * destructor tells the models behind those two that the tab has gone. The tab keeps only a
 * reference to its model, which must outlive it.
 */
#include "Views/Projects/ProjectOverviewTab.h"

#include "ViewModels/Projects/FleetActivityModel.h"
#include "ViewModels/Projects/ProjectDetailModel.h"
#include "ViewModels/Projects/ProjectHealthModel.h"
#include "ViewModels/Projects/ProjectOverviewTabModel.h"
#include "Views/Projects/FleetActivityPanel.h"
#include "Views/Projects/ProjectActivityFeedView.h"
#include "Views/Projects/ProjectAttentionCard.h"
#include "Views/Projects/ProjectDashboardCard.h"
#include "Views/Projects/ProjectGoalsSummaryCard.h"
#include "Views/Projects/ProjectHealthCard.h"
#include "Views/Projects/ProjectOverviewView.h"
#include "Views/Projects/ProjectTasksSummaryCard.h"

#include <QBoxLayout>
#include <QResizeEvent>

namespace {

constexpr int stackSpacing = 16;

// The goals and tasks cards side by side (top-aligned) where both keep a readable width,
// else one above the other; the goals first in both.
class SummaryPair : public QWidget {
public:
    static constexpr int cardWidth = 300;

    SummaryPair(QWidget* goals, QWidget* tasks)
    {
        m_layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
        m_layout->setContentsMargins(0, 0, 0, 0);
        m_layout->setSpacing(stackSpacing);
        // Equal stretch gives both cards the same width in a row. The layout also makes them
        // children of this widget, which then deletes them.
        m_layout->addWidget(goals, 1, Qt::AlignTop);
        m_layout->addWidget(tasks, 1, Qt::AlignTop);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        // Two cards of 300 and the gap of 16 need 616: a width of 616 gives a row, 615 a column.
        const auto direction = width() >= 2 * cardWidth + stackSpacing ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
        // Setting the direction makes the layout start over and may bring another resize, so it is
        // done only when the direction really changes.
        if (direction != m_layout->direction()) {
            m_layout->setDirection(direction);
            // In a row, top alignment keeps the shorter card from being stretched to the height of
            // the taller one. In a column it is cleared, so that each card fills its cell.
            const Qt::Alignment align = direction == QBoxLayout::LeftToRight ? Qt::AlignTop : Qt::Alignment();
            for (int i = 0; i < m_layout->count(); ++i)
                m_layout->setAlignment(m_layout->itemAt(i)->widget(), align);
        }
    }

private:
    QBoxLayout* m_layout = nullptr;
};

} // namespace

ProjectOverviewTab::ProjectOverviewTab(ProjectDetailModel& screen, ProjectOverviewTabModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(stackSpacing);

    m_overview = new ProjectOverviewView(model.brief(), model.materials());
    column->addWidget(m_overview);
    m_healthCard = new ProjectHealthCard(model.health());
    column->addWidget(m_healthCard);

    auto* busy = new ProjectDashboardCard(QStringLiteral("Who is busy"), QStringLiteral("waveform.path.ecg"));
    m_activityPanel = new FleetActivityPanel(model.activity());
    busy->addContent(m_activityPanel);
    column->addWidget(busy);

    m_attentionCard = new ProjectAttentionCard(screen);
    column->addWidget(m_attentionCard);
    m_goalsCard = new ProjectGoalsSummaryCard(screen);
    m_tasksCard = new ProjectTasksSummaryCard(screen);
    column->addWidget(new SummaryPair(m_goalsCard, m_tasksCard));

    auto* feed = new ProjectDashboardCard(QStringLiteral("Activity"), QStringLiteral("clock.arrow.circlepath"));
    m_feedView = new ProjectActivityFeedView(screen.feed());
    feed->addContent(m_feedView);
    column->addWidget(feed);
}

// What the cards still read is left behind with the tab; the next showing reads again.
ProjectOverviewTab::~ProjectOverviewTab()
{
    // This body runs before QWidget's destructor deletes the children, so both models are told
    // while the card and the panel still exist.
    m_model.health().disappear();
    m_model.activity().disappear();
}

// The host has to make this call; nothing in the tab reacts to being shown by itself.
void ProjectOverviewTab::cameOnScreen()
{
    m_healthCard->cameOnScreen();
    m_activityPanel->cameOnScreen();
}
