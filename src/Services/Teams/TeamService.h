#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Core/Foundation/JSONValue.h"
#include "Models/Teams/LoopToolConfig.h"
#include "Models/Billing/TeamUsageResponse.h"
#include "Models/Teams/AddMemberResponse.h"
#include "Models/Teams/TeamPatchResponse.h"

#include <QCoroTask>
#include <QString>

class APIClient;

// The client of a team's settings, usage and membership under "api/v2/teams/<slug>". It
// holds the client and nothing else; every operation is one request and throws the
// client's APIError unchanged. Slugs and identifiers go into the path as one encoded
// segment.
//
// The settings change bodies the application sends, one form per request:
//   {"reviewer_handle": handle}  (the empty text clears the reviewer)
//   {"handoff_depth": depth}
//   {"loop_mode", "loop_max_iterations", "loop_max_tokens", "loop_max_cost_usd",
//    "loop_quality_threshold", "loop_stop_on_no_improvement"}  (always all six)
//   {"budget_usd_month": dollars}
class TeamService {
public:
    // The generation of a new member can take minutes: the request waits this long
    // (seconds of silence) before it fails.
    static constexpr double defaultAddMemberTimeout = 330;

    explicit TeamService(APIClient& api, double addMemberTimeout = defaultAddMemberTimeout);

    double addMemberTimeout() const { return m_addMemberTimeout; }

    // PATCH "api/v2/teams/<slug>" with the body as given. A reply without a body (204)
    // counts as {"ok": true}; a body that cannot be read as the change reply fails with
    // APIError::decoding, so a garbled answer is never taken for a saved change.
    QCoro::Task<TeamPatchResponse> patch(QString slug, JSONObject body, CancellationToken cancel = {}) const;

    // GET "api/v2/teams/<slug>/usage".
    QCoro::Task<TeamUsageResponse> usage(QString slug, CancellationToken cancel = {}) const;

    // POST "api/v2/teams/<slug>/members" with {"brief": brief}, waiting up to
    // addMemberTimeout(): the service generates an employee from the brief and adds it to
    // the team before it answers.
    QCoro::Task<AddMemberResponse> addMember(QString slug, QString brief, CancellationToken cancel = {}) const;
    // PATCH "api/v2/teams/<slug>/members/<agentId>" with {"action": action}; the reply
    // body is not read. The application sends the action "remove".
    QCoro::Task<void> memberAction(QString slug, QString agentId, QString action, CancellationToken cancel = {}) const;

    static QString teamPath(QStringView slug);
    // The change reply of a PATCH body (see patch()); throws APIError::decoding.
    static TeamPatchResponse readPatchReply(const QByteArray& body);

    // The four change bodies.
    static JSONObject reviewerBody(const QString& handle);
    static JSONObject handoffDepthBody(qint64 depth);
    static JSONObject loopBody(const LoopToolConfig& loop);
    static JSONObject budgetBody(double usd);

private:
    APIClient* m_api;
    double m_addMemberTimeout;
};
