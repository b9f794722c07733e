#pragma once

#include <QHashFunctions>
#include <QJsonValue>
#include <QString>

#include <optional>

// One fact the service keeps about a project's market; identified by `id`. Read strictly:
// a required member missing or of another type, or an optional one of another type, fails
// the fact (and with it the whole page that carries it). Texts are kept exactly as sent.
struct ProjectKnowledgeItem {
    QString id;
    QString topic;
    QString text;
    QString confidence; // "verified", "observed", "inferred" or anything else
    std::optional<bool> verified;
    std::optional<QString> sourceUrl;       // "source_url"
    std::optional<QString> evidenceExcerpt; // "evidence_excerpt"
    std::optional<QString> origin;
    std::optional<QString> status;          // "active" or "dismissed"; absent reads as active
    std::optional<QString> lastConfirmedAt; // "last_confirmed_at", ISO-8601

    bool isDismissed() const { return status == QStringLiteral("dismissed"); }

    // The host of the source address for a short link label: none without a source, for a
    // text that is not an address, or for an address without a host (a bare "example.com"
    // without a scheme among them). A leading lower-case "www." is left off; any other
    // spelling of it stays.
    std::optional<QString> sourceHost() const;

    // Throws DecodeError.
    static ProjectKnowledgeItem fromJson(const QJsonValue& value);

    bool operator==(const ProjectKnowledgeItem&) const = default;
};

size_t qHash(const ProjectKnowledgeItem& item, size_t seed = 0);
