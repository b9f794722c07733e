#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Core/Foundation/JSONValue.h"
#include "Models/Goals/GoalStaffingState.h"
#include "Net/Http/APIClient.h"

#include <QCoroTask>
#include <QString>

// Who does the work of one project goal, under "api/v2/projects/<slug>/goals/<goal>/staffing"
// (both one encoded path segment): reading the goal's staffing state, and the owner's
// answer — hire the proposed employee, hire from the catalogue, build a specialist, or turn
// down what was offered with a note. Failures are the client's APIError, unchanged; a
// successful answer's reply is not read. Nothing is retried. Holds its client and nothing
// else.
class GoalStaffingService {
public:
    explicit GoalStaffingService(APIClient& api = APIClient::shared()) : m_api(&api) {}

    APIClient& api() const { return *m_api; }

    QCoro::Task<GoalStaffingState> state(QString slug, QString goalID, CancellationToken cancel = {}) const;
    // {"listing_id"}, sent as given, also when empty.
    QCoro::Task<void> hire(QString slug, QString goalID, QString listingID, CancellationToken cancel = {}) const;
    // {"playbook_key"}, sent as given, also when empty.
    QCoro::Task<void> hirePlaybook(QString slug, QString goalID, QString key, CancellationToken cancel = {}) const;
    QCoro::Task<void> build(QString slug, QString goalID, QString brief, CancellationToken cancel = {}) const;
    QCoro::Task<void> dismiss(QString slug, QString goalID, QString listingID, QString playbookKey, QString note,
                              CancellationToken cancel = {}) const;

    static QString path(QStringView slug, QStringView goalID);
    // {"build": true}, with "brief" trimmed when something remains; a blank brief lets the
    // service work from its own.
    static JSONObject buildBody(const QString& brief);
    // "dismiss": {"listing_id"?, "playbook_key"?} naming what is turned down (each when not
    // empty, untrimmed), or true when neither is given; "owner_note" beside it, trimmed, when
    // something remains.
    static JSONObject dismissBody(const QString& listingID, const QString& playbookKey, const QString& note);

private:
    APIClient* m_api;
};
