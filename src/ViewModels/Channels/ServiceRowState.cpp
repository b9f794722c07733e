/*
 * Builds a service's row from its catalog entry, its sign-in state and the busy flag, which leaves
 * the state's text unchanged.
 */
#include "ViewModels/Channels/ServiceRowState.h"

ServiceRowState ServiceRowState::of(const BrowserService& service, BrowserConnectionState state, bool busy)
{
    ServiceRowState row;
    row.id = service.id;
    row.label = service.label;
    row.icon = service.icon;
    row.state = state;
    switch (state) {
    case BrowserConnectionState::Disconnected:
        row.status = service.host;
        break;
    case BrowserConnectionState::Pending:
        row.status = pendingText;
        break;
    case BrowserConnectionState::Connected:
        row.status = signedInText;
        break;
    }
    row.busy = busy;
    row.toolTip = QStringLiteral("Open ") + service.host + QStringLiteral(" in the employee browser");
    // Must follow the switch, since it reads `row.status`: a connected service labelled "Mail"
    // gives "Mail, Signed in".
    row.accessibleName = service.label + QStringLiteral(", ") + row.status;
    return row;
}
