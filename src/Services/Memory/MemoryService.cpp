/*
 * Carries out each memory operation as one request for one agent. List reads go through readList,
 * which decodes the array under a given key. The three decisions on a memory message share post,
 * which joins memoryPath and decisionBody. Writes that return something hand their raw bytes to a
 * tolerant static reader, so an odd reply does not turn a write that succeeded into an error; the
 * other writes wait for the request and drop its reply.
 */
#include "Services/Memory/MemoryService.h"

#include "Models/Json/JsonDecode.h"
#include "Models/Json/KeepFirst.h"
#include "Models/Json/StrictJson.h"
#include "Net/Http/PathSegment.h"

namespace {

// Sent with notes, tables, the memory profile and the message decisions. Requests for files,
// skills and goal runs, and patchAgent, go out without it.
const QString workspaceScope = QStringLiteral("workspace_scope");
const QString ownWorkspace = QStringLiteral("agent");

// A reply that holds one list under `key`, read whole.
template <class Record, const char16_t* Key>
struct ListReply {
    QList<Record> items;

    static ListReply fromJson(const QJsonValue& value)
    {
        const QStringView key(Key);
        const QJsonObject o = Json::object(value, u"the memory reply");
        return {StrictJson::list(o.value(key), key, &Record::fromJson)};
    }
};

// These keys are named arrays because a string literal cannot itself be a template argument; an
// array at namespace scope can.
constexpr char16_t notesKey[] = u"notes";
constexpr char16_t tablesKey[] = u"tables";
constexpr char16_t filesKey[] = u"files";
constexpr char16_t skillsKey[] = u"skills";
constexpr char16_t runsKey[] = u"runs";

QueryItems agentQuery(const QString& agentId)
{
    return {{QStringLiteral("agent_id"), agentId}, {workspaceScope, ownWorkspace}};
}

// `most`: the limit the query asks for, to which a longer reply is cut (none when negative).
template <class Record, const char16_t* Key>
QCoro::Task<QList<Record>> readList(APIClient& api, QString path, QueryItems query, CancellationToken cancel,
                                    qsizetype most = -1)
{
    // The cut is applied to a reply that is already decoded, so records past the limit are still
    // read before they are dropped. The client is held by reference and must outlive the task;
    // path and query are the task's own copies.
    auto request = api.getTrimmed<ListReply<Record, Key>>(
        std::move(path), std::move(query), [most](ListReply<Record, Key>& r) { Json::keepFirst(r.items, most); },
        cancel);
    ListReply<Record, Key> reply = co_await request;
    co_return std::move(reply.items);
}

} // namespace

QCoro::Task<QList<UserNote>> MemoryService::notes(QString agentId, CancellationToken cancel)
{
    return readList<UserNote, notesKey>(*m_api, QStringLiteral("api/v2/notes"), agentQuery(agentId), std::move(cancel));
}

QCoro::Task<QList<AgentTableItem>> MemoryService::tables(QString agentId, CancellationToken cancel)
{
    return readList<AgentTableItem, tablesKey>(*m_api, QStringLiteral("api/v2/tables"), agentQuery(agentId),
                                               std::move(cancel));
}

QCoro::Task<QList<AgentFileItem>> MemoryService::files(QString agentId, CancellationToken cancel)
{
    return readList<AgentFileItem, filesKey>(*m_api, agentPath(agentId) + QStringLiteral("/files"), {},
                                             std::move(cancel));
}

QCoro::Task<QList<AgentSkillItem>> MemoryService::skills(QString agentId, CancellationToken cancel)
{
    return readList<AgentSkillItem, skillsKey>(*m_api, agentPath(agentId) + QStringLiteral("/skills"), {},
                                               std::move(cancel));
}

QCoro::Task<JSONObject> MemoryService::memoryProfile(QString agentId, CancellationToken cancel)
{
    return m_api->get<JSONObject>(agentPath(agentId) + QStringLiteral("/memory-profile"), {{workspaceScope, ownWorkspace}},
                                  std::move(cancel));
}

QCoro::Task<QList<GoalRunItem>> MemoryService::goalRuns(QString agentId, QString goalId, CancellationToken cancel)
{
    // The same constant is the limit asked for and the limit kept, so a service that ignores the
    // query still cannot make the list longer.
    return readList<GoalRunItem, runsKey>(*m_api,
                                          agentPath(agentId) + QStringLiteral("/goals/") + pathSegment(goalId)
                                              + QStringLiteral("/runs"),
                                          {{QStringLiteral("limit"), QString::number(goalRunsLimit)}},
                                          std::move(cancel), goalRunsLimit);
}

QCoro::Task<std::optional<UserNote>> MemoryService::addNote(QString agentId, std::optional<QString> title, QString body,
                                                            CancellationToken cancel)
{
    // A refused request throws here and no note is read. A result of none therefore means that the
    // note was accepted but the reply did not describe it.
    QByteArray reply = co_await m_api->postJSONRaw(QStringLiteral("api/v2/notes"), noteBody(agentId, title, body), cancel);
    co_return co_await APIClient::readInBackground(std::move(reply), &MemoryService::createdNote, cancel);
}

QCoro::Task<void> MemoryService::deleteNote(QString agentId, QString noteId, CancellationToken cancel)
{
    // The note is named in the path, and the agent and scope still go along in the query.
    auto removing = m_api->deleteRaw(QStringLiteral("api/v2/notes/") + pathSegment(noteId), agentQuery(agentId), cancel);
    co_await removing;
}

