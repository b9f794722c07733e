#pragma once

#include <QString>
#include <QStringList>

// The payment providers a project can take its revenue from, in the order the connect sheet
// offers them, with their names and a hint of how their keys begin.
namespace ProjectRevenueProviders {

const QStringList& all();
// "Paddle", "Dodo Payments" …; another key capitalised.
QString label(const QString& key);
// How the provider's keys begin, followed by "…"; "API key" where there is no telling.
QString keyPlaceholder(const QString& key);

} // namespace ProjectRevenueProviders
