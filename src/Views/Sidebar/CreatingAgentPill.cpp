/*
 * Mirrors the creation flow in a clickable status pill: a change of the step, the kind or the
 * edited team name runs refresh(), which rewrites both labels from the flow. The sidebar decides
 * whether the pill shows.
 */
#include "Views/Sidebar/CreatingAgentPill.h"

#include "ViewModels/Sidebar/AgentListViewModel.h"
#include "ViewModels/Creation/CreateAgentViewModel.h"
#include "Views/Widgets/ThemedSpinner.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/TokenLabel.h"

CreatingAgentPill::CreatingAgentPill(AgentListViewModel& vm, QWidget* parent)
    : SidebarStatusPill(parent)
    , m_vm(vm)
{
    setIndicator(new ThemedSpinner(Theme::green, 16));
    CreateAgentViewModel& flow = m_vm.navigation().createFlow();
    connect(&flow, &CreateAgentViewModel::stepChanged, this, &CreatingAgentPill::refresh);
    connect(&flow, &CreateAgentViewModel::kindChanged, this, &CreatingAgentPill::refresh);
    connect(&flow, &CreateAgentViewModel::editedTeamNameChanged, this, &CreatingAgentPill::refresh);
    connect(this, &QAbstractButton::clicked, this,
            [this] { m_vm.navigation().startCreateAgent(CreateAgentViewModel::Kind::Solo); });
    // The signals report only later changes, so the first texts are set here.
    refresh();
}

// Keeps no state of its own, so it can be called at any time; the sidebar's syncTop() does so just
// before it shows or hides the pill.
void CreatingAgentPill::refresh()
{
    const CreateAgentViewModel& flow = m_vm.navigation().createFlow();
    const bool team = flow.kind() == CreateAgentViewModel::Kind::Team;
    const bool review = flow.step() == CreateAgentViewModel::Step::Review;
    if (review)
        titleLabel()->setText(team ? QStringLiteral("Review team") : QStringLiteral("Review employee"));
    else
        titleLabel()->setText(team ? QStringLiteral("Creating team\u2026") : QStringLiteral("Creating employee\u2026"));
    detailLabel()->setText(team ? flow.finalTeamLabel() : flow.agentName());
}
