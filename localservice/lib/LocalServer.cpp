#include "LocalServer.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Shuts the connections a server on 127.0.0.1:`port` accepted, found among this process's
// descriptors as the connected sockets bound to that address.
void shutConnections(int port)
{
    DIR* folder = opendir("/proc/self/fd");
    if (!folder)
        return;
    const int own = dirfd(folder);
    while (const dirent* entry = readdir(folder)) {
        const int fd = std::atoi(entry->d_name);
        if (fd <= 2 || fd == own)
            continue;
        sockaddr_in local{};
        socklen_t length = sizeof local;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0 || local.sin_family != AF_INET
            || ntohs(local.sin_port) != port || local.sin_addr.s_addr != htonl(INADDR_LOOPBACK))
            continue;
        sockaddr_in peer{};
        length = sizeof peer;
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) == 0) // not the listening socket
            shutdown(fd, SHUT_RDWR);
    }
    closedir(folder);
}

} // namespace

LocalServer::LocalServer()
{
    auto dispatcher = [this](const httplib::Request& req, httplib::Response& res) { dispatch(req, res); };
    const std::string any = ".*";
    m_server.Get(any, dispatcher);
    m_server.Post(any, dispatcher);
    m_server.Put(any, dispatcher);
    m_server.Patch(any, dispatcher);
    m_server.Delete(any, dispatcher);
    m_server.Options(any, dispatcher);
    // Follow-up requests on a kept-alive connection would otherwise wait out the peer's
    // delayed acknowledgement (about 40 ms each).
    m_server.set_tcp_nodelay(true);
}

LocalServer::~LocalServer()
{
    stop();
}

int LocalServer::start(int port)
{
    const std::string host = "127.0.0.1";
    if (port == 0)
        m_port = m_server.bind_to_any_port(host);
    else
        m_port = m_server.bind_to_port(host, port) ? port : -1;
    if (m_port < 0)
        return -1;
    {
        std::lock_guard lock(m_mutex);
        m_stopped = false;
    }
    m_thread = std::thread([this] { m_server.listen_after_bind(); });
    // Connections already queue on the bound socket, but a stop() that came before the
    // accept loop began would be missed and the join would never end: wait for the loop.
    while (!m_server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return m_port;
}

void LocalServer::stop()
{
    if (m_thread.joinable()) {
        {
            std::lock_guard lock(m_mutex);
            m_stopped = true;
        }
        m_stopping.notify_all();
        m_server.stop();
        // A worker waits on an idle kept-alive connection until the client closes it or the
        // keep-alive time-out passes (five seconds), and the stop waits for every worker.
        shutConnections(m_port);
        m_thread.join();
    }
}

bool LocalServer::pause(std::chrono::milliseconds duration)
{
    std::unique_lock lock(m_mutex);
    return !m_stopping.wait_for(lock, duration, [this] { return m_stopped; });
}

// For one method and path the latest of script() and handle() answers, whichever came
// first: each replaces the other.
void LocalServer::script(const std::string& method, const std::string& path, ScriptedReply reply)
{
    std::lock_guard lock(m_mutex);
    m_handlers.erase({method, path});
    m_scripts[{method, path}] = std::move(reply);
}

void LocalServer::handle(const std::string& method, const std::string& path, Handler handler)
{
    std::lock_guard lock(m_mutex);
    m_scripts.erase({method, path});
    m_handlers[{method, path}] = std::move(handler);
}

void LocalServer::route(const std::string& method, const std::string& pattern, Handler handler)
{
    std::lock_guard lock(m_mutex);
    m_routes.push_back({method, std::regex(pattern), std::move(handler)});
}

std::vector<RecordedRequest> LocalServer::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

std::vector<RecordedRequest> LocalServer::requests(const std::string& method, const std::string& path) const
{
    std::lock_guard lock(m_mutex);
    std::vector<RecordedRequest> out;
    for (const auto& r : m_requests)
        if (r.method == method && r.path == path)
            out.push_back(r);
    return out;
}

size_t LocalServer::requestCount(const std::string& method, const std::string& path) const
{
    std::lock_guard lock(m_mutex);
    return size_t(std::count_if(m_requests.cbegin(), m_requests.cend(),
                                [&](const RecordedRequest& r) { return r.method == method && r.path == path; }));
}

void LocalServer::clearRequests()
{
    std::lock_guard lock(m_mutex);
    m_requests.clear();
}

void LocalServer::dispatch(const httplib::Request& req, httplib::Response& res)
{
    serve(req, res);
    // Replies go out uncompressed: on loopback, compressing costs far more time than the
    // bytes it saves (Brotli took seconds for a large employee list). The server picks
    // an encoding from the request's Accept-Encoding once the handler has returned.
    const_cast<httplib::Request&>(req).headers.erase("Accept-Encoding");
}

LocalServer::Handler LocalServer::routeFor(const httplib::Request& req) const
{
    for (const auto& r : m_routes)
        if (r.method == req.method && std::regex_match(req.path, r.pattern))
            return r.handler;
    return {};
}

bool LocalServer::answerByRoutes(const httplib::Request& req, httplib::Response& res)
{
    Handler handler;
    {
        std::lock_guard lock(m_mutex);
        handler = routeFor(req);
    }
    if (!handler)
        return false;
    handler(req, res);
    return true;
}

void LocalServer::serve(const httplib::Request& req, httplib::Response& res)
{
    std::optional<ScriptedReply> scripted;
    Handler handler;
    {
        std::lock_guard lock(m_mutex);
        RecordedRequest rec;
        rec.method = req.method;
        rec.path = req.path;
        rec.target = req.target;
        rec.body = req.body;
        for (const auto& [k, v] : req.headers)
            rec.headers.emplace(k, v);
        for (const auto& [k, v] : req.params)
            rec.params.emplace(k, v);
        for (const auto& [k, file] : req.files)
            rec.files.push_back(file);
        m_requests.push_back(std::move(rec));

        if (auto it = m_scripts.find({req.method, req.path}); it != m_scripts.end())
            scripted = it->second;
        else if (auto h = m_handlers.find({req.method, req.path}); h != m_handlers.end())
            handler = h->second;
        else
            handler = routeFor(req);
    }
    if (scripted) {
        if (scripted->delay.count() > 0)
            pause(scripted->delay);
        res.status = scripted->status;
        for (const auto& [k, v] : scripted->headers)
            res.set_header(k, v);
        res.set_content(scripted->body, scripted->contentType);
        return;
    }
    if (handler) {
        handler(req, res);
        return;
    }
    res.status = 404;
    res.set_content(errorBody("Not found"), "application/json");
}

std::string errorBody(const std::string& message)
{
    QJsonObject obj;
    obj.insert(QStringLiteral("error"), QString::fromStdString(message));
    return QJsonDocument(obj).toJson(QJsonDocument::Compact).toStdString();
}
