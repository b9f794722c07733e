// From a project's shared-memory records to the memory panel's rows, fact groups, context
// documents and graph nodes.

#include "Models/Memory/ProjectMemoryBuilder.h"

#include "Models/Memory/MemoryParse.h"

#include <QTest>

using namespace ProjectMemoryBuilder;
using Type = KBRow::RowType;

namespace {

// The name and address are both built from the id, so "f1" gives "Name f1" and an expected row can
// be written out from the id alone. The type and date default to none, which lets a case show what
// a row says without them.
ProjectFile material(const QString& id, const QString& source, std::optional<QString> mime = std::nullopt,
                     std::optional<QString> createdAt = std::nullopt)
{
    ProjectFile f;
    f.id = id;
    f.url = QStringLiteral("https://files.example.com/") + id;
    f.name = QStringLiteral("Name ") + id;
    f.source = source;
    f.mime = std::move(mime);
    f.createdAt = std::move(createdAt);
    return f;
}

// The author is fixed to maya, which is why the expected meta of shared notes ends in @maya. The
// agent is what factGroups splits on: a note without one counts as taught by the user.
ProjectNote note(qint64 id, const QString& content, std::optional<QString> agent = std::nullopt,
                 std::optional<QString> createdAt = std::nullopt)
{
    return ProjectNote{id, QStringLiteral("maya"), std::move(agent), content, std::move(createdAt)};
}

// An omitted updatedAt is an empty string rather than a missing value, and the row built from it
// shows no date.
ProjectKnowledgeNote knowledgeNote(const QString& id, std::optional<QString> title, const QString& body,
                                   const QString& kind, std::optional<QString> authorName, QStringList tags,
                                   bool pinned = false, const QString& updatedAt = {})
{
    ProjectKnowledgeNote n;
    n.id = id;
    n.title = std::move(title);
    n.body = body;
    n.authorKind = kind;
    n.authorName = std::move(authorName);
    n.tags = std::move(tags);
    n.pinned = pinned;
    n.updatedAt = updatedAt;
    return n;
}

// The date is text that can't be parsed, so the expected table rows have an empty synced field.
// This keeps the table cases about columns, author and description.
ProjectKnowledgeTable table(const QString& id, int columns, std::optional<QString> author,
                            std::optional<QString> description = std::nullopt)
{
    ProjectKnowledgeTable t;
    t.id = id;
    t.name = QStringLiteral("Table ") + id;
    // Two columns come out as c0 named C0 and c1 named C1, neither with a type; a count of zero
    // leaves the list empty.
    for (int i = 0; i < columns; ++i)
        t.columns.append({QStringLiteral("c%1").arg(i), QStringLiteral("C%1").arg(i), std::nullopt});
    t.authorName = std::move(author);
    t.description = std::move(description);
    t.updatedAt = QStringLiteral("not a date");
    return t;
}

// Gives the ids of the rows, not their names, so one comparison of lists checks which rows are
// there and in what order.
QStringList names(const QList<ProjectKBRow>& rows)
{
    QStringList out;
    for (const auto& row : rows)
        out.append(row.id);
    return out;
}

// 90 + 31 + 79 = 200 characters. The phrase about kilns starts right after the 90th, so it falls
// outside the row's name and can be found only through the content.
const QString longNote = QString(90, QLatin1Char('a')) + QStringLiteral(" and then the tail about kilns ")
    + QString(79, QLatin1Char('b'));

} // namespace

