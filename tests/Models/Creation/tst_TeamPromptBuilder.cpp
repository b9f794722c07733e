/*
 * Pins down, character by character, the texts built from a team draft: one member's system
 * prompt, one member's markdown profile and the markdown description of the whole team. The small
 * helpers build the drafts, and the expected texts are spelled out in full, so a changed word,
 * dash or blank line in a builder fails a test here. Later tests alter single fields of such
 * drafts to reach blank input, shared handles and the length cap. Every test makes its own draft,
 * so none depends on another having run.
 */
#include "Models/Text/Graphemes.h"
#include "Models/Creation/TeamPromptBuilder.h"

#include <QTest>

namespace {

using namespace TeamPromptBuilder;

// Reads the literal as UTF-8, which the dashes and arrows in the expected texts need; as Latin-1
// each of their bytes would become a character of its own.
QString utf8(const char* text)
{
    return QString::fromUtf8(text);
}

// Handle, role and output are set even when the argument is "", and set-but-empty is not the same
// as unset: an unset handle has a fallback in the prompt, an empty one has none. Boundaries stay
// untouched when the argument is null, which keeps the out-of-scope texts away.
TeamMemberDraft member(const char* handle, const char* role, const char* out, const char* boundaries = nullptr)
{
    TeamMemberDraft m;
    m.handle = utf8(handle);
    m.role = utf8(role);
    m.out = utf8(out);
    if (boundaries)
        m.boundaries = utf8(boundaries);
    return m;
}

TeamDraft soloTeam()
{
    TeamDraft t;
    t.name = QStringLiteral("Content Studio");
    t.tagline = QStringLiteral("One article a week");
    // The line feeds and blanks around the summary are trimmed by the builders: the expected
    // Pipeline sections hold just "Research, write, edit.".
    t.summary = QStringLiteral("\n  Research, write, edit.  \n");
    t.orchestration = QString();
    t.tools = QStringList();
    t.members = QList<TeamMemberDraft>{member("@writer", "Writer", "A draft")};
    return t;
}

// Researcher and editor have boundaries and the writer has none, so one draft covers teammate
// lines with and without the "not their job" part. The editor's boundaries contain a semicolon,
// the same mark that separates output from boundaries in such a line, and it is passed through
// unescaped.
TeamDraft trio()
{
    TeamDraft t;
    t.name = QStringLiteral("Content Studio");
    t.tagline = QStringLiteral("One article a week");
    t.summary = QStringLiteral("Researcher finds, writer drafts, editor polishes.");
    t.orchestration = QStringLiteral("Each member @-mentions the next.");
    t.tools = QStringList{QStringLiteral("web_search"), QStringLiteral("browser")};
    t.members = QList<TeamMemberDraft>{member("@researcher", "Researcher", "Sources", "Writing"),
                                       member("@writer", "Writer", "A draft"),
                                       member("@editor", "Editor", "The final article", "Research; layout")};
    return t;
}

// Ends in a line feed because the profile goes straight on with one more bullet, either the list
// of teammates or the note that there are none.
const char* const coordination =
    "## Coordination\n"
    "- I self-select my work: each turn I decide whether the user's message is my job (claim it) or better left to a "
    "teammate (pass). When it's mine, I reply to the user directly, in first person, as myself \u2014 there is no "
    "router or boss assigning turns.\n"
    "- When the next pipeline step belongs to a teammate, I @-mention them in my reply (they answer in the same chat) "
    "or use ask_teammate for a private question.\n"
    "- When no teammate is a better fit for the next step, I deliver the final result to the user and stop \u2014 I "
    "don't invent a hand-off just to be polite.\n";

// Has no line feed at its end, unlike the coordination text: what follows is either a plain line
// feed or the out-of-scope line, which brings its own on both sides.
const char* const selfSelect =
    "You self-select your work: each turn, decide whether the user's message is your job (claim it) or better left to "
    "a teammate (pass) \u2014 there is no router or boss assigning turns. When it's yours, reply to the user directly, "
    "in first person, as yourself.";

const char* const stayInRole =
    "Stay in role and keep replies concise; @-mention a teammate when the next step is theirs. When no teammate is a "
    "better fit, deliver the result to the user and stop \u2014 don't invent a hand-off.";

} // namespace

