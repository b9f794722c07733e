#pragma once

#include "Models/AddMemberResponse.h"
#include "Net/Cancellation.h"

#include <QCoroTask>
#include <QString>

class APIClient;

// The client of a team's membership under "api/v2/teams/<slug>". It holds the client
// and nothing else; every operation is one request and throws the client's APIError
// unchanged. Slugs and identifiers go into the path as one encoded segment.
class TeamService {
public:
    // The generation of a new member can take a minute or more.
    static constexpr double addMemberTimeout = 330;

    explicit TeamService(APIClient& api);

    // POST "api/v2/teams/<slug>/members" with {"brief": brief}, waiting up to 330 s:
    // the service generates an employee from the brief and adds it to the team.
    QCoro::Task<AddMemberResponse> addMember(QString slug, QString brief, CancellationToken cancel = {}) const;
    // PATCH "api/v2/teams/<slug>/members/<agentId>" with {"action": action}; the reply
    // body is not read. The application sends the action "remove".
    QCoro::Task<void> memberAction(QString slug, QString agentId, QString action, CancellationToken cancel = {}) const;

    static QString teamPath(QStringView slug);

private:
    APIClient* m_api;
};
