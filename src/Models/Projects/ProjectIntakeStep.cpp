/*
 * Maps wizard steps to the texts a draft keeps and back; the way back is narrower than the way
 * out.
 */
#include "Models/Projects/ProjectIntakeStep.h"

namespace ProjectIntakeSteps {

QString rawValue(ProjectIntakeStep step)
{
    switch (step) {
    case ProjectIntakeStep::About:
        return QStringLiteral("about");
    case ProjectIntakeStep::Questions:
        return QStringLiteral("questions");
    case ProjectIntakeStep::Review:
        return QStringLiteral("review");
    case ProjectIntakeStep::People:
        return QStringLiteral("people");
    }
    // Reached only for a number outside the enum; without a default case, compilers can warn about
    // a step left out.
    return QStringLiteral("about");
}

ProjectIntakeStep restored(QStringView raw)
{
    for (const ProjectIntakeStep step : {ProjectIntakeStep::Questions, ProjectIntakeStep::Review})
        if (raw == rawValue(step))
            return step;
    return ProjectIntakeStep::About;
}

} // namespace ProjectIntakeSteps
