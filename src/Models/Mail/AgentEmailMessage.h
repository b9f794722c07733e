#pragma once

#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

// One e-mail of an employee's mailbox as the service hands it out. Only "id" is required
// (a whole number, kept exactly); every other key is read leniently: missing, null or of
// another type reads as its default. An attachment that cannot be read is dropped alone,
// the rest of its message's list stays.
struct AgentEmailMessage {
    enum class Direction { incoming, outgoing };

    // One file of a message. A key of the wrong type (a number for a text, a text or a
    // fraction for the size) makes the attachment unreadable.
    struct Attachment {
        std::optional<QString> filename;
        std::optional<QString> contentType;
        std::optional<QString> publicURL;
        std::optional<qint64> size;

        // The address directly followed by the name (each empty when absent).
        QString identity() const;
        // The address it opens at: an http or https address, else none (cannot be opened).
        std::optional<QUrl> address() const;
        // The name a row shows: the file name, else the address's last path component,
        // else "Attachment".
        QString displayName() const;
        // The name it opens under: the file name, else the address's last path component.
        QString openName() const;

        static inline const QString fallbackName = QStringLiteral("Attachment");

        // Throws DecodeError when the value is no object or a key has the wrong type.
        static Attachment fromJson(const QJsonValue& value);
        bool operator==(const Attachment&) const = default;
    };

    qint64 id = 0;
    Direction direction = Direction::incoming;
    std::optional<QString> from;
    QStringList to;
    QStringList cc;
    std::optional<QString> subject;
    QString snippet;
    QString body;
    QList<Attachment> attachments;
    std::optional<QString> createdAt;
    std::optional<QString> readAt;

    static inline const QString noSubjectText = QStringLiteral("(no subject)");
    static inline const QString noRecipientText = QStringLiteral("No recipient");
    static inline const QString unknownSenderText = QStringLiteral("Unknown sender");

    // The subject trimmed, or "(no subject)".
    QString displaySubject() const;
    // The other party: the first recipient of a sent message ("No recipient"), the sender of
    // a received one ("Unknown sender"), trimmed.
    QString counterparty() const;
    // What the reader shows: the body, else the snippet.
    const QString& text() const { return body.isEmpty() ? snippet : body; }
    // The reader's copy: the subject, "To: " or "From: " with the other party, an empty line
    // and the text.
    QString copyText() const;
    // A received message the user has not read.
    bool isUnread() const { return direction == Direction::incoming && !readAt; }

    // Throws DecodeError when the value is no object or has no whole-number "id".
    static AgentEmailMessage fromJson(const QJsonValue& value);
    bool operator==(const AgentEmailMessage&) const = default;
};
