#pragma once

#include "Models/Projects/ProjectIntakeQuestion.h"
#include "Models/Projects/ProjectIntakeSource.h"

#include <QList>

// The reply of the first intake stage: the language the service detected, what it found
// on the website, and the questions for the owner. Every key is required; the questions
// are read whole.
struct ProjectIntakeQuestionsResponse {
    bool ok = false;
    QString language;
    ProjectIntakeSource source;
    QList<ProjectIntakeQuestion> questions;

    // Throws DecodeError.
    static ProjectIntakeQuestionsResponse fromJson(const QJsonValue& value);

    bool operator==(const ProjectIntakeQuestionsResponse&) const = default;
};
