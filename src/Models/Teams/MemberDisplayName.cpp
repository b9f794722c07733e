#include "Models/Teams/MemberDisplayName.h"

#include "Models/Text/Graphemes.h"

#include <QStringList>
#include <QTextBoundaryFinder>

namespace {

QString upperFirst(const QString& word)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, word);
    const qsizetype end = finder.toNextBoundary();
    if (end <= 0)
        return word;
    return word.left(end).toUpper() + word.mid(end);
}

} // namespace

QString memberDisplayName(const QString& name, const QString& teamSlug)
{
    QString base = name;
    const QString suffix = QLatin1Char('-') + teamSlug.toLower();
    const QString lowered = name.toLower();
    if (lowered.endsWith(suffix)) {
        // The cut is made in the original text, so its capitals stay. It counts
        // user-perceived characters: lower-casing can lengthen a text in code units
        // ("İ" becomes "i" and a combining dot) but not in characters.
        base = Graphemes::left(name, Graphemes::count(name) - Graphemes::count(suffix));
    }
    QStringList words;
    for (const QString& segment : base.split(QLatin1Char('-'), Qt::SkipEmptyParts))
        words.append(upperFirst(segment));
    if (words.isEmpty())
        return name;
    return words.join(QLatin1Char(' '));
}
