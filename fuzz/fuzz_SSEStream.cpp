// The event-stream reader gives the same lines and events however the body is cut into
// reads: in one piece, cut at points the input chooses, or byte by byte. The size the
// parser reports holding is the size of the event it then delivers.
#include "FuzzInput.h"
#include "Net/Stream/SSEFrameParser.h"
#include "Net/Stream/SSELineReader.h"

#include <QByteArray>
#include <QList>

using FuzzInput::require;

namespace {

struct Read {
    QStringList lines;
    QList<SSERawEvent> events;
};

// Feeds `body` in pieces of the given sizes (the last piece takes the rest), as the stream
// client does: every completed line goes to the parser, the unterminated last one at the end.
Read readInPieces(QByteArrayView body, const QList<qsizetype>& sizes)
{
    SSELineReader reader;
    SSEFrameParser parser;
    Read out;
    auto take = [&](const QString& line) {
        out.lines.append(line);
        const qsizetype held = parser.heldSize();
        if (auto event = parser.feed(line)) {
            // The size held is the data's size in UTF-8 with one line feed per data
            // line: one more than the joined data.
            require(held == 0 ? event->data.isEmpty() : event->data.toUtf8().size() == held - 1);
            out.events.append(*event);
        }
    };
    qsizetype at = 0;
    for (qsizetype size : sizes) {
        if (at >= body.size())
            break;
        const qsizetype n = qMin(size, body.size() - at);
        for (const QString& line : reader.feed(body.sliced(at, n)))
            take(line);
        at += n;
    }
    if (at < body.size())
        for (const QString& line : reader.feed(body.sliced(at)))
            take(line);
    require(reader.pendingSize() <= body.size());
    if (auto last = reader.finish())
        take(*last);
    require(reader.pendingSize() == 0);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The first byte seeds the cut points; the rest is the body.
    if (size == 0)
        return 0;
    const QByteArrayView body(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    const Read whole = readInPieces(body, {});

    QList<qsizetype> cuts;
    quint32 state = data[0] * 2654435761u + 1;
    for (qsizetype covered = 0; covered < body.size();) {
        state = state * 1664525u + 1013904223u;
        const qsizetype piece = 1 + qsizetype((state >> 16) % 7);
        cuts.append(piece);
        covered += piece;
    }
    const Read cut = readInPieces(body, cuts);
    require(cut.lines == whole.lines);
    require(cut.events == whole.events);

    const Read bytes = readInPieces(body, QList<qsizetype>(body.size(), 1));
    require(bytes.lines == whole.lines);
    require(bytes.events == whole.events);
    return 0;
}
