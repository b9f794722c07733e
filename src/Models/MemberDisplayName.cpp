#include "Models/MemberDisplayName.h"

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
        // Lower-casing can change a text's length; cut where the ending begins in the
        // original text when the lengths agree, else cut the lower-cased text.
        base = lowered.size() == name.size() ? name.left(name.size() - suffix.size())
                                             : lowered.left(lowered.size() - suffix.size());
    }
    QStringList words;
    for (const QString& segment : base.split(QLatin1Char('-'), Qt::SkipEmptyParts))
        words.append(upperFirst(segment));
    if (words.isEmpty())
        return name;
    return words.join(QLatin1Char(' '));
}
