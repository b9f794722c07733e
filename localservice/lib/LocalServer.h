#pragma once

// A loopback HTTP server for the stand-in service and the tests.
//
// Tests script a reply per method and path and read back every request received.
// The stand-in executable registers real routes backed by in-memory state.
// It only ever binds to 127.0.0.1.

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

struct RecordedRequest {
    std::string method;
    std::string path;   // decoded path, no query
    std::string target; // the request target exactly as sent (path and query, still encoded)
    std::string body;
    std::multimap<std::string, std::string, httplib::detail::ci> headers;
    std::multimap<std::string, std::string> params; // decoded query items
    // Parts of a multipart/form-data body (its raw bytes are not kept).
    std::vector<httplib::MultipartFormData> files;

    std::string header(const std::string& name) const
    {
        auto it = headers.find(name);
        return it == headers.end() ? std::string() : it->second;
    }
    std::string rawQuery() const
    {
        auto q = target.find('?');
        return q == std::string::npos ? std::string() : target.substr(q + 1);
    }
};

struct ScriptedReply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers;
    // How long the reply is held back; a server that stops sends it at once (the client
    // has usually gone by then), so a test that ends early never waits the rest out.
    std::chrono::milliseconds delay{0};
};

class LocalServer {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    LocalServer();
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    // Starts listening on 127.0.0.1 (port 0: an ephemeral port). Returns the port, or -1.
    int start(int port = 0);
    // Stops listening and ends every connection, also one a client keeps open between
    // requests; returns once every handler has returned.
    void stop();
    int port() const { return m_port; }
    std::string baseURL() const { return "http://127.0.0.1:" + std::to_string(m_port); }

    // Scripted replies (tests): matched by method and decoded path; the latest script wins.
    void script(const std::string& method, const std::string& path, ScriptedReply reply);
    // A handler of its own for one method and path (tests that stream or inspect).
    void handle(const std::string& method, const std::string& path, Handler handler);
    // Real routes (the stand-in service): method and a regular expression over the path.
    void route(const std::string& method, const std::string& pattern, Handler handler);
    // Answers a request as the real routes do: a test's own handler that holds a reply back
    // and then lets the stand-in take the request. False when no route takes it.
    bool answerByRoutes(const httplib::Request& req, httplib::Response& res);

    // A handler's pause: waits `duration`, or less when the server stops meanwhile; false
    // then. A stopping server waits for every handler to end, so handlers that hold a
    // reply back pause here rather than sleep.
    bool pause(std::chrono::milliseconds duration);

    std::vector<RecordedRequest> requests() const;
    std::vector<RecordedRequest> requests(const std::string& method, const std::string& path) const;
    // How many requests of this method and path came, without copying any of them.
    size_t requestCount(const std::string& method, const std::string& path) const;
    void clearRequests();

    httplib::Server& server() { return m_server; }

private:
    void dispatch(const httplib::Request& req, httplib::Response& res);
    void serve(const httplib::Request& req, httplib::Response& res);
    // The real route that takes the request, if any; under m_mutex.
    Handler routeFor(const httplib::Request& req) const;

    httplib::Server m_server;
    std::thread m_thread;
    int m_port = -1;
    mutable std::mutex m_mutex;
    std::condition_variable m_stopping;
    bool m_stopped = false;
    std::map<std::pair<std::string, std::string>, ScriptedReply> m_scripts;
    std::map<std::pair<std::string, std::string>, Handler> m_handlers;
    struct Route {
        std::string method;
        std::regex pattern;
        Handler handler;
    };
    std::vector<Route> m_routes;
    std::vector<RecordedRequest> m_requests;
};

// The JSON error body the service sends: {"error": message}.
std::string errorBody(const std::string& message);
