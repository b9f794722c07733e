// The update feed (StandInUpdateRoutes.h). Its one item names the build the stand-in was
// built beside, so the app reports "up to date" against it.

#include "StandInUpdateRoutes.h"

#include "LocalServer.h"

#include <string>

#ifndef ORVANE_BUILD_NUMBER
// This fallback serves a compile that sets no build number. Whatever replaces it must be a quoted
// string, because the handler makes a std::string from it.
#define ORVANE_BUILD_NUMBER "1"
#endif
#ifndef ORVANE_DISPLAY_VERSION
#define ORVANE_DISPLAY_VERSION "0.1.0"
#endif

// The state parameter has no name because the answer depends on nothing in it: the route takes no
// lock and asks for no session.
void installUpdateRoutes(LocalServer& server, const StandInStatePtr&)
{
    server.route("GET", "/updates/feed.xml", [](const httplib::Request&, httplib::Response& res) {
        const std::string build = ORVANE_BUILD_NUMBER;
        const std::string version = ORVANE_DISPLAY_VERSION;
        // Both values go into the XML as they stand, so neither may hold a character such as & or
        // <. With the fallbacks the item reads build 1 and version 0.1.0, the version standing in
        // both the title and its own element.
        res.set_content("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                        "<rss version=\"2.0\" xmlns:orvane=\"urn:orvane:updates\">\n"
                        "  <channel>\n"
                        "    <title>Orvane</title>\n"
                        "    <item>\n"
                        "      <title>Orvane " + version + "</title>\n"
                        "      <orvane:build>" + build + "</orvane:build>\n"
                        "      <orvane:displayVersion>" + version + "</orvane:displayVersion>\n"
                        "    </item>\n"
                        "  </channel>\n"
                        "</rss>\n",
                        "application/rss+xml; charset=utf-8");
    });
}
