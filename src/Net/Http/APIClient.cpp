/*
 * Turns a path, query items and an optional JSON body into one HTTP exchange and returns the
 * reply's body or throws. The verb methods go through jsonRequest, which builds the address and
 * the request and then picks send or sendCoded. Both rely on perform, which waits for the network,
 * makes the exchange and throws transport failures, but hands back a reply of whatever HTTP
 * status. The two callers then map a status outside 200 to 299 to an error on the thread pool.
 * Requests share the network manager, its cookie jar and the reachability source.
 */
#include "Net/Http/APIClient.h"

#include "Core/Foundation/Config.h"
#include "Core/Foundation/SessionRefusal.h"
#include "Net/Http/NetworkAccess.h"
#include "Net/Http/PersistentCookieJar.h"
#include "Net/Http/Reachability.h"
#include "Net/Http/RedirectRule.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStandardPaths>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// Where a request carries the cap of its reply.
constexpr auto maxReplyBytesAttribute = QNetworkRequest::Attribute(QNetworkRequest::User + 1);

// The failures in which no connection to the service came about: refused, reset, no name or
// route, a network or proxy that failed. A TLS failure or a redirect refused keeps its own words.
bool isUnreachable(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::UnknownProxyError:
        return true;
    // TimeoutError and OperationCanceledError land here, but perform has already reported those as
    // timed out before it asks; a proxy's time-out does count as unreachable.
    default:
        return false;
    }
}

bool isHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Path text: everything that may not stand in a URL path is encoded, "?" and "#"
// included; an existing percent-escape passes unchanged, a stray "%" is encoded.
QByteArray encodePath(QStringView path)
{
    // Unreserved characters, sub-delimiters, ":", "@" and "/" stay as they are, and so
    // does a "%" that already starts an escape; everything else is percent-encoded.
    static constexpr char hex[] = "0123456789ABCDEF";
    // Encoding works on UTF-8 bytes, so "é" (C3 A9) becomes "%C3%A9". The cast to unsigned below
    // keeps c >> 4 within 0 to 15 for such bytes; a signed char could index before the table.
    const QByteArray raw = path.toUtf8();
    QByteArray out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const auto c = static_cast<unsigned char>(raw.at(i));
        // "%2F" passes as it is, while "100%" becomes "100%25" because two hex digits must follow
        // within the text.
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
            || std::strchr("-._~!$&'()*+,;=:@/", c) != nullptr
            || (c == '%' && i + 2 < raw.size() && isHex(raw.at(i + 1)) && isHex(raw.at(i + 2)));
        // strchr also finds the terminating zero of its list, so a NUL byte would count as kept
        // without the second test; it is written as "%00".
        if (keep && c != 0) {
            out.append(char(c));
        } else {
            out.append('%');
            out.append(hex[c >> 4]);
            out.append(hex[c & 0xF]);
        }
    }
    return out;
}

// True when a path segment is "." or ".." once decoded: the address would climb
// out of the place the caller named.
bool hasDotSegment(const QUrl& url)
{
    // Splitting after the decoding means "%2e%2e" and "a%2F..%2Fb" are recognised as well as a
    // plain "..". A name such as "a..b" is no dot segment and passes.
    const QStringList segments = url.path(QUrl::FullyDecoded).split(QLatin1Char('/'));
    return std::any_of(segments.cbegin(), segments.cend(), [](const QString& segment) {
        return segment == QLatin1String(".") || segment == QLatin1String("..");
    });
}

// The "error" member of a JSON object reply, when it is a string (even empty).
std::optional<QString> extractError(const QByteArray& body)
{
    // An empty or malformed body parses to a null document, which is no object, so it gives no
    // message, just as a JSON array does.
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    if (!doc.isObject())
        return std::nullopt;
    const QJsonValue error = doc.object().value(QLatin1String("error"));
    if (error.isString())
        return error.toString();
    return std::nullopt;
}

QString httpStatusText(int status)
{
    return QStringLiteral("HTTP %1").arg(status);
}