class TestTeamPromptBuilder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The writer has no boundaries, so neither the "Out of scope" line of the prompt nor the "Out
    // of my scope" section of the profile may appear, not even as an empty heading.
    void oneMemberTeam()
    {
        const TeamDraft team = soloTeam();
        // A reference into the team's own list, valid only as long as team lives; since team is
        // const, first() does not detach the list.
        const TeamMemberDraft& writer = team.members->first();
        QCOMPARE(buildWorkerSystemPrompt(team, writer),
                 utf8("You are @writer, the Writer in the Content Studio team group chat.\n"
                      "Your output: A draft.\n")
                     + utf8(selfSelect) + QLatin1Char('\n') + utf8(stayInRole));
        QCOMPARE(buildWorkerMd(team, writer),
                 utf8("# Role: Writer\n\n"
                      "## My handle\n@writer\n\n"
                      "## My output\nA draft\n\n"
                      "## Team I belong to\nContent Studio \u2014 One article a week\n\n"
                      "## Pipeline\nResearch, write, edit.\n\n")
                     + utf8(coordination) + utf8("- I am the only member of this team."));
        // An empty orchestration and an empty tools list keep their headings and show a lone em
        // dash. Blank lines stand between sections only, so the text ends without a line feed.
        QCOMPARE(buildTeamPipelineMd(team), utf8("# Content Studio\n\n"
                                                 "## Mission\nOne article a week\n\n"
                                                 "## Members\n- @writer \u2014 Writer \u2192 A draft\n\n"
                                                 "## Orchestration\n\u2014\n\n"
                                                 "## Pipeline\nResearch, write, edit.\n\n"
                                                 "## Shared tools\n\u2014"));
    }

    void threeMemberTeam()
    {
        const TeamDraft team = trio();
        const TeamMemberDraft& researcher = team.members->at(0);
        // The out-of-scope line goes between self-selection and staying in role, making five lines
        // where a member without boundaries has four.
        QCOMPARE(buildWorkerSystemPrompt(team, researcher),
                 utf8("You are @researcher, the Researcher in the Content Studio team group chat.\n"
                      "Your output: Sources.\n")
                     + utf8(selfSelect) + utf8("\nOut of scope: Writing\n") + utf8(stayInRole));
        // Teammates keep the order of the draft, with the member itself skipped: the writer sees
        // researcher, then editor.
        QCOMPARE(buildWorkerMd(team, team.members->at(1)),
                 utf8("# Role: Writer\n\n"
                      "## My handle\n@writer\n\n"
                      "## My output\nA draft\n\n"
                      "## Team I belong to\nContent Studio \u2014 One article a week\n\n"
                      "## Pipeline\nResearcher finds, writer drafts, editor polishes.\n\n")
                     + utf8(coordination)
                     + utf8("- Other team members:\n"
                            "  - @researcher \u2014 Researcher (output: Sources; not their job: Writing)\n"
                            "  - @editor \u2014 Editor (output: The final article; not their job: Research; layout)"));
        QCOMPARE(buildWorkerMd(team, researcher),
                 utf8("# Role: Researcher\n\n"
                      "## My handle\n@researcher\n\n"
                      "## My output\nSources\n\n"
                      "## Out of my scope\nWriting\n\n"
                      "## Team I belong to\nContent Studio \u2014 One article a week\n\n"
                      "## Pipeline\nResearcher finds, writer drafts, editor polishes.\n\n")
                     + utf8(coordination)
                     + utf8("- Other team members:\n"
                            "  - @writer \u2014 Writer (output: A draft)\n"
                            "  - @editor \u2014 Editor (output: The final article; not their job: Research; layout)"));
        QCOMPARE(buildTeamPipelineMd(team),
                 utf8("# Content Studio\n\n"
                      "## Mission\nOne article a week\n\n"
                      "## Members\n"
                      "- @researcher \u2014 Researcher \u2192 Sources (not their job: Writing)\n"
                      "- @writer \u2014 Writer \u2192 A draft\n"
                      "- @editor \u2014 Editor \u2192 The final article (not their job: Research; layout)\n\n"
                      "## Orchestration\nEach member @-mentions the next.\n\n"
                      "## Pipeline\nResearcher finds, writer drafts, editor polishes.\n\n"
                      "## Shared tools\nweb_search, browser"));
    }

    // The column "kept" tells whether the member's own prompt replaces the built one. It does so
    // when anything but white space is in it, and then it is returned untrimmed, blank lines
    // included.
    void ownSystemPrompt_data()
    {
        QTest::addColumn<QString>("own");
        QTest::addColumn<bool>("kept");
        QTest::newRow("spaces and a line feed are built over") << QStringLiteral("   \n") << false;
        QTest::newRow("empty is built over") << QString() << false;
        QTest::newRow("no-break spaces are white space") << QStringLiteral("\u00A0\u2003") << false;
        QTest::newRow("text in blank lines is kept whole") << QStringLiteral("\n\nYou write.\n\n") << true;
    }
    void ownSystemPrompt()
    {
        QFETCH(QString, own);
        QFETCH(bool, kept);
        const TeamDraft team = trio();
        // A copy, so the entry inside team keeps its old prompt: the builder must go by the member
        // it is handed, not look it up in the team again.
        TeamMemberDraft m = team.members->at(1);
        m.systemPrompt = own;
        const QString prompt = buildWorkerSystemPrompt(team, m);
        // Kept and built exclude each other, so both checks turn on the same flag. For the empty
        // row the comparison is false because the built prompt has text even when the member's own
        // has none.
        QCOMPARE(prompt == own, kept);
        QCOMPARE(prompt.startsWith(QLatin1String("You are @writer")), !kept);
    }

    void memberWithNothing()
    {
        // The unset handle falls back to "@worker", while the unset role and team name simply
        // leave gaps, hence the double blanks in the expected first line.
        const QString prompt = buildWorkerSystemPrompt(TeamDraft(), TeamMemberDraft());
        const QStringList lines = prompt.split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0], QStringLiteral("You are @worker, the  in the  team group chat."));
        QCOMPARE(lines[1], QStringLiteral("Your output: ."));
        // A handle that is there but empty is used as it is.
        TeamMemberDraft empty;
        empty.handle = QString();
        QVERIFY(buildWorkerSystemPrompt(TeamDraft(), empty).startsWith(QLatin1String("You are , the ")));
        // White space counts as boundaries: the out-of-scope line is there.
        empty.boundaries = QStringLiteral(" ");
        QCOMPARE(buildWorkerSystemPrompt(TeamDraft(), empty).split(QLatin1Char('\n')).size(), 5);
    }

    // A member is recognised by its handle alone: members sharing one (or sharing none)
    // leave each other out.
    void teammatesByHandle()
    {
        TeamDraft team;
        TeamMemberDraft first = member("@a", "First", "1");
        TeamMemberDraft twin = member("@a", "Twin", "2");
        TeamMemberDraft other = member("@b", "Other", "3");
        TeamMemberDraft anonymous;
        anonymous.role = QStringLiteral("Anonymous");
        TeamMemberDraft anonymousToo;
        anonymousToo.role = QStringLiteral("Anonymous too");
        team.members = QList<TeamMemberDraft>{first, twin, other, anonymous, anonymousToo};

        // Seen from "first", the twin shares "@a" and drops out, "@b" stays, and a member without
        // a handle still counts as somebody else.
        const QString profile = buildWorkerMd(team, first);
        QVERIFY(!profile.contains(QLatin1String("Twin (output")));
        QVERIFY(profile.contains(utf8("  - @b \u2014 Other (output: 3)")));
        // The list prints an unset handle as nothing, leaving two blanks before the dash; the
        // "worker" fallback of the system prompt is not used here.
        QVERIFY(profile.contains(utf8("  -  \u2014 Anonymous (output: )")));

        const QString anonymousProfile = buildWorkerMd(team, anonymous);
        // Looks for the longer role text, since "Anonymous" alone is in this profile anyway, as
        // its own role.
        QVERIFY(!anonymousProfile.contains(QLatin1String("Anonymous too")));
        QVERIFY(anonymousProfile.contains(QLatin1String("Twin (output: 2)")));
        QVERIFY(anonymousProfile.contains(QLatin1String("## My handle\n\n")));
    }

    // Headings survive without content, but in two ways: members, orchestration and tools show an
    // em dash, while mission and pipeline show an empty body, which gives three line feeds in a
    // row before the next heading.
    void emptySections()
    {
        TeamDraft team;
        team.summary = QStringLiteral("\n\n  \n");
        QCOMPARE(buildTeamPipelineMd(team), utf8("# \n\n"
                                                 "## Mission\n\n\n"
                                                 "## Members\n\u2014\n\n"
                                                 "## Orchestration\n\u2014\n\n"
                                                 "## Pipeline\n\n\n"
                                                 "## Shared tools\n\u2014"));
        // White space is an orchestration of its own; an empty tools list is none.
        team.orchestration = QStringLiteral(" ");
        team.tools = QStringList();
        QVERIFY(buildTeamPipelineMd(team).contains(QLatin1String("## Orchestration\n \n")));
    }

    // A profile of 7,900 characters is returned whole; one of 7,901 becomes its first
    // 7,900 characters, a line feed and "…".
    void profileCap()
    {
        const TeamDraft team = trio();
        TeamMemberDraft m = member("@writer", "Writer", "");
        // With an empty output, base is the size of everything else, and the rest up to the cap is
        // filled with letters: a base of 1,100 would take 6,800 of them. This needs a base below
        // the cap and an output section that costs the same whether it is filled or not.
        const qsizetype base = Graphemes::count(buildWorkerMd(team, m));
        m.out = QStringLiteral("x").repeated(markdownCap - base);
        const QString whole = buildWorkerMd(team, m);
        QCOMPARE(Graphemes::count(whole), markdownCap);
        QVERIFY(!whole.endsWith(QChar(0x2026)));

        // Makes the text one letter longer by hand, as the builder would without a cap. The long
        // run of "x" occurs once in the profile, so replace() touches that one place; it works on
        // a copy because it changes the string it is called on.
        const QString uncapped = QString(whole).replace(*m.out, *m.out + QLatin1Char('x'));
        m.out = *m.out + QLatin1Char('x');
        const QString cut = buildWorkerMd(team, m);
        // The cut takes the end of the profile, not the end of the output that grew: the letter is
        // added in the middle and the closing bracket of the last teammate line is lost.
        QCOMPARE(cut, uncapped.left(uncapped.size() - 1) + QStringLiteral("\n\u2026"));
        // The mark is added on top of the cap: 7,900 plus a line feed plus "…" makes 7,902.
        QCOMPARE(Graphemes::count(cut), markdownCap + 2);
    }

    // The pipeline is capped alike, and the cut never splits a user-perceived character:
    // a letter with a combining accent or an emoji of several code points counts as one.
    void pipelineCapKeepsWholeCharacters_data()
    {
        // Each unit is one user-perceived character but takes 1, 2 or 8 UTF-16 code units, so
        // counting with QString::size() would put the cut elsewhere for the last two rows.
        QTest::addColumn<QString>("unit");
        QTest::newRow("ASCII") << QStringLiteral("y");
        QTest::newRow("letter with a combining accent") << QStringLiteral("e\u0301");
        QTest::newRow("family emoji") << QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
    }
    void pipelineCapKeepsWholeCharacters()
    {
        QFETCH(QString, unit);
        // The shared tools close the text: pad the last of them.
        TeamDraft team = trio();
        // One empty tool, not an empty list: the list would print an em dash, and base would then
        // count a character that disappears once there is padding.
        team.tools = QStringList{QString()};
        const qsizetype base = Graphemes::count(buildTeamPipelineMd(team));
        team.tools = QStringList{unit.repeated(markdownCap - base)};
        const QString whole = buildTeamPipelineMd(team);
        QCOMPARE(Graphemes::count(whole), markdownCap);
        QVERIFY(whole.endsWith(unit));

        team.tools = QStringList{unit.repeated(markdownCap - base + 1)};
        QCOMPARE(buildTeamPipelineMd(team), whole + QStringLiteral("\n\u2026"));
        // Going 40 over gives the same text as going one over: the result does not tell how much
        // was cut.
        team.tools = QStringList{unit.repeated(markdownCap - base + 40)};
        QCOMPARE(buildTeamPipelineMd(team), whole + QStringLiteral("\n\u2026"));
    }
};

// Runs the slots under a QCoreApplication, without a GUI. The .moc file is included below because
// the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestTeamPromptBuilder)
#include "tst_TeamPromptBuilder.moc"
