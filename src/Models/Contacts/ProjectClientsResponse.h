#pragma once

#include "Models/Contacts/ProjectClient.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

// The reply of a project's client list, read strictly: one client that cannot be read, or a
// stage count that is not a whole JSON number, fails the reply.
struct ProjectClientsResponse {
    std::optional<QList<ProjectClient>> contacts;
    // Clients per stage value.
    std::optional<QMap<QString, qint64>> counts;

    static ProjectClientsResponse fromJson(const QJsonValue& value);
    QJsonObject toJson() const;
};
