#include "Views/Markdown/InlineDecoration.h"

#include "Models/Foundation/BoundedCache.h"
#include "Models/Markdown/InlineMarkdown.h"
#include "Models/Markdown/MarkdownRenderCache.h"
#include "Views/Widgets/AppFonts.h"
#include "ViewModels/Media/InlineFavicon.h"
#include "Views/Markdown/InlineFaviconObject.h"
#include "Views/Widgets/ObliqueFontCache.h"

#include <QFontMetricsF>
#include <QHash>

namespace {

// One run with its font (and the font it has when its link is not decorated): what the
// cache keeps.
struct PreparedSpan {
    qsizetype start = 0;
    qsizetype length = 0;
    QFont font;
    QFont textFont;
    std::optional<QUrl> link;
    bool mention = false;
    bool code = false;
    bool opensLink = false; // the first run of a link (a link whose text changes style has several)
};

struct Prepared {
    QString text;
    QList<PreparedSpan> spans;
    int links = 0;
};

BoundedCache<QString, Prepared>& cache()
{
    static BoundedCache<QString, Prepared> prepared(InlineDecoration::cacheEntryLimit, InlineDecoration::cacheCostLimit);
    return prepared;
}

QString cacheKey(const QString& markdown, qreal size, QFont::Weight weight)
{
    return QString::number(size) + u'|' + QString::number(int(weight)) + u'|' + markdown;
}

// The slanted "Inter" at a weight; the upright face when there is no slanted one.
QFont slanted(qreal size, QFont::Weight weight)
{
    const std::optional<QFont> oblique = ObliqueFontCache::font(size);
    if (!oblique)
        return AppFonts::inter(size, weight);
    QFont font = *oblique;
    font.setWeight(weight);
    return font;
}

QFont linkFont(qreal size)
{
    // A link is slanted and regular, whatever else it is.
    const std::optional<QFont> oblique = ObliqueFontCache::font(size);
    return oblique ? *oblique : AppFonts::inter(size);
}

// The font of a run, its link aside.
QFont textFontFor(const InlineRun& run, qreal size, QFont::Weight base)
{
    const QFont::Weight weight = run.strong ? InlineDecoration::boldWeight(base) : base;
    if (run.code)
        return AppFonts::mono(size * InlineDecoration::codeScale, weight);
    return run.emphasis ? slanted(size, weight) : AppFonts::inter(size, weight);
}

// The text as one paragraph: line breaks become line separators, and the characters a
// document would read as its own structure (paragraph and frame marks, object characters)
// become U+FFFD.
void appendShown(QString& out, const QString& text)
{
    const qsizetype from = out.size();
    out.append(text);
    for (qsizetype i = from; i < out.size(); ++i) {
        switch (out[i].unicode()) {
        case u'\r':
            if (i + 1 < out.size() && out[i + 1] == u'\n') {
                out.remove(i, 1);
                out[i] = QChar::LineSeparator;
            } else {
                out[i] = QChar::LineSeparator;
            }
            break;
        case u'\n':
        case QChar::ParagraphSeparator:
            out[i] = QChar::LineSeparator;
            break;
        case QChar::ObjectReplacementCharacter:
        case 0xFDD0: // a frame's start and end in a text document
        case 0xFDD1:
            out[i] = QChar::ReplacementCharacter;
            break;
        default:
            break;
        }
    }
}

Prepared prepare(const QString& markdown, qreal size, QFont::Weight weight)
{
    Prepared prepared;
    std::optional<QUrl> previousLink;
    for (const InlineRun& run : InlineMarkdown::runs(markdown)) {
        const qsizetype start = prepared.text.size();
        appendShown(prepared.text, run.text);
        const QFont textFont = textFontFor(run, size, weight);
        const bool opensLink = run.link && run.link != previousLink;
        previousLink = run.link;
        if (opensLink)
            ++prepared.links;
        prepared.spans.append(PreparedSpan{start, prepared.text.size() - start, run.link ? linkFont(size) : textFont,
                                           textFont, run.link, run.mention, run.code, opensLink});
    }
    return prepared;
}

// What decides a run's character format besides its link's address: its font, the tracking
// drawn with it (none for code), its colour and whether it is a decorated link.
struct FormatKey {
    QFont font;
    std::optional<qreal> tracking;
    std::optional<QColor> color;
    bool anchor = false;
    bool operator==(const FormatKey&) const = default;
};

size_t qHash(const FormatKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.font, key.anchor, key.color ? key.color->rgba() : 0u);
}

// The formats runs are drawn in, one per font, tracking, colour and kind: a text holds a few
// distinct ones however many runs it has, and building a format (its font's dozen
// properties) costs more than the run's own text. A decorated link's format gets its address
// on a copy.
QHash<FormatKey, QTextCharFormat>& formats()
{
    static QHash<FormatKey, QTextCharFormat> shared;
    return shared;
}

