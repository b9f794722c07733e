#pragma once

// The conversations of the stand-in service: every account's employee and team chats,
// the replies on their way, and the thread that delivers them over the chats' streams.
// Shared by the chat, card, goal and team-chat route groups, which reach a chat through
// a StandInChatRef. Thread-safe.
//
// A chat is seeded on first use: an employee's with a short exchange (after `depth` older
// messages when it has a deep history), a team's with a planning conversation of a few
// dozen messages between the owner, the lead and its members; one whose employee record
// sets "chat_empty": true starts with nothing. A chat whose employee or orchestrator record sets "chat_cards": true also holds
// one card of each kind the chat answers: an approval, the memory cards, a phone
// hand-over, a payment-account prompt and a goal result waiting for review. One whose
// employee record sets "chat_live_browser": true also holds the steps in which the employee
// showed its cloud browser, each with a viewer address on the stand-in's own origin
// ("/live/<session>/vnc.html"): one without "expires_at" (which the next session ends), one
// whose later step reports it ended, and the newest, still live, expiring 15 minutes ahead.
// One whose record sets "chat_mail": true also holds e-mails the employee received.

#include "StandInRoutes.h"

#include <httplib.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// Which conversation a request addresses, and what seeds it on first use.
struct StandInChatRef {
    std::string accountId;
    std::string chatKey; // the employee's identifier, or "team:" + the team's slug
    QString name;        // the employee's name, or the team's label
    qint64 depth = 0;    // older messages seeded before the usual few
    bool cards = false;  // seeded with the cards
    bool artifacts = false; // seeded with one artifact of each kind the preview shows
    bool mail = false;      // seeded with e-mails the employee received (StandInMailSeed.cpp)
    bool empty = false;  // seeded with nothing: a chat that has not started yet
    bool liveBrowser = false; // seeded with live cloud-browser steps
    QString origin;      // "http://" and the Host the chat was first asked for under
    QJsonArray members;  // a team's members: {id, handle, name}, the handle being the name
    QString leadId;      // a team's orchestrator

    bool isTeam() const { return chatKey.rfind("team:", 0) == 0; }
    // The stream the chat's events go out on: the chat's key.
    const std::string& streamKey() const { return chatKey; }
    // The goal run whose result the seeded cards ask the owner to review.
    QString seededRunId() const;
};

// The employee's chat, or the error reply already written (401, 404). Locks the state.
std::optional<StandInChatRef> employeeChatRef(StandInState& state, const httplib::Request& req,
                                              httplib::Response& res, const std::string& agentId);
// The team's chat, or the error reply already written. A team is the account's
// employees whose group label gives the slug; its orchestrator leads the chat.
std::optional<StandInChatRef> teamChatRef(StandInState& state, const httplib::Request& req, httplib::Response& res,
                                          const QString& slug);
// The same for a signed-in account, with the state's mutex held; nothing when the account
// has no such team.
std::optional<StandInChatRef> teamChatRefLocked(StandInState& state, const std::string& accountId, const QString& slug);

class StandInChatStore {
public:
    StandInChatStore(StandInState& state, std::chrono::milliseconds replyDelay);
    ~StandInChatStore();
    StandInChatStore(const StandInChatStore&) = delete;
    StandInChatStore& operator=(const StandInChatStore&) = delete;

    // A page: the newest `limit` messages, or those before `before`; with `since`,
    // everything after it. With the paging record ("page").
    QJsonObject history(const StandInChatRef& chat, std::optional<qint64> since, std::optional<qint64> before,
                        qint64 limit);

    // Every message of the chat, oldest first.
    std::vector<QJsonObject> messages(const StandInChatRef& chat);

    // Stores the owner's message (once per client request identifier) and schedules the
    // reply (a team's lead acknowledges it at once); the send reply as the service gives it.
    QJsonObject send(const StandInChatRef& chat, const QString& text, const QJsonArray& attachments,
                     const QString& clientRequestId);

    // Drops the replies still on their way; true when there was one. A worker run's report
    // is not the chat's turn and still comes.
    bool stop(const StandInChatRef& chat);
    // Sends every reply still on its way now, as if its delay had passed (tests that hold
    // replies back with a long delay let them go when they are ready for them).
    void replyNow();

    // A worker run's report into the chat, after the reply delay as an employee's reply: the
    // step it took, its result and the turn's spend. In a team chat `speaker` writes it.
    void reportRun(const StandInChatRef& chat, const QString& speaker);

    std::optional<QJsonObject> step(const StandInChatRef& chat, qint64 id);

    // What the service answers for one uploaded file.
    QJsonObject describeUpload(const std::string& agentId, const httplib::MultipartFormData& part);

    // Stores a new message and delivers it over the chat's stream.
    QJsonObject append(const StandInChatRef& chat, const QString& role, const QString& content,
                       const QJsonObject& metadata);

