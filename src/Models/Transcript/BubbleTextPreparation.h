#pragma once

#include "Models/Chat/ChatMessage.h"
#include "Models/Transcript/BubbleText.h"

#include <QCoroTask>
#include <QList>

#include <functional>
#include <memory>

// A long message's bubble text (BubbleText) prepared off the main thread. Making a text of
// megabytes well-formed, reading its option line, counting its characters and keying it
// holds the main thread for tens of milliseconds; a bubble of such a text waits for its
// preparation on the thread pool instead and shows when it is ready. A preparation is done
// once per message text: whoever asks for a text that is being prepared (a bubble made while
// the chat's warm-up runs, a second bubble of the same message) waits for that preparation.
// Safe on any thread; `prepared` resumes its awaiter on the awaiter's own thread.
namespace BubbleTextPreparation {

// Texts of this many UTF-16 units or more are prepared apart; shorter ones (a reply of a
// megabyte among them) cost the main thread a few milliseconds and show at once.
inline constexpr qint64 apartFrom = 2 * 1024 * 1024;

// Whether the message's text is long enough to be prepared apart (read from sizes alone).
bool preparesApart(const ChatMessage& message);

// The message's prepared text: at once when the memo holds it, else once a preparation of
// the same text has finished (the one running, or one started on the thread pool).
QCoro::Task<BubbleText::Prepared> prepared(ChatMessage message);

struct PendingPreparation;

// Preparations taken on for messages before they are made, so that bubbles asking for
// their texts meanwhile wait for them rather than starting their own. Made on any thread,
// fulfilled (usually on the thread pool) by `fulfil`; one dropped unfulfilled fulfils
// itself.
class Claims {
public:
    Claims() = default;
    Claims(Claims&&) noexcept = default;
    Claims& operator=(Claims&&) = delete; // what it holds would be dropped unfulfilled
    ~Claims();

    // Prepares every claimed text, each handed to its waiters as soon as it is ready.
    void fulfil();
    bool isEmpty() const { return m_pending.isEmpty(); }

private:
    friend Claims claim(const QList<ChatMessage>& messages);
    QList<std::shared_ptr<PendingPreparation>> m_pending;
};

// Claims the long texts among the messages that are neither held nor being prepared.
Claims claim(const QList<ChatMessage>& messages);

// How many preparations are under way (tests).
qsizetype pendingCount();

// Tests: where a started preparation runs (by default the global thread pool); an empty
// function restores the default.
void setRunner(std::function<void(std::function<void()>)> runner);

} // namespace BubbleTextPreparation
