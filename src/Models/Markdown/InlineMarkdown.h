#pragma once

#include "Models/Markdown/InlineRun.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <utility>

// The inline Markdown of one run of text that the Markdown views show (a paragraph or one
// of its lines, a heading, a quote line, a list item, a table cell, a report title or body),
// turned into runs of text with their attributes. Pure functions, safe on any thread; every
// text gives runs (possibly none), and each step takes time linear in its input.
//
// The text is first prepared, in this order: source lines become labelled links
// (foldSourceLinks), orphaned bold marks go (MarkdownNormalizers::cleanOrphanEmphasis), bare
// web addresses become links (autolink) and the parentheses around cited links go
// (stripSourceParens). Then the inline syntax is read: emphasis and strong emphasis, code
// spans, links, images (their description, never the picture), autolinks in angle brackets,
// backslash escapes and character references. Block syntax and HTML stay text as written and
// line breaks stay. Only http and https links with a host remain links; any other address
// leaves its text without a link. "@name" mentions are marked.
class InlineMarkdown {
public:
    InlineMarkdown() = delete;

    // The whole pass.
    static QList<InlineRun> runs(const QString& text);

    // The text passes, each returning its input unchanged when its cheap first test fails.
    static QString prepare(const QString& text);
    // "Sources: <address>" (or "Source", any case, or "Источник"/"Источники") becomes the link
    // "[Источник · <host>](<address>)", the host without a leading "www."; punctuation that
    // ends the sentence stays after the link. A line whose address has no host is left alone.
    static QString foldSourceLinks(const QString& text);
    // A bare http:// or https:// address becomes a link to itself, its trailing punctuation
    // kept after the link; addresses that already are a link's target ("](" before them) or
    // text ("[" before them), and addresses inside code spans, are left alone.
    static QString autolink(const QString& text);
    // "(" links separated by ",", ";" or "·" ")" loses its parentheses (and the blanks inside).
    static QString stripSourceParens(const QString& text);

    // The inline syntax of a prepared text.
    static QList<InlineRun> parse(const QString& markdown);

    // Every http:// or https:// address written in the text, in order, each without its
    // trailing punctuation (addressLength); the first `limit` of them when `limit` is not negative.
    static QStringList webAddresses(const QString& text, qsizetype limit = -1);
    // How much of a matched address is the address: a run of ".", ",", ";", ":", "!", "?",
    // ")", "]", "'" and '"' at its end is sentence punctuation, except that a ")" closing a "("
    // of the address belongs to it ("…/Foo_(bar)" keeps its parenthesis).
    static qsizetype addressLength(QStringView address);

    // The fixed patterns the passes follow, as the platform's engine (ICU) reads them; the
    // linear searches are held against them in the tests.
    static const char* webAddressPattern();
    static const char* sourceParensPattern();
    static const char* mentionPattern();
    // The code spans of a text as the inline syntax reads them (UTF-16 offsets, end excluded,
    // backticks included), in order.
    static QList<std::pair<qsizetype, qsizetype>> codeSpans(QStringView text);
};
