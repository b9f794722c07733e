/*
 * Estimates each hidden row's weight from its text and adds rows up, newest first, until a count
 * or byte limit ends the batch.
 */
#include "Models/Transcript/ChatRenderBatchPlanner.h"

#include "Models/Text/Utf8Length.h"

namespace ChatRenderBatchPlanner {

namespace {

qint64 contentBytes(const ChatMessage& message)
{
    return Utf8Length::of(message.content);
}

} // namespace

qint64 estimatedUTF8Bytes(const ChatRowItem& row)
{
    if (const ChatMessage* message = row.message())
        return contentBytes(*message);
    if (const auto* group = row.group()) {
        qint64 bytes = contentBytes(group->first) + contentBytes(group->last);
        for (const ChatMessage& message : group->middle)
            bytes += contentBytes(message);
        return bytes;
    }
    if (const auto* chips = row.chips()) {
        qint64 bytes = 0;
        for (const ChatMessage& message : *chips)
            bytes += contentBytes(message);
        return bytes;
    }
    return reviewWeight;
}

int earlierBatchCount(const QList<ChatRowItem>& rows, qsizetype renderWindow)
{
    // With 30 rows and a window of 10, 20 are hidden and the walk starts at index 19. A window
    // larger than the list makes this negative, so the loop never runs.
    const qsizetype hidden = rows.size() - qMax<qsizetype>(0, renderWindow);
    int taken = 0;
    qint64 total = 0;
    for (qsizetype index = hidden - 1; index >= 0 && taken < maximumBatch; --index) {
        const qint64 bytes = estimatedUTF8Bytes(rows[index]);
        // The row that would pass the budget is left out: after six rows of 20,000 bytes in total,
        // one of 5,000 makes 25,000 > 24,576 and ends the batch.
        if (taken >= minimumBatch && total + bytes > byteBudget)
            break;
        total += bytes;
        ++taken;
    }
    return taken;
}

} // namespace ChatRenderBatchPlanner
