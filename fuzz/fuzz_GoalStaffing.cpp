// A goal's staffing reply read as the service's replies are read: any body either decodes or
// fails as a decoding error (only a body that is not an object fails), and nothing crashes
// or hangs. What decodes writes itself back as a state that reads the same and offers the
// same doors, and the owner's answers built from its texts are bodies the client can send.
#include "Core/Foundation/JSONValue.h"
#include "FuzzInput.h"
#include "FuzzJson.h"
#include "Models/Goals/GoalStaffingState.h"
#include "Models/Json/JsonDecode.h"
#include "Services/Goals/GoalStaffingService.h"

#include <QJsonDocument>

#include <cmath>

using FuzzInput::require;

namespace {

bool finitePrice(const std::optional<StaffingCandidate>& candidate)
{
    return !candidate || !candidate->monthlyPriceUsd || std::isfinite(*candidate->monthlyPriceUsd);
}

void sameState(const GoalStaffingState& a, const GoalStaffingState& b)
{
    require(a.staffingMode == b.staffingMode && a.needed == b.needed && a.rosterFit == b.rosterFit);
    require(a.playbookOffer == b.playbookOffer && a.buildOffer == b.buildOffer);
    require(a.needsOwner == b.needsOwner && a.proposeReason == b.proposeReason && a.blockedReason == b.blockedReason);
    require(a.message == b.message && a.hasAnyDoor() == b.hasAnyDoor());
    if (a.candidate && b.candidate)
        require(qHash(*a.candidate) == qHash(*b.candidate) || !finitePrice(a.candidate));
    require(a.candidate.has_value() == b.candidate.has_value());
}

void answers(const GoalStaffingState& state)
{
    const QString listing = state.candidate ? state.candidate->listingID : QString();
    const QString key = state.playbookOffer ? state.playbookOffer->key : QString();
    const JSONObject dismissed = GoalStaffingService::dismissBody(listing, key, state.message);
    require(dismissed.contains(QStringLiteral("dismiss")));
    require(dismissed.value(QStringLiteral("dismiss")).kind()
            == (listing.isEmpty() && key.isEmpty() ? JSONValue::Kind::Bool : JSONValue::Kind::Object));
    require(!JSONValue::serialize(dismissed).isEmpty());
    const JSONObject built = GoalStaffingService::buildBody(state.buildOffer ? state.buildOffer->brief : QString());
    require(built.value(QStringLiteral("build")).kind() == JSONValue::Kind::Bool);
    require(!JSONValue::serialize(built).isEmpty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<QJsonValue> value = FuzzJson::document(data, size);
    if (!value)
        return 0;
    const std::optional<GoalStaffingState> state = FuzzJson::decoded<GoalStaffingState>(*value);
    require(state.has_value() == value->isObject());
    if (!state)
        return 0;
    const QJsonObject encoded = state->toJson();
    sameState(*state, GoalStaffingState::fromJson(encoded));
    if (finitePrice(state->candidate)) {
        const QByteArray wire = QJsonDocument(encoded).toJson(QJsonDocument::Compact);
        sameState(*state, GoalStaffingState::fromJson(Json::parseDocument(wire)));
    }
    answers(*state);
    return 0;
}
