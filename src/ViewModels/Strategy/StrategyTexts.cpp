/*
 * Builds the Strategy tab's sentences and labels from plain model values, without keeping state,
 * so the same input gives the same text. Figures go through number(), which leaves the rounding
 * and digit rules to StrategyFigure. The two answer labels depend on the busy word that
 * ProjectStrategyModel sets while an answer runs.
 */
#include "ViewModels/Strategy/StrategyTexts.h"

#include "Models/Strategy/StrategyFigure.h"

#include <QStringList>

#include <algorithm>

namespace StrategyTexts {

namespace {

// Strips spaces and tabs only; line breaks and other white space stay, unlike with
// QString::trimmed(). A text of blanks alone ends with from == to and gives an empty string.
QString trimmedOfBlanks(const QString& text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (from < to && blank(text[from]))
        ++from;
    while (to > from && blank(text[to - 1]))
        --to;
    return text.mid(from, to - from);
}

} // namespace

QString number(double value)
{
    return StrategyFigure::twoDecimals(value);
}

QString growthLine(const StrategyGrowth& growth, const StrategyGrowth::Target& target)
{
    // With 50 customers, no revenue and 6 months this gives "50 paying customers in 6 months";
    // with neither figure, "growth target in 6 months".
    QStringList parts;
    // NaN compares false and is left out with zero and the negative figures.
    if (target.customers > 0)
        parts.append(number(target.customers) + QStringLiteral(" paying customers"));
    if (target.revenue > 0)
        parts.append(trimmedOfBlanks(number(target.revenue) + QLatin1Char(' ') + growth.currency));
    QString line = parts.isEmpty() ? QStringLiteral("growth target") : parts.join(QStringLiteral(" \u00B7 "));
    if (target.months >= 1)
        line += QStringLiteral(" in ") + QString::number(target.months) + QStringLiteral(" months");
    return line;
}

QString todayLine(const StrategyGrowth& growth)
{
    if (!growth.now)
        return QStringLiteral("Now: not known yet");
    // Zero and negative figures are written here too, while growthLine() leaves them out.
    const StrategyGrowthNow& now = *growth.now;
    return QStringLiteral("Now: ") + number(now.customers) + QStringLiteral(" customers \u00B7 ") + number(now.revenue)
        + QLatin1Char(' ') + growth.currency + QLatin1Char(' ')
        + (now.measured() ? QStringLiteral("[measured]") : QStringLiteral("[you told us]"));
}

QString versionTitle(const ProjectStrategyVersion& version)
{
    return QStringLiteral("STRATEGY v") + QString::number(version.version);
}

QString rowVersion(const ProjectStrategyVersion& version)
{
    return QStringLiteral("v") + QString::number(version.version);
}

QString rowOrigin(const ProjectStrategyVersion& version)
{
    return version.fromProposal() ? QStringLiteral("accepted") : QStringLiteral("saved by you");
}

QString historyTitle(qsizetype historyCount)
{
    // The count includes one version that is not an earlier one: 3 gives "(2)". An empty history
    // would give -1, so it is held at 0.
    return QStringLiteral("EARLIER VERSIONS (") + QString::number(std::max<qsizetype>(historyCount - 1, 0))
        + QLatin1Char(')');
}

QString basedOn(const ProjectStrategyProposal& proposal)
{
    return QStringLiteral("based on v") + QString::number(proposal.baseVersion);
}

QString acceptTitle(const QString& busy)
{
    // Only its own word changes the label: during a dismissal this one still reads "Accept".
    return busy == QLatin1String("accept") ? QStringLiteral("Accepting\u2026") : QStringLiteral("Accept");
}

QString dismissTitle(const QString& busy)
{
    return busy == QLatin1String("dismiss") ? QStringLiteral("Dismissing\u2026") : QStringLiteral("Not this");
}

} // namespace StrategyTexts
