#pragma once

#include "Models/Chat/ChatBackend.h"
#include "Models/Chat/ChatMessage.h"
#include "Models/Transcript/ChatRowItem.h"
#include "Models/Chat/ChatSurface.h"
#include "Models/Transcript/DerivedRowsBox.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

// The cache of a chat screen's derived rows: which messages are drawn, the spend labels
// under replies, a team's turn order, the rows with their step groups and artifact chips,
// and a team's answer choices. Kept by the screen's model, one per screen, on one thread.
//
// A read with an unchanged key (the chat partner's identifier, its title, the messages
// version) returns the same box. Any other read builds a new box, redoing only what the
// change can reach: the messages are compared with those of the last build, and the work
// restarts at the row that holds the last message before the first difference (for a
// team, at the start of that message's turn). An appended message therefore costs a
// comparison pass over the list and the work of the last row or two; a change near the
// top (older history) or of the chat partner rebuilds everything.
//
// The box shares its lists with the store. A reader that keeps a box past the next build
// makes that build copy the lists once; readers normally hold it only while drawing.
class DerivedRowsStore {
public:
    DerivedRowsStore() = default;

    // The rows of the chat with this partner (title: the employee's name or the team's
    // label; surface: team for a team).
    std::shared_ptr<const DerivedRowsBox> derivedRows(const ChatBackend& backend, const QList<ChatMessage>& messages,
                                                      qint64 messagesVersion);
    std::shared_ptr<const DerivedRowsBox> derivedRows(const QString& backendID, const QString& title, ChatSurface surface,
                                                      const QList<ChatMessage>& messages, qint64 messagesVersion);

    // Builds from nothing, with no store kept (the rows a fresh store gives).
    static DerivedRowsBox derive(const QList<ChatMessage>& messages, ChatSurface surface);
    // The employee's name, or the team's label.
    static QString title(const ChatBackend& backend);

    // The key of the last build: empty identifier and title and version -1 before any.
    const QString& backendID() const { return m_backendID; }
    const QString& title() const { return m_title; }
    qint64 messagesVersion() const { return m_messagesVersion; }
    const std::shared_ptr<const DerivedRowsBox>& box() const { return m_box; }
    // How many leading messages the last build found unchanged and did not examine again.
    qsizetype reusedMessages() const { return m_reused; }

    // Forgets everything: the next read builds from nothing.
    void clear();

private:
    // A spend label set by the usage message at `input` (an index into the messages).
    struct SpendEvent {
        qsizetype input = 0;
        qint64 messageId = 0;
        QString label;
    };

    void rebuild(const QList<ChatMessage>& messages, qsizetype unchanged);
    void rewindTo(qsizetype input);
    void appendInput(const ChatMessage& message);
    // Team turn order of the drawn messages from `from` on; returns the first drawn index
    // whose order may have changed.
    qsizetype orderTurnsFrom(qsizetype from);
    void buildRowsFrom(qsizetype renderedIndex);
    const QList<ChatMessage>& rendered() const { return m_surface == ChatSurface::team ? m_ordered : m_kept; }

    // Key of the last build.
    QString m_backendID;
    QString m_title;
    qint64 m_messagesVersion = -1;
    ChatSurface m_surface = ChatSurface::solo;
    std::shared_ptr<const DerivedRowsBox> m_box;
    qsizetype m_reused = 0;

    // The messages of the last build (own copies, so that the model's list stays unshared).
    QList<ChatMessage> m_inputs;
    QList<qsizetype> m_keptBefore; // per input: how many drawn messages precede it
    // Drawn messages in arrival order, and per drawn message the index of the newest
    // employee reply at or before it (-1 for none).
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