    // Changes the message with that identifier under the store's lock. `change` answers
    // an HTTP status: 200 when it changed the message, which then goes out over the
    // stream again; any other status leaves the message as it was. 404 when the chat has
    // no such message.
    int update(const StandInChatRef& chat, qint64 id, const std::function<int(QJsonObject& message)>& change);

private:
    struct Pending {
        std::chrono::steady_clock::time_point due;
        StandInChatRef chat;
        QString text;
        int turn = 0;
        std::optional<QString> runBy; // a worker run's report, written by this member (may be empty)
    };
    using Key = std::pair<std::string, std::string>; // account, chat

    static qint64 idOf(const QJsonObject& m);
    // Call with m_mutex held.
    std::vector<QJsonObject>& messagesOf(const StandInChatRef& chat);
    QJsonObject message(const StandInChatRef& chat, const QString& role, const QString& content,
                        const QJsonObject& metadata, const QString& agentId = {});
    void seedOlder(std::vector<QJsonObject>& messages, const StandInChatRef& chat);
    void seedEmployee(std::vector<QJsonObject>& messages, const StandInChatRef& chat);
    void seedTeam(std::vector<QJsonObject>& messages, const StandInChatRef& chat);
    void seedCards(std::vector<QJsonObject>& messages, const StandInChatRef& chat);
    void seedSettledCards(std::vector<QJsonObject>& messages, const StandInChatRef& chat);
    // StandInArtifactSeed.cpp
    void seedArtifacts(std::vector<QJsonObject>& messages, const StandInChatRef& chat);
    void seedLiveBrowser(std::vector<QJsonObject>& messages, const StandInChatRef& chat);
    // StandInMailSeed.cpp
    void seedMail(std::vector<QJsonObject>& messages, const StandInChatRef& chat);
    std::vector<QJsonObject> replyTo(const Pending& p);
    std::vector<QJsonObject> runReport(const Pending& p);
    std::vector<QJsonObject> teamReplyTo(const Pending& p);
    void publish(const StandInChatRef& chat, const QJsonObject& message);
    void run();

    StandInState& m_state;
    const std::chrono::milliseconds m_replyDelay;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::map<Key, std::vector<QJsonObject>> m_chats;
    std::map<Key, int> m_turns;
    std::vector<Pending> m_pending;
    qint64 m_lastId = 1000;
    qint64 m_uploads = 0;
    bool m_stopping = false;
    std::thread m_worker; // last: it starts running in the constructor
};

// The route groups that share the chat store, installed by installChatRoutes.
// Approvals of an employee's proposals, memory decisions and the payment account:
//   POST api/v2/custom-agents/<id>/proposals/<message id>   {"action": "accept" | "reject"}
//   POST api/v2/custom-agents/<id>/memory/undo | promote | resolve
//   POST api/v2/user/payment-accounts
void installChatCardRoutes(LocalServer& server, const StandInStatePtr& state,
                           const std::shared_ptr<StandInChatStore>& store);
// Goals of an employee or a team (the list, a result's review, chat suggestions), and the
// revenue panel of an employee goal:
//   GET  api/v2/custom-agents/<id>/goals, api/v2/teams/<slug>/goals
//   POST .../goals/<goal>/runs/<run>/review
//   GET  .../goals/suggestions
//   GET  api/v2/custom-agents/<id>/goals/<goal>/revenue          {"play", "transitions"}
//   POST api/v2/custom-agents/<id>/goals/<goal>/revenue/attest   {"bank_transaction_id",
//        "amount", "currency"}: {"ok": true}
void installGoalRoutes(LocalServer& server, const StandInStatePtr& state,
                       const std::shared_ptr<StandInChatStore>& store);
// A team chat's event stream and the answers to its orchestrator's requests (its pages,
// sending and read marking are the team routes', on the same store):
//   POST api/v2/orchestrator-chat/<slug>/approve  answers the orchestrator's request
//   GET  api/v2/orchestrator-chat/<slug>/stream   its event stream
void installTeamChatRoutes(LocalServer& server, const StandInStatePtr& state,
                           const std::shared_ptr<StandInChatStore>& store);
// The file shelves of an employee and of a team:
//   GET api/v2/custom-agents/<id>/files, api/v2/teams/<slug>/files
void installFileShelfRoutes(LocalServer& server, const StandInStatePtr& state,
                            const std::shared_ptr<StandInChatStore>& store);
// Serves one chat's event stream on `res`: "ready" (with `ready` as its data) when it
// opens, "ping" while it is quiet, and what the chat's key is sent.
void serveChatStream(const StandInStatePtr& state, httplib::Response& res, const std::string& streamKey,
                     const QJsonObject& ready);
