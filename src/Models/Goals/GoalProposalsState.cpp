/*
 * Reads the proposals of a project and picks out those still waiting, as copies that leave the
 * state untouched.
 */
#include "Models/Goals/GoalProposalsState.h"

#include "Models/Json/JsonDecode.h"
#include "Models/Json/WholeList.h"

QList<GoalProposal> GoalProposalsState::pendingOnes() const
{
    QList<GoalProposal> pending;
    for (const GoalProposal& proposal : proposals) {
        if (proposal.isPending())
            pending.append(proposal);
    }
    return pending;
}

GoalProposalsState GoalProposalsState::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the goal proposals");
    GoalProposalsState state;
    // Unlike the goal list, this does not skip a single bad element. An empty result can mean no
    // proposals or an unreadable list.
    state.proposals = Json::wholeListOrEmpty(o, u"proposals", &GoalProposal::fromJson).items;
    state.autonomy = Json::optString(o, u"autonomy");
    return state;
}