QCoro::Task<JSONObject> MemoryService::patchWorkerUserFacts(QString agentId, QString facts, CancellationToken cancel)
{
    JSONObject body;
    // The facts are sent even when empty.
    body.insert(QStringLiteral("worker_user_facts"), facts);
    body.insert(workspaceScope, ownWorkspace);
    QByteArray reply = co_await m_api->patchJSONRaw(agentPath(agentId) + QStringLiteral("/memory-profile"), body, cancel);
    co_return co_await APIClient::readInBackground(std::move(reply), &MemoryService::objectOrEmpty, cancel);
}

QCoro::Task<void> MemoryService::patchAgent(QString agentId, JSONObject fields, CancellationToken cancel)
{
    // The caller's fields are the whole body; nothing is added to them here.
    auto patching = m_api->patchJSONRaw(agentPath(agentId), std::move(fields), cancel);
    co_await patching;
}

QCoro::Task<void> MemoryService::removeFile(QString agentId, QString url, CancellationToken cancel)
{
    // The file is identified by its address as a query value, not by a path segment.
    auto removing = m_api->deleteRaw(agentPath(agentId) + QStringLiteral("/files"), {{QStringLiteral("url"), url}}, cancel);
    co_await removing;
}

QCoro::Task<void> MemoryService::undoMemoryWrite(QString agentId, qint64 messageId, CancellationToken cancel)
{
    // An undo has no choice to make, and passing none keeps "choice" out of the body.
    auto posting = post(std::move(agentId), QStringLiteral("undo"), messageId, std::nullopt, cancel);
    co_await posting;
}

QCoro::Task<void> MemoryService::decideMemoryPromotion(QString agentId, qint64 messageId, QString choice,
                                                       CancellationToken cancel)
{
    auto posting = post(std::move(agentId), QStringLiteral("promote"), messageId, std::move(choice), cancel);
    co_await posting;
}

QCoro::Task<void> MemoryService::resolveMemoryConflict(QString agentId, qint64 messageId, QString choice,
                                                       CancellationToken cancel)
{
    auto posting = post(std::move(agentId), QStringLiteral("resolve"), messageId, std::move(choice), cancel);
    co_await posting;
}

QString MemoryService::agentPath(QStringView agentId)
{
    return QStringLiteral("api/v2/custom-agents/") + pathSegment(agentId);
}

QString MemoryService::memoryPath(QStringView agentId, QStringView action)
{
    // The agent's identifier is encoded by agentPath, but the action is appended as it stands, so
    // it must be a plain path word. Agent "7" with "undo" gives
    // "api/v2/custom-agents/7/memory/undo".
    return agentPath(agentId) + QStringLiteral("/memory/") + action.toString();
}

JSONObject MemoryService::decisionBody(qint64 messageId, const std::optional<QString>& choice)
{
    JSONObject body;
    // A double holds whole numbers exactly only up to 2^53: 9007199254740993 would go out as
    // 9007199254740992 and name another message.
    body.insert(QStringLiteral("message_id"), JSONValue(messageId)); // every digit, never a double
    // Only an absent choice is left out; an empty one is sent.
    if (choice)
        body.insert(QStringLiteral("choice"), *choice);
    body.insert(workspaceScope, ownWorkspace);
    return body;
}

JSONObject MemoryService::noteBody(const QString& agentId, const std::optional<QString>& title, const QString& body)
{
    JSONObject fields;
    fields.insert(QStringLiteral("body"), body);
    fields.insert(QStringLiteral("agent_id"), agentId);
    fields.insert(workspaceScope, ownWorkspace);
    // An empty title counts as no title, while the body text is sent whatever it holds.
    if (title && !title->isEmpty())
        fields.insert(QStringLiteral("title"), *title);
    return fields;
}

std::optional<UserNote> MemoryService::createdNote(const QByteArray& reply)
{
    QJsonValue value;
    try {
        value = Json::parseDocument(reply);
    } catch (const DecodeError&) {
        return std::nullopt; // not JSON (an empty body among them): the note was taken all the same
    }
    if (value.isObject()) {
        // The wrapped form is tried first, {"note": {...}}, then the reply itself as a bare note.
        // A "note" that is null or cannot be read does not end the attempt; it falls through to
        // the second try.
        const QJsonValue wrapped = value.toObject().value(u"note");
        if (!wrapped.isUndefined() && !wrapped.isNull()) {
            try {
                return UserNote::fromJson(wrapped);
            } catch (const DecodeError&) {
            }
        }
    }
    try {
        return UserNote::fromJson(value);
    } catch (const DecodeError&) {
        return std::nullopt;
    }
}

JSONObject MemoryService::objectOrEmpty(const QByteArray& reply)
{
    try {
        // Broken JSON, a list or plain text all end in the empty object, so a caller cannot tell
        // them from a reply of {}.
        const QJsonValue value = Json::parseDocument(reply);
        if (value.isObject())
            return JsonDecode<JSONObject>::decode(value);
    } catch (const DecodeError&) {
    }
    return {};
}

QCoro::Task<void> MemoryService::post(QString agentId, QString action, qint64 messageId,
                                      std::optional<QString> choice, CancellationToken cancel)
{
    // The path and body take views and references to this coroutine's own parameters, which live
    // in its frame until it ends.
    auto posting = m_api->postJSONRaw(memoryPath(agentId, action), decisionBody(messageId, choice), cancel);
    co_await posting;
}
