/*
 * Fills the body with one info card holding a fixed text; the layout makes the body the card's
 * parent.
 */
#include "Views/Settings/LaterAgentPageBody.h"

#include "Views/Settings/SettingsDetailView.h"
#include "Views/Settings/SettingsInfoCard.h"

#include <QVBoxLayout>

LaterAgentPageBody::LaterAgentPageBody(QWidget* parent)
    : AgentScopedBody(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_note = new SettingsInfoCard(SettingsDetailView::laterPageText);
    layout->addWidget(m_note);
}