// Maps a status that is not 2xx and its body to an APICodedError when the body names a
// code, else as APIClient::throwIfError does; always throws.
[[noreturn]] void throwCodedError(int status, const QByteArray& body)
{
    QString code;
    QString message = httpStatusText(status);
    QJsonObject obj;
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    if (doc.isObject()) {
        obj = doc.object();
        const QJsonValue c = obj.value(QLatin1String("code"));
        if (c.isString())
            code = c.toString();
        const QJsonValue e = obj.value(QLatin1String("error"));
        if (e.isString())
            message = e.toString();
    }
    // A CSRF refusal is known only by its message, compared without regard to case, and only under
    // status 403.
    const bool csrf = status == 403 && message.toLower().contains(QLatin1String("csrf"));
    // throwIfError does not return here, since both callers have let 2xx go before. A 429 that
    // names a code therefore still ends as rateLimited, while a 422 with the code "busy" would go
    // on to the APICodedError below.
    if (code.isEmpty() || refusesSession(status) || status == 402 || status == 429 || csrf)
        APIClient::throwIfError(status, body);

    APICodedError error;
    error.status = status;
    error.code = code;
    error.message = message;
    // The project is optional and its two members are read separately, so a reply with only a
    // label still fills projectLabel.
    const QJsonValue project = obj.value(QLatin1String("current_project"));
    if (project.isObject()) {
        const QJsonObject p = project.toObject();
        if (p.value(QLatin1String("label")).isString())
            error.projectLabel = p.value(QLatin1String("label")).toString();
        if (p.value(QLatin1String("slug")).isString())
            error.projectSlug = p.value(QLatin1String("slug")).toString();
    }
    // Only a JSON true sets the flag; a missing member, 1 or "true" leaves it false.
    const QJsonValue canMove = obj.value(QLatin1String("can_move"));
    error.canMove = canMove.isBool() && canMove.toBool();
    throw error;
}

} // namespace

APIClient& APIClient::shared()
{
    // The first call needs the application object, with its names already set: the data folder's
    // path is built from them, and the object becomes the client's parent. The client is deleted
    // along with it, so the reference must not be used after that.
    static APIClient* client = [] {
        const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        auto* c = new APIClient(Config::baseURL(), dir + QStringLiteral("/cookies"), QCoreApplication::instance());
        return c;
    }();
    return *client;
}

APIClient::APIClient(QUrl baseURL, QString cookieFilePath, QObject* parent)
    : QObject(parent), m_baseURL(std::move(baseURL)), m_network(new NetworkAccess(this))
{
    // m_cookies is a plain pointer kept for cookieJar(); the jar lives as long as m_network, which
    // is itself a child of this client.
    m_cookies = new PersistentCookieJar(std::move(cookieFilePath));
    m_network->setCookieJar(m_cookies); // takes ownership
}

APIClient::~APIClient() = default;

void APIClient::setMaxReplyBytes(QNetworkRequest& request, qint64 bytes)
{
    request.setAttribute(maxReplyBytesAttribute, bytes);
}

qint64 APIClient::maxReplyBytes(const QNetworkRequest& request)
{
    // An attribute that was not set comes back as an invalid QVariant and means the default cap. A
    // cap of 0 is valid and is returned as 0.
    const QVariant value = request.attribute(maxReplyBytesAttribute);
    return value.isValid() ? value.toLongLong() : defaultMaxReplyBytes;
}

void APIClient::setReachability(Reachability& source, NetworkPredicate needsNetwork)
{
    m_reachability = &source;
    // Calling an empty std::function throws std::bad_function_call, so an empty predicate is
    // replaced here and waitForNetwork can call m_needsNetwork without a test.
    m_needsNetwork = needsNetwork ? std::move(needsNetwork) : NetworkPredicate(&defaultNeedsNetwork);
}

bool APIClient::defaultNeedsNetwork(const QUrl& url)
{
    return Reachability::needsNetwork(url);
}

QCoro::Task<void> APIClient::waitForNetwork(const QNetworkRequest& request, CancellationToken cancel)
{
    // The predicate comes first, so an address that needs no network goes out even while offline
    // and without asking any reachability source.
    if (!m_needsNetwork(request.url()))
        co_return;
    Reachability& source = m_reachability ? *m_reachability : Reachability::system();
    if (source.isOnline())
        co_return;
    // The wait counts against the request's own time-out.
    int timeoutMs = request.transferTimeout();
    // Zero means "no time-out" in Qt. The manager's value is tried next and then the default, 60.0
    // * 1000 = 60000 ms, so that the wait for the network has an end.
    if (timeoutMs <= 0)
        timeoutMs = m_network->transferTimeout();
    if (timeoutMs <= 0)
        timeoutMs = int(defaultTimeout * 1000.0);
    auto waiting = waitUntilOnline(source, std::chrono::milliseconds(timeoutMs), cancel);
    const bool online = co_await waiting;
    // perform awaits this wait before it creates the reply, so a throw here means that nothing was
    // sent.
    if (!online)
        throw APIError::transport(timedOutText);
}

