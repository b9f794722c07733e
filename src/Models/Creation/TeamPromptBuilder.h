#pragma once

#include "Models/Creation/TeamDraft.h"
#include "Models/Creation/TeamMemberDraft.h"

#include <QString>

// The texts a new team's members are created with, written from the generated team
// draft: each member's system prompt and profile, and the pipeline of the whole team.
// They tell a member who it is, what it delivers, what is not its job, who its
// teammates are, and that in the team's group chat nobody assigns turns: each member
// decides for itself whether a message is its job.
//
// Pure functions: lines joined by single line feeds, no final line feed; an absent
// text is written as the empty text unless a default is named. Lengths count
// user-perceived characters.
namespace TeamPromptBuilder {

// Longest Markdown text returned whole; a longer one is cut to this many characters
// followed by a line feed and "…".
constexpr qsizetype markdownCap = 7900;

// The member's own system prompt, untouched, when it holds more than white space;
// otherwise the built one (handle "@worker" when it has none), without a length cap.
QString buildWorkerSystemPrompt(const TeamDraft& team, const TeamMemberDraft& member);

// The member's profile ("user_metadata_md"): role, handle, output, scope, the team and
// its pipeline, how turns are shared, and the teammates (every member whose handle
// differs from this member's; two absent handles are equal). Capped.
QString buildWorkerMd(const TeamDraft& team, const TeamMemberDraft& member);

// The team's pipeline ("pipeline_md"): mission, every member, orchestration, pipeline
// and shared tools, with "—" standing for an empty section. Capped.
QString buildTeamPipelineMd(const TeamDraft& team);

} // namespace TeamPromptBuilder
