#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Core/Foundation/JSONValue.h"
#include "Models/Goals/GoalAutoStart.h"
#include "Net/Http/APIClient.h"

#include <QCoroTask>
#include <QString>

// The set-up dialogue that turns one sentence into a project goal, under
// "api/v2/projects/<slug>/goals/auto-start" (the slug and the request identifier each one
// encoded path segment). Starting, answering and resuming wait longer than the client's
// default, since the service interprets the text before it answers; reading the dialogue
// again and cancelling it use the default. Failures are the client's APIError, unchanged.
// Holds its client and nothing else.
class GoalAutoStartService {
public:
    static constexpr double defaultWorkTimeout = 180;

    // `workTimeout` (seconds) applies to start, answer and resume.
    explicit GoalAutoStartService(APIClient& api = APIClient::shared(), double workTimeout = defaultWorkTimeout)
        : m_api(&api), m_workTimeout(workTimeout)
    {
    }

    APIClient& api() const { return *m_api; }
    double workTimeout() const { return m_workTimeout; }

    // POST with "objective" (trimmed of white space and line breaks) and
    // "client_request_id"; no time zone.
    QCoro::Task<GoalAutoStart> start(QString slug, QString objective, QString clientRequestID,
                                     CancellationToken cancel = {}) const;
    // POST ".../<request>/answer" with "answer", trimmed the same way.
    QCoro::Task<GoalAutoStart> answer(QString slug, QString requestID, QString answer,
                                      CancellationToken cancel = {}) const;
    // GET ".../<request>".
    QCoro::Task<GoalAutoStart> state(QString slug, QString requestID, CancellationToken cancel = {}) const;
    // POST ".../<request>/resume" with an empty object.
    QCoro::Task<GoalAutoStart> resume(QString slug, QString requestID, CancellationToken cancel = {}) const;
    // DELETE ".../<request>"; the reply is not read.
    QCoro::Task<void> cancel(QString slug, QString requestID, CancellationToken cancel = {}) const;

    // "api/v2/projects/<slug>/goals/auto-start", and that + "/<request>".
    static QString path(QStringView slug);
    static QString dialoguePath(QStringView slug, QStringView requestID);
    static JSONObject startBody(const QString& objective, const QString& clientRequestID);

private:
    APIClient* m_api;
    double m_workTimeout;
};
