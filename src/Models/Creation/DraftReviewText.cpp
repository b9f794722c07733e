#include "Models/Creation/DraftReviewText.h"

#include "Models/Foundation/NonEmpty.h"

#include <QRegularExpression>

namespace DraftReviewText {

QString cleanedPipeline(const QString& text)
{
    QString cleaned = text;
    cleaned.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    static const QRegularExpression marker(QStringLiteral("(^|[\\s.:;)!?])n(\\d{2})\\s+"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    if (marker.isValid())
        cleaned.replace(marker, QStringLiteral("\\1\n\\2. "));
    return cleaned.trimmed();
}

QList<GeneratedSkill> completeSkills(const std::optional<QList<GeneratedSkill>>& skills)
{
    QList<GeneratedSkill> complete;
    for (const GeneratedSkill& skill : skills.value_or(QList<GeneratedSkill>())) {
        if (skill.isComplete())
            complete << skill;
    }
    return complete;
}

QString pluralEnding(qsizetype count)
{
    return count == 1 ? QString() : QStringLiteral("s");
}

QString knowledgeSummary(const std::optional<QString>& knowledgeBase, const std::optional<QStringList>& urls)
{
    const qsizetype count = urls ? urls->size() : 0;
    if (nonEmpty(knowledgeBase)) {
        if (count == 0)
            return QStringLiteral("Knowledge base distilled from your brief");
        return QStringLiteral("Knowledge base + %1 source%2").arg(count).arg(pluralEnding(count));
    }
    return QStringLiteral("%1 source link%2").arg(count).arg(pluralEnding(count));
}

QString employeeTypeLine(const QString& mode, const std::optional<AgentDraft>& draft)
{
    if (mode != QLatin1String("employee")) {
        const qsizetype steps = draft ? draft->displaySteps().size() : 0;
        return QStringLiteral("Worker \u00B7 %1 pipeline step%2").arg(steps).arg(pluralEnding(steps));
    }
    if (draft && nonEmpty(draft->role))
        return *draft->role;
    return QStringLiteral("Employee \u00B7 reactive assistant");
}

QString memberAvatarSeed(const TeamMemberDraft& member)
{
    if (!member.handle)
        return QStringLiteral("worker");
    const QString& handle = *member.handle;
    return handle.startsWith(QLatin1Char('@')) ? handle.mid(1) : handle;
}

QString memberHandle(const TeamMemberDraft& member)
{
    return member.handle.value_or(QStringLiteral("@worker"));
}

QString memberKnowledgeLine(const TeamMemberDraft& member)
{
    QStringList lines;
    if (nonEmpty(member.knowledgeBase))
        lines << QStringLiteral("Distilled knowledge base");
    lines << member.knowledgeUrls.value_or(QStringList());
    return lines.join(QLatin1Char('\n'));
}

bool memberHasKnowledge(const TeamMemberDraft& member)
{
    return nonEmpty(member.knowledgeBase) || (member.knowledgeUrls && !member.knowledgeUrls->isEmpty());
}

} // namespace DraftReviewText
