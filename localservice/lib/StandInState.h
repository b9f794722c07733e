#pragma once

// The in-memory state of the stand-in service, shared by every route group.
//
// Everything but the chat streams is guarded by `mutex`; route handlers run on the
// server's worker threads at the same time. Route groups live in files of their own
// (StandInRoutes.h) and reach the state only through this struct.

#include "StandInChatStreams.h"

#include <httplib.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

class StandInChatStore;

struct StandInOptions {
    // Replaces the password of the first seeded account (command line "--password").
    std::optional<std::string> password;
    // How often an open chat stream sends "ping".
    std::chrono::milliseconds pingInterval{15000};
    // How long hiring a teammate from a brief takes before the service answers (command
    // line "--hire-seconds").
    std::chrono::milliseconds hireDelay{0};
    // How long an employee takes before its reply to a sent message comes.
    std::chrono::milliseconds chatReplyDelay{800};
    // How long a chat stream waits after its request before it subscribes and says
    // "ready" (command line "--stream-seconds"): what the chat gets meanwhile goes past it,
    // as it does on the service while a connection is being set up.
    std::chrono::milliseconds streamDelay{0};
    // Runs on the server's thread when a project creation arrives, before it is handled
    // and outside the state's lock: a test holds the creation's reply with it.
    std::function<void()> beforeProjectCreation;
    // How long a deep read or a competitor scan started on a project runs before it ends.
    std::chrono::milliseconds researchDuration{4000};
    // How long the service takes to turn an accepted strategy proposal into a version.
    std::chrono::milliseconds strategyAcceptDelay{1500};
    // The second chunk of every contact import batch answers 503 (command line
    // "--fail-second-chunk"): an import that fails part-way, the first chunk stored.
    bool failSecondImportChunk = false;
};

struct StandInAccount {
    std::string id;
    QJsonObject user; // the User record as "api/v2/auth/me" sends it
    QByteArray salt;
    QByteArray passwordHash; // SHA-256 of salt + password; the password itself is not kept
};

// What one account sees: its employees in the service's order and their counters.
struct StandInDirectory {
    std::vector<QJsonObject> agents;
    QJsonObject unread;             // agent id → count
    QJsonObject orchestratorUnread; // team slug → count
    QJsonObject activity;           // agent id → {last_message_at, scheduled_task_id, next_run_at}
};

// One project of an account: its record as the service lists it (without "members_count",
// which is counted when it is sent) and its participants as references
// ({"id", "member_kind", "note", "agent_id" or "team_slug"}), resolved against the
// account's employees each time they are sent.
struct StandInProject {
    QJsonObject record;
    QJsonArray members;
    // How many more times reading the project answers 503 before it answers (the seed's
    // "detail_unavailable_once": a project that is briefly unavailable).
    int detailFailuresLeft = 0;

    // What the project holds and does, as the service sends it (StandInProjectDataRoutes).
    struct Data {
        QJsonArray goals;
        QJsonArray tasks;          // the board, in order
        QJsonArray events;         // the activity feed, newest first
        double spentUsd = 0;       // this month
        QJsonArray files;          // materials, in the order they came in
        QJsonObject blocks;        // memory block name → Markdown text
        QJsonArray notes;          // memory notes
        QJsonArray knowledgeNotes;
        QJsonArray tables;         // knowledge table definitions
        QJsonObject rows;          // table id → its rows, in order
        QJsonObject breakdowns;    // where tracked visitors came from (the metrics payload's)
        QJsonArray artifacts;      // the shelf of what was delivered, in order (hidden ones gone)
        QJsonArray siteCollections; // what the forms of the project's published sites collect
        // Saving the profile (the memory block "shared_md") answers 503: a project whose
        // brief saves while its profile does not.
        bool refuseSharedContext = false;
    } data;
};

struct StandInState {
    StandInState(const QJsonObject& seed, StandInOptions options);

    static inline const std::string sessionCookie = "qx-v2-session";

    const StandInOptions options;
    const QJsonObject seed;

