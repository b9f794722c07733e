#pragma once

#include "Models/Chat/ChatMessage.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>

#include <optional>

struct ChatContext;

// The messages of one open chat, in ascending identifier wherever the merge rules sort
// (optimistic copies, with negative identifiers, are appended at the end by a send), and
// the bookkeeping every path that changes them shares: which identifiers the list has
// held since it was last replaced, where each one stands, and which optimistic copies are
// still on their way to the service. Main thread only.
//
// Every change grows `version` by one and is reported by `changed`, once per step of a
// merge (an append, then a sort). Nothing is written to the history cache until `store`.
class ChatMessageList : public QObject {
    Q_OBJECT
public:
    explicit ChatMessageList(const ChatContext& context, QObject* parent = nullptr);

    const QList<ChatMessage>& messages() const { return m_messages; }
    qint64 version() const { return m_version; }
    bool isEmpty() const { return m_messages.isEmpty(); }

    // The list the history cache held at opening; no change is reported.
    void restore(QList<ChatMessage> messages);

    // The newest identifier held, optimistic copies included; none when the list is empty.
    std::optional<qint64> newestId() const;
    // The first message with the identifier, if any.
    const ChatMessage* find(qint64 id) const;
    // Of `incoming`, the messages whose identifier the list has not held since it was last
    // replaced, each identifier once, in their order.
    QList<ChatMessage> unseen(const QList<ChatMessage>& incoming) const;

    enum class Merge { Repeat, Replaced, Added };
    // Merges one message by identifier: an equal repeat changes nothing, a known one is
    // replaced where it stands, a new one is appended and sorted in.
    Merge merge(const ChatMessage& message);
    // Merges a run of messages by identifier in one change: an equal repeat changes
    // nothing, a known one is replaced where it stands, new ones join in identifier order
    // among the service's messages, and optimistic copies (the owner's newest, still on
    // their way) stay at the end. Returns the messages that were added or replaced, in the
    // order given.
    struct BatchMerge {
        QList<ChatMessage> changed;
        QList<ChatMessage> added;
    };
    BatchMerge mergeRun(const QList<ChatMessage>& run);
    // Adds what the list has not held of `delta` and returns it. When one of them is the
    // owner's, the service's copy of the owner's message is here: the optimistic copies go.
    QList<ChatMessage> mergeUnseen(const QList<ChatMessage>& delta);
    // Puts what the list has not held of `older` (sorted) in front and returns it.
    QList<ChatMessage> prependUnseen(const QList<ChatMessage>& older);
    // Replaces the whole list; its identifiers are the ones held from now on. False, and
    // nothing reported, when it is the list already held.
    bool replaceAll(QList<ChatMessage> messages);
    // Replaces the first message with the identifier; false when there is none.
    bool replace(qint64 id, ChatMessage message);
    // Replaces the message with the identifier of `current` while it is still `current`.
    bool replaceVersion(const ChatMessage& current, ChatMessage replacement);
    // Takes out every message with the identifier; true when there was one.
    bool remove(qint64 id);

    // Optimistic copies. A copy is appended at the end, and until its send is answered a
    // merged page keeps it (its message may not be on the service yet).
    void appendCopy(const ChatMessage& copy);
    // Puts the service's copy of a sent message in the optimistic copy's place (sorted
    // when a newer message is already after it); false when the copy is gone or the
    // service's copy is held already.
    bool settleCopy(qint64 copyId, const ChatMessage& stored);
    void setUnsent(qint64 copyId, bool unsent);
    bool isUnsent(qint64 copyId) const { return m_unsent.contains(copyId); }
    bool hasUnsent() const { return !m_unsent.isEmpty(); }

    // Writes the list into the history cache, under the chat's identifier.
    void store() const;

Q_SIGNALS:
    void changed();

private:
    void didChange();
    void sortById();
    std::optional<qsizetype> indexOf(qint64 id);

    const ChatContext& m_context;
    QList<ChatMessage> m_messages;
    qint64 m_version = 0;
    QSet<qint64> m_seenIds;
    std::optional<QHash<qint64, qsizetype>> m_indexById;
    QSet<qint64> m_unsent;
};
