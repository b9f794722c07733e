#include "Views/Widgets/TextMeasures.h"

#include "Views/Widgets/WrappedText.h"

#include <QFontMetrics>

namespace {

// What an answer holds, in bytes: its texts, what keeps it and, for laid-out lines, their
// shaping (glyphs, advances and offsets for each character, about).
qint64 costOf(const QString& text, const QString& font, const WrappedText& wrapped)
{
    qint64 bytes = 96 + 2 * (text.size() + font.size());
    for (const QString& line : wrapped.texts)
        bytes += 24 + 2 * line.size() + 64 * line.size();
    return bytes;
}

} // namespace

TextMeasures& TextMeasures::shared()
{
    // A list's rows in view and a few screens' worth on either side, in the few fonts a row
    // uses, at the few widths a layout tries.
    static TextMeasures measures(20000, qint64(16) * 1024 * 1024);
    return measures;
}

TextMeasures::TextMeasures(qsizetype maxEntries, qint64 maxBytes)
    : m_kept(maxEntries, maxBytes)
{
}

QString TextMeasures::fontKey(const QFont& font)
{
    QString key = font.key();
    key += u'|';
    key += QString::number(int(font.hintingPreference()));
    key += font.kerning() ? u'k' : u'-';
    const QStringList families = font.families();
    if (families.size() > 1) {
        key += u'|';
        key += families.join(u',');
    }
    return key;
}

const QString& TextMeasures::keyOf(const QFont& font)
{
    if (!m_hasLastFont || !(font.isCopyOf(m_lastFont) || font == m_lastFont)) {
        m_lastFont = font;
        m_lastFontKey = fontKey(font);
        m_hasLastFont = true;
    }
    return m_lastFontKey;
}

template <class Measure>
TextMeasures::Answer TextMeasures::answer(Key key, Measure measure)
{
    if (std::optional<Answer> kept = m_kept.find(key)) {
        ++m_hits;
        return std::move(*kept);
    }
    ++m_misses;
    Answer measured = measure();
    const qint64 cost = costOf(key.text, key.font, measured.wrapped);
    m_kept.insert(std::move(key), measured, cost);
    return measured;
}

QRect TextMeasures::boundingRect(const QFont& font, int width, int height, int flags, const QString& text)
{
    return answer({text, keyOf(font), width, height, flags, Kind::bounds}, [&] {
               return Answer{QFontMetrics(font).boundingRect(0, 0, width, height, flags, text), {}};
           })
        .bounds;
}

WrappedText TextMeasures::wrapped(const QString& text, const QFont& font, int width, int maxLines)
{
    return answer({text, keyOf(font), width, maxLines, 0, Kind::lines}, [&] {
               return Answer{{}, WrappedText::lay(text, font, width, maxLines)};
           })
        .wrapped;
}

int TextMeasures::advance(const QFont& font, const QString& text)
{
    return answer({text, keyOf(font), 0, 0, 0, Kind::advance}, [&] {
               return Answer{QRect(0, 0, QFontMetrics(font).horizontalAdvance(text), 0), {}};
           })
        .bounds.width();
}

void TextMeasures::clear()
{
    m_kept.clear();
    m_hits = 0;
    m_misses = 0;
}
