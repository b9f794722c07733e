#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

// One inquiry a visitor sent through a form on a page the project's employees published.
// Read strictly: a required member that is missing, null or of another type, or an optional
// one present with another type, fails the inquiry (and with it the whole reply). Texts stay
// as sent; `createdAt` is the service's ISO 8601 text. Identified by `id`; equal when every
// member is.
struct ProjectInquiry {
    QString id;
    QString name;    // as the visitor typed it, possibly empty
    QString contact; // how to reach the visitor, as typed, possibly empty
    QString message;
    std::optional<QString> pagePath;
    QString source;
    QString kind;   // "order" marks an order
    QString status; // the inbox offers "new", "in_progress", "won", "lost", "spam"
    std::optional<QString> ownerNote;
    std::optional<QString> siteName;
    QString createdAt;

    // The statuses an owner may give an inquiry, in the order they are offered.
    static const QStringList& offeredStatuses();

    static ProjectInquiry fromJson(const QJsonValue& value);
    // Required members always, optional ones only when present.
    QJsonObject toJson() const;

    bool operator==(const ProjectInquiry&) const = default;
};

size_t qHash(const ProjectInquiry& inquiry, size_t seed = 0);
