#pragma once

#include "Models/Memory/ProjectMemoryProfile.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// A project's profile: the description, which the service keeps as the project's brief,
// and eight sections kept together as one Markdown document in the project's shared
// memory (ProjectOverviewCodec writes and reads that document). The new-project wizard,
// its local draft, the brief editor and the project screen all hold it.
struct ProjectOverview {
    QString description;
    QString productAudience;
    QString desiredResult;
    QString competitors;
    QString constraints;
    QString offerPricing;
    QString customerPains;
    QString marketDemand;
    QString presenceChannels;

    // A profile holding only the description.
    static ProjectOverview withDescription(QString description);

    // The profile on its own keys, which are the field names ("description",
    // "productAudience", …, "presenceChannels"); every field is written as text.
    QJsonObject toJson() const;
    // Lenient field by field: a key that is missing, null or not text reads as empty
    // text and the other fields still read. Throws DecodeError only when the value is
    // not a JSON object.
    static ProjectOverview fromJson(const QJsonValue& value);

    // The sections the project's memory shows, as they stand here.
    ProjectMemoryProfile memoryProfile() const;

    bool operator==(const ProjectOverview&) const = default;
};
