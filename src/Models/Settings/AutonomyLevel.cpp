/*
 * Holds the autonomy scale as one shared list, built on first use, where each level's number
 * equals its index.
 */
#include "Models/Settings/AutonomyLevel.h"

const QList<AutonomyLevel>& AutonomyLevel::all()
{
    static const QList<AutonomyLevel> levels{
        {0, QStringLiteral("observe")},   {1, QStringLiteral("optimize")},      {2, QStringLiteral("reversible")},
        {3, QStringLiteral("outreach")},  {4, QStringLiteral("collect money")}, {5, QStringLiteral("budgets")},
    };
    return levels;
}
