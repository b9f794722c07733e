#include "Models/Settings/SettingsSearch.h"

#include <algorithm>

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

QString trimmedOfBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

namespace SettingsSearch {

QString normalized(const QString& query)
{
    return trimmedOfBlanks(query).toLower();
}

bool matches(SettingsSection section, const QString& query)
{
    const QString q = normalized(query);
    if (q.isEmpty())
        return true;
    const SettingsSectionInfo& page = SettingsSections::info(section);
    if (page.title.toLower().contains(q))
        return true;
    if (page.hint && page.hint->toLower().contains(q))
        return true;
    return std::any_of(page.keywords.begin(), page.keywords.end(),
                       [&q](const QString& keyword) { return q.startsWith(keyword) || keyword.startsWith(q); });
}

QList<SettingsSection> sectionsIn(SettingsGroup group, const QString& query)
{
    QList<SettingsSection> kept;
    for (SettingsSection section : SettingsSections::all())
        if (SettingsSections::info(section).group == group && matches(section, query))
            kept << section;
    return kept;
}

bool noResults(const QString& query)
{
    if (normalized(query).isEmpty())
        return false;
    const QList<SettingsSection>& all = SettingsSections::all();
    return std::none_of(all.begin(), all.end(), [&query](SettingsSection s) { return matches(s, query); });
}

QString noResultsText(const QString& query)
{
    return QStringLiteral("No settings match \u201C") + trimmedOfBlanks(query) + QStringLiteral("\u201D");
}

} // namespace SettingsSearch
