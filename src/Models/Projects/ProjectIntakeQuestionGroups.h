#pragma once

#include "Models/Projects/ProjectIntakeQuestion.h"

#include <QList>

// The intake questions as the questions step shows them: one group at a time.
namespace ProjectIntakeQuestionGroups {

inline constexpr qsizetype groupSize = 3;

// Consecutive groups of three in the order given, the last one holding what remains (one
// or two); no group for no questions. Seven questions give 3, 3 and 1.
QList<QList<ProjectIntakeQuestion>> split(const QList<ProjectIntakeQuestion>& questions);

} // namespace ProjectIntakeQuestionGroups
