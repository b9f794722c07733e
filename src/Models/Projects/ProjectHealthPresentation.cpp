/*
 * Turns a health summary into the texts and tones of the card, converting dollars to tokens on the
 * way. The functions are independent of each other and keep no state.
 */
#include "Models/Projects/ProjectHealthPresentation.h"

#include "Models/Billing/TokenDisplay.h"

namespace ProjectHealthPresentation {

namespace {

constexpr double tokensPerDollar = 2000;

} // namespace

QList<Figure> figures(const ProjectHealth& health)
{
    QList<Figure> out;
    if (health.goals) {
        out.append({QString::number(health.goals->active), QStringLiteral("running"), Tone::Primary});
        out.append({QString::number(health.goals->achieved), QStringLiteral("achieved"), Tone::Primary});
    }
    if (health.tasks) {
        out.append({QString::number(health.tasks->open), QStringLiteral("open tasks"), Tone::Primary});
        // Zero stuck tasks add no figure, whereas zero open tasks are still written as "0".
        if (health.tasks->stuck >= 1)
            out.append({QString::number(health.tasks->stuck), QStringLiteral("stuck"), Tone::Warning});
    }
    return out;
}

SpendLine spendLine(const ProjectHealth::Spend& spend)
{
    SpendLine line;
    line.amount = TokenDisplay::format(spend.spentUsd * tokensPerDollar);
    line.amountTone = spend.exceeded ? Tone::Danger : Tone::Primary;
    // A budget of 12.5 dollars is formatted from 25000 tokens; 0 or a negative budget takes the
    // other text.
    line.ceiling = spend.budgetUsd > 0 ? QStringLiteral("of ") + TokenDisplay::format(spend.budgetUsd * tokensPerDollar)
                                       : QStringLiteral("spent \u00B7 no ceiling set");
    // Blocked is tested first because both flags may be set. Exceeded alone leaves the state empty
    // and only colours the amount.
    if (spend.blocked) {
        line.state = QStringLiteral("work paused on money");
        line.stateTone = Tone::Danger;
    } else if (spend.warn) {
        line.state = QStringLiteral("near the ceiling");
        line.stateTone = Tone::Warning;
    }
    return line;
}

QString lastResult(const ProjectHealth& health)
{
    return health.lastResult ? health.lastResult->text : QString();
}

} // namespace ProjectHealthPresentation