// Each test builds its records with the helpers above and passes them to the free functions of
// ProjectMemoryBuilder, so no state is carried between tests. Where a function has a twin ending
// in _data, Qt Test calls the twin first and then runs the function once for each row it added.
class TestProjectMemoryBuilder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before the other functions, data functions included. With the zone fixed,
    // an expected day can't depend on the machine: 09:00 UTC on March 5 would still be March 4 in
    // a zone ten hours behind.
    void initTestCase() { qputenv("TZ", "UTC"); }

    // Each source kind as one row, in the blocks' order, with the fields the panel reads.
    void knowledgeRowsOfEverySource_data()
    {
        // Both columns hold finished rows: knowledgeRows runs while this table is being filled,
        // and the test function only compares.
        QTest::addColumn<ProjectKBRow>("row");
        QTest::addColumn<ProjectKBRow>("expected");

        // value(0) yields a default row when the list is empty, so a record that produced nothing
        // fails the comparison instead of reading past the end.
        const auto only = [](QList<ProjectKBRow> rows) { return rows.value(0); };
        // The base for the three file cases; the later ones copy it and change only the fields
        // that should differ. A link shows its address as the meta. The last flag is true for
        // files and shared notes, and false for knowledge notes and tables.
        auto link = ProjectKBRow{QStringLiteral("file:f1"), QStringLiteral("\U0001F517"), Type::link,
                                 QStringLiteral("Name f1"), QStringLiteral("https://files.example.com/f1"),
                                 QStringLiteral("live"), QStringLiteral("Mar 5"), {},
                                 QStringLiteral("https://files.example.com/f1"), QStringLiteral("f1"),
                                 std::nullopt, std::nullopt, {}, true};
        QTest::newRow("link") << only(knowledgeRows({material(QStringLiteral("f1"), QStringLiteral("link"), std::nullopt,
                                                              QStringLiteral("2025-03-05T09:00:00Z"))},
                                                    {}, {}, {}))
                              << link;
        // The source is matched with its exact case, so "Link" falls through to a document.
        // Without a MIME type the meta reads "project file", while the address and file id are
        // still carried over.
        auto capital = link;
        capital.icon = QStringLiteral("\U0001F4C4");
        capital.type = Type::doc;
        capital.meta = QStringLiteral("project file");
        capital.synced = QString(); // no date: nothing, never a dash
        QTest::newRow("Link with a capital is a document")
            << only(knowledgeRows({material(QStringLiteral("f1"), QStringLiteral("Link"))}, {}, {}, {})) << capital;
        // The MIME type takes the place of "project file". The date "yesterday" can't be parsed
        // and is treated like a missing one, so synced stays empty as in the row copied here.
        auto pdf = capital;
        pdf.meta = QStringLiteral("application/pdf");
        QTest::newRow("document with a type")
            << only(knowledgeRows({material(QStringLiteral("f1"), QStringLiteral("upload"),
                                            QStringLiteral("application/pdf"), QStringLiteral("yesterday"))},
                                  {}, {}, {}))
            << pdf;

        // The name stops at 90 characters while the content keeps all 200. The id is above 2^53,
        // so passing it through a double would change its last digits; it has to come out exact
        // both in the row id and as the note id.
        QTest::newRow("shared note named by its first 90 characters")
            << only(knowledgeRows({}, {note(1874201338700000123, longNote, std::nullopt, QStringLiteral("2025-03-11T09:00:00Z"))}, {}, {}))
            << ProjectKBRow{QStringLiteral("fact:1874201338700000123"), QStringLiteral("\U0001F9E0"), Type::note,
                            QString(90, QLatin1Char('a')), QStringLiteral("Shared fact \u00B7 @maya"),
                            QStringLiteral("shared"), QStringLiteral("Mar 11"), longNote, std::nullopt,
                            std::nullopt, 1874201338700000123, std::nullopt, {}, true};
        // Family emoji: one character of seven code points; the cut never splits it.
        const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
        // 89 letters and the family make 90 perceived characters but 97 UTF-16 units, as the emoji
        // takes 8. A cut after 90 units would end inside its first surrogate pair. The "yz" is
        // left out of the name and kept in the content.
        QTest::newRow("the cut counts user-perceived characters")
            << only(knowledgeRows({}, {note(2, QString(89, QLatin1Char('x')) + family + QStringLiteral("yz"))}, {}, {}))
            << ProjectKBRow{QStringLiteral("fact:2"), QStringLiteral("\U0001F9E0"), Type::note,
                            QString(89, QLatin1Char('x')) + family, QStringLiteral("Shared fact \u00B7 @maya"),
                            QStringLiteral("shared"), {}, QString(89, QLatin1Char('x')) + family + QStringLiteral("yz"),
                            std::nullopt, std::nullopt, 2, std::nullopt, {}, true};

        const auto kn = [](ProjectKnowledgeNote n) { return knowledgeRows({}, {}, {std::move(n)}, {}).value(0); };
        // A title of nothing but whitespace counts as no title, so the name is taken from the
        // body. The kind "agent" is worded as "participant", and without tags the meta has no
        // separator.
        ProjectKBRow blankTitle{QStringLiteral("knowledge-note:k1"), QStringLiteral("\U0001F4DD"), Type::note,
                                QStringLiteral("Body text"), QStringLiteral("Created by participant"),
                                QStringLiteral("live"), {}, QStringLiteral("Body text"), std::nullopt,
                                std::nullopt, std::nullopt, std::nullopt, {}, false};
        QTest::newRow("knowledge note, blank title, by an employee")
            << kn(knowledgeNote(QStringLiteral("k1"), QStringLiteral(" \n "), QStringLiteral("Body text"),
                                QStringLiteral("agent"), std::nullopt, {}))
            << blankTitle;
        // Trimming only decides whether a title is blank; one with text in it is shown with its
        // spaces. A pin replaces "live" as the status, the tags follow the middle dot joined by
        // commas, and a time with milliseconds still parses.
        auto spaced = blankTitle;
        spaced.name = QStringLiteral("  Kiln  ");
        spaced.meta = QStringLiteral("Created by owner \u00B7 glaze, kiln");
        spaced.status = QStringLiteral("pinned");
        spaced.synced = QStringLiteral("Mar 9");
        QTest::newRow("knowledge note, spaced title, by the owner, two tags, pinned")
            << kn(knowledgeNote(QStringLiteral("k1"), QStringLiteral("  Kiln  "), QStringLiteral("Body text"),
                                QStringLiteral("user"), std::nullopt, {QStringLiteral("glaze"), QStringLiteral("kiln")},
                                true, QStringLiteral("2025-03-09T10:00:00.250Z")))
            << spaced;
        // The kind is empty here, so the wording can come only from the author's name. A missing
        // title falls back to the body just as a blank one does.
        auto named = blankTitle;
        named.meta = QStringLiteral("Created by Nora");
        QTest::newRow("knowledge note, author name wins over the kind")
            << kn(knowledgeNote(QStringLiteral("k1"), std::nullopt, QStringLiteral("Body text"), QString(),
                                QStringLiteral("Nora"), {}))
            << named;

        // Taken from the same helper as the input, so the expected row carries equal columns
        // without listing them again.
        const auto columns = table(QStringLiteral("t1"), 1, QStringLiteral("nora-growth")).columns;
        // The number is put before a fixed word, hence "1 columns". The description becomes the
        // row's content, which is what makes it searchable.
        QTest::newRow("table with one column and an author")
            << only(knowledgeRows({}, {}, {}, {table(QStringLiteral("t1"), 1, QStringLiteral("nora-growth"), QStringLiteral("Shops"))}))
            << ProjectKBRow{QStringLiteral("table:t1"), QStringLiteral("\U0001F4CA"), Type::table,
                            QStringLiteral("Table t1"), QStringLiteral("1 columns \u00B7 created by nora-growth"),
                            QStringLiteral("live"), {}, QStringLiteral("Shops"), std::nullopt, std::nullopt,
                            std::nullopt, QStringLiteral("t1"), columns, false};
        // Without an author the separator and "created by" are both dropped, and without a
        // description the content is empty.
        QTest::newRow("table without columns or author")
            << only(knowledgeRows({}, {}, {}, {table(QStringLiteral("t2"), 0, std::nullopt)}))
            << ProjectKBRow{QStringLiteral("table:t2"), QStringLiteral("\U0001F4CA"), Type::table,
                            QStringLiteral("Table t2"), QStringLiteral("0 columns"), QStringLiteral("live"), {}, {},
                            std::nullopt, std::nullopt, std::nullopt, QStringLiteral("t2"), {}, false};
    }
    void knowledgeRowsOfEverySource()
    {
        QFETCH(ProjectKBRow, row);
        QFETCH(ProjectKBRow, expected);
        // These four are compared first because a failed string comparison prints both values,
        // which tells more than a mismatch of whole rows. The last comparison then covers the
        // remaining fields.
        QCOMPARE(row.id, expected.id);
        QCOMPARE(row.name, expected.name);
        QCOMPARE(row.meta, expected.meta);
        QCOMPARE(row.synced, expected.synced);
        QCOMPARE(row, expected);
    }

    // File "b" is given before "a" and stays first, so rows within a block keep the input order
    // and aren't sorted by id. The blocks follow as files, shared notes, knowledge notes, tables.
    void knowledgeRowsKeepTheBlocksInOrder()
    {
        const auto rows = knowledgeRows({material(QStringLiteral("b"), QStringLiteral("link")),
                                         material(QStringLiteral("a"), QStringLiteral("file"))},
                                        {note(7, QStringLiteral("x"))},
                                        {knowledgeNote(QStringLiteral("k"), std::nullopt, QStringLiteral("y"), {}, {}, {})},
                                        {table(QStringLiteral("t"), 2, std::nullopt)});
        QCOMPARE(names(rows), (QStringList{QStringLiteral("file:b"), QStringLiteral("file:a"), QStringLiteral("fact:7"),
                                           QStringLiteral("knowledge-note:k"), QStringLiteral("table:t")}));
    }

    void filteredRowsSearchNameMetaAndContentOnly_data()
    {
        QTest::addColumn<std::optional<Type>>("filter");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("expected");
        const QStringList all{QStringLiteral("file:f1"), QStringLiteral("file:f2"), QStringLiteral("fact:1"),
                              QStringLiteral("table:t1")};
        // The search is trimmed before use, and an empty result restricts nothing; the type filter
        // still applies, as the next case shows.
        QTest::newRow("blank search keeps all") << std::optional<Type>() << QStringLiteral(" \n ") << all;
        QTest::newRow("blank search, one type") << std::optional<Type>(Type::doc) << QStringLiteral("  ")
                                                << QStringList{QStringLiteral("file:f2")};
        // Three of the four rows have the status "live", yet none is found.
        QTest::newRow("status is not searched") << std::optional<Type>() << QStringLiteral("live") << QStringList{};
        QTest::newRow("tail of a long note, trimmed and any case")
            << std::optional<Type>() << QStringLiteral("  Tail About KILNS ") << QStringList{QStringLiteral("fact:1")};
        // Only the link has its address as meta. The other file has one too, but its meta reads
        // "project file".
        QTest::newRow("meta: an address") << std::optional<Type>() << QStringLiteral("files.example.com/f1")
                                          << QStringList{QStringLiteral("file:f1")};
        QTest::newRow("content: a description") << std::optional<Type>() << QStringLiteral("stockholm")
                                                << QStringList{QStringLiteral("table:t1")};
        // The table matches the text but isn't a link: a row has to pass both the filter and the
        // search.
        QTest::newRow("filter drops a match of another type")
            << std::optional<Type>(Type::link) << QStringLiteral("stockholm") << QStringList{};
    }
    void filteredRowsSearchNameMetaAndContentOnly()
    {
        QFETCH(std::optional<Type>, filter);
        QFETCH(QString, search);
        QFETCH(QStringList, expected);
        const auto rows = knowledgeRows({material(QStringLiteral("f1"), QStringLiteral("link")),
                                         material(QStringLiteral("f2"), QStringLiteral("file"))},
                                        {note(1, longNote)}, {},
                                        {table(QStringLiteral("t1"), 2, std::nullopt, QStringLiteral("Shops in Stockholm"))});
        QCOMPARE(names(filteredRows(rows, filter, search)), expected);
    }

    // Notes 1 and 3 have no agent and fall under "You taught", in input order; note 2 has one. The
    // category comes from the content: the heading "# Pricing" gives "Pricing", "Lead: Formverk"
    // gives "Lead", and plain text gives "Fact".
    void factGroupsSplitByAuthorEmployee()
    {
        const auto groups = factGroups({note(1, QStringLiteral("# Pricing\nMugs at 24 EUR")),
                                        note(2, QStringLiteral("Lead: Formverk"), QStringLiteral("agent-1"),
                                             QStringLiteral("2025-03-11T09:00:00Z")),
                                        note(3, QStringLiteral("plain fact"))});
        QCOMPARE(groups.size(), 2);
        QCOMPARE(groups[0].title, QStringLiteral("You taught"));
        QCOMPARE(groups[0].items.size(), 2);
        QCOMPARE(groups[0].items[0].id, 1);
        QCOMPARE(groups[0].items[0].category, QStringLiteral("Pricing"));
        QCOMPARE(groups[0].items[0].when, QString());
        QCOMPARE(groups[0].items[1].category, QStringLiteral("Fact"));
        QCOMPARE(groups[1].title, QStringLiteral("Participants learned"));
        // The icon is asked of MemoryParse rather than written out, so this checks that the
        // builder uses the same choice, not which symbol it is.
        QCOMPARE(groups[1].items, (QList<ProjectMemoryFact>{{2, MemoryParse::iconFor(QStringLiteral("Lead: Formverk")),
                                                             QStringLiteral("Lead"), QStringLiteral("Lead: Formverk"),
                                                             QStringLiteral("maya"), QStringLiteral("Mar 11")}}));

        // A group without facts is left out entirely, so no notes means no groups, and learned
        // facts alone give a single group.
        QCOMPARE(factGroups({}), QList<ProjectMemoryFactGroup>{});
        const auto learnedOnly = factGroups({note(4, QStringLiteral("a"), QStringLiteral("agent-1"))});
        QCOMPARE(learnedOnly.size(), 1);
        QCOMPARE(learnedOnly[0].title, QStringLiteral("Participants learned"));
        // Of two notes with one id, the first decides the group of both.
        const auto shared = factGroups({note(5, QStringLiteral("a"), QStringLiteral("agent-1")), note(5, QStringLiteral("b"))});
        QCOMPARE(shared.size(), 1);
        QCOMPARE(shared[0].items.size(), 2);
    }

    void docsHoldTheOverviewAndTheBlocksThatAreWritten()
    {
        // One field has text and the other only spaces, to show how the overview treats a blank
        // field.
        ProjectMemoryProfile profile;
        profile.productAudience = QStringLiteral("Mugs for cafés");
        profile.constraints = QStringLiteral("  ");
        const auto docs = ProjectMemoryBuilder::docs(QStringLiteral("Stoneware shop"), profile,
                                                     {{QStringLiteral("goals_md"), QStringLiteral(" Sell 40 \n")},
                                                      {QStringLiteral("tools_md"), QStringLiteral("\n\n")},
                                                      {QStringLiteral("decisions_md"), QStringLiteral("Ship weekly")},
                                                      {QStringLiteral("shared_md"), QStringLiteral("not a context document")}});
        // Four blocks go in and two come out after the overview: the tools text is only line
        // breaks, and shared_md isn't a context document.
        QCOMPARE(docs.size(), 3);
        // The sections are joined by blank lines, each with its heading above the text.
        // Constraints holds two spaces and still gets its section, unlike a context document,
        // which is dropped when blank.
        QCOMPARE(docs[0], (WorkspaceDoc{QStringLiteral("overview"), QStringLiteral("Project overview"),
                                        QStringLiteral("\U0001F9ED"),
                                        QStringLiteral("Stoneware shop\n\nProduct & audience\nMugs for cafés\n\nConstraints\n  ")}));
        QCOMPARE(docs[1], (WorkspaceDoc{QStringLiteral("decisions_md"), QStringLiteral("Decisions"), QStringLiteral("\u2705"),
                                        QStringLiteral("Ship weekly")}));
        // The space in front and the line break at the end survive: blankness is judged on trimmed
        // text, but the body is passed on unchanged. Goals were given before decisions and still
        // come after them.
        QCOMPARE(docs[2], (WorkspaceDoc{QStringLiteral("goals_md"), QStringLiteral("Goals context"),
                                        QStringLiteral("\U0001F3AF"), QStringLiteral(" Sell 40 \n")}));

        // The overview is present even when nothing is written, with a placeholder as its body, so
        // the list isn't empty.
        const auto empty = ProjectMemoryBuilder::docs({}, {}, {});
        QCOMPARE(empty.size(), 1);
        QCOMPARE(empty[0].body, QStringLiteral("No project overview yet."));
    }

    // Memory nodes are counted from the notes by category, knowledge nodes from the rows by type,
    // and the memory nodes come first.
    void graphNodesCountCategoriesThenSourceKinds()
    {
        const QList<ProjectNote> notes{note(1, QStringLiteral("Lead: A")), note(2, QStringLiteral("x"), QStringLiteral("e")),
                                       note(3, QStringLiteral("Lead: B"))};
        const auto rows = knowledgeRows({material(QStringLiteral("l"), QStringLiteral("link"))}, notes,
                                        {knowledgeNote(QStringLiteral("k"), std::nullopt, QStringLiteral("y"), {}, {}, {})},
                                        {});
        // A skill row is added by hand to a copy, since none of the records above yields one. The
        // expected nodes have no entry for it.
        QList<ProjectKBRow> withSkill = rows;
        withSkill.append(ProjectKBRow{});
        withSkill.last().type = Type::skill;
        // Two notes start with "Lead:" and one is plain, giving 2 and 1. "Notes" is 4 because
        // three shared notes and one knowledge note have the same row type. It precedes "Links"
        // although the link is the first row.
        QCOMPARE(graphNodes(withSkill, notes),
                 (QList<MemGraphNode>{{QStringLiteral("Lead"), MemGraphNode::Kind::memory, 2},
                                      {QStringLiteral("Fact"), MemGraphNode::Kind::memory, 1},
                                      {QStringLiteral("Notes"), MemGraphNode::Kind::knowledge, 4},
                                      {QStringLiteral("Links"), MemGraphNode::Kind::knowledge, 1}}));
        QCOMPARE(graphNodes({}, {}), QList<MemGraphNode>{});
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The moc file has to be
// included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestProjectMemoryBuilder)
#include "tst_ProjectMemoryBuilder.moc"
