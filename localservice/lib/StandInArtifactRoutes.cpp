// Workspace notes and tables ("api/v2/notes/<id>", "api/v2/tables/<id>" and its "/rows")
// and the files behind the seeded artifacts ("/artifacts/<name>"), including one that never
// ends, for the download cap.

#include "StandInArtifactFiles.h"
#include "StandInRoutes.h"
#include "StandInState.h"

#include "LocalServer.h"

#include "Models/Artifacts/UserNote.h"

#include <QJsonArray>
#include <QJsonObject>

#include <map>
#include <memory>
#include <string>

namespace {

// The field names come from UserNote::toJson, and the body is the same text as the Markdown file.
// The id has to match the one the notes route accepts and the one the chat seed refers to.
QJsonObject seededNote()
{
    UserNote note;
    note.id = QStringLiteral("note_launch");
    note.title = QStringLiteral("Launch checklist");
    note.body = QString::fromStdString(StandInArtifactFiles::markdown());
    note.tags = QStringList{QStringLiteral("launch"), QStringLiteral("spring")};
    note.pinned = false;
    note.updatedAt = QStringLiteral("2025-03-07T09:20:00Z");
    return note.toJson();
}

QJsonObject seededTable()
{
    // The column ids are also the keys inside each row's data, so a column renamed here must be
    // renamed in seededRows too.
    const auto column = [](const char* id, const char* name, const char* type) {
        return QJsonObject{{"id", id}, {"name", name}, {"type", type}};
    };
    return {{"id", "tbl_stockists"},
            {"name", "Boutique stockists"},
            {"description", "Stockists who ordered since October, with their best sellers."},
            {"columns", QJsonArray{column("c_name", "Stockist", "text"), column("c_city", "City", "text"),
                                   column("c_orders", "Orders", "number"), column("c_active", "Active", "boolean"),
                                   column("c_best", "Best sellers", "list")}}};
}

// The rows differ on purpose of content: a fractional number, an empty list, a null city, and a
// last row that lacks three of the five columns entirely.
QJsonArray seededRows()
{
    const auto row = [](const char* id, const char* name, const char* city, double orders, bool active,
                        QJsonArray best) {
        return QJsonObject{{"id", id},
                           {"data", QJsonObject{{"c_name", name}, {"c_city", city}, {"c_orders", orders},
                                                {"c_active", active}, {"c_best", best}}}};
    };
    return {row("r1", "Maison Lune", "Lyon", 1240, true, {"Linen tote", "Field jacket"}),
            row("r2", "Nordlicht", "Hamburg", 86.5, false, {"Wool scarf"}),
            row("r3", "Casa Verde", "Porto", 17, true, {}),
            QJsonObject{{"id", "r4"}, {"data", QJsonObject{{"c_name", "Atelier Nord"}, {"c_city", QJsonValue::Null}}}}};
}

// On false the 400 reply is already written and the caller must return without touching it. Any
// value that is not empty passes; it is not compared with the employees.
bool requireAgent(const httplib::Request& req, httplib::Response& res)
{
    if (!req.get_param_value("agent_id").empty())
        return true;
    StandInHttp::error(res, 400, "agent_id is required");
    return false;
}

void notFound(httplib::Response& res)
{
    StandInHttp::error(res, 404, "Not found");
}

} // namespace

// The replies are fixed data, so the state is not used and no handler takes a lock. In the note
// and table routes agent_id is checked first: an unknown note asked for without it answers 400,
// not 404.
void installArtifactRoutes(LocalServer& server, const StandInStatePtr&)
{
    server.route("GET", R"(/api/v2/notes/([^/]+))", [](const httplib::Request& req, httplib::Response& res) {
        if (!requireAgent(req, res))
            return;
        if (StandInHttp::capture(req, "/api/v2/notes/([^/]+)") != "note_launch")
            return notFound(res);
        StandInHttp::json(res, 200, seededNote());
    });
    server.route("GET", R"(/api/v2/tables/([^/]+))", [](const httplib::Request& req, httplib::Response& res) {
        if (!requireAgent(req, res))
            return;
        if (StandInHttp::capture(req, "/api/v2/tables/([^/]+)") != "tbl_stockists")
            return notFound(res);
        StandInHttp::json(res, 200, seededTable());
    });
    server.route("GET", R"(/api/v2/tables/([^/]+)/rows)", [](const httplib::Request& req, httplib::Response& res) {
        if (!requireAgent(req, res))
            return;
        if (StandInHttp::capture(req, "/api/v2/tables/([^/]+)/rows") != "tbl_stockists")
            return notFound(res);
        const QJsonArray all = seededRows();
        // This stays in force when the parameter is missing or not a number, since std::stoi then
        // throws and the empty catch leaves it alone. Zero or a negative limit gives an empty
        // page.
        int limit = 50;
        try {
            limit = std::stoi(req.get_param_value("limit"));
        } catch (...) {
        }
        QJsonArray page;
        // Pages begin at the first row; there is no offset. A limit of 2 returns r1 and r2, and
        // the default returns all four.
        for (int i = 0; i < all.size() && i < limit; ++i)
            page.append(all.at(i));
        // The total is a fixed 12 while only four rows exist, so a client always sees that more
        // rows are said to exist than it received.
        StandInHttp::json(res, 200, {{"rows", page}, {"total", 12}});
    });

    // Built once, on the first call, and only read afterwards, so concurrent handlers can share it
    // without a lock. Being static, it outlives this function and the handler below can use it
    // without a capture. The name without an extension serves the same kind of PDF, leaving the
    // content type to tell what it is.
    static const std::map<std::string, std::pair<std::string, std::string>> files = {
        {"launch-plan.pdf", {StandInArtifactFiles::pdf(), "application/pdf"}},
        {"launch-plan", {StandInArtifactFiles::pdf(), "application/pdf"}},
        {"launch-checklist.md", {StandInArtifactFiles::markdown(), "text/markdown; charset=utf-8"}},
        {"swatch.png", {StandInArtifactFiles::png(320, 200), "image/png"}},
        {"showroom.avi", {StandInArtifactFiles::avi(64, 40, 20), "video/x-msvideo"}},
    };
    server.route("GET", R"(/artifacts/([^/]+))", [](const httplib::Request& req, httplib::Response& res) {
        const std::string name = StandInHttp::capture(req, "/artifacts/([^/]+)");
        // Tested before the map, which has no entry of this name and would lead to a 404.
        if (name == "endless") {
            // A file that never ends: sent in chunks without a length until the client stops
            // reading (or after 2 GiB).
            res.set_chunked_content_provider("application/octet-stream",
                                             [sent = std::make_shared<std::size_t>(0)](std::size_t, httplib::DataSink& sink) {
                                                 // One block of 64 KiB serves every call, so an
                                                 // endless download takes hardly any memory.
                                                 static const std::string chunk(64 * 1024, 'x');
                                                 // The count sits behind a shared pointer because the
                                                 // lambda is called again for each block and cannot
                                                 // change its own captures. The limit is reached
                                                 // after 32768 blocks; done() then closes the chunked
                                                 // body, and true reports that nothing failed.
                                                 if (*sent >= (std::size_t(2) << 30)) {
                                                     sink.done();
                                                     return true;
                                                 }
                                                 *sent += chunk.size();
                                                 // A failed write, as when the client has gone,
                                                 // returns false and ends the transfer.
                                                 return sink.write(chunk.data(), chunk.size());
                                             });
            return;
        }
        const auto found = files.find(name);
        if (found == files.end())
            return notFound(res);
        res.set_content(found->second.first, found->second.second);
    });
}
