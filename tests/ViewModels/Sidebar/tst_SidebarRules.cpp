/*
 * Runs four sidebar rules against tables of inputs and expected results: the search filter, the
 * text over an empty list, the participant line and a member's display name. Qt Test calls each
 * test slot once for each row its _data slot adds, and QFETCH reads the values by column name.
 * Rows stream their values by position, so their order must follow the addColumn calls. No view
 * model or server takes part; small helpers build the agents and sections directly.
 */
#include "ViewModels/Sidebar/SidebarRules.h"

#include "Models/Agents/SidebarItem.h"

#include <QTest>

namespace {

Agent agent(const QString& id, const QString& name, const QString& type = QStringLiteral("employee"))
{
    Agent a;
    a.id = id;
    a.name = name;
    a.setAgentType(type);
    a.setStatus(QStringLiteral("active"));
    return a;
}

SidebarSection section(const QString& id, std::optional<QString> title, QList<SidebarItem> items)
{
    return SidebarSection{id, std::move(title), std::move(items)};
}

// Each section as "id:item,item".
QStringList sectionSummary(const QList<SidebarSection>& sections)
{
    // A section left without items would still show up as "__teams:", so the expected lists also
    // check that the filter drops sections with no match.
    QStringList out;
    for (const SidebarSection& s : sections) {
        QStringList ids;
        for (const SidebarItem& item : s.items)
            ids.append(item.id());
        out.append(s.id + QLatin1Char(':') + ids.join(QLatin1Char(',')));
    }
    return out;
}

} // namespace

class TestSidebarRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void searchFilter_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("empty keeps everything")
            << "" << QStringList{"__teams:team:sales", "__employees:e-ann,e-joanna,e-emile", "__workflow:w-digest"};
        // The query is trimmed and case is ignored, and a match may fall inside a name: "ann"
        // finds both "ANN" and "Joanna".
        QTest::newRow("blanks around the query, any case")
            << "  Ann " << QStringList{"__employees:e-ann,e-joanna"};
        QTest::newRow("a team's members are not searched") << "bob" << QStringList{};
        QTest::newRow("a team's label is") << "SAL" << QStringList{"__teams:team:sales"};
        // Trimming stops at blanks. QString::trimmed() would also strip the line break, turn this
        // query into "ann" and find two employees.
        QTest::newRow("a line break is part of the query") << "ann\n" << QStringList{};
        QTest::newRow("nothing matches") << "zzz" << QStringList{};
        // Case folding covers letters beyond ASCII: the capital accented E matches the one that
        // starts the third employee's name. The next row shows that accents are not folded, so a
        // plain "emi" finds nothing.
        QTest::newRow("a letter with an accent, any case") << QStringLiteral("\u00C9MI") << QStringList{"__employees:e-emile"};
        QTest::newRow("an accented letter is another letter") << "emi" << QStringList{};
    }
    void searchFilter()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, expected);
        // Both member names hold text that rows search for. If members were searched, "bob" would
        // bring up the Sales team, and so would "  Ann " through "ann-sales".
        const QList<Agent> members{agent("m-ann", "ann-sales"), agent("m-bob", "bob-sales")};
        const QList<SidebarSection> sections{
            section("__teams", QStringLiteral("Teams"), {SidebarItem::team("sales", "Sales", members)}),
            section("__employees", QStringLiteral("Employees"),
                    {SidebarItem::agent(agent("e-ann", "ANN")), SidebarItem::agent(agent("e-joanna", "Joanna")),
                     SidebarItem::agent(agent("e-emile", QStringLiteral("\u00C9mile")))}),
            section("__workflow", QStringLiteral("Workflow"), {SidebarItem::agent(agent("w-digest", "digest", "worker"))}),
        };
        QCOMPARE(sectionSummary(SidebarRules::visibleSections(sections, query)), expected);
    }

    void emptyOverlay_data()
    {
        // The tab travels through the table as an int and is cast back to SidebarTab in the test.
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("hasAgents");
        QTest::addColumn<bool>("isLoading");
        QTest::addColumn<bool>("agentsTabEmpty");
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("visibleEmpty");
        QTest::addColumn<QString>("text");
        const int chat = int(SidebarTab::Chat), agents = int(SidebarTab::Agents), projects = int(SidebarTab::Projects);
        // The error wins over the tab's own text: without it, an empty projects tab would read "No
        // projects yet".
        QTest::newRow("an error with no agents, on any tab")
            << projects << "Could not load" << false << false << true << "" << true << "Could not load";
        QTest::newRow("an error is not shown over agents")
            << agents << "Could not load" << true << false << false << "" << false << "";
        QTest::newRow("no active employees on the employees tab")
            << agents << "" << false << false << true << "" << true << "No active employees yet";
        // agentsTabEmpty is true here yet nothing is shown, because the chat tab has rows of its
        // own.
        QTest::newRow("not over a chat list")
            << chat << "" << true << false << true << "" << false << "";
        QTest::newRow("an empty chat tab") << chat << "" << true << false << true << "" << true
                                           << "Tap New chat to start";
        // While the first load runs the spinner stands in the list, with no empty text.
        QTest::newRow("loading the employees tab") << agents << "" << false << true << true << "" << true << "";
        QTest::newRow("loading the chat tab") << chat << "" << false << true << true << "" << true << "";
        // Loading is decided before the search: the same "zz" gives "No matches" once the load is
        // over and agents are there.
        QTest::newRow("a search while loading") << agents << "" << false << true << true << "zz" << true << "";
        // Loading hides the text only while there are no agents. With hasAgents true this is a
        // reload, and the chat tab keeps its usual text.
        QTest::newRow("reloading a loaded list") << chat << "" << true << true << false << "" << true
                                                 << "Tap New chat to start";
        QTest::newRow("a search that finds nothing") << agents << "" << true << false << false << "zz" << true
                                                     << "No matches";
        // The search text is not trimmed for this choice, so two blanks count as a search and
        // replace the projects tab's own text.
        QTest::newRow("blanks alone over an empty tab") << projects << "" << true << false << false << "  " << true
                                                        << "No matches";
        QTest::newRow("no projects") << projects << "" << true << false << false << "" << true
                                     << QStringLiteral("No projects yet \u2014 create one to share memory and materials");
    }
    void emptyOverlay()
    {
        QFETCH(int, tab);
        QFETCH(QString, error);
        QFETCH(bool, hasAgents);
        QFETCH(bool, isLoading);
        QFETCH(bool, agentsTabEmpty);
        QFETCH(QString, search);
        QFETCH(bool, visibleEmpty);
        QFETCH(QString, text);
        // An empty error column stands for no error at all and is passed as nullopt.
        const auto overlay =
            SidebarRules::emptyOverlay(SidebarTab(tab), error.isEmpty() ? std::nullopt : std::optional(error),
                                           hasAgents, isLoading, agentsTabEmpty, search, visibleEmpty);
        // A missing overlay and one with empty text compare the same, so a row expecting "" says
        // only that no text is shown.
        QCOMPARE(overlay ? overlay->text : QString(), text);
    }

    // The first load shows its spinner and no empty text; a list that loaded empty shows it.
    void participantLines_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("line");
        // The table has no way to hold a missing number, so -1 stands for it and the test turns
        // any negative count into nullopt. Zero is a known count and gets its own wording.
        QTest::newRow("absent") << -1 << "No participants yet";
        QTest::newRow("zero") << 0 << "0 participants";
        QTest::newRow("one") << 1 << "1 participant";
        QTest::newRow("many") << 12 << "12 participants";
    }
    void participantLines()
    {
        QFETCH(int, count);
        QFETCH(QString, line);
        QCOMPARE(SidebarRules::participantLine(count < 0 ? std::nullopt : std::optional<qint64>(count)), line);
    }

    void memberDisplayNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("slug");
        QTest::addColumn<QString>("shown");
        // The team's ending "-acme" comes off, and the remaining "writer" gets a capital.
        QTest::newRow("writer-acme") << "writer-acme" << "acme" << "Writer";
        // The ending is matched in any case: "-ACME" comes off for the slug "Acme", and the hyphen
        // left in "Content-Writer" becomes a space.
        QTest::newRow("ending in another case") << "Content-Writer-ACME" << "Acme" << "Content Writer";
        QTest::newRow("another team's ending") << "seo-lead" << "growth" << "Seo Lead";
        // Nothing is cut when the name is the slug itself, so the result is never an empty name
        // here.
        QTest::newRow("not longer than the ending") << "acme" << "acme" << "Acme";
        // Splitting at hyphens leaves no words to show, so the name comes back as it was.
        QTest::newRow("hyphens only") << "--" << "acme" << "--";
    }
    void memberDisplayNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, slug);
        QFETCH(QString, shown);
        QCOMPARE(SidebarRules::memberDisplayName(name, slug), shown);
    }
};

QTEST_GUILESS_MAIN(TestSidebarRules)
#include "tst_SidebarRules.moc"
