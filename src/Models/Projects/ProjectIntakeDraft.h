#pragma once

#include "Models/Projects/ProjectIntakeQuestion.h"
#include "Models/Projects/ProjectIntakeSource.h"
#include "Models/Projects/ProjectIntakeStep.h"
#include "Models/Projects/ProjectOverview.h"

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// An unfinished new-project wizard, kept in the user's preferences so that it survives
// the wizard being left or the application quitting. Its JSON keys are the field names
// ("creationRequestID" included); the source keeps its own snake_case keys and the
// profile its field-name keys. `updatedAt` is written as the seconds, with fraction,
// since 2001-01-01 00:00:00 UTC.
struct ProjectIntakeDraft {
    // The format this build writes and reads.
    static constexpr int currentSchemaVersion = 1;

    int schemaVersion = currentSchemaVersion;
    QDateTime updatedAt;
    QString step; // the raw value of the wizard's step
    QString label;
    QString website;
    QString description;
    QString links; // the links field as typed, one text
    std::optional<ProjectIntakeSource> source;
    QList<ProjectIntakeQuestion> questions;
    int questionGroup = 0;
    QMap<QString, QString> answers; // question key → answer text
    std::optional<ProjectOverview> overview;
    QStringList needsInput;
    QSet<QString> dirtyFields;
    QString creationRequestID;

    // Absent optional fields are left out. Throws JSONEncodingError when `updatedAt` is
    // not a valid time.
    QJsonObject toJson() const;
    // Strict: every key but "source" and "overview" must be there with its type, and the
    // source reads strictly; the profile reads leniently but must be an object. Throws
    // DecodeError.
    static ProjectIntakeDraft fromJson(const QJsonValue& value);

    // The step the wizard opens on when it restores this draft.
    ProjectIntakeStep restoredStep() const;
    // The profile the wizard restores: the stored one, or one holding only the draft's
    // description when none was stored.
    ProjectOverview restoredOverview() const;

    bool operator==(const ProjectIntakeDraft&) const = default;
};