    mutable std::mutex mutex;
    std::map<std::string, StandInAccount> accounts;    // by lower-cased e-mail
    std::map<std::string, std::string> sessions;       // session token → account id
    std::map<std::string, StandInDirectory> directory; // account id → directory
    std::map<std::string, std::vector<StandInProject>> projects; // account id → its projects, in order
    // Employee id → how many more reads of its record answer 503 (a record that is briefly
    // unavailable; StandInMemoryRoutes seeds one).
    std::map<std::string, int> agentReadFailures;
    // Account id → the payment providers connected through the chat's payment card:
    // provider → {"connected_at"}. The payout accounts list them after the seeded ones.
    std::map<std::string, QJsonObject> paymentProviders;
    // Employee id → the refusal its first goal gets (a storefront hire seeded to refuse it).
    std::map<QString, QString> firstGoalRefusals;
    // Employee id → the addresses taken off its file shelf.
    std::map<std::string, std::set<QString>> removedShelfFiles;

    // Open chat streams; thread-safe on its own (not under `mutex`).
    StandInChatStreams streams;

    // Adds a participant ({"member_kind", "agent_id" or "team_slug"}) to one of the
    // account's projects; false when it has no project under that slug. Set by the
    // projects' route group; call with `mutex` held.
    std::function<bool(const std::string& accountId, const QString& projectSlug, QJsonObject member)> joinProject;

    // The conversations of every account's employee and team chats (StandInChatStore.h),
    // shared by the route groups that read or change them; made on first use, answering
    // after `chatReplyDelay` (set it before the first request). Thread-safe on its own;
    // may be used with `mutex` held, never the other way round.
    std::shared_ptr<StandInChatStore> chatStore();
    std::chrono::milliseconds chatReplyDelay{800};

    // --- Helpers for the route groups (call with `mutex` held) -----------------------------
    const StandInAccount* accountById(const std::string& id) const;
    // The account of the request's session cookie, if the session is valid.
    const StandInAccount* accountFor(const httplib::Request& req) const;
    // A new session for the account; returns its token.
    std::string openSession(const std::string& accountId);
    // The agent record of an account, if it has one with that id.
    const QJsonObject* agentOf(const std::string& accountId, const std::string& agentId) const;

    // --- Helpers without state -----------------------------------------------------------------
    static QByteArray hashPassword(const QByteArray& salt, const std::string& password);
    static QByteArray newSalt();
    static std::string randomToken();
    static std::string lower(std::string text);
    // The value of one cookie of the request, empty when missing.
    static std::string cookie(const httplib::Request& req, const std::string& name);
    static std::string setSessionCookie(const std::string& token);
    static std::string clearSessionCookie();

private:
    // Last: the store's thread ends before the state it works on.
    std::once_flag m_chatStoreMade;
    std::shared_ptr<StandInChatStore> m_chatStore;
};

// Small reply helpers shared by the route groups.
namespace StandInHttp {
void json(httplib::Response& res, int status, const QJsonObject& body);
void error(httplib::Response& res, int status, const std::string& message);
// 200 with {"ok": true}.
void ok(httplib::Response& res);
// The account of the request's session; without one, answers 401 "Unauthorized" and
// gives nothing. Call with the state's mutex held.
const StandInAccount* signedInAccount(const StandInState& state, const httplib::Request& req, httplib::Response& res);
// The request body as a JSON object; nothing when it is not one.
std::optional<QJsonObject> body(const httplib::Request& req);
// The first capture group of `pattern` over the request's path.
std::string capture(const httplib::Request& req, const std::string& pattern);
std::string text(const QJsonObject& obj, const char* key);
// The slug of a group label or a text: lower-cased, accents folded, every run of
// characters other than a-z and 0-9 one hyphen, no hyphen at either end; empty when
// nothing is left.
QString slugOf(const QString& text);
// The slug of the team a group label names, as the app's directory derives it and every
// team route matches it: its slugOf, "group" when nothing is left.
QString teamSlugOf(const QString& label);
} // namespace StandInHttp
