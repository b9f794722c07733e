#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// The choices the loop panel offers for each limit, in menu order, and how each reads.
namespace LoopToolOptions {

// 2 to 10 rounds.
const QList<qint64>& iterations();
// 0 (no cap), 20000, 50000, 100000, 200000, 500000.
const QList<qint64>& maxTokens();
// Dollars: 0 (no cap), 0.5, 1, 2, 5, 10.
const QList<double>& maxCostUsd();
// 0 (off), 70, 80, 85, 90, 95.
const QList<qint64>& quality();

QString iterationsLabel(qint64 rounds);  // "4 rounds"
QString maxTokensLabel(qint64 tokens);   // "Unlimited", "50k tokens"
QString maxCostLabel(double usd);        // "Unlimited", "◆ 2,000"
QString qualityLabel(qint64 threshold);  // "Off", "Stop at 85"

} // namespace LoopToolOptions
