#pragma once

#include "Models/Chat/ChatMessage.h"

#include <QString>

#include <optional>

// The text a message bubble shows and copies: the message's parts joined by a blank line
// (else its content), and for everything but the owner's own messages without the
// "OPTIONS" line the employee ends with. Prepared once per message, then served from a
// process-wide bounded memo found by the message's identifier (a growing or edited message
// replaces its entry), so redraws, hover changes and new bubbles of a long text cost no
// work that grows with it.
//
// Long owner texts fold: 1,401 characters or more show their first 700, cut back to the
// last line break in them (when there is one after the first character).
struct BubbleText {
    static constexpr qsizetype foldThreshold = 1401; // characters from which an owner text folds
    static constexpr qsizetype foldCut = 700;        // characters a folded text shows at most
    static constexpr qsizetype cacheCountLimit = 600;
    static constexpr qint64 cacheCostLimit = 8388608;

    QString text;
    qsizetype count = 0; // user-perceived characters

    struct Prepared; // the text with its key

    static BubbleText of(const ChatMessage& message);
    // The text and its key, prepared now unless the memo holds them (on any thread).
    static Prepared prepared(const ChatMessage& message);
    // The text and its key when the memo holds them; nothing is read otherwise.
    static std::optional<Prepared> held(const ChatMessage& message);
    // "<id>:<UTF-8 length of the displayed text>:<64-bit fingerprint of that text in hex>",
    // made when the text is prepared. The fingerprint gives a text edited in place at the
    // same length a fresh entry in caches keyed by it, which would otherwise show (and copy)
    // the earlier text.
    static QString key(const ChatMessage& message);

    // Whether a text of this many characters folds when it is the owner's.
    static bool folds(qsizetype count) { return count >= foldThreshold; }
    // What a folded text shows.
    static QString foldedPrefix(const QString& text);
    // What the bubble shows: the folded prefix while `folded`, else everything.
    QString visible(bool folded) const { return folded ? foldedPrefix(text) : text; }

    // Tests.
    static qsizetype cachedCount();
    static void clearCache();

    bool operator==(const BubbleText&) const = default;
};

// A message's bubble text with the key naming it (see BubbleText::key).
struct BubbleText::Prepared {
    BubbleText box;
    QString key;
    bool operator==(const Prepared&) const = default;
};
