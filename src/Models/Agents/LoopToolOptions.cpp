/*
 * Holds the fixed menu values for the loop limits and turns a value into its menu text. Each list
 * is built on first use and shared by reference afterwards. For tokens, cost and quality, the
 * value 0 stands for no limit and gets a word instead of a number.
 */
#include "Models/Agents/LoopToolOptions.h"

#include "Models/Billing/TokenFormat.h"

namespace LoopToolOptions {

const QList<qint64>& iterations()
{
    static const QList<qint64> values{2, 3, 4, 5, 6, 7, 8, 9, 10};
    return values;
}

const QList<qint64>& maxTokens()
{
    static const QList<qint64> values{0, 20000, 50000, 100000, 200000, 500000};
    return values;
}

const QList<double>& maxCostUsd()
{
    static const QList<double> values{0, 0.5, 1, 2, 5, 10};
    return values;
}

const QList<qint64>& quality()
{
    static const QList<qint64> values{0, 70, 80, 85, 90, 95};
    return values;
}

QString iterationsLabel(qint64 rounds)
{
    return QString::number(rounds) + QStringLiteral(" rounds");
}

QString maxTokensLabel(qint64 tokens)
{
    if (tokens == 0)
        return QStringLiteral("Unlimited");
    // Integer division drops anything below a thousand: 50000 reads "50k tokens", and 1500 would
    // read "1k tokens". The offered values are whole thousands.
    return QString::number(tokens / 1000) + QStringLiteral("k tokens");
}

QString maxCostLabel(double usd)
{
    if (usd == 0)
        return QStringLiteral("Unlimited");
    return TokenFormat::diamonds(usd);
}

QString qualityLabel(qint64 threshold)
{
    if (threshold == 0)
        return QStringLiteral("Off");
    return QStringLiteral("Stop at ") + QString::number(threshold);
}

} // namespace LoopToolOptions
