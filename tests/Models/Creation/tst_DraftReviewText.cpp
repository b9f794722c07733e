/*
 * Checks the functions that turn draft data into display text: cleaning a pipeline description,
 * summing up knowledge sources, describing the employee type, naming a team member and picking the
 * skills to show. Nearly all tests are tables of input and exact expected text, so a change of
 * wording, spacing or plural has to be made here too. Many rows set an absent value beside an
 * empty one, because the optional fields can hold either and the display treats them alike.
 */
#include "Models/Creation/DraftReviewText.h"

#include <QJsonDocument>
#include <QTest>

namespace {

// The fields are filled by position. All three have the same type, so a changed field order in
// GeneratedSkill would still compile but mix up the values.
GeneratedSkill skill(std::optional<QString> name, std::optional<QString> description, std::optional<QString> content)
{
    return GeneratedSkill{std::move(name), std::move(description), std::move(content)};
}

} // namespace

class TestDraftReviewText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanedPipeline_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cleaned");
        // The raw string holds a backslash and the letter n as two characters; the expected text
        // holds one real line break.
        QTest::newRow("written-out line breaks") << R"(First\nSecond)" << "First\nSecond";
        QTest::newRow("marker at the start") << "n01 Collect sources" << "01. Collect sources";
        // Each marker gets a line break in front, and its "n" is replaced by a full stop after the
        // digits. The space before n02 is not consumed, so "Collect " keeps its trailing space in
        // the result.
        QTest::newRow("marker after a colon") << "Steps:n01 Collect n02 Draft" << "Steps:\n01. Collect \n02. Draft";
        QTest::newRow("marker after a full stop") << "Done.n02 Review" << "Done.\n02. Review";
        // Both spaces after the digits are taken and replaced by the single one in "03. ".
        QTest::newRow("marker after a space") << "Then n03  publish" << "Then \n03. publish";
        QTest::newRow("markers after ; ) ! ?")
            << "a;n01 b)n02 c!n03 d?n04 e" << "a;\n01. b)\n02. c!\n03. d?\n04. e";
        // A letter directly before the "n" rules a marker out; otherwise words that end in "n" and
        // two digits would be torn apart.
        QTest::newRow("marker glued to a letter stays") << "Plan01 xn01 go" << "Plan01 xn01 go";
        QTest::newRow("marker without white space after stays") << "n01go" << "n01go";
        QTest::newRow("one digit is no marker") << "n1 go" << "n1 go";
        // After two digits the pattern needs white space. In "n012" it finds the "2" instead, so
        // the text stays whole.
        QTest::newRow("three digits: two taken, the third is no white space") << "n012 go" << "n012 go";
        // Written-out breaks have to be replaced first. Before that, the character in front of n01
        // is the letter "n" of the break, which would rule the marker out. Afterwards it is a real
        // line break, the marker matches and adds its own, so two breaks stand in a row.
        QTest::newRow("written-out break then a marker") << R"(Intro\nn01 Research)" << "Intro\n\n01. Research";
        // Only the ends lose white space, and an "@" handle at the start is left alone.
        QTest::newRow("ends trimmed") << "\n  @researcher collects sources. \n" << "@researcher collects sources.";
        QTest::newRow("empty") << "" << "";
    }
    void cleanedPipeline()
    {
        QFETCH(QString, text);
        QFETCH(QString, cleaned);
        QCOMPARE(DraftReviewText::cleanedPipeline(text), cleaned);
    }

    void knowledgeSummary_data()
    {
        QTest::addColumn<std::optional<QString>>("base");
        QTest::addColumn<std::optional<QStringList>>("urls");
        QTest::addColumn<QString>("summary");
        const std::optional<QString> base = QStringLiteral("Notes");
        const std::optional<QString> none;
        // links(0) is a list that is present but empty, which is not the same input as
        // std::nullopt. The first two rows show that both give the same line.
        const auto links = [](int n) {
            QStringList urls;
            for (int i = 0; i < n; ++i)
                urls << QStringLiteral("https://example.com/%1").arg(i);
            return std::optional(urls);
        };
        QTest::newRow("base alone") << base << std::optional<QStringList>() << "Knowledge base distilled from your brief";
        QTest::newRow("base, empty list") << base << links(0) << "Knowledge base distilled from your brief";
        // One source takes the singular and two the plural; the same holds for the link rows
        // without a base.
        QTest::newRow("base and one") << base << links(1) << "Knowledge base + 1 source";
        QTest::newRow("base and two") << base << links(2) << "Knowledge base + 2 sources";
        QTest::newRow("one link") << none << links(1) << "1 source link";
        // An empty base counts as none, so the line speaks of source links and does not begin with
        // "Knowledge base +".
        QTest::newRow("ten links, an empty base") << std::optional<QString>(QString()) << links(10) << "10 source links";
    }
    void knowledgeSummary()
    {
        QFETCH(std::optional<QString>, base);
        QFETCH(std::optional<QStringList>, urls);
        QFETCH(QString, summary);
        QCOMPARE(DraftReviewText::knowledgeSummary(base, urls), summary);
    }

    void typeLine_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("draft"); // JSON; empty: no draft
        QTest::addColumn<QString>("line");
        // Without a draft the worker line counts zero steps, and zero takes the plural.
        QTest::newRow("worker without a draft") << "worker" << "" << "Worker \u00B7 0 pipeline steps";
        // The role "R" does not appear: a worker is described by its step count, an employee by
        // its role.
        QTest::newRow("worker, one step") << "worker" << R"({"role": "R", "playbook": [{"type": "llm"}]})"
                                          << "Worker \u00B7 1 pipeline step";
        // The bare number 3 counts as a step as well, in line with AgentDraft::displaySteps(),
        // which gives one step for each playbook element.
        QTest::newRow("worker, two steps") << "worker" << R"({"playbook": [{"type": "llm"}, 3]})"
                                           << "Worker \u00B7 2 pipeline steps";
        QTest::newRow("employee with a role") << "employee" << R"({"role": "Market researcher"})"
                                              << "Market researcher";
        // An empty role falls back to the same text as a missing draft, so the line is not left
        // blank.
        QTest::newRow("employee, empty role") << "employee" << R"({"role": ""})"
                                              << "Employee \u00B7 reactive assistant";
        QTest::newRow("employee without a draft") << "employee" << "" << "Employee \u00B7 reactive assistant";
    }
    void typeLine()
    {
        QFETCH(QString, mode);
        QFETCH(QString, draft);
        QFETCH(QString, line);
        std::optional<AgentDraft> parsed;
        // An empty text leaves the optional unset, which is how a row asks for the case without a
        // draft.
        if (!draft.isEmpty())
            parsed = AgentDraft::fromJson(QJsonDocument::fromJson(draft.toUtf8()).object());
        QCOMPARE(DraftReviewText::employeeTypeLine(mode, parsed), line);
    }

    // The avatar seed drops one leading "@"; the name line keeps the handle as it is.
    void memberSeedAndHandle_data()
    {
        QTest::addColumn<std::optional<QString>>("handle");
        QTest::addColumn<QString>("seed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("with @") << std::optional<QString>(QStringLiteral("@analyst")) << "analyst" << "@analyst";
        QTest::newRow("without @") << std::optional<QString>(QStringLiteral("analyst")) << "analyst" << "analyst";
        QTest::newRow("only the first @") << std::optional<QString>(QStringLiteral("@@x")) << "@x" << "@@x";
        QTest::newRow("@ inside stays") << std::optional<QString>(QStringLiteral("a@b")) << "a@b" << "a@b";
        // Without a handle both functions fall back to "worker", but only the shown name gets an
        // "@".
        QTest::newRow("no handle") << std::optional<QString>() << "worker" << "@worker";
    }
    void memberSeedAndHandle()
    {
        QFETCH(std::optional<QString>, handle);
        QFETCH(QString, seed);
        QFETCH(QString, shown);
        TeamMemberDraft member;
        member.handle = handle;
        QCOMPARE(DraftReviewText::memberAvatarSeed(member), seed);
        QCOMPARE(DraftReviewText::memberHandle(member), shown);
    }

    // Only skills with a name, a description and content are shown, in order.
    void completeSkills()
    {
        // Each of the four skills in the middle lacks one part: empty content, absent content, an
        // empty name, an absent description. Empty and absent both drop a skill.
        const QList<GeneratedSkill> skills{
            skill(QStringLiteral("Scan"), QStringLiteral("When asked"), QStringLiteral("Do it")),
            skill(QStringLiteral("No content"), QStringLiteral("When"), QString()),
            skill(QStringLiteral("Missing content"), QStringLiteral("When"), std::nullopt),
            skill(QString(), QStringLiteral("When"), QStringLiteral("Do")),
            skill(QStringLiteral("No description"), std::nullopt, QStringLiteral("Do")),
            skill(QStringLiteral("Check"), QStringLiteral("Later"), QStringLiteral("Again")),
        };
        QStringList names;
        // Dereferencing the name relies on the filter under test: a skill without a name must not
        // get this far.
        for (const GeneratedSkill& s : DraftReviewText::completeSkills(skills))
            names << *s.name;
        QCOMPARE(names, (QStringList{"Scan", "Check"}));
        // An absent list gives an empty one, so callers can loop over the result without a check
        // of their own.
        QVERIFY(DraftReviewText::completeSkills(std::nullopt).isEmpty());
        QVERIFY(DraftReviewText::completeSkills(QList<GeneratedSkill>{skills[1]}).isEmpty());
    }

    void memberKnowledge_data()
    {
        QTest::addColumn<std::optional<QString>>("base");
        QTest::addColumn<std::optional<QStringList>>("urls");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("line");
        const QStringList two{QStringLiteral("https://a.example"), QStringLiteral("https://b.example")};
        QTest::newRow("base only") << std::optional<QString>(QStringLiteral("kb")) << std::optional<QStringList>()
                                   << true << "Distilled knowledge base";
        QTest::newRow("addresses only") << std::optional<QString>() << std::optional(two) << true
                                        << "https://a.example\nhttps://b.example";
        // The fixed line for the base comes first, then one address per line in list order. The
        // base text "kb" itself is not shown.
        QTest::newRow("both") << std::optional<QString>(QStringLiteral("kb")) << std::optional(two) << true
                              << "Distilled knowledge base\nhttps://a.example\nhttps://b.example";
        // Both values are present but empty and count as no knowledge: the flag is false and the
        // line is empty.
        QTest::newRow("empty base, empty list") << std::optional<QString>(QString())
                                                << std::optional(QStringList()) << false << "";
    }
    void memberKnowledge()
    {
        QFETCH(std::optional<QString>, base);
        QFETCH(std::optional<QStringList>, urls);
        QFETCH(bool, shown);
        QFETCH(QString, line);
        TeamMemberDraft member;
        member.knowledgeBase = base;
        member.knowledgeUrls = urls;
        // The flag and the line are checked on the same member, because a true flag with an empty
        // line would show a blank section.
        QCOMPARE(DraftReviewText::memberHasKnowledge(member), shown);
        QCOMPARE(DraftReviewText::memberKnowledgeLine(member), line);
    }
};

// No application object is created, so the functions tested here must not come to depend on one.
QTEST_APPLESS_MAIN(TestDraftReviewText)
#include "tst_DraftReviewText.moc"