QTextCharFormat formatFor(const FormatKey& key)
{
    QHash<FormatKey, QTextCharFormat>& known = formats();
    if (const auto it = known.constFind(key); it != known.constEnd())
        return *it;
    // A change of appearance or size over a long session keeps adding keys: a few hundred at most.
    if (known.size() >= 512)
        known.clear();
    QTextCharFormat format;
    QFont font = key.font;
    if (key.tracking)
        font.setLetterSpacing(QFont::AbsoluteSpacing, *key.tracking);
    format.setFont(font);
    if (key.anchor) {
        format.setAnchor(true);
        format.setUnderlineStyle(QTextCharFormat::NoUnderline);
    }
    if (key.color)
        format.setForeground(*key.color);
    known.insert(key, format);
    return format;
}

Prepared preparedFor(const QString& markdown, qreal size, QFont::Weight weight)
{
    const QString key = cacheKey(markdown, size, weight);
    if (std::optional<Prepared> hit = cache().find(key))
        return *hit;
    Prepared prepared = prepare(markdown, size, weight);
    cache().insert(key, prepared, MarkdownRenderCache::cost(markdown));
    return prepared;
}

} // namespace

namespace InlineDecoration {

QFont::Weight boldWeight(QFont::Weight base)
{
    return base == QFont::Normal ? QFont::Medium : QFont::DemiBold;
}

DecoratedInline text(const QString& markdown, const InlineStyle& style)
{
    const Prepared prepared = preparedFor(markdown, style.size, style.weight);
    const std::optional<QColor> textColor =
        style.textColor ? std::optional<QColor>(style.textColor->resolve(style.appearance)) : std::nullopt;
    const std::optional<QColor> linkColor =
        style.linkColor ? std::optional<QColor>(style.linkColor->resolve(style.appearance)) : std::nullopt;
    const QColor mentionColor = Theme::link.resolve(style.appearance);

    // The space a favicon keeps before its link: a space of the text's base font, measured
    // only when an icon is drawn.
    std::optional<QFont> base;
    qreal gap = 0;

    DecoratedInline out;
    out.text.reserve(prepared.text.size() + 4);
    int links = 0;
    bool plainBefore = false; // the range before is the text around an undecorated link
    for (const PreparedSpan& span : prepared.spans) {
        if (span.opensLink)
            ++links;
        const bool decorated = span.link && links <= style.decoratedLinks;
        // In front of each decorated link, unless the run before belongs to the same link.
        if (decorated && span.opensLink) {
            const auto host = InlineFavicon::host(span.link);
            if (const auto icon = host ? InlineFavicon::cached(*host, style.scale) : std::nullopt) {
                if (!base) {
                    base = AppFonts::inter(style.size, style.weight);
                    base->setLetterSpacing(QFont::AbsoluteSpacing, style.tracking);
                    gap = QFontMetricsF(*base).horizontalAdvance(u' ');
                }
                out.formats.append({int(out.text.size()), 1,
                                    InlineFaviconObject::format(*icon, InlineFavicon::side, gap, *base)});
                out.text.append(QChar::ObjectReplacementCharacter);
            }
        }

        std::optional<QColor> color = span.mention ? std::optional<QColor>(mentionColor) : textColor;
        if (decorated && linkColor)
            color = linkColor;
        QTextCharFormat format = formatFor({decorated || !span.link ? span.font : span.textFont,
                                            span.code ? std::nullopt : std::optional<qreal>(style.tracking), color,
                                            decorated});
        if (decorated)
            format.setAnchorHref(span.link->toString(QUrl::FullyEncoded));
        const int start = int(out.text.size());
        out.text.append(QStringView(prepared.text).sliced(span.start, span.length));
        const bool plain = span.link && !decorated;
        if (plain) {
            if (!span.opensLink && !out.plainLinks.isEmpty())
                out.plainLinks.last().length += int(span.length);
            else
                out.plainLinks.append({start, int(span.length), *span.link});
        }
        // An undecorated link and the text around it are one range when they look alike, so
        // that Qt lays them out as one run.
        if ((plain || plainBefore) && !out.formats.isEmpty() && out.formats.last().format == format
            && out.formats.last().start + out.formats.last().length == start)
            out.formats.last().length += int(span.length);
        else
            out.formats.append({start, int(span.length), format});
        plainBefore = plain;
    }
    return out;
}

int linkCount(const QString& markdown, const InlineStyle& style)
{
    return preparedFor(markdown, style.size, style.weight).links;
}

qsizetype cachedCount()
{
    return cache().count();
}

void clearCache()
{
    cache().clear();
    formats().clear();
}

} // namespace InlineDecoration
