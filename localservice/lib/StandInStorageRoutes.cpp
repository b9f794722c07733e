// Documents at "/storage/<name>" (StandInRoutes.h), as a message or a project links them:
// an office document, a table, a PDF, a picture, and two documents at and just past the
// size the app previews on the desktop.

#include "StandInArtifactFiles.h"
#include "StandInRoutes.h"
#include "StandInState.h"

#include "LocalServer.h"

#include <map>
#include <string>
#include <utility>

namespace {

// 25 MiB: the largest document the app previews on the desktop.
constexpr std::size_t previewLimit = std::size_t(25) * 1024 * 1024;

// A document of `size` bytes that opens as a ZIP archive, as an office document does.
std::string officeDocument(std::size_t size)
{
    std::string bytes("PK\x03\x04", 4);
    bytes.resize(size, '\0');
    return bytes;
}

const std::map<std::string, std::pair<std::string, std::string>>& documents()
{
    static const auto* files = new std::map<std::string, std::pair<std::string, std::string>>{
        {"proposal.docx",
         {officeDocument(4096), "application/vnd.openxmlformats-officedocument.wordprocessingml.document"}},
        {"contacts.csv", {"name,email\nAda Lovelace,ada@example.com\nAlan Turing,alan@example.com\n", "text/csv"}},
        {"brief.pdf", {StandInArtifactFiles::pdf(), "application/pdf"}},
        {"moodboard.png", {StandInArtifactFiles::png(64, 40), "image/png"}},
        {"at-limit.docx", {officeDocument(previewLimit), "application/octet-stream"}},
        {"past-limit.docx", {officeDocument(previewLimit + 1), "application/octet-stream"}},
    };
    return *files;
}

} // namespace

void installStorageRoutes(LocalServer& server, const StandInStatePtr&)
{
    server.route("GET", "/storage/([^/]+)", [](const httplib::Request& req, httplib::Response& res) {
        const auto found = documents().find(StandInHttp::capture(req, "/storage/([^/]+)"));
        if (found == documents().end())
            return StandInHttp::error(res, 404, "Not found");
        res.set_content(found->second.first, found->second.second);
    });
}
