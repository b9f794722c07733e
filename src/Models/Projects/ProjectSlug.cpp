#include "Models/Projects/ProjectSlug.h"

#include "Models/Teams/GroupSlug.h"

#include <QTextBoundaryFinder>

namespace ProjectSlug {
namespace {

// Lower-cased, with diacritics folded away (é → e, ö → o; letters without a
// decomposition, such as ø or ß, stay as they are).
QString folded(const QString& text)
{
    const QString decomposed = text.toLower().normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            out.append(c);
    return out.normalized(QString::NormalizationForm_C);
}

// The ASCII slug of a text: every ASCII letter and digit kept, every run of anything
// else one hyphen between them, nothing at either end; cut at 120 characters.
QString ascii(const QString& text)
{
    QString out;
    bool gap = false;
    for (const char32_t scalar : folded(text).toUcs4()) {
        const bool kept = scalar < 128 && ((scalar >= U'a' && scalar <= U'z') || (scalar >= U'A' && scalar <= U'Z')
                                           || (scalar >= U'0' && scalar <= U'9'));
        if (kept) {
            if (gap && !out.isEmpty())
                out.append(QLatin1Char('-'));
            out.append(QChar(char16_t(scalar)));
        }
        gap = !kept;
        if (out.size() >= maxLength)
            break;
    }
    return out.left(maxLength);
}

// The text lower-cased, each Cyrillic letter of the table written in Latin letters.
QString transliterated(const QString& text)
{
    const auto& table = GroupSlug::cyrillicTranslit();
    const QString lower = text.toLower();
    QString out;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, lower);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        const QString character = lower.mid(start, finder.position() - start);
        start = finder.position();
        const auto found = table.constFind(character.normalized(QString::NormalizationForm_C));
        out += found != table.constEnd() ? *found : character;
    }
    return out;
}

} // namespace

QString from(const QString& name)
{
    const QString direct = ascii(name);
    const QString latin = ascii(transliterated(name));
    const QString slug = !latin.isEmpty() && direct.size() < latin.size() ? latin : direct;
    return slug == QLatin1String("group") ? QString() : slug;
}

} // namespace ProjectSlug
