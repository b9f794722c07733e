#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What the app itself knows of client markets: the countries offered as a project's market,
// each with its typical client language and time zone, the languages offered, and the names
// of country and language codes in the user's own language. Constant tables, built once.
namespace ProjectMarketCatalog {

// The 37 market countries, in the order the country picker lists them.
const QStringList& countries();
// The typical client language and time zone of a market country; none for another code.
std::optional<QString> typicalLanguage(const QString& country);
std::optional<QString> typicalTimezone(const QString& country);
// The languages offered: twelve leading ones, then the countries' typical languages in the
// countries' order, each once (19 codes).
QStringList languages();
// The time zones offered: the countries' typical zones sorted, then every other zone the
// system knows, sorted.
const QStringList& timezones();

// "France (FR)" in the user's locale; the code alone when the locale has no name for it.
QString countryLabel(const QString& code);
// "French", its first letter a capital even where the locale writes language names in lower
// case; the code alone when the locale has no name for it.
QString languageLabel(const QString& code);

} // namespace ProjectMarketCatalog
