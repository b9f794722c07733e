#pragma once

#include <QString>
#include <QStringView>

// The steps of the new-project wizard, in order. The intake draft keeps a step by its raw
// value ("about", "questions", "review", "people").
enum class ProjectIntakeStep { About, Questions, Review, People };

namespace ProjectIntakeSteps {

QString rawValue(ProjectIntakeStep step);

// The step a restored draft opens on: the step of that raw value, except that people
// (the project already exists) and an unknown value give about.
ProjectIntakeStep restored(QStringView raw);

} // namespace ProjectIntakeSteps
