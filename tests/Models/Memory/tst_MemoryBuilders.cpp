// From the raw memory of an employee to the panel's rows, groups, documents, graph nodes
// and result files.

#include "IdsOf.h"
#include "Models/Memory/MemoryBuilders.h"

#include <QJsonDocument>
#include <QTest>

using namespace MemoryBuilders;

namespace {

// The text has to hold a JSON object, because the result of objectValue is dereferenced at once.
JSONObject detail(const char* json)
{
    return *JSONValue::parse(QByteArray(json)).objectValue();
}

// An absent title and an empty one are different inputs, so the title stays optional. Pin and
// dates keep their defaults until a test sets them.
UserNote note(const QString& id, std::optional<QString> title, const QString& body)
{
    UserNote n;
    n.id = id;
    n.title = std::move(title);
    n.body = body;
    return n;
}

// Passing nullopt leaves a field absent, which is what makes resultFiles fall back to another
// source, such as an id made from the goal's id. The kind of delivery and the other times are set
// by the test that needs them.
GoalRunItem run(std::optional<QString> id, std::optional<qint64> sequence, std::optional<QString> content,
                std::optional<QString> finishedAt = std::nullopt)
{
    GoalRunItem r;
    r.id = std::move(id);
    r.sequence = sequence;
    r.deliveryContent = std::move(content);
    r.finishedAt = std::move(finishedAt);
    return r;
}

// Stands where a date would be when the item has none.
const QString none = QStringLiteral("\u2014");

} // namespace

