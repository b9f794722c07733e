#pragma once

#include "Models/Foundation/BoundedCache.h"
#include "Views/Widgets/WrappedText.h"

#include <QFont>
#include <QHashFunctions>
#include <QRect>
#include <QString>
#include <QStringList>

// What a text measures in a font, shaped once and looked up after: the bounding rectangles a
// label's size hints and heights ask for, the lines a row or a clamped label breaks its text
// into (shaped, ready to draw), the width of a line. Each answer is kept under the text, the font, the width and the flags it
// was measured for, so a row made again for the same text (scrolled back into view, or
// another row that says the same) costs a lookup rather than a shaping; the answer is the
// one QFontMetrics and WrappedText give, so what is drawn does not change. Bounded: past
// `maxEntries` answers or `maxBytes` of what they hold, the least recently used go first.
// The labels ask the shared one, from the main thread.
class TextMeasures {
public:
    // What the labels of the views share.
    static TextMeasures& shared();
    TextMeasures(qsizetype maxEntries, qint64 maxBytes);

    // As QFontMetrics(font).boundingRect(0, 0, width, height, flags, text).
    QRect boundingRect(const QFont& font, int width, int height, int flags, const QString& text);
    // As WrappedText::lay(text, font, width, maxLines), sharing its shaping with every row
    // that asks the same.
    WrappedText wrapped(const QString& text, const QFont& font, int width, int maxLines);
    // Its lines as they read.
    QStringList lines(const QString& text, const QFont& font, int width, int maxLines)
    {
        return wrapped(text, font, width, maxLines).texts;
    }
    // As QFontMetrics(font).horizontalAdvance(text).
    int advance(const QFont& font, const QString& text);

    // The answers kept, what they hold, and how many questions were answered from them or
    // measured since the cache was made or cleared.
    qsizetype count() const { return m_kept.count(); }
    qint64 bytes() const { return m_kept.totalCost(); }
    qint64 hits() const { return m_hits; }
    qint64 misses() const { return m_misses; }
    void clear();

    // What tells two fonts apart for the shaping (the font's key, its hinting, its kerning and
    // its fallback families).
    static QString fontKey(const QFont& font);

private:
    enum class Kind : quint8 { bounds, lines, advance };
    struct Key {
        QString text;
        QString font;
        int width = 0;
        int height = 0;
        int flags = 0;
        Kind kind = Kind::bounds;
        bool operator==(const Key& other) const
        {
            return kind == other.kind && width == other.width && height == other.height && flags == other.flags
                && font == other.font && text == other.text;
        }
        friend size_t qHash(const Key& key, size_t seed = 0)
        {
            return qHashMulti(seed, key.text, key.font, key.width, key.height, key.flags, quint8(key.kind));
        }
    };
    struct Answer {
        QRect bounds;
        WrappedText wrapped;
    };

    // The font's key, remembered for the last font asked about (the rows of a list ask in a
    // few fonts, one after another).
    const QString& keyOf(const QFont& font);
    template <class Measure>
    Answer answer(Key key, Measure measure);

    BoundedCache<Key, Answer> m_kept;
    QFont m_lastFont;
    QString m_lastFontKey;
    bool m_hasLastFont = false;
    qint64 m_hits = 0;
    qint64 m_misses = 0;
};
