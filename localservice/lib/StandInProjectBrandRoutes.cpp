#include "StandInProjectBrandRoutes.h"

#include "LocalServer.h"
#include "StandInArtifactFiles.h"
#include "StandInProjectRoutes.h"

#include <QJsonArray>
#include <QJsonObject>

#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

using namespace StandInProjects;

namespace {

constexpr size_t maxLogoBytes = 4 * 1024 * 1024;
constexpr std::chrono::milliseconds drawingTime{2000};

// What the routes keep beside the state, under the state's mutex: the logos uploaded or
// drawn, by the name they are served under (their bytes and type), and the projects whose
// profile rebuild fails.
struct BrandShelf {
    std::map<std::string, std::pair<std::string, std::string>> logos;
    std::set<QString> refusingRebuild;
};

const std::string logoPattern = "/api/v2/projects/([^/]+)/logo";
const std::string generatePattern = "/api/v2/projects/([^/]+)/logo/generate";
const std::string rebuildPattern = "/api/v2/projects/([^/]+)/admin-profile/regenerate";

bool isLogoType(const std::string& type)
{
    return type == "image/png" || type == "image/jpeg" || type == "image/svg+xml" || type == "image/webp";
}

std::string extensionOf(const std::string& type)
{
    if (type == "image/jpeg")
        return ".jpg";
    if (type == "image/svg+xml")
        return ".svg";
    if (type == "image/webp")
        return ".webp";
    return ".png";
}

// Keeps the image and makes its address the project's logo. Call with the state's mutex held.
void storeLogo(BrandShelf& shelf, StandInProject& project, const std::string& host, std::string bytes,
               const std::string& type)
{
    const std::string name = newHex(12).toStdString() + extensionOf(type);
    shelf.logos[name] = {std::move(bytes), type};
    QJsonObject settings = project.record.value(QLatin1String("settings")).toObject();
    settings.insert(QStringLiteral("project_logo_url"),
                    QString::fromStdString("http://" + host + "/stand-in/logos/" + name));
    project.record.insert(QStringLiteral("settings"), settings);
}

void dropLogo(StandInProject& project)
{
    QJsonObject settings = project.record.value(QLatin1String("settings")).toObject();
    settings.remove(QStringLiteral("project_logo_url"));
    project.record.insert(QStringLiteral("settings"), settings);
}

} // namespace

void installProjectBrandRoutes(LocalServer& server, const StandInStatePtr& statePtr)
{
    auto shelf = std::make_shared<BrandShelf>();
    for (const auto& account : seededAccounts(statePtr->seed, QLatin1String("project_data"), "seed-projectdata.json")) {
        const QJsonObject projects = account.toObject().value(QLatin1String("project_data")).toObject();
        for (auto project = projects.begin(); project != projects.end(); ++project)
            if (project.value().toObject().value(QLatin1String("refuse_profile_rebuild")).toBool())
                shelf->refusingRebuild.insert(project.key());
    }

    server.route("POST", logoPattern, projectRoute(statePtr, logoPattern,
                                                   [shelf](const auto& req, auto& res, const RequestedProject& p) {
        if (!req.is_multipart_form_data())
            return StandInHttp::error(res, 400, "Send the logo as a multipart form.");
        if (req.files.size() != 1 || req.files.begin()->first != "file")
            return StandInHttp::error(res, 400, "Send exactly one file, named \"file\".");
        const httplib::MultipartFormData& part = req.files.begin()->second;
        if (part.content.size() > maxLogoBytes)
            return StandInHttp::error(res, 413, "Logo files can be 4 MB at most.");
        if (!isLogoType(part.content_type))
            return StandInHttp::error(res, 415, "Upload a PNG, JPEG, SVG or WebP image.");
        storeLogo(*shelf, *p.project, req.get_header_value("Host"), part.content, part.content_type);
        StandInHttp::ok(res);
    }));

    LocalServer* host = &server;
    server.route("POST", generatePattern, [statePtr, shelf, host](const httplib::Request& req, httplib::Response& res) {
        StandInState& state = *statePtr;
        const auto body = StandInHttp::body(req);
        {
            std::lock_guard lock(state.mutex);
            const auto found = requestedProject(state, generatePattern, req, res);
            if (!found)
                return;
            if (!body)
                return StandInHttp::error(res, 400, "Expected a JSON object.");
            if (body->contains(QLatin1String("style_hint")) && !body->value(QLatin1String("style_hint")).isString())
                return StandInHttp::error(res, 400, "style_hint must be text.");
        }
        // Drawing takes a while; the lock is not held meanwhile.
        if (!host->pause(drawingTime))
            return;
        std::lock_guard lock(state.mutex);
        const auto found = requestedProject(state, generatePattern, req, res);
        if (!found)
            return;
        storeLogo(*shelf, *found->project, req.get_header_value("Host"), StandInArtifactFiles::png(256, 256),
                  "image/png");
        StandInHttp::ok(res);
    });

    server.route("DELETE", logoPattern, projectRoute(statePtr, logoPattern,
                                                     [](const auto&, auto& res, const RequestedProject& p) {
        dropLogo(*p.project);
        StandInHttp::ok(res);
    }));

    server.route("POST", rebuildPattern, projectRoute(statePtr, rebuildPattern,
                                                      [shelf](const auto&, auto& res, const RequestedProject& p) {
        if (shelf->refusingRebuild.count(p.project->record.value(QLatin1String("slug")).toString()))
            return StandInHttp::error(res, 500, "The profile could not be rebuilt right now.");
        StandInHttp::json(res, 200, QJsonObject());
    }));

    server.route("GET", "/stand-in/logos/[^/]+", [statePtr, shelf](const httplib::Request& req, httplib::Response& res) {
        StandInState& state = *statePtr;
        const std::string name = StandInHttp::capture(req, "/stand-in/logos/([^/]+)");
        std::lock_guard lock(state.mutex);
        const auto logo = shelf->logos.find(name);
        if (logo == shelf->logos.end())
            return StandInHttp::error(res, 404, "Not found");
        res.status = 200;
        res.set_content(logo->second.first, logo->second.second);
    });
}
