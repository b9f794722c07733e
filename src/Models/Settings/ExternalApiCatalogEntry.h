#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

// One outside API that accepts a key the user pastes; identified by its slug, which is also
// the suggestion id a key for it is stored under. Read strictly: "slug" and "label" are
// required texts, the others may be missing or null, and a member of another type fails it.
struct ExternalApiCatalogEntry {
    QString slug;
    QString label;
    std::optional<QString> baseUrl; // "base_url"
    std::optional<QString> summary; // "summary"
    std::optional<QString> docsUrl; // "docs_url"
    std::optional<QString> category;

    // Throws DecodeError.
    static ExternalApiCatalogEntry fromJson(const QJsonValue& value);

    bool operator==(const ExternalApiCatalogEntry&) const = default;
};
