#pragma once

#include <QHashFunctions>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <optional>

// The client market of a project: its language, currency, country and time zone, where
// the service took them from, and the platforms its clients use. Every field is optional
// and strictly typed: a value of another JSON type fails the market and with it the
// project that holds it.
struct ProjectMarket {
    std::optional<QString> language;
    std::optional<QString> currency;
    std::optional<QString> country;
    std::optional<QString> timezone;
    std::optional<QStringList> platforms;
    std::optional<QString> languageName;        // "language_name"
    std::optional<bool> languageInferred;       // "language_inferred"
    std::optional<QString> ownerLanguage;       // "owner_language"
    std::optional<QString> ownerLanguageName;   // "owner_language_name"
    std::optional<QString> ownerLanguageSource; // "owner_language_source"
    std::optional<QString> countryName;         // "country_name"
    std::optional<QString> timezoneSource;      // "timezone_source"
    std::optional<QString> typicalCurrency;     // "typical_currency"
    std::optional<QString> typicalTimezone;     // "typical_timezone"

    // Throws DecodeError.
    static ProjectMarket fromJson(const QJsonValue& value);

    // How the service chose the language clients are written to ("Clients are written to in
    // Swedish."); none without a language name.
    std::optional<QString> resolvedLine() const;
    // Where the language the project talks to its owner in came from; none when the owner set
    // it, when nothing chose it, or without its name.
    std::optional<QString> ownerResolvedLine() const;

    bool operator==(const ProjectMarket&) const = default;
};

size_t qHash(const ProjectMarket& market, size_t seed = 0);
