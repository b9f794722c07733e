#pragma once

#include "Models/Creation/AgentDraft.h"
#include "Models/Creation/GeneratedSkill.h"
#include "Models/Creation/TeamMemberDraft.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The texts the review of a generated employee or team shows, made from the draft alone.
namespace DraftReviewText {

// A team's "how the pipeline works" text made readable: "\n" written out as two
// characters becomes a line break; a step marker "n01 " at the start or after white
// space or one of . : ; ) ! ? starts a line "01. "; the ends are trimmed.
QString cleanedPipeline(const QString& text);

// The skills with a name, a description and content, in order; only these are shown.
QList<GeneratedSkill> completeSkills(const std::optional<QList<GeneratedSkill>>& skills);

// The first line of the employee's knowledge block: "Knowledge base distilled from your
// brief", "Knowledge base + 2 sources", "1 source link".
QString knowledgeSummary(const std::optional<QString>& knowledgeBase, const std::optional<QStringList>& urls);

// The line under the employee's name: for a worker "Worker · 3 pipeline steps", else the
// role, else "Employee · reactive assistant".
QString employeeTypeLine(const QString& mode, const std::optional<AgentDraft>& draft);

// A team member's avatar seed and initials: the handle without a leading "@", "worker"
// without a handle.
QString memberAvatarSeed(const TeamMemberDraft& member);
// The member's name line: the handle as it is, "@worker" without one.
QString memberHandle(const TeamMemberDraft& member);
// "Distilled knowledge base" when the member has one, then each address, one a line.
QString memberKnowledgeLine(const TeamMemberDraft& member);
// True when the member's knowledge row shows: a knowledge base or at least one address.
bool memberHasKnowledge(const TeamMemberDraft& member);

// "s" unless the count is exactly 1.
QString pluralEnding(qsizetype count);

} // namespace DraftReviewText
