#pragma once

#include "Models/Foundation/BoundedCache.h"
#include "Models/Markdown/MDPresentationBlock.h"
#include "Models/Markdown/MarkdownPresentationStyle.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The process-wide cache of parsed Markdown documents: a render key maps to the
// presentation blocks of one text in one style. The Markdown view looks its text up on
// every showing and parses on a miss; the chat model warms it ahead of display, off the
// main thread, under the very key the message's bubble will ask for (MessageRenderCache). Bounded by 300
// entries and 12 MiB of cost (four per UTF-8 byte of source text), least recently used
// first. Safe on any thread: the cache is locked and parsing is a pure function, done
// outside the lock (two parties missing the same key both parse and store equal blocks).
class MarkdownRenderCache {
public:
    using Blocks = QList<MDPresentationBlock>;
    // `shownCost`: the display budget the blocks are for (ReportDocumentParser::blocks).
    using Parser = std::function<Blocks(const QString& text, MarkdownPresentationStyle style, bool readableProse,
                                        std::optional<qsizetype> shownCost)>;

    static constexpr qsizetype entryLimit = 300;
    static constexpr qint64 costLimit = 12 * 1024 * 1024;

    // A cache with its own parse hook (by default the report parser).
    explicit MarkdownRenderCache(Parser parser = defaultParser());
    static MarkdownRenderCache& shared();
    static Parser defaultParser();

    // The blocks stored under the key; on a miss the text is parsed and stored. With
    // `shownCost`, the blocks past those that budget shows may be left out (every party asks
    // for one key with one budget: a view's first step and the chat model's warming alike
    // that of one step).
    Blocks blocks(const QString& text, const QString& key, MarkdownPresentationStyle style, bool readableProse,
                  std::optional<qsizetype> shownCost = std::nullopt);
    // Parses and stores the text only when the key has no entry; whether it parsed.
    bool warm(const QString& text, const QString& key, MarkdownPresentationStyle style, bool readableProse,
              std::optional<qsizetype> shownCost = std::nullopt);
    bool contains(const QString& key) const { return m_cache.contains(key); }
    qsizetype count() const { return m_cache.count(); }
    qint64 totalCost() const { return m_cache.totalCost(); }
    void clear() { m_cache.clear(); }

    // Keys. A view's render key: its cache key when it has one, else the style word, "|"
    // and the whole text; then "|rp" when readable prose is asked for.
    static QString styleWord(MarkdownPresentationStyle style);
    static QString renderKey(const std::optional<QString>& cacheKey, MarkdownPresentationStyle style,
                             const QString& text, bool readableProse);
    // The cache key a chat message's bubble hands its view, from the bubble text's key
    // (BubbleText::key): the style word, "|" and that key (MessageRenderCache::messageKey).
    static QString messageKey(MarkdownPresentationStyle style, const QString& bubbleKey);
    // What an entry for the text is charged: four per UTF-8 byte, at least 1.
    static qint64 cost(QStringView text);

private:
    Parser m_parser;
    BoundedCache<QString, Blocks> m_cache;
};
