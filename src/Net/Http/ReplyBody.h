#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Net/Http/ReplyHandle.h"

#include <QByteArray>
#include <QCoroTask>

#include <functional>

// The body of a reply, read into memory with a cap.
struct ReplyBody {
    // The limits of a reply's head in the network layer (Qt's): more fields, or a longer
    // one, and the whole head is dropped. The event stream keeps to the same ones.
    static constexpr int maxHeaderFields = 100;
    static constexpr qsizetype maxHeaderFieldSize = 8 * 1024;

    // The most any reply is read into memory unless its caller names another bound.
    static constexpr qint64 defaultLimit = 32 * 1024 * 1024;
    // How much the network layer may hold for a reply before the reader takes it.
    static constexpr qint64 readBufferSize = 256 * 1024;

    enum class Refusal {
        None,
        // The body went past the cap ("Content-Length" or counted).
        TooLarge,
        // A status line without a single header field. The network layer drops a whole
        // header block that breaks its limits (more than 100 fields, or one over 8 KiB:
        // a flood of cookies, say) without a word, and would then read the body until
        // the server closes the connection. No service sends a reply without headers.
        UnreadableHeaders,
        // The sink of a streamed body refused a chunk (a full disk, say).
        SinkFailed,
        // A redirect the request's network access does not follow (see NetworkAccess).
        UntrustedRedirect,
    };

    QByteArray bytes;
    Refusal refusal = Refusal::None;

    bool refused() const { return refusal != Refusal::None; }

    // Reads `reply`'s body as it arrives, at most `limit` bytes. Call at once after the
    // request was made, before the event loop runs. The bound holds in memory: the reply's
    // read buffer is limited (the network layer stops reading from the connection until
    // the reader has taken what it holds) and every piece is counted as it arrives. A
    // "Content-Length" above the limit refuses the reply before its body is read; a body
    // that turns out larger on the way is refused when it passes the limit (exactly
    // `limit` bytes are accepted). A refused reply is aborted and its bytes dropped. The
    // task ends when the reply has finished, or when it was deleted before that (its
    // network manager went first: the caller's handle is null then); the caller keeps
    // owning the reply and reads its status and error itself. A reply that fails before
    // its status line (no connection, say) is not refused: its error is the caller's to
    // read. Cancelling `cancel` aborts the reply (from the event loop, never inside
    // whoever cancelled); the caller then tells a cancellation by its token.
    static QCoro::Task<ReplyBody> read(QNetworkReply* reply, qint64 limit = defaultLimit,
                                       CancellationToken cancel = {});

    // Takes one chunk of a body as it arrives; false stops the reading (the reply is
    // aborted and the stream ends with Refusal::SinkFailed).
    using Sink = std::function<bool(const QByteArray& chunk)>;
    // As read(), but each chunk goes to `sink` as it arrives instead of into memory, so a
    // body of any size up to `limit` passes through a small buffer. A refused reply leaves
    // what the sink already took to the caller to discard. `bytes` of the result is empty.
    static QCoro::Task<ReplyBody> stream(QNetworkReply* reply, qint64 limit, CancellationToken cancel, Sink sink);
};
