// The web the side panel's browser reaches on the stand-in (StandInRoutes.h): the service's
// own page, which sets a cookie of the service's; a few linked pages; a page whose title
// changes; a slow page; a file to download; the web search; and a site an employee stored,
// served with a type a browser would download, with a relative link and a script that shows
// the cookies it can read.

#include "StandInRoutes.h"
#include "StandInState.h"

#include "LocalServer.h"

#include <chrono>
#include <string>

namespace {

std::string escaped(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string page(const std::string& title, const std::string& body)
{
    return "<!doctype html><html><head><meta charset=\"utf-8\"><title>" + title +
           "</title></head><body style=\"font:15px sans-serif;margin:32px;line-height:1.5\">" + body + "</body></html>";
}

void html(httplib::Response& res, const std::string& title, const std::string& body)
{
    res.set_content(page(title, body), "text/html; charset=utf-8");
}

} // namespace

void installBrowserRoutes(LocalServer& server, const StandInStatePtr&)
{
    // The service's own web address, where the owner is signed in on the web.
    server.route("GET", "/", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("Set-Cookie", "varnel_web=owner-signed-in; Path=/; SameSite=Lax");
        html(res, "Varnel",
             "<h1>Varnel</h1><p>Your staff works here.</p>"
             "<p><a id=\"first\" href=\"/web/first.html\">Browse the handbook</a></p>"
             "<p><a id=\"site\" href=\"/storage/site/index.html\">The site Joanna built</a></p>");
    });
    server.route("GET", "/web/first.html", [](const httplib::Request&, httplib::Response& res) {
        html(res, "Handbook",
             "<h1>Handbook</h1><p>Start with the onboarding notes.</p>"
             "<p><a id=\"next\" href=\"/web/second.html\">Onboarding notes</a></p>"
             "<p><a id=\"blank\" href=\"/web/third.html\" target=\"_blank\">Glossary (new window)</a></p>"
             "<p><a id=\"file\" href=\"/web/report.bin\">Quarterly report (download)</a></p>");
    });
    server.route("GET", "/web/second.html", [](const httplib::Request&, httplib::Response& res) {
        html(res, "Onboarding notes", "<h1>Onboarding notes</h1><p>Every employee reads the brief first.</p>");
    });
    server.route("GET", "/web/third.html", [](const httplib::Request&, httplib::Response& res) {
        html(res, "Glossary", "<h1>Glossary</h1><p><b>Brief</b>: what an employee is asked to do.</p>");
    });
    // The title changes a moment after the page shows.
    server.route("GET", "/web/title.html", [](const httplib::Request&, httplib::Response& res) {
        html(res, "Loading status",
             "<h1>Status</h1><script>setTimeout(function () { document.title = 'All systems normal'; }, 300);</script>");
    });
    // Held back, so that the browser shows its progress and can be stopped.
    server.route("GET", "/web/slow.html", [&server](const httplib::Request&, httplib::Response& res) {
        server.pause(std::chrono::seconds(4));
        html(res, "Slow page", "<h1>Slow page</h1><p>Worth the wait.</p>");
    });
    server.route("GET", "/web/report.bin", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("Content-Disposition", "attachment; filename=\"quarterly-report.bin\"");
        res.set_content(std::string(64 * 1024, '\x2a'), "application/octet-stream");
    });
    // The web search: its results name the text searched for, as it arrived.
    server.route("GET", "/search", [](const httplib::Request& req, httplib::Response& res) {
        const std::string q = escaped(req.get_param_value("q"));
        html(res, "Search: " + q, "<h1>Results for “" + q + "”</h1><p>No results on the stand-in.</p>");
    });
    // A site an employee stored on the service, served as a browser would download it.
    server.route("GET", "/storage/site/index.html", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(page("Joanna's site",
                             "<h1>Joanna's site</h1><p><a id=\"about\" href=\"about.html\">About</a></p>"
                             "<p id=\"cookies\"></p><script>var c = document.cookie || 'none';"
                             "document.getElementById('cookies').textContent = 'Cookies: ' + c;"
                             "document.title = 'Joanna\\'s site (cookies: ' + c + ')';</script>"),
                        "application/octet-stream");
    });
    server.route("GET", "/storage/site/about.html", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(page("About Joanna's site", "<h1>About</h1><p>Built by Joanna for the spring launch.</p>"),
                        "application/octet-stream");
    });
}
