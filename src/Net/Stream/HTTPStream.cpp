/*
 * Turns curl's callbacks into signals emitted from the event loop. send() sets up one easy handle
 * per address; inside curl, onHeader() and onBody() fill the reply's members and queue the stream
 * with the driver. The driver later calls deliver(), which either follows a redirect, back through
 * send(), or emits head, body and ending in that order. abort() raises m_generation, so deliver()
 * can tell after each signal whether the receiver has moved on.
 */
#include "Net/Stream/HTTPStream.h"

#include "Net/Http/APIClient.h"
#include "Net/Stream/CurlMulti.h"
#include "Net/Http/ProxyPolicy.h"
#include "Net/Http/ReplyBody.h"

#include <QNetworkCookie>

namespace {

// Other 3xx statuses, such as 304, are reported like any ordinary reply.
bool isRedirect(long status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// The first match wins. A header that is present but empty gives an empty value, not nullopt, so
// callers test for both.
std::optional<QByteArray> headerValue(const QList<HTTPStream::Header>& headers, QByteArrayView name)
{
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return std::nullopt;
}

} // namespace

HTTPStream::HTTPStream(CurlMulti& multi, QObject* parent) : QObject(parent), m_multi(&multi) {}

HTTPStream::~HTTPStream()
{
    // Curl holds this object's address as callback data, so the handle has to go before the object
    // does.
    abort();
}

bool HTTPStream::start(const QUrl& url, QList<Header> headers)
{
    abort();
    m_requestHeaders = std::move(headers);
    // The count and the first address are set here and not in send(), which runs again for each
    // redirect.
    m_redirects = 0;
    m_firstURL = url;
    return send(url);
}

void HTTPStream::abort()
{
    // The address, status and headers of the last reply stay readable until the next send().
    // m_deliveryQueued stays too, as the driver's list may still name this stream; deliver()
    // returns early if no handle is left by then.
    ++m_generation;
    releaseTransfer();
    m_redirectTo.reset();
    m_body.clear();
    m_result.reset();
}

void HTTPStream::setReceiving(bool on)
{
    m_paused = !on;
    updatePause();
}

void HTTPStream::updatePause()
{
    const bool wanted = m_paused || m_bodyFull;
    if (wanted == m_curlPaused || !m_easy || !m_multi)
        return;
    // Set before the call, because resuming can run onBody() at once, and that may pause again and
    // set this to true. Setting it afterwards would lose that.
    m_curlPaused = wanted;
    m_multi->setPaused(m_easy, wanted);
}

void HTTPStream::releaseTransfer()
{
    // The handle goes before the header list, which curl uses without copying. With nothing held,
    // this does nothing.
    if (m_easy) {
        if (m_multi)
            m_multi->remove(m_easy);
        curl_easy_cleanup(m_easy);
        m_easy = nullptr;
    }
    curl_slist_free_all(m_headerList);
    m_headerList = nullptr;
}

bool HTTPStream::send(const QUrl& url)
{
    // All state of the previous reply is cleared here, so a redirect's head, body or result cannot
    // leak into the next request. On false no handle is left.
    releaseTransfer();
    m_paused = false;
    m_bodyFull = false;
    m_curlPaused = false;
    m_url = url;
    m_status = 0;
    m_headers.clear();
    m_headReady = false;
    m_headDelivered = false;
    m_headSize = 0;
    m_headFields = 0;
    m_headTooLarge = false;
    m_headUnreadable = false;
    m_errorText[0] = '\0';
    m_redirectTo.reset();
    m_body.clear();
    m_result.reset();
    if (!m_multi)
        return false;
    m_easy = curl_easy_init();
    if (!m_easy)
        return false;

    for (const auto& [name, value] : m_requestHeaders)
        m_headerList = curl_slist_append(m_headerList, (name + ": " + value).constData());
    // The jar is asked anew for each address, so cookies set by a redirect's reply go out with the
    // next request. Cookies a=1 and b=2 become "Cookie: a=1; b=2".
    if (m_jar) {
        QByteArray cookie;
        for (const QNetworkCookie& c : m_jar->cookiesForUrl(url)) {
            if (!cookie.isEmpty())
                cookie.append("; ");
            cookie.append(c.toRawForm(QNetworkCookie::NameAndValueOnly));
        }
        if (!cookie.isEmpty())
            m_headerList = curl_slist_append(m_headerList, ("Cookie: " + cookie).constData());
    }

    const QByteArray address = url.toEncoded();
    curl_easy_setopt(m_easy, CURLOPT_URL, address.constData());
    curl_easy_setopt(m_easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Curl reads numeric options as long from a variable argument list, hence the casts.
    curl_easy_setopt(m_easy, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(m_easy, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    ProxyPolicy::applyTo(m_easy, url);
    curl_easy_setopt(m_easy, CURLOPT_NOSIGNAL, 1L);
    // One request per connection: a connection that died while idle in a pool would make
    // curl send the request again by itself.
    curl_easy_setopt(m_easy, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(m_easy, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(m_easy, CURLOPT_HTTPHEADER, m_headerList);
    // Curl is not told to follow redirects, so it hands over a 3xx reply like any other and
    // follow() decides.
    curl_easy_setopt(m_easy, CURLOPT_HEADERFUNCTION, &HTTPStream::onHeader);
    curl_easy_setopt(m_easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(m_easy, CURLOPT_WRITEFUNCTION, &HTTPStream::onBody);
    curl_easy_setopt(m_easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(m_easy, CURLOPT_ERRORBUFFER, m_errorText);
    if (!m_multi->add(m_easy, this)) {
        releaseTransfer();
        return false;
    }
    return true;
}

// Inside curl: every header line of every reply, then the trailers of a chunked body.
size_t HTTPStream::onHeader(char* data, size_t size, size_t count, void* self)
{
    auto* stream = static_cast<HTTPStream*>(self);
    const size_t length = size * count;
    // Counts every header line of this request, informational heads and trailers included, so the
    // test stands before the early return below.
    stream->m_headSize += qsizetype(length);
    if (stream->m_headSize > maxHeadSize) {
        stream->m_headTooLarge = true;
        return 0; // fails the transfer
    }
    // Trailers come after the head is settled; they count towards the size but are otherwise
    // ignored.
    if (stream->m_headReady || stream->m_redirectTo)
        return length;
    const QByteArrayView line(data, qsizetype(length));
    if (line == "\r\n" || line == "\n") {
        stream->headEnded();
    } else if (line.startsWith("HTTP/")) {
        stream->m_headFields = 0; // an informational reply's head went before
    } else if (++stream->m_headFields > ReplyBody::maxHeaderFields || line.size() > ReplyBody::maxHeaderFieldSize) {
        // A flood of fields (cookies, say) is refused as a whole, as the request pipeline's is.
        stream->m_headUnreadable = true;
        return 0; // fails the transfer
    }
    return length;
}

void HTTPStream::headEnded()
{
    long status = 0;
    curl_easy_getinfo(m_easy, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 100 && status < 200)
        return; // informational: the real head follows
    m_status = int(status);
    m_headers.clear();
    // Index -1 picks the last request of the handle, and CURLH_HEADER leaves out trailers and
    // informational heads. Name and value are copied because curl owns the strings.
    for (curl_header* h = nullptr; (h = curl_easy_nextheader(m_easy, CURLH_HEADER, -1, h));)
        m_headers.append({QByteArray(h->name), QByteArray(h->value)});
    // A redirect status without a usable Location falls through and is reported as an ordinary
    // reply.
    if (isRedirect(status)) {
        if (const auto location = headerValue(m_headers, "Location"); location && !location->isEmpty()) {
            m_redirectTo = QUrl(QString::fromUtf8(*location));
            queueDelivery();
            return;
        }
    }
    m_headReady = true;
    queueDelivery();
}

// Inside curl: body bytes. Those of a redirect are dropped.
size_t HTTPStream::onBody(char* data, size_t size, size_t count, void* self)
{
    auto* stream = static_cast<HTTPStream*>(self);
    const size_t length = size * count;
    if (stream->m_headReady) {
        // The test looks at what is already held, so a chunk is taken whole or not at all: with
        // 16383 bytes held the next one is appended, with 16384 it is refused.
        if (stream->m_body.size() >= maxHeldBody) {
            // Curl keeps these bytes and offers them again once the body is taken in again.
            stream->m_bodyFull = true;
            // The return value pauses curl without setPaused(), so it is noted here; otherwise
            // updatePause() would see no change and never resume.
            stream->m_curlPaused = true;
            stream->queueDelivery();
            return CURL_WRITEFUNC_PAUSE;
        }
        stream->m_body.append(data, qsizetype(length));
        stream->queueDelivery();
    }
    return length;
}

void HTTPStream::queueDelivery()
{
    // One entry in the driver's list is enough, since a delivery hands on all that has gathered by
    // then.
    if (m_deliveryQueued || !m_multi)
        return;
    m_deliveryQueued = true;
    m_multi->deliverLater(this);
}

void HTTPStream::transferDone(CURLcode result)
{
    // Only recorded, as body bytes may still wait. The handle is kept until deliver() reaches the
    // ending.
    m_result = result;
    queueDelivery();
}

void HTTPStream::dropped()
{
    // Cleared first, so that releaseTransfer() does not change the driver's table while its
    // destructor walks through it.
    m_multi = nullptr;
    abort();
}

void HTTPStream::deliver()
{
    // Cleared before any signal, so that whatever arrives from here on can queue the stream again.
    m_deliveryQueued = false;
    if (!m_easy)
        return;
    QPointer<HTTPStream> self(this);
    const quint64 generation = m_generation;
    // Not when the receiver aborted, restarted or deleted the stream, or deleted the driver.
    const auto stillWanted = [&] { return self && generation == m_generation && m_multi; };

    if (m_redirectTo) {
        // Taken out as a copy, because send() resets the member while the target is in use.
        const QUrl target = *std::exchange(m_redirectTo, std::nullopt);
        follow(target);
        return;
    }
    if (m_headReady && !m_headDelivered) {
        m_headDelivered = true;
        // Stored before the signal, so a receiver that sends another request from it already finds
        // the cookies in the jar.
        storeCookies();
        Q_EMIT headReceived(m_status);
        if (!stillWanted())
            return;
    }
    if (!m_body.isEmpty()) {
        // The bytes move to a local, which stays valid if the receiver deletes the stream.
        const QByteArray bytes = std::exchange(m_body, {});
        Q_EMIT dataReceived(bytes);
        if (!stillWanted())
            return;
        // Handed on: curl may read again, unless the receiver holds the body back.
        m_bodyFull = false;
        // If the receiver called setReceiving(false) during the signal, m_paused keeps curl paused
        // and nothing is sent to it; a later setReceiving(true) resumes it.
        updatePause();
    }
    if (!m_result)
        return;
    const CURLcode result = *m_result;
    if (result == CURLE_OK && m_headDelivered) {
        end(Ending::Complete, {});
        return;
    }
    // The stream's own reasons come first, since curl reports a refused header line merely as a
    // write error.
    QString text;
    if (m_headTooLarge)
        text = QStringLiteral("The reply's head is too large.");
    else if (m_headUnreadable)
        text = APIClient::unreadableHeadersText;
    else if (m_errorText[0] != '\0')
        text = QString::fromUtf8(m_errorText);
    else if (result != CURLE_OK)
        text = QString::fromUtf8(curl_easy_strerror(result));
    else
        text = QStringLiteral("No reply.");
    // A connection that breaks after the head was reported gives Cut; one that was never made
    // gives Failed.
    end(m_headDelivered ? Ending::Cut : Ending::Failed, text);
}

void HTTPStream::storeCookies()
{
    if (!m_jar)
        return;
    QList<QNetworkCookie> cookies;
    for (const auto& [name, value] : m_headers)
        if (name.compare("Set-Cookie", Qt::CaseInsensitive) == 0)
            cookies += QNetworkCookie::parseCookies(value);
    if (!cookies.isEmpty())
        m_jar->setCookiesFromUrl(cookies, m_url);
}

void HTTPStream::follow(const QUrl& target)
{
    // Has to come before send(), which replaces both the headers and m_url, the address these
    // cookies belong to.
    storeCookies();
    releaseTransfer();
    // Location may be relative: "/b" in reply to a request for "/a/c" leads to "/b" on the same
    // host.
    const QUrl next = m_url.resolved(target);
    if (++m_redirects > maxRedirects || !RedirectRule::allows(RedirectRule::Reach::SameOrigin, m_firstURL, m_url, next))
        end(Ending::Failed, RedirectRule::untrustedText);
    else if (!send(next))
        end(Ending::Failed, QStringLiteral("The request could not be sent."));
}

void HTTPStream::end(Ending ending, const QString& text)
{
    // Released before the signal, so the receiver may start or delete the stream from it; nothing
    // here touches a member afterwards.
    releaseTransfer();
    Q_EMIT finished(ending, text);
}
