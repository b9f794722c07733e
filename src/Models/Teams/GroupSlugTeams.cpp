#include "Models/Teams/GroupSlugTeams.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>

namespace GroupSlug {

std::optional<QString> normalize(const std::optional<QString>& label)
{
    if (!label)
        return std::nullopt;
    static const QRegularExpression whiteRuns(QStringLiteral("\\s+"),
                                              QRegularExpression::UseUnicodePropertiesOption);
    QString text = label->trimmed();
    text.replace(whiteRuns, QStringLiteral(" "));
    if (text.isEmpty())
        return std::nullopt;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (int i = 0; i < 80; ++i) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0)
            return text;
        end = next;
    }
    return text.left(end);
}

std::optional<QString> teamSlug(const std::optional<QString>& label)
{
    const std::optional<QString> clean = normalize(label);
    if (!clean)
        return std::nullopt;
    return slug(*clean);
}

QString slugOrEmpty(const QString& text)
{
    // Fold diacritics: decompose, then drop the combining marks.
    const QString decomposed = text.toLower().normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    bool pendingHyphen = false;
    for (const QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        const bool keep = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
        if (!keep) {
            pendingHyphen = true;
            continue;
        }
        if (pendingHyphen && !out.isEmpty())
            out.append(QLatin1Char('-'));
        pendingHyphen = false;
        out.append(c);
    }
    out.truncate(120);
    return out;
}

QString slug(const QString& text)
{
    const QString out = slugOrEmpty(text);
    return out.isEmpty() ? QStringLiteral("group") : out;
}

} // namespace GroupSlug
