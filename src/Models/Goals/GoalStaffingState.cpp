/*
 * Converts a goal's staffing answer from and to JSON and decides whether it leaves the owner
 * anything to answer. Nested offers go through one template that checks the shape before handing
 * over to the offer's own reader. The writer mirrors the reader member by member, so a key changed
 * in one must change in the other.
 */
#include "Models/Goals/GoalStaffingState.h"

#include "Models/Json/JsonDecode.h"
#include "Models/Json/JsonWrite.h"

namespace {

// A nested record, absent unless its member is an object.
template <class T>
std::optional<T> nested(const QJsonObject& o, QStringView key)
{
    const std::optional<QJsonObject> member = Json::optObject(o, key);
    if (!member)
        return std::nullopt;
    // Only the shape is forgiven here: an exception from the nested reader would pass through and
    // fail the whole reading.
    return T::fromJson(*member);
}

} // namespace

GoalStaffingState GoalStaffingState::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"a goal's staffing");
    GoalStaffingState s;
    s.staffingMode = Json::optString(o, u"staffing_mode");
    s.candidate = nested<StaffingCandidate>(o, u"candidate");
    // Missing or mistyped flags read as false, so need is never assumed.
    s.needed = Json::boolOr(o, u"needed");
    s.rosterFit = Json::optString(o, u"roster_fit");
    s.playbookOffer = nested<StaffingPlaybookOffer>(o, u"playbook_offer");
    s.buildOffer = nested<StaffingBuildOffer>(o, u"build_offer");
    s.needsOwner = Json::boolOr(o, u"needs_owner");
    s.proposeReason = Json::optString(o, u"propose_reason");
    s.blockedReason = Json::optString(o, u"blocked_reason");
    s.message = Json::stringOr(o, u"message");
    return s;
}

QJsonObject GoalStaffingState::toJson() const
{
    QJsonObject o;
    JsonWrite::optional(o, QStringLiteral("staffing_mode"), staffingMode);
    JsonWrite::optional(o, QStringLiteral("candidate"), candidate);
    o.insert(QStringLiteral("needed"), needed);
    JsonWrite::optional(o, QStringLiteral("roster_fit"), rosterFit);
    JsonWrite::optional(o, QStringLiteral("playbook_offer"), playbookOffer);
    JsonWrite::optional(o, QStringLiteral("build_offer"), buildOffer);
    o.insert(QStringLiteral("needs_owner"), needsOwner);
    JsonWrite::optional(o, QStringLiteral("propose_reason"), proposeReason);
    JsonWrite::optional(o, QStringLiteral("blocked_reason"), blockedReason);
    o.insert(QStringLiteral("message"), message);
    return o;
}

bool GoalStaffingState::hasAnyDoor() const
{
    // A candidate counts by mere presence, whereas the two offers must also be available. A build
    // offer with `available` false and an empty message gives false; adding any message text makes
    // it true.
    return candidate.has_value() || hasPlaybookDoor() || hasBuildDoor() || !message.isEmpty();
}
