/*
 * Shows one proposed metric as a card and passes the owner's decision to the model. Both buttons
 * call the same decide(), with false for "Dismiss" and true for "Accept", and hand over the row's
 * own copy of the proposal. The row does not remove itself after a decision, and sync() has to be
 * called when the model's busy state changes.
 */
#include "Views/Metrics/MetricProposalRow.h"

#include "Models/Text/OutsideName.h"
#include "ViewModels/Metrics/ProjectMetricsModel.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/OutlinedCard.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

MetricProposalRow::MetricProposalRow(ProjectMetricsModel* model, ProjectMetricProposal proposal, QWidget* parent)
    : QWidget(parent), m_model(model), m_proposal(std::move(proposal))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(11, 11, 11, 11);
    column->setSpacing(5);
    m_title = new ThemedLabel(m_proposal.title(), AppFonts::inter(12.5, QFont::DemiBold), Theme::textPrimary);
    m_title->setWordWrap(true);
    column->addWidget(m_title);
    // An empty rationale gets no label, so no gap is left in the column. The pointer then stays
    // null, as m_agent does without an agent label, and users of those accessors must check for
    // it.
    if (!m_proposal.rationale.isEmpty()) {
        m_rationale = new ThemedLabel(m_proposal.rationale, AppFonts::inter(11), Theme::textSecondary);
        m_rationale->setWordWrap(true);
        column->addWidget(m_rationale);
    }
    auto* line = new QHBoxLayout;
    line->setSpacing(8);
    if (!m_proposal.agentLabel.isEmpty()) {
        m_agent = new ThemedLabel(QLatin1Char('@') + OutsideName::inText(m_proposal.agentLabel), AppFonts::mono(10), Theme::accent);
        line->addWidget(m_agent);
    }
    // The stretch keeps the buttons at the right edge whether or not an agent label stands before
    // it.
    line->addStretch(1);
    m_dismiss = new CardButton(QStringLiteral("Dismiss"), CardButton::Look::bordered, Theme::accent);
    m_accept = new CardButton(QStringLiteral("Accept"), CardButton::Look::prominent, Theme::accent);
    line->addWidget(m_dismiss);
    line->addWidget(m_accept);
    column->addLayout(line);
    connect(m_dismiss, &CardButton::clicked, this, [this] {
        if (m_model)
            auto deciding = m_model->decide(m_proposal, false);
    });
    connect(m_accept, &CardButton::clicked, this, [this] {
        if (m_model)
            auto deciding = m_model->decide(m_proposal, true);
    });
    sync();
}

void MetricProposalRow::sync()
{
    // A model that is gone counts as not idle, so both buttons are off when a click could reach
    // nothing.
    const bool idle = m_model && !m_model->isBusy();
    m_dismiss->setEnabled(idle);
    m_accept->setEnabled(idle);
}

void MetricProposalRow::paintEvent(QPaintEvent*)
{
    OutlinedCard::paint(*this, 11, Theme::actionSurface, Theme::actionBorder);
}
