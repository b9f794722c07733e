/*
 * Builds the texts for one answer option of a goal's owner question. The hint is layered on the
 * reach text, so a change to the reach wording shows in both.
 */
#include "Models/Goals/ProjectGoalDecisionText.h"

namespace ProjectGoalDecisionText {

QString reach(const GoalOwnerDecision::Option& option)
{
    // An absent reach and a reach of 0 differ: the first gives an empty text, the second "0 people
    // reachable".
    if (!option.reach)
        return QString();
    if (*option.reach == 1)
        return QStringLiteral("1 person reachable");
    return QString::number(*option.reach) + QStringLiteral(" people reachable");
}

QString hint(const GoalOwnerDecision::Option& option)
{
    // An absent code becomes an empty string, matches no branch and ends in the plain reach.
    const QString code = option.hint.value_or(QString());
    const QString reachable = reach(option);
    if (code == QLatin1String("ready"))
        return reachable.isEmpty() ? QStringLiteral("Ready to use") : QStringLiteral("Ready \u00B7 ") + reachable;
    if (code == QLatin1String("signin"))
        return QStringLiteral("You need to sign in first \u2014 pick this and confirm");
    if (code == QLatin1String("no_contacts"))
        return QStringLiteral("Ready, but nobody to write to yet");
    if (code == QLatin1String("no_list"))
        return QStringLiteral("No contact list for this channel yet");
    return reachable;
}

bool signsIn(const GoalOwnerDecision::Option& option)
{
    return option.next == QStringLiteral("sign_in");
}

} // namespace ProjectGoalDecisionText
