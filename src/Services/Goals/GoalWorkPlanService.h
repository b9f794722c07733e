#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Models/Goals/GoalWorkPlan.h"
#include "Net/Http/APIClient.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

// The plan of work of a project goal, at "api/v2/projects/<slug>/goals/<goal>/work-plan"
// (both one encoded path segment): read it, or answer it by starting it, sending it back or
// leaving the choice to the service. The answers' replies are not read. Failures reach the
// caller as the client's APIError, unchanged; nothing is retried.
class GoalWorkPlanService {
public:
    explicit GoalWorkPlanService(APIClient& api = APIClient::shared()) : m_api(&api) {}

    QCoro::Task<GoalWorkPlanState> state(QString slug, QString goalId, CancellationToken cancel = {}) const;
    // {"action": "accepted", "items"?: [{"objective"}…]}: one item per entry, as given
    // (empty ones included); no "items" without entries.
    QCoro::Task<void> accept(QString slug, QString goalId, QStringList edits, CancellationToken cancel = {}) const;
    // {"action": "dismissed", "feedback"?}: the note trimmed, left out when nothing remains.
    QCoro::Task<void> dismiss(QString slug, QString goalId, QString feedback, CancellationToken cancel = {}) const;
    // {"action": "let_them_decide"}.
    QCoro::Task<void> letThemDecide(QString slug, QString goalId, CancellationToken cancel = {}) const;

    static QString path(QStringView slug, QStringView goalId);
    static JSONObject acceptBody(const QStringList& edits);
    static JSONObject dismissBody(const QString& feedback);

private:
    APIClient* m_api;
};
