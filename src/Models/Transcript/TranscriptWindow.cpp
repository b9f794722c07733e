/*
 * Asks the store for more and more derived rows until enough of them pass the focus filter or
 * every message has been derived.
 */
#include "Models/Transcript/TranscriptWindow.h"

#include "Models/Transcript/TranscriptRows.h"

namespace TranscriptWindow {

Rows rows(DerivedRowsStore& store, const QString& backendID, const QString& title, ChatSurface surface,
          const QList<ChatMessage>& messages, qint64 messagesVersion, int renderWindow, bool focus)
{
    const qsizetype wanted = qsizetype(qMax(renderWindow, 0)) + beyondWindow;
    qsizetype reach = wanted;
    Rows out;
    for (;;) {
        out.box = store.derivedRows(backendID, title, surface, messages, messagesVersion, reach);
        out.unwindowed = TranscriptRows::unwindowedChatRows(out.box->rows, surface, focus);
        if (out.box->complete || out.unwindowed.size() >= wanted)
            return out;
        // Doubles the rows received, not those that passed: 60 rows with 20 passing make the next
        // reach 120.
        reach = out.box->rows.size() * 2;
    }
}

} // namespace TranscriptWindow
