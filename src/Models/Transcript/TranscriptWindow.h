#pragma once

#include "Models/Chat/ChatMessage.h"
#include "Models/Chat/ChatSurface.h"
#include "Models/Transcript/ChatRenderBatchPlanner.h"
#include "Models/Transcript/ChatRowItem.h"
#include "Models/Transcript/DerivedRowsBox.h"
#include "Models/Transcript/DerivedRowsStore.h"

#include <QList>
#include <QString>

#include <memory>

// The rows a transcript's render window is drawn from, derived only as far back as the
// window needs: its newest `renderWindow` rows and, above them, one more than the largest
// growth step, so that whether earlier rows exist, how many the next reveal shows and how
// many are hidden (up to the prefetch's limit) read the same as over every row. With team
// focus mode the rows are counted after the focus filter: the store is asked for twice as
// many again until enough pass it or every message is derived.
namespace TranscriptWindow {

inline constexpr qsizetype beyondWindow = ChatRenderBatchPlanner::maximumBatch + 1;

struct Rows {
    std::shared_ptr<const DerivedRowsBox> box;
    // The derived rows after the focus filter, before the window.
    QList<ChatRowItem> unwindowed;
};

Rows rows(DerivedRowsStore& store, const QString& backendID, const QString& title, ChatSurface surface,
          const QList<ChatMessage>& messages, qint64 messagesVersion, int renderWindow, bool focus);

} // namespace TranscriptWindow
