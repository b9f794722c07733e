/*
 * Toggles a popover holding the fleet activity panel. openPopover() gets an activity model from
 * the sidebar's model, makeFrame() builds the panel around it, and choosing an agent closes the
 * popover before that agent is opened.
 */
#include "Views/Sidebar/FleetActivityButton.h"

#include "ViewModels/Projects/FleetActivityModel.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"
#include "Views/Projects/FleetActivityPanel.h"
#include "Views/Tools/ToolPopover.h"
#include "Views/Widgets/SettingsPanel.h"

FleetActivityButton::FleetActivityButton(AgentListViewModel& vm, QWidget* parent)
    : SidebarCreateLabel(symbol, title, parent)
    , m_vm(vm)
{
    connect(this, &QAbstractButton::clicked, this, &FleetActivityButton::openPopover);
}

SettingsPanel* FleetActivityButton::makeFrame(FleetActivityModel* model)
{
    auto* panel = new FleetActivityPanel(*model, FleetActivityPanel::Fit::scroll);
    auto* framed = new SettingsPanel(title, symbol, subtitle, panelSize, panel);
    model->setParent(framed); // goes with the frame that shows it, after the panel
    return framed;
}

void FleetActivityButton::openPopover()
{
    // The QPointer turns null once the popover is destroyed, so the next press opens a new one.
    if (m_popover) {
        m_popover->dismiss();
        return;
    }
    // The names follow the directory as it stands now.
    FleetActivityModel* model = m_vm.fleetActivity(nullptr);
    SettingsPanel* framed = makeFrame(model);
    // The cast relies on makeFrame() putting a FleetActivityPanel in the frame.
    auto* panel = static_cast<FleetActivityPanel*>(framed->content());
    auto* popover = new ToolPopover(framed, this, ToolPopover::Placement::Below);
    m_popover = popover;
    // The handler holds guarded pointers because the popover and the model, which belongs to the
    // frame, can be gone before this button is.
    const QPointer<ToolPopover> shown(popover);
    const QPointer<FleetActivityModel> chosenBy(model);
    connect(panel, &FleetActivityPanel::agentChosen, this, [shown, chosenBy](const QString& agentID) {
        if (shown)
            shown->dismiss(); // deleted later: the model is still there
        if (chosenBy)
            chosenBy->openAgent(agentID);
    });
    popover->open();
    panel->cameOnScreen();
}
