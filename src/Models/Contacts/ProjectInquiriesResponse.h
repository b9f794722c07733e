#pragma once

#include "Models/Contacts/ProjectInquiry.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>

#include <optional>

// The reply of a project's inquiry list, read strictly: one inquiry that cannot be read, or a
// count that is not a whole JSON number (a count sent as text included), fails the reply.
struct ProjectInquiriesResponse {
    // The inbox's figures; every member optional, the keys being the member names, but for
    // the count of new inquiries, read from "new".
    struct Counts {
        std::optional<qint64> total;
        std::optional<qint64> newInquiries; // "new"
        std::optional<qint64> orders;
        std::optional<qint64> signups;

        static Counts fromJson(const QJsonValue& value);
        QJsonObject toJson() const;
    };

    std::optional<QList<ProjectInquiry>> inquiries;
    std::optional<qint64> newCount; // "new_count"; the inbox reads `counts`
    std::optional<Counts> counts;

    static ProjectInquiriesResponse fromJson(const QJsonValue& value);
    QJsonObject toJson() const;
};
