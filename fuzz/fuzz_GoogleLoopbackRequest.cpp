// The loopback listener of the Google sign-in, which any local process can reach. Its
// reading of the bytes received so far is complete exactly when the request's head has
// ended, refused only past the size bound, and a redirect is only ever the sign-in's own
// address (http, 127.0.0.1, the listener's port, the path "/") from a "GET" request line.
// Read as the listener reads, in pieces, it gives what reading the whole gives.
#include "FuzzInput.h"
#include "Net/Account/GoogleLoopbackAuthService.h"

using FuzzInput::require;
using Request = GoogleLoopbackAuthService::LoopbackRequest;

namespace {

constexpr quint16 port = 50123;

Request read(QByteArrayView received)
{
    return GoogleLoopbackAuthService::readLoopbackRequest(received, port);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The listener never holds more than one byte past the bound.
    const QByteArrayView bytes(reinterpret_cast<const char*>(data),
                               qMin(qsizetype(size), GoogleLoopbackAuthService::largestRequest + 1));
    const Request whole = read(bytes);
    const bool ended = bytes.contains("\r\n\r\n");
    require((whole.state == Request::State::complete) == ended);
    require((whole.state == Request::State::refused) == (!ended && bytes.size() > GoogleLoopbackAuthService::largestRequest));
    require(whole.state == Request::State::complete || !whole.redirect);

    if (whole.redirect) {
        const QUrl& url = *whole.redirect;
        require(url.isValid() && url.scheme() == u"http" && url.host() == u"127.0.0.1" && url.port() == port);
        require(url.path() == u"/" && url.userInfo().isEmpty());
        require(bytes.startsWith("GET /"));
        const QUrl expected(QStringLiteral("http://127.0.0.1:%1/").arg(port));
        require(url.scheme() == expected.scheme() && url.host() == expected.host() && url.port() == expected.port()
                && url.path() == expected.path());
    }

    // The listener stops at the first point where the head has ended; before it, every
    // prefix is incomplete, or refused once past the bound.
    const qsizetype end = bytes.indexOf("\r\n\r\n");
    const qsizetype step = qMax<qsizetype>(1, bytes.size() / 64);
    for (qsizetype n = 0; n < bytes.size(); n += step) {
        const Request part = read(bytes.first(n));
        if (end >= 0 && n >= end + 4) {
            require(part.state == Request::State::complete && part.redirect == read(bytes.first(end + 4)).redirect);
        } else {
            require(part.state == Request::State::incomplete);
            require(!part.redirect);
        }
    }
    return 0;
}
