#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

// One client the project's employees deal with, as the inbox lists it. Read strictly, as
// ProjectInquiry is: only "id" and "stage" are required. Identified by `id`; equal when every
// member is.
struct ProjectClient {
    QString id;
    std::optional<QString> name;
    std::optional<QString> company;
    std::optional<QString> email;
    std::optional<QString> phone;
    QString stage; // the inbox offers "lead", "in_progress", "customer", "on_hold"
    std::optional<QString> lastTouchAt;

    // The first of name, company and e-mail that is present, else "—"; presence alone
    // decides, so a present empty name gives an empty text.
    QString displayName() const;

    // The stages an owner may give a client, in the order they are offered.
    static const QStringList& offeredStages();

    static ProjectClient fromJson(const QJsonValue& value);
    QJsonObject toJson() const;

    bool operator==(const ProjectClient&) const = default;
};

size_t qHash(const ProjectClient& client, size_t seed = 0);
