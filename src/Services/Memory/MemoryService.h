#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Core/Foundation/JSONValue.h"
#include "Models/Agents/AgentFileItem.h"
#include "Models/Memory/AgentSkillItem.h"
#include "Models/Memory/AgentTableItem.h"
#include "Models/Memory/GoalRunItem.h"
#include "Models/Artifacts/UserNote.h"
#include "Net/Http/APIClient.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

// One employee's memory on the service: its notes and data tables, its knowledge-base files
// and skills, its workspace's memory profile, the runs of its goals, and the changes to them;
// beside them the owner's decisions on what an employee remembered, under
// "api/v2/custom-agents/<id>/memory/".
//
// Every request names the employee's own workspace ("workspace_scope": "agent" in the query
// of reads and deletes, in the body of writes). Identifiers go into paths as one encoded
// segment each. A list reply is read whole: one element that cannot be read fails the reply,
// as does a missing or null list. Holds its client and nothing else; failures are the
// client's APIError, unchanged.
class MemoryService {
public:
    explicit MemoryService(APIClient& api = APIClient::shared()) : m_api(&api) {}

    APIClient& api() const { return *m_api; }

    // GET "api/v2/notes" with "agent_id" and "workspace_scope".
    QCoro::Task<QList<UserNote>> notes(QString agentId, CancellationToken cancel = {});
    // GET "api/v2/tables" with "agent_id" and "workspace_scope".
    QCoro::Task<QList<AgentTableItem>> tables(QString agentId, CancellationToken cancel = {});
    // GET ".../<id>/files".
    QCoro::Task<QList<AgentFileItem>> files(QString agentId, CancellationToken cancel = {});
    // GET ".../<id>/skills".
    QCoro::Task<QList<AgentSkillItem>> skills(QString agentId, CancellationToken cancel = {});
    // GET ".../<id>/memory-profile" with "workspace_scope": the reply object whole; a reply
    // that is not an object fails as unreadable.
    QCoro::Task<JSONObject> memoryProfile(QString agentId, CancellationToken cancel = {});
    // GET ".../<id>/goals/<goal>/runs" with "limit" = "20"; a longer reply is cut to 20.
    static constexpr int goalRunsLimit = 20;
    QCoro::Task<QList<GoalRunItem>> goalRuns(QString agentId, QString goalId, CancellationToken cancel = {});

    // POST "api/v2/notes" with "body", "agent_id", "workspace_scope" and, when not empty,
    // "title" (sent as given, spaces and all). The note the service answers with, wrapped in
    // "note" or bare; nothing when the reply is neither (the note was still taken).
    QCoro::Task<std::optional<UserNote>> addNote(QString agentId, std::optional<QString> title, QString body,
                                                 CancellationToken cancel = {});
    // DELETE "api/v2/notes/<note>" with "agent_id" and "workspace_scope"; the reply is not read.
    QCoro::Task<void> deleteNote(QString agentId, QString noteId, CancellationToken cancel = {});
    // PATCH ".../<id>/memory-profile" with "worker_user_facts" (the whole text, which replaces
    // the workspace's facts) and "workspace_scope"; the reply object, or an empty map when the
    // reply is not an object.
    QCoro::Task<JSONObject> patchWorkerUserFacts(QString agentId, QString facts, CancellationToken cancel = {});
    // PATCH ".../<id>" with `fields` as the whole body; the reply is not read.
    QCoro::Task<void> patchAgent(QString agentId, JSONObject fields, CancellationToken cancel = {});
    // DELETE ".../<id>/files" with "url"; the reply is not read.
    QCoro::Task<void> removeFile(QString agentId, QString url, CancellationToken cancel = {});

    // ".../memory/undo": takes back what the message reported as written.
    QCoro::Task<void> undoMemoryWrite(QString agentId, qint64 messageId, CancellationToken cancel = {});
    // ".../memory/promote" with "choice" ("promote" or "dismiss").
    QCoro::Task<void> decideMemoryPromotion(QString agentId, qint64 messageId, QString choice,
                                            CancellationToken cancel = {});
    // ".../memory/resolve" with "choice" ("keep_new", "restore_old" or "keep_both").
    QCoro::Task<void> resolveMemoryConflict(QString agentId, qint64 messageId, QString choice,
                                            CancellationToken cancel = {});

    static QString agentPath(QStringView agentId);
    static QString memoryPath(QStringView agentId, QStringView action);
    static JSONObject decisionBody(qint64 messageId, const std::optional<QString>& choice);
    static JSONObject noteBody(const QString& agentId, const std::optional<QString>& title, const QString& body);

    // How the reply of a note's creation is read: the note under "note", else the reply as a
    // note itself, else nothing. Never fails.
    static std::optional<UserNote> createdNote(const QByteArray& reply);
    // The reply of a facts rewrite: the object, or an empty map for anything else.
    static JSONObject objectOrEmpty(const QByteArray& reply);

private:
    QCoro::Task<void> post(QString agentId, QString action, qint64 messageId, std::optional<QString> choice,
                           CancellationToken cancel);

    APIClient* m_api;
};
