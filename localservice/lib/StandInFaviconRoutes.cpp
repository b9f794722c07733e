// The favicon service (StandInFaviconRoutes.h): icons for the hosts the seeded conversations
// and a few well-known sites link to, drawn on request.

#include "StandInFaviconRoutes.h"

#include "LocalServer.h"
#include "Models/Marketplace/StorefrontConfiguration.h"

#include <cctype>
#include <map>
#include <string>

namespace {

struct Icon {
    std::string color;
    std::string initial;
};

// Hosts without "www.", as the app asks for them: the seeded sites' and those of the
// storefront's services whose logo is their favicon.
const std::map<std::string, Icon>& seededIcons()
{
    static const std::map<std::string, Icon> icons = [] {
        std::map<std::string, Icon> out = {
            {"example.com", {"#6A4FD0", "E"}},   {"example.org", {"#1E9E63", "O"}}, {"example.net", {"#C0382B", "N"}},
            {"github.com", {"#24292F", "G"}},    {"wikipedia.org", {"#636466", "W"}},
            {"varnel.example.com", {"#8B6DFF", "V"}},
        };
        for (const QString& domain : StorefrontConfiguration::faviconDomains())
            out.emplace(domain.toStdString(), Icon{"#3B4252", domain.left(1).toUpper().toStdString()});
        return out;
    }();
    return icons;
}

// The icon of the host, or of the nearest parent domain that has one.
const Icon* iconFor(std::string host)
{
    const auto& icons = seededIcons();
    while (!host.empty()) {
        if (const auto it = icons.find(host); it != icons.end())
            return &it->second;
        const auto dot = host.find('.');
        if (dot == std::string::npos)
            return nullptr;
        host.erase(0, dot + 1);
    }
    return nullptr;
}

int requestedSize(const std::string& sz)
{
    try {
        const int pixels = std::stoi(sz);
        return pixels >= 16 && pixels <= 256 ? pixels : 32;
    } catch (...) {
        return 32;
    }
}

} // namespace

void installFaviconRoutes(LocalServer& server, const StandInStatePtr&)
{
    server.route("GET", "/favicons", [](const httplib::Request& req, httplib::Response& res) {
        std::string host = req.get_param_value("domain");
        for (char& c : host)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        if (host.rfind("www.", 0) == 0)
            host.erase(0, 4);
        const Icon* icon = iconFor(host);
        if (!icon) {
            res.status = 404;
            res.set_content("{\"detail\":\"No icon for this site\"}", "application/json");
            return;
        }
        const std::string side = std::to_string(requestedSize(req.get_param_value("sz")));
        res.set_header("Cache-Control", "public, max-age=86400");
        res.set_content("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + side + "\" height=\"" + side +
                            "\" viewBox=\"0 0 32 32\">"
                            "<rect width=\"32\" height=\"32\" rx=\"7\" fill=\"" + icon->color + "\"/>"
                            "<text x=\"16\" y=\"22.5\" font-family=\"Inter, sans-serif\" font-size=\"18\" "
                            "font-weight=\"700\" fill=\"#FFFFFF\" text-anchor=\"middle\">" + icon->initial +
                            "</text></svg>",
                        "image/svg+xml");
    });
}
