#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Core/Foundation/JSONValue.h"
#include "Models/Agents/BrainModel.h"
#include "Models/Creation/AgentDraft.h"
#include "Models/Creation/ClarificationAnswer.h"
#include "Models/Creation/GenerateJob.h"
#include "Models/Creation/TeamDraft.h"
#include "Models/Creation/TeamGenerateJob.h"
#include "Net/Http/APIClient.h"
#include "Services/Creation/GenerationStart.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

// The client of the requests behind the create wizard: start generating an employee or
// a team draft, read a generation job, create the employee, create the team.
//
// It holds the client and a time-out and nothing else; every operation is one request
// without retry, and a failure of transport or an error status is the client's APIError,
// thrown unchanged (a cancelled token gives APIError::cancelled). Bodies leave out the
// optional keys they do not send; they never send null. Lengths count user-perceived
// characters.
class CreateAgentService {
public:
    // `timeout` (seconds) applies to the four POST requests.
    explicit CreateAgentService(APIClient& api = APIClient::shared(), double timeout = APIClient::defaultTimeout)
        : m_api(&api), m_timeout(timeout)
    {
    }

    APIClient& api() const { return *m_api; }
    double timeout() const { return m_timeout; }

    // POST "api/v2/custom-agents/generate". The job is the round's new generation session;
    // the immediate draft is the reply when it decodes as a draft whose mode is set and
    // is not "pending" (an absent mode, "pending" or a reply that does not decode: poll).
    QCoro::Task<GenerationStart<AgentDraft>> startGenerate(QString description, QString agentType, int round,
                                                           QList<ClarificationAnswer> clarifications,
                                                           bool forceReady, std::optional<BrainModel> builder,
                                                           CancellationToken cancel = {}) const;
    // POST "api/v2/custom-agents/generate-team"; as startGenerate, for a team.
    QCoro::Task<GenerationStart<TeamDraft>> startGenerateTeam(QString description, int round,
                                                              QList<ClarificationAnswer> clarifications,
                                                              bool forceReady, CancellationToken cancel = {}) const;

    // GET "api/v2/custom-agents/jobs/<jobId>" read as the employee's or the team's job;
    // a reply that does not decode is APIError decoding.
    QCoro::Task<GenerateJob> job(QString jobId, CancellationToken cancel = {}) const;
    QCoro::Task<TeamGenerateJob> teamJob(QString jobId, CancellationToken cancel = {}) const;

    // POST "api/v2/custom-agents": the new employee's identifier, read from the reply's
    // "id", else its "agent" object's "id" (a text, or a whole number kept digit for
    // digit). A reply that names no employee fails with APIError decoding: a created
    // employee always has an identifier.
    QCoro::Task<QString> create(QString name, QString brief, AgentDraft draft, QString agentType, QString triggerType,
                                std::optional<qint64> intervalMinutes, std::optional<BrainModel> brain,
                                std::optional<QString> projectSlug, CancellationToken cancel = {}) const;

    // POST "api/v2/teams": the new team's slug, the reply's "group_slug" when it gives
    // one, else the team slug of the label (GroupSlug::teamSlug), which also ends every
    // member's name. A reply that is not a JSON object fails with
    // APIError decoding.
    QCoro::Task<QString> createTeam(QString label, TeamDraft team, QString brief, std::optional<QString> projectSlug,
                                    CancellationToken cancel = {}) const;

    // --- The pieces, on their own -------------------------------------------------------------

    static QString jobPath(QStringView jobId);

    // A new generation session: a random UUID, 36 characters, upper-case, with hyphens.
    static QString newSessionId();

    // The body of a generation round. `agentType` and `builder` belong to an employee's
    // round: a team's round passes no agent type (and no builder).
    static JSONObject generateBody(const QString& description, const std::optional<QString>& agentType, int round,
                                   const QList<ClarificationAnswer>& clarifications, bool forceReady,
                                   const std::optional<BrainModel>& builder, const QString& sessionId);
    // The immediate draft of a generation reply (see startGenerate).
    static std::optional<AgentDraft> immediateDraft(const QByteArray& reply);
    static std::optional<TeamDraft> immediateTeamDraft(const QByteArray& reply);

    static JSONObject employeeBody(const QString& name, const QString& brief, const AgentDraft& draft,
                                   const QString& agentType, const QString& triggerType,
                                   std::optional<qint64> intervalMinutes, const std::optional<BrainModel>& brain,
                                   const std::optional<QString>& projectSlug);
    // Throws APIError decoding when the reply names no employee.
    static QString createdId(const QByteArray& reply);

    static JSONObject teamBody(const QString& label, const TeamDraft& team, const QString& brief,
                               const std::optional<QString>& projectSlug);
    // Throws APIError decoding when the reply is not a JSON object.
    static QString createdTeamSlug(const QByteArray& reply, const QString& labelSlug);

private:
    APIClient* m_api;
    double m_timeout;
};
