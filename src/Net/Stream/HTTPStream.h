#pragma once

#include "Net/Http/RedirectRule.h"

#include <QByteArray>
#include <QList>
#include <QNetworkCookieJar>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <curl/curl.h>

#include <optional>
#include <utility>

class CurlMulti;

// One HTTP GET whose reply body is handed on as it arrives (an event stream), on libcurl.
//
// It reports the head of the reply (status and headers), then the body's bytes as they
// arrive, then how it ended: complete, cut (the connection ended or broke before the body
// did: a chunked body without its last chunk, fewer bytes than announced) or failed (no
// usable reply). Each start() makes exactly one request per address: nothing is sent again
// by itself, and every request goes out on a connection of its own that is closed after it.
// The reply is asked for and taken uncompressed.
//
// Redirects (301, 302, 303, 307, 308) are followed, at most maxRedirects, only within the
// origin of the address start() was given (RedirectRule::Reach::SameOrigin); any other
// fails with RedirectRule::untrustedText. The reply to the last request is the one reported.
// With a cookie jar, each request carries the jar's cookies for its address in one
// "Cookie" header, and the cookies each reply sets go back to the jar.
//
// A head larger than maxHeadSize fails the transfer, and so does one that Qt's network
// layer would drop (more than ReplyBody::maxHeaderFields fields, or one longer than
// ReplyBody::maxHeaderFieldSize): none of its cookies reaches the jar.
//
// Each request goes through the proxy ProxyPolicy decides for its address (the same
// decision as the request pipeline's; never for loopback) and speaks TLS 1.2 or newer.
//
// Signals are emitted from the event loop, never from inside curl; a receiver may abort,
// restart or delete the stream. After abort() nothing more is emitted.
class HTTPStream : public QObject {
    Q_OBJECT
public:
    enum class Ending { Complete, Cut, Failed };
    Q_ENUM(Ending)
    using Header = std::pair<QByteArray, QByteArray>;

    static constexpr int maxRedirects = RedirectRule::maxHops;
    static constexpr qsizetype maxHeadSize = 256 * 1024;
    // The most body bytes held between two hand-overs: past it curl reads no more until
    // they have been handed on, so one hand-over never carries more, however fast the
    // sender is.
    static constexpr qsizetype maxHeldBody = 16 * 1024;

    explicit HTTPStream(CurlMulti& multi, QObject* parent = nullptr);
    ~HTTPStream() override;

    void setCookieJar(QNetworkCookieJar* jar) { m_jar = jar; }

    // Sends the GET with these headers (a stream running before is aborted). False, with
    // nothing emitted, when curl refuses it.
    bool start(const QUrl& url, QList<Header> headers);
    // Ends the transfer at once; nothing more is emitted.
    void abort();
    // Holds back the body (false) while the receiver works through what it has: nothing
    // more is read from the connection, and the sender waits. True takes it in again. A
    // new request starts taking it in.
    void setReceiving(bool on);

    // The address of the request the current reply answers (after redirects).
    const QUrl& url() const { return m_url; }
    int status() const { return m_status; }
    const QList<Header>& headers() const { return m_headers; }

Q_SIGNALS:
    void headReceived(int status);
    void dataReceived(const QByteArray& bytes);
    void finished(HTTPStream::Ending ending, const QString& errorText);

private:
    friend class CurlMulti;

    static size_t onHeader(char* data, size_t size, size_t count, void* self);
    static size_t onBody(char* data, size_t size, size_t count, void* self);
    bool send(const QUrl& url);
    void headEnded();
    void queueDelivery();
    void releaseTransfer();
    // Tells curl to hold the body back while the receiver or a full hand-over asks it to.
    void updatePause();
    void storeCookies();
    void follow(const QUrl& target);
    void end(Ending ending, const QString& text);
    // From CurlMulti: curl is done with the transfer; hand on what arrived; the driver is
    // going away (the transfer ends without a word).
    void transferDone(CURLcode result);
    void deliver();
    void dropped();

    QPointer<CurlMulti> m_multi;
    QPointer<QNetworkCookieJar> m_jar;
    QList<Header> m_requestHeaders;
    QUrl m_firstURL;
    QUrl m_url;
    CURL* m_easy = nullptr;
    curl_slist* m_headerList = nullptr;
    char m_errorText[CURL_ERROR_SIZE] = {};
    quint64 m_generation = 0;
    int m_redirects = 0;
    qsizetype m_headSize = 0;
    int m_headFields = 0; // of the reply being read
    bool m_headTooLarge = false;
    bool m_headUnreadable = false;
    bool m_deliveryQueued = false;
    bool m_paused = false;     // the receiver holds the body back
    bool m_bodyFull = false;   // maxHeldBody waits to be handed on
    bool m_curlPaused = false; // what curl was told
    // What arrived inside curl, handed on from the event loop.
    int m_status = 0;
    QList<Header> m_headers;
    bool m_headReady = false;
    bool m_headDelivered = false;
    std::optional<QUrl> m_redirectTo;
    QByteArray m_body;
    std::optional<CURLcode> m_result;
};
