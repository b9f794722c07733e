#include "Models/Projects/ProjectBudget.h"

#include "Models/Billing/TokenDisplay.h"
#include "Models/Projects/ProjectSettingsText.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace {

// strtod in the C locale whatever the process's locale is; whether it read the whole text.
std::optional<double> cNumber(const QByteArray& text)
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    if (text.isEmpty() || !c)
        return std::nullopt;
    char* end = nullptr;
    const double value = strtod_l(text.constData(), &end, c);
    if (end != text.constData() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

namespace ProjectBudget {

QString savedTokens(const std::optional<ProjectSettings>& settings)
{
    if (!settings || !settings->projectBudgetUsdMonth || !(*settings->projectBudgetUsdMonth > 0))
        return QString();
    const double tokens = std::round(*settings->projectBudgetUsdMonth * tokensPerDollar);
    if (!std::isfinite(tokens))
        return QString();
    return QString::number(tokens, 'f', 0);
}

Reading read(const QString& typed)
{
    QString text = ProjectSettingsText::trimmedWithLineBreaks(typed);
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    if (text.isEmpty())
        return {JSONValue(), {}};
    // Only the characters of a number written in ASCII can read as one.
    const QByteArray bytes = text.toUtf8();
    const std::optional<double> tokens = cNumber(bytes);
    if (!tokens || !std::isfinite(*tokens) || *tokens < 0 || *tokens > maxTokens)
        return {JSONValue(), rangeText};
    if (*tokens == 0)
        return {JSONValue(), {}};
    const double dollars = std::round(*tokens / tokensPerDollar * 100) / 100;
    if (dollars == 0)
        return {JSONValue(), tooSmallText};
    return {JSONValue(dollars), {}};
}

QString hint(const std::optional<ProjectUsage>& usage)
{
    if (usage && usage->budgetUsd > 0)
        return QStringLiteral("In \u25C6 tokens. Spent this month: ") + TokenDisplay::format(usage->spentUsd * tokensPerDollar)
            + QStringLiteral(" of ") + TokenDisplay::format(usage->budgetUsd * tokensPerDollar) + QLatin1Char('.');
    return QStringLiteral("In \u25C6 tokens. Leave empty or enter 0 for no project limit.");
}

} // namespace ProjectBudget
