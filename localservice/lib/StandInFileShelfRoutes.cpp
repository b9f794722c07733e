// The file shelves of an employee and of a team: what their work produced, newest first.
//   GET api/v2/custom-agents/<id>/files (without the files the memory panel removed)
//   GET api/v2/teams/<slug>/files
// Every shelf holds one file of each type the app sorts files into (one of them made for a
// goal), and a chat's shelf adds the documents, images and videos its messages carry, at
// the same addresses (so the chat's artifacts panel lists those once).

#include "LocalServer.h"
#include "StandInChatStore.h"
#include "StandInState.h"

#include "Models/Agents/AgentFileItem.h"

#include <QDateTime>
#include <QJsonArray>

namespace {

// Builds the file shelves of an employee's chat and of a team's chat as JSON and serves them over
// two GET routes. Both handlers first resolve the chat and stop when there is none, then let
// `shelf` walk that chat's messages and add a fixed set of entries, each made by `file`. The
// employee route also filters the result by the addresses kept in the shared state, which it reads
// under the state's mutex. Shelves are rebuilt on every request, so a new message or a removal
// shows on the next read.
QJsonObject file(const QString& name, const QString& url, const QString& kind, int hoursAgo, bool byAgent,
                 const QString& goalId = {})
{
    // An empty kind or goal id is left unassigned, so the item keeps what AgentFileItem starts
    // with.
    AgentFileItem item;
    item.url = url;
    item.name = name;
    if (!kind.isEmpty())
        item.kind = kind;
    // The age is counted back from the moment of the request: 5 hours is 18000 seconds before now.
    // An entry therefore keeps its age however long the server runs.
    item.createdAt = QDateTime::currentDateTimeUtc().addSecs(-3600 * hoursAgo).toString(Qt::ISODate);
    item.byAgent = byAgent;
    if (!goalId.isEmpty())
        item.goalId = goalId;
    return item.toJson();
}

QJsonArray shelf(StandInChatStore& store, const StandInChatRef& chat)
{
    // Nothing sorts this list. Messages are walked from the back with an age of 0, and the fixed
    // entries follow with ages rising from 2 to 96 hours, so a new fixed entry has to go in at the
    // place its age gives it.
    QJsonArray files;
    const std::vector<QJsonObject> messages = store.messages(chat);
    for (auto it = messages.rbegin(); it != messages.rend(); ++it) {
        const QJsonObject meta = it->value(QLatin1String("metadata")).toObject();
        // One message can add up to three files. Missing metadata reads as an empty object, so its
        // address is empty and the check below skips it.
        for (const char* key : {"document", "image", "video"}) {
            const QJsonObject item = meta.value(QLatin1String(key)).toObject();
            const QString url = item.value(QLatin1String("url")).toString();
            QString name = item.value(QLatin1String("filename")).toString();
            if (name.isEmpty())
                name = item.value(QLatin1String("name")).toString();
            if (!url.isEmpty())
                files.append(file(name, url, QString(), 0, true));
        }
    }
    // The chat key in the path gives each chat its own addresses for the fixed files; only the
    // launch page has the same address on every shelf.
    const QString base = QStringLiteral("https://files.example.com/") + QString::fromStdString(chat.chatKey) + QLatin1Char('/');
    files.append(file(QStringLiteral("Launch page"), QStringLiteral("https://launch.example.com/"), QStringLiteral("site"), 2, true));
    files.append(file(QStringLiteral("Supplier prices.xlsx"), base + QStringLiteral("supplier-prices.xlsx"), QString(), 5, true));
    files.append(file(QStringLiteral("Price test results.csv"), base + QStringLiteral("price-test.csv"), QString(), 12, true,
                      QStringLiteral("goal_price_test")));
    files.append(file(QStringLiteral("Q3 Report.PDF"), base + QStringLiteral("q3-report.pdf"), QString(), 26, true));
    files.append(file(QStringLiteral("Brand notes"), base + QStringLiteral("brand-notes.md"), QStringLiteral("google_doc"), 30, false));
    files.append(file(QStringLiteral("Packaging mock-up.png"), base + QStringLiteral("mockup.png"), QString(), 50, true));
    files.append(file(QStringLiteral("Product walk-through.mp4"), base + QStringLiteral("walkthrough.mp4"), QString(), 72, true));
    files.append(file(QStringLiteral("Archive.zip"), base + QStringLiteral("archive.zip"), QString(), 96, false));
    return files;
}

} // namespace

void installFileShelfRoutes(LocalServer& server, const StandInStatePtr& statePtr,
                            const std::shared_ptr<StandInChatStore>& store)
{
    server.route("GET", "/api/v2/custom-agents/[^/]+/files",
                 [statePtr, store](const httplib::Request& req, httplib::Response& res) {
                     // The capture pattern repeats the route's pattern with a group around the id,
                     // so the two must change together.
                     const std::string agentId = StandInHttp::capture(req, "/api/v2/custom-agents/([^/]+)/files");
                     const auto chat = employeeChatRef(*statePtr, req, res, agentId);
                     if (!chat)
                         return;
                     // The set is copied under the lock and the lock is released before the
                     // messages are read. The lookup itself adds an empty set for an agent without
                     // one, so it writes to the map and needs the mutex.
                     std::set<QString> removed;
                     {
                         std::lock_guard lock(statePtr->mutex);
                         removed = statePtr->removedShelfFiles[agentId];
                     }
                     QJsonArray files;
                     // Files are matched by their exact address, so entries that share a removed
                     // address all disappear.
                     for (const QJsonValue& file : shelf(*store, *chat))
                         if (!removed.count(file.toObject().value(QLatin1String("url")).toString()))
                             files.append(file);
                     StandInHttp::json(res, 200, {{QStringLiteral("files"), files}});
                 });
    server.route("GET", "/api/v2/teams/[^/]+/files",
                 [statePtr, store](const httplib::Request& req, httplib::Response& res) {
                     const auto chat = teamChatRef(*statePtr, req, res,
                                                   QString::fromStdString(StandInHttp::capture(req, "/api/v2/teams/([^/]+)/files")));
                     if (!chat)
                         return;
                     StandInHttp::json(res, 200, {{QStringLiteral("files"), shelf(*store, *chat)}});
                 });
}
