// Replies that break the rules (StandInMisbehaviour.h).

#include "StandInMisbehaviour.h"

#include "LocalServer.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

// One write of an endless body: a run of small JSON objects.
const std::string& endlessChunk()
{
    static const std::string chunk = [] {
        std::string text;
        text.reserve(64 * 1024);
        while (text.size() < 64 * 1024 - 64)
            text += "{\"id\":\"agent\",\"name\":\"An employee without end\"},";
        return text;
    }();
    return chunk;
}

size_t queryNumber(const httplib::Request& req, const char* name, size_t fallback)
{
    if (!req.has_param(name))
        return fallback;
    try {
        return static_cast<size_t>(std::stoull(req.get_param_value(name)));
    } catch (...) {
        return fallback;
    }
}

void both(LocalServer& server, const std::string& path, const LocalServer::Handler& handler)
{
    server.route("GET", path, handler);
    server.route("POST", path, handler);
}

} // namespace

void installMisbehavingRoutes(LocalServer& server)
{
    both(server, "/misbehave/endless", [](const httplib::Request& req, httplib::Response& res) {
        // With a charset the server leaves the body uncompressed, so it streams at full speed.
        const std::string type = req.has_param("type") ? req.get_param_value("type") : "application/json; charset=utf-8";
        auto opened = std::make_shared<bool>(false);
        res.set_chunked_content_provider(type, [opened](size_t, httplib::DataSink& sink) {
            if (!*opened) {
                *opened = true;
                return sink.write("[", 1);
            }
            // A closed connection makes the write fail, which ends the body.
            const std::string& chunk = endlessChunk();
            return sink.write(chunk.data(), chunk.size());
        });
    });

    both(server, "/misbehave/huge", [](const httplib::Request&, httplib::Response& res) {
        constexpr size_t announced = size_t(16) * 1024 * 1024 * 1024;
        res.set_content_provider(announced, "application/json; charset=utf-8", [](size_t, size_t length, httplib::DataSink& sink) {
            const std::string& chunk = endlessChunk();
            return sink.write(chunk.data(), std::min(length, chunk.size()));
        });
    });

    both(server, "/misbehave/cookies", [](const httplib::Request& req, httplib::Response& res) {
        if (req.has_param("size")) {
            const size_t size = queryNumber(req, "size", 1024 * 1024);
            res.set_header("Set-Cookie", "big=" + std::string(size, 'x') + "; Path=/; Max-Age=3600");
        } else {
            const size_t count = queryNumber(req, "count", 5000);
            for (size_t i = 0; i < count; ++i)
                res.set_header("Set-Cookie", "flood" + std::to_string(i) + "=v; Path=/; Max-Age=3600");
        }
        res.set_content("{}", "application/json");
    });

    server.route("GET", "/misbehave/entity-bomb.xml", [](const httplib::Request&, httplib::Response& res) {
        // Ten entities, each ten of the one before: "&e9;" stands for 5 × 10^9 characters.
        std::string doctype = "<!DOCTYPE rss [\n  <!ENTITY e0 \"boom \">\n";
        for (int i = 1; i < 10; ++i) {
            doctype += "  <!ENTITY e" + std::to_string(i) + " \"";
            for (int j = 0; j < 10; ++j)
                doctype += "&e" + std::to_string(i - 1) + ";";
            doctype += "\">\n";
        }
        doctype += "]>\n";
        res.set_content("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" + doctype
                             + "<rss version=\"2.0\" xmlns:orvane=\"urn:orvane:updates\">\n"
                               "  <channel>\n"
                               "    <item>\n"
                               "      <title>&e9;</title>\n"
                               "      <orvane:build>999999</orvane:build>\n"
                               "      <orvane:displayVersion>9.9.9</orvane:displayVersion>\n"
                               "    </item>\n"
                               "  </channel>\n"
                               "</rss>\n",
                         "application/rss+xml; charset=utf-8");
    });
}
