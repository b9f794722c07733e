/*
 * Shows a project's activity as a placeholder line, a block of event rows and a paging button, all
 * built once and only updated afterwards. A click asks the feed for older events, and the feed's
 * changed signal runs the one sync that brings every widget up to date. The feed is held by
 * reference and has to outlive the view.
 */
#include "Views/Projects/ProjectActivityFeedView.h"

#include "ViewModels/Projects/ProjectActivityFeedModel.h"
#include "Views/Projects/ProjectEventRows.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QVBoxLayout>

ProjectActivityFeedView::ProjectActivityFeedView(ProjectActivityFeedModel& feed, QWidget* parent)
    : QWidget(parent)
    , m_feed(feed)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(ProjectEventRows::rowSpacing);
    m_placeholder = new ThemedLabel(emptyText, AppFonts::inter(12), Theme::textFaint);
    m_placeholder->setWordWrap(true);
    column->addWidget(m_placeholder);
    m_rows = new ProjectEventRows;
    column->addWidget(m_rows);
    m_showEarlier = new CardButton(showEarlierText, CardButton::Look::borderless, Theme::green);
    m_showEarlier->setFont(AppFonts::inter(11.5));
    column->addWidget(m_showEarlier, 0, Qt::AlignLeft);
    connect(m_showEarlier, &QAbstractButton::clicked, this, [this] { auto paging = m_feed.showEarlier(); });
    connect(&m_feed, &ProjectActivityFeedModel::changed, this, &ProjectActivityFeedView::sync);
    sync();
}

void ProjectActivityFeedView::sync()
{
    const bool empty = m_feed.events().isEmpty();
    m_placeholder->setVisible(empty);
    // The list last handed to the rows is kept, so a change in the loading state alone updates the
    // button without rebuilding them.
    if (m_shown != m_feed.events()) {
        m_shown = m_feed.events();
        m_rows->setEvents(m_shown);
    }
    m_rows->setVisible(!empty);
    m_showEarlier->setVisible(m_feed.hasMore());
    m_showEarlier->setEnabled(m_feed.canShowEarlier());
}
