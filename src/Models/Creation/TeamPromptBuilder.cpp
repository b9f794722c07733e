/*
 * Writes the texts for a new team by collecting lines in a QStringList and joining them with line
 * feeds. A member's system prompt is either its own or a built one, while the two Markdown texts
 * pass through capped() as their last step. Absent fields are met in two ways: text() keeps the
 * surrounding words and inserts nothing, and a nonEmpty() test drops the clause or puts a dash in
 * its place. Nothing is remembered between calls.
 */
#include "Models/Creation/TeamPromptBuilder.h"

#include "Models/Text/Graphemes.h"
#include "Models/Foundation/NonEmpty.h"

#include <QStringList>

namespace TeamPromptBuilder {

namespace {

// Constants of one source file are initialised from top to bottom, and dashSeparator reads emDash,
// so emDash has to stay above it. For the same reason the builders must not be called from a
// static initialiser of another file, where these strings may not exist yet.
const QString emDash = QString(QChar(0x2014));
const QString dashSeparator = QStringLiteral(" ") + emDash + QStringLiteral(" ");
const QString arrowSeparator = QStringLiteral(" ") + QChar(0x2192) + QStringLiteral(" ");

QString text(const std::optional<QString>& value)
{
    return value.value_or(QString());
}

QString capped(const QString& markdown)
{
    // A text of exactly 7900 characters comes back unchanged. One of 7901 is cut to 7900 and then
    // gains the line feed and the ellipsis, so a result can be two characters longer than
    // markdownCap. Cutting by graphemes keeps an emoji made of several code units whole.
    if (Graphemes::count(markdown) <= markdownCap)
        return markdown;
    return Graphemes::left(markdown, markdownCap) + QLatin1Char('\n') + QChar(0x2026);
}

} // namespace

QString buildWorkerSystemPrompt(const TeamDraft& team, const TeamMemberDraft& member)
{
    // Trimming serves the test only; the member's prompt keeps its outer white space, and nothing
    // about the team is added to it.
    if (member.systemPrompt && !member.systemPrompt->trimmed().isEmpty())
        return *member.systemPrompt;
    QStringList lines;
    // Only an absent handle becomes "@worker". An empty one stays empty, and a handle without a
    // leading "@" is not given one.
    lines << QStringLiteral("You are ") + member.handle.value_or(QStringLiteral("@worker")) + QStringLiteral(", the ")
            + text(member.role) + QStringLiteral(" in the ") + text(team.name) + QStringLiteral(" team group chat.");
    lines << QStringLiteral("Your output: ") + text(member.out) + QLatin1Char('.');
    lines << QStringLiteral("You self-select your work: each turn, decide whether the user's message is your job "
                            "(claim it) or better left to a teammate (pass) ")
            + emDash
            + QStringLiteral(" there is no router or boss assigning turns. When it's yours, reply to the user "
                             "directly, in first person, as yourself.");
    if (nonEmpty(member.boundaries))
        lines << QStringLiteral("Out of scope: ") + *member.boundaries;
    lines << QStringLiteral("Stay in role and keep replies concise; @-mention a teammate when the next step is "
                            "theirs. When no teammate is a better fit, deliver the result to the user and stop ")
            + emDash + QStringLiteral(" don't invent a hand-off.");
    return lines.join(QLatin1Char('\n'));
}

QString buildWorkerMd(const TeamDraft& team, const TeamMemberDraft& member)
{
    QStringList teammates;
    // value_or returns a list by value, which the loop keeps alive, so an absent member list
    // simply means no turns.
    for (const TeamMemberDraft& other : team.members.value_or(QList<TeamMemberDraft>())) {
        // Members are told apart by handle alone: two entries that both use "@ana" are left out of
        // each other's lists. An absent handle differs from an empty one.
        if (other.handle == member.handle)
            continue;
        // The bracket opened here is closed after the optional clause, as in "  - @ben — Editor
        // (output: final copy; not their job: layout)". The two leading blanks nest the entry
        // under "- Other team members:".
        QString line = QStringLiteral("  - ") + text(other.handle) + dashSeparator + text(other.role)
            + QStringLiteral(" (output: ") + text(other.out);
        if (nonEmpty(other.boundaries))
            line += QStringLiteral("; not their job: ") + *other.boundaries;
        teammates << line + QLatin1Char(')');
    }

    QStringList lines;
    lines << QStringLiteral("# Role: ") + text(member.role) << QString();
    lines << QStringLiteral("## My handle") << text(member.handle) << QString();
    lines << QStringLiteral("## My output") << text(member.out);
    // From here on each section brings its own blank line in front, so leaving this one out does
    // not leave a double gap.
    if (nonEmpty(member.boundaries))
        lines << QString() << QStringLiteral("## Out of my scope") << *member.boundaries;
    lines << QString() << QStringLiteral("## Team I belong to") << text(team.name) + dashSeparator + text(team.tagline);
    lines << QString() << QStringLiteral("## Pipeline") << text(team.summary).trimmed();
    lines << QString() << QStringLiteral("## Coordination");
    lines << QStringLiteral("- I self-select my work: each turn I decide whether the user's message is my job (claim "
                            "it) or better left to a teammate (pass). When it's mine, I reply to the user directly, "
                            "in first person, as myself ")
            + emDash + QStringLiteral(" there is no router or boss assigning turns.");
    lines << QStringLiteral("- When the next pipeline step belongs to a teammate, I @-mention them in my reply (they "
                            "answer in the same chat) or use ask_teammate for a private question.");
    lines << QStringLiteral("- When no teammate is a better fit for the next step, I deliver the final result to the "
                            "user and stop ")
            + emDash + QStringLiteral(" I don't invent a hand-off just to be polite.");
    // This also holds when every listed entry has this member's handle.
    if (teammates.isEmpty()) {
        lines << QStringLiteral("- I am the only member of this team.");
    } else {
        lines << QStringLiteral("- Other team members:");
        lines << teammates;
    }
    // The cut takes the end of the text, so the teammates, written last, are the first to go.
    return capped(lines.join(QLatin1Char('\n')));
}

QString buildTeamPipelineMd(const TeamDraft& team)
{
    QStringList members;
    for (const TeamMemberDraft& member : team.members.value_or(QList<TeamMemberDraft>())) {
        QString line = QStringLiteral("- ") + text(member.handle) + dashSeparator + text(member.role) + arrowSeparator
            + text(member.out);
        if (nonEmpty(member.boundaries))
            line += QStringLiteral(" (not their job: ") + *member.boundaries + QLatin1Char(')');
        members << line;
    }
    const QStringList tools = team.tools.value_or(QStringList());

    QStringList lines;
    lines << QStringLiteral("# ") + text(team.name) << QString();
    lines << QStringLiteral("## Mission") << text(team.tagline) << QString();
    // The brackets are needed because << binds more tightly than the conditional operator.
    lines << QStringLiteral("## Members") << (members.isEmpty() ? emDash : members.join(QLatin1Char('\n')))
          << QString();
    lines << QStringLiteral("## Orchestration") << (nonEmpty(team.orchestration) ? *team.orchestration : emDash)
          << QString();
    lines << QStringLiteral("## Pipeline") << text(team.summary).trimmed() << QString();
    lines << QStringLiteral("## Shared tools") << (tools.isEmpty() ? emDash : tools.join(QStringLiteral(", ")));
    return capped(lines.join(QLatin1Char('\n')));
}

} // namespace TeamPromptBuilder
