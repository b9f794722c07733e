#pragma once

#include "Models/Market/ProjectCompetitor.h"

#include <QByteArray>
#include <QJsonValue>
#include <QList>

#include <optional>

// The reply of a project's competitor list, which the service sends under "competitors" or
// under "items". Read strictly: one competitor that fails fails the reply.
struct ProjectCompetitorsResponse {
    std::optional<QList<ProjectCompetitor>> competitors;
    std::optional<QList<ProjectCompetitor>> items;

    // "competitors" whenever it was there and not null, even empty; else "items"; else none.
    QList<ProjectCompetitor> list() const;

    // Throws DecodeError.
    static ProjectCompetitorsResponse fromJson(const QJsonValue& value);
    // The same from a reply's bytes, the lists parsed one element at a time (Json::readObject).
    static ProjectCompetitorsResponse fromBody(const QByteArray& body);
};
