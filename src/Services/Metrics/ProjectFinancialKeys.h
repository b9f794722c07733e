#pragma once

#include <QString>
#include <QStringList>

// The financial figures the owner enters for a month, with their labels. The core figures are
// always sent (null clears one); the extended ones only when given.
namespace ProjectFinancialKeys {

const QStringList& core();
const QStringList& extended();
// "MRR", "Cash balance" …; another key with its underscores as spaces, each word capitalised.
QString label(const QString& key);

} // namespace ProjectFinancialKeys
