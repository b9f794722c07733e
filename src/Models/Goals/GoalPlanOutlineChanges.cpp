/*
 * Compares what the owner typed and marked with the goal's stages and collects only the real
 * differences. The walk follows the received stages, so titles and marks under a key that is not
 * among them have no effect.
 */
#include "Models/Goals/GoalPlanOutlineChanges.h"

bool GoalPlanOutlineChanges::isEditable(const GoalPlanStage& stage)
{
    return stage.state == QLatin1String("pending");
}

GoalPlanOutlineChanges GoalPlanOutlineChanges::build(const QList<GoalPlanStage>& stages,
                                                     const QHash<QString, QString>& titles,
                                                     const QSet<QString>& dropped, const QString& newTitle)
{
    GoalPlanOutlineChanges changes;
    for (const GoalPlanStage& stage : stages) {
        if (!isEditable(stage))
            continue;
        JSONObject entry{{QStringLiteral("key"), stage.key}};
        // A stage without a typed title yields an empty text, which means no rewording; a title
        // therefore cannot be cleared this way.
        const QString title = titles.value(stage.key).trimmed();
        if (!title.isEmpty() && title != stage.title)
            entry.insert(QStringLiteral("title"), title);
        if (dropped.contains(stage.key)) {
            entry.insert(QStringLiteral("drop"), true);
            entry.insert(QStringLiteral("dropped_reason"), QStringLiteral("owner_removed"));
        }
        // The key alone makes a size of one. Typing " Plan " over "Plan" trims to the same title,
        // so the entry stays at one and is left out.
        if (entry.size() > 1)
            changes.edits.append(std::move(entry));
    }
    const QString added = newTitle.trimmed();
    if (!added.isEmpty())
        changes.adds.append(JSONObject{{QStringLiteral("title"), added}});
    return changes;
}