// The slots share no data, and each builds its own input. What they do share is the time zone set
// before the first of them runs.
class tst_MemoryBuilders : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Expected dates such as "Mar 5" depend on the local zone: 10:00 UTC on that day is
        // already Mar 6 at UTC+14. The zone is fixed before any date is formatted, and tzset makes
        // the C library read the new value.
        qputenv("TZ", "UTC");
        tzset();
    }

    void nothingGivesNoRows() { QVERIFY(kbRows({}, {}, {}, {}, {}).isEmpty()); }

    void rowsComeInBlocksInInputOrder()
    {
        // The title is present but empty, and the row is still expected to be called "Note". A
        // table's empty name, in bareTable, is kept instead.
        UserNote pinned = note(QStringLiteral("n1"), QString(), QStringLiteral("Call on Mondays"));
        pinned.pinned = true;
        pinned.createdAt = QStringLiteral("2025-03-05T10:00:00Z");
        // With both times set, the update wins over the creation, so the row shows Apr 1 and not
        // Mar 5. The body of 130 characters is longer than the 120 that meta keeps.
        UserNote dated = note(QStringLiteral("n2"), QStringLiteral("Tone"), QString(130, u'b'));
        dated.updatedAt = QStringLiteral("2025-04-01T10:00:00Z");
        dated.createdAt = QStringLiteral("2025-03-05T10:00:00Z");
        AgentTableItem table;
        table.id = QStringLiteral("t1");
        table.description = QStringLiteral("Leads we met");
        // The column without a name still counts towards "3 columns" but gets no line in the
        // content. The one without a type is listed by its bare name.
        table.columns = QList<AgentTableItem::Column>{{QStringLiteral("amount"), QStringLiteral("number")},
                                                      {std::nullopt, QStringLiteral("text")},
                                                      {QStringLiteral("city"), std::nullopt}};
        AgentFileItem file;
        file.url = QStringLiteral("https://f.example/a.pdf");
        AgentSkillItem skill;
        skill.name = QStringLiteral("Pricing");
        skill.description = QString();

        // The number among the links is dropped before counting, so "second" becomes link-1 and
        // not link-2. The same file is passed twice and the second skill has no fields set, to
        // cover repeated ids and the fallback names.
        const QList<KBRow> rows =
            kbRows(detail(R"({"knowledge_urls":["first",5,"second"],"knowledge_base":"   "})"), {pinned, dated}, {table},
                   {file, file}, {skill, AgentSkillItem()});

        // Duplicate ids stay: the list is never keyed by id.
        QCOMPARE(idsOf(rows), (QStringList{"link-0", "link-1", "kb-note", "note-n1", "note-n2", "table-t1",
                                         "file-https://f.example/a.pdf", "file-https://f.example/a.pdf",
                                         "skill-Pricing", "skill-skill"}));

        const KBRow link = rows.at(1);
        QCOMPARE(link.name, QStringLiteral("second"));
        // The id counts from 0 but the label counts from 1, so link-1 reads "source #2".
        QCOMPARE(link.synced, QStringLiteral("source #2"));
        QCOMPARE(link.url, std::optional<QString>(QStringLiteral("second")));
        QCOMPARE(link.type, KBRow::RowType::link);

        const KBRow base = rows.at(2);
        // A knowledge base of spaces alone still makes a row, and its text is not trimmed. Only an
        // empty string gives none.
        QCOMPARE(base.meta, QStringLiteral("   "));
        QCOMPARE(base.content, QStringLiteral("   "));

        QCOMPARE(rows.at(3).name, QStringLiteral("Note"));
        QCOMPARE(rows.at(3).status, QStringLiteral("pinned"));
        // This note was never updated, so its creation date is shown.
        QCOMPARE(rows.at(3).synced, QStringLiteral("Mar 5"));
        QCOMPARE(rows.at(3).noteId, std::optional<QString>(QStringLiteral("n1")));
        QCOMPARE(rows.at(4).meta, QString(120, u'b'));
        QCOMPARE(rows.at(4).content, QString(130, u'b'));
        QCOMPARE(rows.at(4).synced, QStringLiteral("Apr 1"));

        const KBRow tableRow = rows.at(5);
        QCOMPARE(tableRow.name, QStringLiteral("Table"));
        QCOMPARE(tableRow.meta, QStringLiteral("3 columns"));
        QCOMPARE(tableRow.content, QStringLiteral("Leads we met\n\n3 columns:\n\n- amount \u2014 number\n- city"));
        QCOMPARE(tableRow.synced, none);

        QCOMPARE(rows.at(6).name, QStringLiteral("File"));
        QCOMPARE(rows.at(6).meta, QStringLiteral("agent file"));
        QCOMPARE(rows.at(6).url, std::optional<QString>(file.url));
        // The skill's description is present but empty, and the stock text takes its place.
        QCOMPARE(rows.at(8).meta, QStringLiteral("attached skill"));
        QCOMPARE(rows.at(9).name, QStringLiteral("Skill"));
    }

    void emptyKnowledgeBaseAndMistypedLinksGiveNoRows()
    {
        // A string in place of the list is ignored as a whole and not read as a single link.
        QVERIFY(kbRows(detail(R"({"knowledge_urls":"first","knowledge_base":""})"), {}, {}, {}, {}).isEmpty());
        QVERIFY(kbRows(detail(R"({"knowledge_urls":null,"knowledge_base":7})"), {}, {}, {}, {}).isEmpty());
    }

    void bareTable()
    {
        AgentTableItem table;
        table.id = QStringLiteral("t");
        table.name = QString();
        const KBRow row = kbRows({}, {}, {table}, {}, {}).constFirst();
        QCOMPARE(row.name, QString()); // only absence falls back
        QCOMPARE(row.meta, QStringLiteral("0 columns"));
        // With neither description nor columns, the content starts at the count line and stops
        // after its colon, with no blank lines left over.
        QCOMPARE(row.content, QStringLiteral("0 columns:"));
    }

    void noFactsNoGroups()
    {
        QVERIFY(memoryGroups({}, {}, {}).isEmpty());
        // The separator splits this text into blank pieces only, and blank pieces make no facts,
        // so no group appears.
        QVERIFY(memoryGroups(detail(R"({"user_metadata_md":" \n\n---\n "})"), {}, {}).isEmpty());
    }

    void groupsOfFactsAndNotes()
    {
        // 8 + 992 makes 1000 characters, well past the 400 that an entry's text keeps. The raw
        // text must still hold them all.
        const QString longFact = QStringLiteral("budget: ") + QString(992, u'x');
        // A line of "---" parts one fact from the next. The "## Pricing" heading becomes the badge
        // and, like the "(observed)" at the end, is left out of the text, while raw keeps both.
        const JSONObject agent{{QStringLiteral("user_metadata_md"),
                                JSONValue(QStringLiteral("## Pricing\nBasic costs 10 (observed)\n\n---\n") + longFact)}};
        UserNote blankTitle = note(QStringLiteral("n1"), QStringLiteral("  "), QStringLiteral("call on Mondays"));
        UserNote untitled = note(QStringLiteral("n2"), std::nullopt, QStringLiteral("call on Mondays"));
        untitled.createdAt = QStringLiteral("2025-03-05T10:00:00Z");
        UserNote lineBreaks = note(QStringLiteral("n3"), std::nullopt, QStringLiteral("\n"));

        const QList<MemoryGroup> groups =
            memoryGroups(agent, detail(R"({"worker_user_facts":"likes tea","workspace_kind":"Team"})"),
                         {blankTitle, untitled, lineBreaks});
        QCOMPARE(groups.size(), 3);

        const MemoryGroup own = groups.at(0);
        QCOMPARE(own.cat, QStringLiteral("This agent"));
        QCOMPARE(own.items.size(), 2);
        const MemoryEntryItem pricing = own.items.at(0);
        QCOMPARE(pricing.id, QStringLiteral("agent-0"));
        QCOMPARE(pricing.badge, QStringLiteral("Pricing"));
        QCOMPARE(pricing.icon, QStringLiteral("\U0001F4B6")); // the category alone decides
        QCOMPARE(pricing.text, QStringLiteral("Basic costs 10"));
        QCOMPARE(pricing.scope, MemoryEntryItem::Scope::agent());
        QCOMPARE(pricing.raw, QStringLiteral("## Pricing\nBasic costs 10 (observed)"));
        QCOMPARE(own.items.at(1).text, longFact.left(400));
        QCOMPARE(own.items.at(1).raw, longFact);

        // "team" is compared exactly.
        const MemoryGroup shared = groups.at(1);
        QCOMPARE(shared.cat, QStringLiteral("Workspace memory"));
        QCOMPARE(shared.items.constFirst().id, QStringLiteral("shared-0"));
        QCOMPARE(shared.items.constFirst().when, QStringLiteral("private to this agent workspace"));
        QCOMPARE(shared.items.constFirst().scope, MemoryEntryItem::Scope::shared());

        // A blank title hides the note; a note of line breaks alone is kept.
        const MemoryGroup taught = groups.at(2);
        QCOMPARE(taught.cat, QStringLiteral("You taught"));
        QCOMPARE(taught.items.size(), 2);
        // A note's entry carries the note's own id, unlike agent-0 and shared-0, which are
        // numbered by place. Dropping n1 therefore does not rename n2.
        QCOMPARE(taught.items.at(0).id, QStringLiteral("note-n2"));
        QCOMPARE(taught.items.at(0).text, QStringLiteral("call on Mondays"));
        QCOMPARE(taught.items.at(0).raw, QStringLiteral("call on Mondays"));
        QCOMPARE(taught.items.at(0).when, QStringLiteral("Mar 5 \u00B7 you added this"));
        QCOMPARE(taught.items.at(0).scope, MemoryEntryItem::Scope::note(QStringLiteral("n2")));
        QCOMPARE(taught.items.at(1).when, none + QStringLiteral(" \u00B7 you added this"));
    }

    void teamWorkspace()
    {
        const QList<MemoryGroup> groups =
            memoryGroups({}, detail(R"({"worker_user_facts":"likes tea","workspace_kind":"team"})"), {});
        // No agent facts and no notes are given, and their groups are left out instead of
        // appearing empty.
        QCOMPARE(groups.size(), 1);
        QCOMPARE(groups.constFirst().cat, QStringLiteral("Team memory"));
        QCOMPARE(groups.constFirst().items.constFirst().when, QStringLiteral("shared inside this team"));
    }

    void workspaceDocuments()
    {
        // A blank document and one that is not a string are skipped, and the others are trimmed.
        // The shared notes come before the glossary although the input names them the other way
        // round, so the order is the builder's own.
        const QList<WorkspaceDoc> docs = workspaceDocs(
            detail(R"({"goals_md":"  ","glossary_md":"ACV: annual contract value \n","shared_md":"\tall hands","tools_md":3})"));
        QCOMPARE(docs,
                 (QList<WorkspaceDoc>{{"shared_md", "Shared workspace notes", "\U0001F4CB", "all hands"},
                                      {"glossary_md", "Glossary", "\U0001F4D6", "ACV: annual contract value"}}));
    }

    void graphNodesCountInOrderFirstMet()
    {
        const auto entry = [](const QString& badge) {
            MemoryEntryItem e;
            e.badge = badge;
            return e;
        };
        const auto row = [](KBRow::RowType type) {
            KBRow r;
            r.type = type;
            return r;
        };
        // An empty badge counts as "Fact", which brings that node to 2. "Pricing" is met in both
        // groups and still makes one node, also with 2.
        const QList<MemoryGroup> groups{{"a", {entry("Pricing"), entry("Fact")}}, {"b", {entry("Pricing"), entry("")}}};
        // The two notes are not adjacent, so equal types must be gathered across the whole list:
        // Notes 2, Docs 1. Nodes from memory come before those from knowledge.
        const QList<MemGraphNode> nodes =
            graphNodes(groups, {row(KBRow::RowType::note), row(KBRow::RowType::doc), row(KBRow::RowType::note)});
        using K = MemGraphNode::Kind;
        QCOMPARE(nodes, (QList<MemGraphNode>{{"Pricing", K::memory, 2},
                                             {"Fact", K::memory, 2},
                                             {"Notes", K::knowledge, 2},
                                             {"Docs", K::knowledge, 1}}));
    }

    void resultFilesNewestFirstAndStable()
    {
        GoalRunItem reached = run(QStringLiteral("r-late"), 4, QStringLiteral(" done \n"), QStringLiteral("2025-03-06T10:00:00Z"));
        reached.deliveryKind = QStringLiteral("goal_reached");
        GoalRunItem capitalised = run(QStringLiteral("r-cap"), 1, QStringLiteral("x"), QStringLiteral("2025-03-05T10:00:00.500Z"));
        // The kind is compared exactly, so this spelling does not count as reached.
        capitalised.deliveryKind = QStringLiteral("Goal_Reached");
        GoalRunItem delivered = run(QStringLiteral("r-delivered"), std::nullopt, QStringLiteral("y"));
        delivered.deliveredAt = QStringLiteral("2025-03-05T10:00:00.500Z"); // the same instant as r-cap
        // If this time were used, the run would sort ahead of r-late.
        delivered.createdAt = QStringLiteral("2030-01-01T00:00:00Z");       // later in the list of times, unread

        // A run without an id is named after its goal, followed by its sequence or, failing that,
        // its place among the files kept. The blank run is skipped and takes no place: "first
        // undated" is g1:0, r-cap holds 1, "numbered" holds 2 but uses its sequence 7, and "third"
        // becomes g1:3.
        const QList<GoalRuns> goals{
            {"Launch", "g1",
             {run(std::nullopt, std::nullopt, QStringLiteral("first undated")), run(QStringLiteral("blank"), 2, QStringLiteral(" \n ")),
              capitalised, run(std::nullopt, 7, QStringLiteral("numbered")), run(std::nullopt, std::nullopt, QStringLiteral("third"))}},
            {"Pricing", "g2", {reached, delivered, run(QStringLiteral("r-bad"), 1, QStringLiteral("z"), QStringLiteral("2025-03-05"))}},
        };
        // The sort has to be stable: r-cap and r-delivered share one instant and must stay in
        // input order, as must the files whose ts is 0.
        const QList<ResultFileItem> files = resultFiles(goals);
        // Undated and unreadable ones (ts 0) come last in the order they were made.
        QCOMPARE(idsOf(files), (QStringList{"r-late", "r-cap", "r-delivered", "g1:0", "g1:7", "g1:3", "r-bad"}));

        const ResultFileItem late = files.at(0);
        QCOMPARE(late.content, QStringLiteral("done"));
        QCOMPARE(late.goalLabel, QStringLiteral("Pricing"));
        QVERIFY(late.reached);
        QCOMPARE(late.sequence, std::optional<qint64>(4));
        QCOMPARE(late.at, std::optional<QString>(QStringLiteral("2025-03-06T10:00:00Z")));
        // ts is in seconds since the Unix epoch, with fractions kept, as the .5 of r-cap shows.
        QCOMPARE(late.ts, 1741255200.0);
        QVERIFY(!files.at(1).reached);
        QCOMPARE(files.at(1).ts, 1741168800.5);
        QCOMPARE(files.at(2).at, std::optional<QString>(QStringLiteral("2025-03-05T10:00:00.500Z")));
        QCOMPARE(files.at(6).ts, 0.0);
        // A date without a time cannot be turned into a ts, but its text is still passed on. With
        // no time at all, the field stays absent.
        QCOMPARE(files.at(6).at, std::optional<QString>(QStringLiteral("2025-03-05")));
        QVERIFY(!files.at(3).at);
    }
};

QTEST_GUILESS_MAIN(tst_MemoryBuilders)
#include "tst_MemoryBuilders.moc"
