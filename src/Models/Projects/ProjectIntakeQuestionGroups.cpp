/*
 * Cuts the question list into consecutive groups of copies.
 */
#include "Models/Projects/ProjectIntakeQuestionGroups.h"

namespace ProjectIntakeQuestionGroups {

QList<QList<ProjectIntakeQuestion>> split(const QList<ProjectIntakeQuestion>& questions)
{
    QList<QList<ProjectIntakeQuestion>> groups;
    // Rounds up: 7 questions give (7 + 3 - 1) / 3 = 3 groups, and none give 2 / 3 = 0.
    groups.reserve((questions.size() + groupSize - 1) / groupSize);
    // mid() stops at the end of the list, so the last group is merely shorter.
    for (qsizetype from = 0; from < questions.size(); from += groupSize)
        groups.append(questions.mid(from, groupSize));
    return groups;
}

} // namespace ProjectIntakeQuestionGroups
