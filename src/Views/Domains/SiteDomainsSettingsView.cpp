/*
 * Hosts the domains panel in a settings page and refits its minimum height on each resize, so the
 * panel reaches down to the bottom margin.
 */
#include "Views/Domains/SiteDomainsSettingsView.h"

#include "ViewModels/Domains/SiteDomainsModel.h"
#include "Views/Domains/SiteDomainsPanel.h"
#include "Views/Widgets/SettingsCard.h"

#include <QScrollBar>

#include <algorithm>

SiteDomainsSettingsView::SiteDomainsSettingsView(SiteDomainsModel* model, QWidget* parent)
    : SettingsScaffold(QStringLiteral("Site domains"),
                       QStringLiteral("Your own domain for the sites your employees publish."), Qt::AlignLeft, parent)
    , m_model(model)
{
    // Ties the model's life to the page.
    m_model->setParent(this);
    m_panel = new SiteDomainsPanel(*m_model);
    m_panel->setMinimumHeight(panelMinimumHeight);
    addContent(new SettingsCard({m_panel}));
}

void SiteDomainsSettingsView::resizeEvent(QResizeEvent* event)
{
    SettingsScaffold::resizeEvent(event);
    fitPanel();
}

void SiteDomainsSettingsView::fitPanel()
{
    // Measured within the scrolled content, not the viewport, so the scroll position doesn't
    // change the result.
    const int top = m_panel->mapTo(column(), QPoint(0, 0)).y() + column()->mapTo(widget(), QPoint(0, 0)).y();
    m_panel->setMinimumHeight(std::max(panelMinimumHeight, viewport()->height() - top - bottomMargin));
}
