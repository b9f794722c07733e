#pragma once

#include "Models/Agents/ChatBackend.h"
#include "Models/Chat/ChatMessage.h"
#include "Models/Transcript/ChatRowItem.h"
#include "Models/Chat/ChatSurface.h"
#include "Models/Transcript/DerivedRowsBox.h"

#include <QHash>
#include <QList>
#include <QString>

#include <limits>
#include <memory>
#include <optional>

// The cache of a chat screen's derived rows: which messages are drawn, the spend labels
// under replies, a team's turn order, the rows with their step groups and artifact chips,
// and a team's answer choices. Kept by the screen's model, one per screen, on one thread.
//
// A read with an unchanged key (the chat partner's identifier, its title, the messages
// version) and a reach the last build met returns the same box. Any other read builds a new
// box, redoing only what the change can reach: the messages are compared with those of the
// last build, and the work restarts at the row that holds the last message before the first
// difference (for a team, at the start of that message's turn). An appended message
// therefore costs a comparison pass over the derived messages and the work of the last row
// or two; older history put in front costs the new messages only.
//
// The reach. A read may ask for the newest `reach` rows only: the store then derives from
// the newest end, back to a message that stands alone (a drawn message that joins no step
// group, no artifact run and, in a team chat, no turn, so that no row, turn or run crosses
// it) from which at least `reach` rows follow, and leaves everything before it out (the box
// is then not `complete`). A larger reach later derives the missing earlier part only and
// puts it in front. The rows a reach gives are always the newest rows of the whole.
//
// The box shares its lists with the store. A reader that keeps a box past the next build
// makes that build copy the lists once; readers normally hold it only while drawing.
class DerivedRowsStore {
public:
    // The reach of a read that wants every row.
    static constexpr qsizetype everyRow = std::numeric_limits<qsizetype>::max();

    DerivedRowsStore() = default;

    // The rows of the chat with this partner (title: the employee's name or the team's
    // label; surface: team for a team), at least the newest `reach` of them.
    std::shared_ptr<const DerivedRowsBox> derivedRows(const ChatBackend& backend, const QList<ChatMessage>& messages,
                                                      qint64 messagesVersion, qsizetype reach = everyRow);
    std::shared_ptr<const DerivedRowsBox> derivedRows(const QString& backendID, const QString& title, ChatSurface surface,
                                                      const QList<ChatMessage>& messages, qint64 messagesVersion,
                                                      qsizetype reach = everyRow);

    // Builds from nothing, with no store kept (the rows a fresh store gives).
    static DerivedRowsBox derive(const QList<ChatMessage>& messages, ChatSurface surface);
    // The employee's name, or the team's label.
    static QString title(const ChatBackend& backend);
    // Whether no row, turn or artifact run crosses the message: it is drawn, on its own row,
    // not an artifact, media, notice or spend line, and in a team chat part of no turn.
    static bool standsAlone(const ChatMessage& message, ChatSurface surface);

    // The key of the last build: empty identifier and title and version -1 before any.
    const QString& backendID() const { return m_backendID; }
    const QString& title() const { return m_title; }
    qint64 messagesVersion() const { return m_messagesVersion; }
    const std::shared_ptr<const DerivedRowsBox>& box() const { return m_box; }
    // How many leading messages the last build did not examine again (those before the
    // derived part included).
    qsizetype reusedMessages() const { return m_reused; }
    // Where the derived part of the last build's messages begins (0: every message).
    qsizetype firstDerived() const { return m_base; }

    // Forgets everything: the next read builds from nothing.
    void clear();

private:
    // A spend label set by the usage message at `input` (an index into the derived
    // messages) for the newest drawn reply before it: `reply` indexes the drawn messages,
    // -1 while that reply lies before the derived part.
    struct SpendEvent {
        qsizetype input = 0;
        qsizetype reply = -1;
        QString label;
    };

    // Where the derived messages stand in `messages`, when the first of them is still there.
    std::optional<qsizetype> locate(const QList<ChatMessage>& messages) const;
    // The message, at or before `end` - 1, from which at least `reach` rows follow when
    // `rowsAfter` rows follow `end`; 0 when there is none.
    qsizetype pivotFor(const QList<ChatMessage>& messages, qsizetype end, qsizetype rowsAfter, qsizetype reach) const;
    void rebuild(const QList<ChatMessage>& messages, qsizetype unchanged);
    // Puts the earlier messages in front of the derived part, as many as `reach` rows ask
    // for: from the derived part's first message that stands alone, every message before it
    // back to a new start is derived anew. False when no derived message stands alone.
    bool extend(const QList<ChatMessage>& messages, qsizetype reach);
    void rewindTo(qsizetype input);
    void appendInput(const ChatMessage& message);
    // Team turn order of the drawn messages from `from` on; returns the first drawn index
    // whose order may have changed.
    qsizetype orderTurnsFrom(qsizetype from);
    void buildRowsFrom(qsizetype renderedIndex);
    void respend();
    void makeBox();
    const QList<ChatMessage>& rendered() const { return m_surface == ChatSurface::team ? m_ordered : m_kept; }

    // Key of the last build.
    QString m_backendID;
    QString m_title;
    qint64 m_messagesVersion = -1;
    ChatSurface m_surface = ChatSurface::solo;
    std::shared_ptr<const DerivedRowsBox> m_box;
    qsizetype m_reused = 0;
    // The derived part: messages [m_base, m_base + m_inputs.size()) of the last read's
    // `m_total` messages.
    qsizetype m_base = 0;
    qsizetype m_total = 0;

    // The derived messages of the last build (own copies, so that the model's list stays unshared).
    QList<ChatMessage> m_inputs;
    QList<qsizetype> m_keptBefore; // per input: how many drawn messages precede it
    // Drawn messages in arrival order, and per drawn message the index of the newest
    // employee reply at or before it (-1 for none among the derived ones).
    QList<ChatMessage> m_kept;
    QList<qsizetype> m_lastReply;
    QList<SpendEvent> m_spendEvents;
    QHash<qint64, QString> m_spend;
    // Team chats: the drawn messages in turn order, and per drawn message the index where
    // its turn starts (its own index outside turns).
    QList<ChatMessage> m_ordered;
    QList<qsizetype> m_turnStart;
    // The rows, the drawn index of each row's first message, and the row of each drawn message.
    QList<ChatRowItem> m_rows;
    QList<qsizetype> m_rowStart;
    QList<qsizetype> m_rowOf;
};
