#pragma once

#include "Models/Transcript/StepSource.h"

#include <QList>
#include <QString>
#include <QUrl>

// What a reasoning card shows of a step's payload (a search result, a fetched page, a
// tool's answer): a short readable text in which every web address is replaced by its
// bare host, and up to four web sources, one per host, in order of first appearance. A
// payload that is a machine dump (JSON, XML, HTML, an RSS feed) gives no text, only its
// sources.
struct StepPayloadDigest {
    static constexpr qsizetype maxSources = 4;
    static constexpr qsizetype maxTextLength = 240; // user-perceived characters, "…" included

    QString text;
    QList<StepSource> sources;

    bool operator==(const StepPayloadDigest&) const = default;

    // The only entry point. Never fails.
    static StepPayloadDigest make(const QString& payload);

    // The address's host with a leading "www." removed; empty when it has none.
    static QString prettyHost(const QUrl& url);
    // Every http(s) address in the text, in order, trailing punctuation removed; repeats kept.
    static QList<QUrl> extractURLs(const QString& text);
    // One source per host (first address wins), at most four.
    static QList<StepSource> dedupedSources(const QList<QUrl>& urls);
    // Starts with "{", "[" or "<", or holds one of the markers of XML, RSS, HTML or a
    // JSON document with "source_url" or "content" (any case).
    static bool isMachineDump(const QString& text);
    // Addresses replaced by their hosts (their trailing punctuation kept), white space
    // collapsed, cut to 240 characters.
    static QString humanText(const QString& text);
};
