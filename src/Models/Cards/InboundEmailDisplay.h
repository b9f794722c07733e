#pragma once

#include "Models/Chat/ChatMessage.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

// What the chat card of an e-mail the employee received shows: the sender, the subject, the
// readable body, the verification link to offer and the verification code. Only a message
// whose metadata "kind" is the string "email_inbound" is one.
//
// The message text may open with summary lines above its first "From:" line:
//     - code(s): 482913
//     - confirm / verify link(s):
//     https://example.com/verify?t=…
//     To finish: …
// followed by the header lines ("From:" and, directly after it, "Subject:") and the body.
// Lines are split at CRLF, CR and LF. The first "From:" line anywhere decides where the
// header starts, so a forwarded header deep in the text makes everything above it summary.
// Only http and https addresses with a host are taken as links; the last code line wins.
// The body loses the verification links (bracketed, in parentheses and bare) and keeps
// other bracketed web links without their brackets.
//
// Pure; the code and the link come from outside mail and are never logged.
struct InboundEmailDisplay {
    QString sender;
    QString subject;
    QString body;
    std::optional<QUrl> verificationURL;
    std::optional<QString> verificationCode;

    static inline const QString unknownSenderText = QStringLiteral("Unknown sender");
    static inline const QString noSubjectText = QStringLiteral("No subject");

    // Nothing unless the message is an inbound e-mail.
    static std::optional<InboundEmailDisplay> of(const ChatMessage& message);

    bool operator==(const InboundEmailDisplay&) const = default;

    // The steps on their own (tests and the fuzz target).
    struct Link {
        QUrl url;
        QString text; // the summary line as written, matched literally in the body
        bool operator==(const Link&) const = default;
    };
    struct ParsedContent {
        std::optional<QString> sender;
        std::optional<QString> subject;
        QString body;
        QList<Link> verificationURLs;
        std::optional<QString> verificationCode;
        bool operator==(const ParsedContent&) const = default;
    };
    static ParsedContent parse(const QString& text);
    static QString cleanSender(const QString& text);
    static QString cleanBody(const QString& body, const QList<Link>& verificationURLs);
    // An absolute http or https address with a host; the text as it stands, not trimmed.
    static std::optional<QUrl> safeHTTPURL(const QString& text);
};