QString APIClient::origin() const
{
    QString text = m_baseURL.toString(QUrl::FullyEncoded);
    while (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    return text;
}

std::optional<QUrl> APIClient::makeURL(QStringView path, const QueryItems& query) const
{
    // A relative base has no scheme to send to, so it is refused before any text is joined.
    if (!m_baseURL.isValid() || m_baseURL.isRelative())
        return std::nullopt;
    QByteArray text = origin().toUtf8();
    if (!path.startsWith(QLatin1Char('/')))
        text.append('/');
    // Since encodePath turns "?" into "%3F", a query can enter the address only through the items.
    text.append(encodePath(path));
    if (!query.isEmpty()) {
        text.append('?');
        bool first = true;
        for (const auto& item : query) {
            if (!first)
                text.append('&');
            first = false;
            text.append(QUrl::toPercentEncoding(item.name));
            // An absent value and an empty one differ: the items a="1 2", b without a value and
            // c="" give "?a=1%202&b&c=". toPercentEncoding also encodes "&" and "=", so a value
            // cannot split into further items.
            if (item.value) {
                text.append('=');
                text.append(QUrl::toPercentEncoding(*item.value));
            }
        }
    }
    QUrl url = QUrl::fromEncoded(text, QUrl::StrictMode);
    // The check runs on the finished address, so it covers a dot segment in the base address as
    // well as one in the path.
    if (!url.isValid() || hasDotSegment(url))
        return std::nullopt;
    return url;
}

QNetworkRequest APIClient::makeRequest(const QUrl& url, bool hasJSONBody, double timeout) const
{
    QNetworkRequest request(url);
    request.setRawHeader("Accept", "application/json");
    request.setRawHeader("Origin", origin().toUtf8());
    if (hasJSONBody)
        request.setRawHeader("Content-Type", "application/json");
    // Seconds become whole milliseconds, 1.5 giving 1500. The fraction is cut off, so anything
    // below 0.001 becomes 0, which turns the transfer time-out off.
    request.setTransferTimeout(int(timeout * 1000.0));
    return request;
}

QCoro::Task<APIReply> APIClient::perform(QNetworkRequest request, QByteArray method, QByteArray body,
                                         CancellationToken cancel, const char* nonHttpText)
{
    // A token cancelled beforehand ends the call before the wait for the network and before any
    // reply exists.
    cancel.throwIfCancelled();
    auto waiting = waitForNetwork(request, cancel);
    co_await waiting;

    // Only a GET without a body uses get(); every other method, even with an empty body, goes out
    // as a custom request under its own name.
    ReplyHandle reply(body.isEmpty() && method == "GET" ? m_network->get(request)
                                                        : m_network->sendCustomRequest(request, method, body));
    // Reading starts before anything arrives: the cap holds from the first byte.
    auto reading = ReplyBody::read(reply.get(), maxReplyBytes(request), cancel);
    ReplyBody read = co_await reading;

    // Once cancelled, a request always ends as cancelled, whatever arrived. A reply deleted
    // under the reader went with the client's network manager: the client is closing.
    if (cancel.isCancelled() || !reply)
        throw APIError::cancelled();
    // The refusals are tested before the status, because a reply given up for its size may already
    // carry a 200 and would otherwise pass as complete.
    if (read.refusal == ReplyBody::Refusal::TooLarge)
        throw APIError::transport(tooLargeText);
    if (read.refusal == ReplyBody::Refusal::UnreadableHeaders)
        throw APIError::transport(unreadableHeadersText);
    if (read.refusal == ReplyBody::Refusal::UntrustedRedirect)
        throw APIError::transport(RedirectRule::untrustedText);

    const QVariant statusAttr = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Qt also reports a plain 404 as a reply error, so error() is consulted only when no HTTP
    // status arrived; with a status, the callers decide.
    if (!statusAttr.isValid()) {
        const auto error = reply->error();
        // Qt may end an expired transfer as a cancelled operation. The caller's own cancellation
        // was dealt with above, so what remains here is told as a time-out.
        if (error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError)
            throw APIError::transport(timedOutText);
        if (isUnreachable(error))
            throw APIError::unreachable(reply->errorString());
        if (error != QNetworkReply::NoError)
            throw APIError::transport(reply->errorString());
        // Neither a status nor an error is left, as with a scheme that is not HTTP; the wording
        // comes from send or sendCoded.
        throw APIError::transport(QString::fromLatin1(nonHttpText));
    }

    APIReply out;
    out.status = statusAttr.toInt();
    out.body = std::move(read.bytes);
    for (const auto& pair : reply->rawHeaderPairs())
        out.headers.append({pair.first, pair.second});
    co_return out;
}

QCoro::Task<APIReply> APIClient::send(QNetworkRequest request, QByteArray method, QByteArray body,
                                      CancellationToken cancel)
{
    APIReply reply = co_await perform(std::move(request), std::move(method), std::move(body), cancel,
                                      "Non-HTTP response");
    if (reply.status < 200 || reply.status > 299) {
        // An error reply is read off the main thread too: its size is the service's choice.
        auto mapping =
            runInBackground([status = reply.status, bytes = reply.body] { throwIfError(status, bytes); });
        // For a status outside 2xx the mapping always throws, so the co_return at the end is
        // reached only by successful replies.
        try {
            co_await mapping;
        } catch (...) {
            // A cancellation that came during the mapping takes the place of the HTTP error;
            // otherwise the mapped error goes on unchanged.
            cancel.throwIfCancelled();
            throw;
        }
    }
    co_return reply;
}

void APIClient::throwIfError(int status, const QByteArray& body)
{
    if (status >= 200 && status <= 299)
        return;
    // An "error" that is an empty string is kept as the message; only a missing or non-string one
    // is replaced, by "HTTP 500" for status 500.
    const QString message = extractError(body).value_or(httpStatusText(status));
    // This comes before the switch, so a status that refuses the session ends as unauthorized even
    // if a case below names it.
    if (refusesSession(status))
        throw APIError::unauthorized(message);
    switch (status) {
    // Each amount is taken only from a JSON number, whole ones included. With {"required_usd": 5,
    // "available_usd": "1"} the first is 5.0 and the second stays absent.
    case 402: {
        std::optional<double> required;
        std::optional<double> available;
        const QJsonDocument doc = QJsonDocument::fromJson(body);
        if (doc.isObject()) {
            const QJsonObject obj = doc.object();
            if (obj.value(QLatin1String("required_usd")).isDouble())
                required = obj.value(QLatin1String("required_usd")).toDouble();
            if (obj.value(QLatin1String("available_usd")).isDouble())
                available = obj.value(QLatin1String("available_usd")).toDouble();
        }
        throw APIError::paymentRequired(required, available);
    }
    case 403:
        // "CSRF token missing" ends as a csrf error, "Forbidden" as a server error with status
        // 403.
        if (message.toLower().contains(QLatin1String("csrf")))
            throw APIError::csrf(message);
        throw APIError::server(403, message);
    case 409: {
        const QJsonDocument doc = QJsonDocument::fromJson(body);
        if (doc.isObject()) {
            const QJsonObject obj = doc.object();
            const QJsonValue code = obj.value(QLatin1String("code"));
            const QJsonValue existing = obj.value(QLatin1String("existing_agent_id"));
            // The special error needs an agent ID to point to; without a non-empty one the
            // conflict is reported as a plain 409.
            if (code.isString() && code.toString() == QLatin1String("already_hired") && existing.isString()
                && !existing.toString().isEmpty())
                throw APIError::alreadyHired(existing.toString(), message);
        }
        throw APIError::server(409, message);
    }
    case 429:
        throw APIError::rateLimited(message);
    // Statuses below 200 and redirects left unfollowed end here too, not only 4xx and 5xx.
    default:
        throw APIError::server(status, message);
    }
}

QCoro::Task<QByteArray> APIClient::sendCoded(QNetworkRequest request, QByteArray method, QByteArray body,
                                             CancellationToken cancel)
{
    // This differs from send in the text for a reply without a status, in the mapping of errors
    // and in returning the body alone.
    APIReply reply = co_await perform(std::move(request), std::move(method), std::move(body), cancel, "no response");
    if (reply.status >= 200 && reply.status <= 299)
        co_return reply.body;
    // An error reply is read off the main thread too: its size is the service's choice.
    auto mapping = runInBackground(
        [status = reply.status, bytes = std::move(reply.body)] { throwCodedError(status, bytes); });
    try {
        co_await mapping;
    } catch (...) {
        // As in send, a cancellation during the mapping wins over the error that was mapped.
        cancel.throwIfCancelled();
        throw;
    }
    // throwCodedError never returns, so the await above ends in the catch; this line only
    // completes the path in the code.
    co_return QByteArray();
}

void APIClient::throwIfCodedError(int status, const QByteArray& body)
{
    // After this return the mapping runs on the calling thread, unlike in sendCoded.
    if (status >= 200 && status <= 299)
        return;
    throwCodedError(status, body);
}

QCoro::Task<QByteArray> APIClient::jsonRequest(QByteArray method, QString path, QueryItems query,
                                               std::optional<JSONObject> body, double timeout, bool coded,
                                               CancellationToken cancel)
{
    // Encode first: a body that cannot be written fails before anything is sent.
    QByteArray bytes;
    if (body)
        bytes = JSONValue::serialize(*body);
    const auto url = makeURL(path, query);
    // As this is a coroutine, the failure reaches the caller when the task is awaited, like a
    // failure of the request itself.
    if (!url)
        throw APIError::transport(QStringLiteral("The address for \"%1\" could not be formed.").arg(path));
    // The presence of a body decides the Content-Type, not the size of its bytes.
    QNetworkRequest request = makeRequest(*url, body.has_value(), timeout);
    if (coded)
        co_return co_await sendCoded(std::move(request), std::move(method), std::move(bytes), cancel);
    APIReply reply = co_await send(std::move(request), std::move(method), std::move(bytes), cancel);
    co_return reply.body;
}

QCoro::Task<QByteArray> APIClient::getRaw(QString path, QueryItems query, CancellationToken cancel)
{
    // This is no coroutine itself: it passes on jsonRequest's task, whose by-value parameters keep
    // the moved arguments alive while the request runs. The methods below work the same way.
    return jsonRequest("GET", std::move(path), std::move(query), std::nullopt, defaultTimeout, false, cancel);
}

QCoro::Task<QByteArray> APIClient::postJSONTyped(QString path, JSONObject body, std::optional<double> timeout,
                                                 CancellationToken cancel)
{
    // An absent time-out becomes 60 seconds; one that is given also limits the wait for the
    // network, which reads it back from the request.
    return jsonRequest("POST", std::move(path), {}, std::move(body), timeout.value_or(defaultTimeout), false, cancel);
}

QCoro::Task<QByteArray> APIClient::postJSONRaw(QString path, JSONObject body, CancellationToken cancel)
{
    return jsonRequest("POST", std::move(path), {}, std::move(body), defaultTimeout, false, cancel);
}

QCoro::Task<QByteArray> APIClient::postJSONRaw(QString path, QueryItems query, JSONObject body,
                                               CancellationToken cancel)
{
    return jsonRequest("POST", std::move(path), std::move(query), std::move(body), defaultTimeout, false, cancel);
}

QCoro::Task<QByteArray> APIClient::patchJSONRaw(QString path, JSONObject body, CancellationToken cancel)
{
    return jsonRequest("PATCH", std::move(path), {}, std::move(body), defaultTimeout, false, cancel);
}

QCoro::Task<QByteArray> APIClient::putJSONRaw(QString path, JSONObject body, CancellationToken cancel)
{
    return jsonRequest("PUT", std::move(path), {}, std::move(body), defaultTimeout, false, cancel);
}

QCoro::Task<QByteArray> APIClient::deleteRaw(QString path, QueryItems query, CancellationToken cancel)
{
    // With no body there is no Content-Type either, so whatever narrows the deletion travels in
    // the query.
    return jsonRequest("DELETE", std::move(path), std::move(query), std::nullopt, defaultTimeout, false, cancel);
}

QCoro::Task<QByteArray> APIClient::postJSONCoded(QString path, JSONObject body, std::optional<double> timeout,
                                                 CancellationToken cancel)
{
    // The flag sends the request through sendCoded: a 409 with the code "already_hired" arrives as
    // an APICodedError here, but as alreadyHired from postJSONRaw when an agent ID comes with it.
    return jsonRequest("POST", std::move(path), {}, std::move(body), timeout.value_or(defaultTimeout), true, cancel);
}

QCoro::Task<QByteArray> APIClient::deleteCoded(QString path, QueryItems query, CancellationToken cancel)
{
    return jsonRequest("DELETE", std::move(path), std::move(query), std::nullopt, defaultTimeout, true, cancel);
}

QCoro::Task<QByteArray> APIClient::patchJSONRawCoded(QString path, JSONObject body, CancellationToken cancel)
{
    // The flag changes only how failures are told; a successful body comes back just as from
    // patchJSONRaw.
    return jsonRequest("PATCH", std::move(path), {}, std::move(body), defaultTimeout, true, cancel);
}
