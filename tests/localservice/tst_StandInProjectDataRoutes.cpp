// The stand-in's project goals, tasks, activity, spend, materials, memory and table rows,
// driven through the project service as the app drives them.
#include "Models/Memory/ProjectTableCell.h"
#include "Models/Metrics/ProjectTrafficBreakdowns.h"
#include "Models/Projects/ProjectCreateResponse.h"
#include "Services/Projects/ProjectService.h"
#include "StandInFixture.h"
#include "TestSupport.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {

const QString webshop = QStringLiteral("ceramics-webshop");
const QString fair = QStringLiteral("spring-trade-fair");
const QString wholesale = QStringLiteral("wholesale-partners");
// Goals, cards and members refer to an agent by id, and the labels checked below resolve this one
// to "Ada". Teams are referred to by slug instead.
const QString adaId = QStringLiteral("2c7a5e18-4f90-4b3d-a6e1-9d0b8c3f5a27");
const QString veraId = QStringLiteral("91d4a7e0-3c58-4b2f-9e6a-c8f02b5d1e37");

// Maps a list to strings, so that a whole list's order and content can be compared in one
// QCOMPARE, which prints the differing entry when it fails.
template <class T, class F>
QStringList texts(const QList<T>& items, F text)
{
    QStringList out;
    for (const T& item : items)
        out.append(text(item));
    return out;
}

} // namespace

class TestStandInProjectDataRoutes : public QObject {
    Q_OBJECT
    std::unique_ptr<StandInFixture> f;
    // Made anew for each call around the fixture's client. The session belongs to the fixture, so
    // a service made after signIn() needs no further setup.
    ProjectService service() { return ProjectService(*f->client); }

    // Relies on the feed being newest first, which activityPages() checks. The feed must hold an
    // event, as first() may not be called on an empty list. Tests call this straight after a
    // write, before another write can add a newer event.
    ProjectEvent latestEvent(const QString& slug) { return runTask(service().events(slug, std::nullopt)).events.first(); }

private Q_SLOTS:
    void init()
    {
        // Not signed in here, unlike in the logo tests, because everyRouteNeedsASession() needs
        // the signed-out state.
        f = std::make_unique<StandInFixture>(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
    }
    void cleanup() { f.reset(); }

    void everyRouteNeedsASession()
    {
        const QString s = webshop;
        // The braced list is built in full before the loop body runs, so these calls have all been
        // made by the time signIn() is reached below. The loop then checks the collected errors,
        // and a failure prints the one that differs.
        for (auto error : {apiErrorOf(service().goals(s)), apiErrorOf(service().addGoal(s, QStringLiteral("o"), std::nullopt)),
                           apiErrorOf(service().tasks(s)), apiErrorOf(service().addTask(s, QStringLiteral("x"), std::nullopt)),
                           apiErrorOf(service().setTaskStatus(s, QStringLiteral("task_c49e81"), QStringLiteral("done"))),
                           apiErrorOf(service().events(s, std::nullopt)), apiErrorOf(service().usage(s)),
                           apiErrorOf(service().files(s)), apiErrorOf(service().addLinks(s, {QStringLiteral("https://x.example")})),
                           apiErrorOf(service().deleteFile(s, QStringLiteral("file_61b0e2"))), apiErrorOf(service().memory(s)),
                           apiErrorOf(service().addNote(s, QStringLiteral("x"))),
                           apiErrorOf(service().tableRows(s, QStringLiteral("tbl_stockists"))),
                           apiErrorOf(service().appendTableRow(s, QStringLiteral("tbl_stockists"), {})),
                           apiErrorOf(service().deleteTableRow(s, QStringLiteral("tbl_stockists"), QStringLiteral("row_1a"))),
                           apiErrorOf(service().updateTableRow(s, QStringLiteral("tbl_stockists"), QStringLiteral("row_1a"), {}, true))})
            QVERIFY2(error && error->kind() == APIError::Kind::Unauthorized, qPrintable(describe(error)));
        f->signIn();
        // With a session, an unknown project is a 404 and no longer an authorization error.
        const auto missing = apiErrorOf(service().tasks(QStringLiteral("no-such-project")));
        QVERIFY2(missing && missing->status() == 404, qPrintable(describe(missing)));
    }

    // The seed reads as the app reads it, strictly, with the derived values it is meant to show.
    void theSeedReads()
    {
        f->signIn();
        // The goals are picked by position from here on, so their order in the seed matters:
        // moving one there breaks the checks below even when its content is unchanged.
        const auto goals = runTask(service().goals(webshop));
        QCOMPARE(goals.goals.size(), 5); // none dropped
        QCOMPARE(goals.summary->total, std::optional<qint64>(5));
        QCOMPARE(goals.summary->awaitingReview, std::optional<qint64>(1));
        QCOMPARE(goals.summary->accessBlocked, std::optional<qint64>(1));
        const ProjectGoal& orders = goals.goals.at(0);
        QCOMPARE(orders.ownerLabel(), QStringLiteral("Ceramics webshop"));
        // The result is 15 ÷ 32, which a double holds exactly, so no rounding enters the
        // comparison.
        QCOMPARE(*orders.progressFraction(), 0.46875); // (23 − 8) ÷ (40 − 8)
        QCOMPARE(orders.planOutline->size(), 4);
        QVERIFY(goals.goals.at(1).needsReview()); // its window closes two days from now
        QCOMPARE(goals.goals.at(1).ownerLabel(), QStringLiteral("Content"));
        // A goal that is held up names the door that opens it. Here that is a confirmed sign-in,
        // and it is the one goal the summary counts as accessBlocked.
        QCOMPARE(goals.goals.at(2).unblock->door, QStringLiteral("confirm_access"));
        QCOMPARE(goals.goals.at(3).ownerDecision->options.size(), 3);
        QCOMPARE(goals.goals.at(4).outcome->verdict, QStringLiteral("reached"));
        for (const QString& slug : {fair, wholesale})
            QCOMPARE(runTask(service().goals(slug)).goals.size(), 1);

        QCOMPARE(runTask(service().tasks(webshop)).size(), 6);
        const auto usage = runTask(service().usage(webshop));
        QCOMPARE(usage.budgetUsd, 120.0);
        // The seeded spend has to lie in the band where the warning shows but the budget is not
        // yet exceeded. Changing the spend or the budget of 120 in the seed can push it out of
        // that band.
        QVERIFY(usage.warn && !usage.exceeded);
        // A budget of zero has to read as the number 0, not fail as a missing value.
        QCOMPARE(runTask(service().usage(wholesale)).budgetUsd, 0.0);

        QCOMPARE(runTask(service().files(webshop)).size(), 4);
        const auto memory = runTask(service().memory(webshop));
        QCOMPARE(memory.notes->size(), 3);
        QCOMPARE(memory.knowledgeNotes->size(), 2);
        QCOMPARE(memory.tables->size(), 2);
        QVERIFY(memory.blocks->value(QStringLiteral("shared_md")).startsWith(QLatin1String("# Ceramics webshop")));
        const auto stockists = runTask(service().tableRows(webshop, QStringLiteral("tbl_stockists")));
        // total counts the table's rows, while limit is the size of the page asked for, so 3 rows
        // under a limit of 200 means the preview is complete.
        QCOMPARE(stockists.total, Q_INT64_C(3));
        QCOMPARE(stockists.limit, Q_INT64_C(200));
        // The cell stays a JSON number; the text "24" would not compare equal.
        QCOMPARE(stockists.rows.first().data.value(QStringLiteral("mugs")), JSONValue(24));
        const auto glazes = runTask(service().tableRows(webshop, QStringLiteral("tbl_glazes")));
        // The key is taken from the column itself through cellKey(), so this fails if the columns
        // and the row's cells stop agreeing on how a cell is addressed.
        QVERIFY(glazes.rows.first().data.contains(glazes.table.columns.first().cellKey())); // keyed by name

        // The traffic breakdowns the metrics payload carries.
        QFile seed(repositoryFile(QStringLiteral("localservice/seed-projectdata.json")));
        QVERIFY(seed.open(QIODevice::ReadOnly));
        // Looking up a missing key gives an undefined value and not an error, so a wrong path here
        // first shows in the size checked below.
        const QJsonValue breakdowns = QJsonDocument::fromJson(seed.readAll())["accounts"][0]["project_data"][webshop]["breakdowns"];
        const auto traffic = ProjectTrafficBreakdowns::fromJson(breakdowns);
        QCOMPARE(traffic.topPages.size(), 10);
        // The model turns the text into a number, and the order of the pages is kept.
        QCOMPARE(traffic.topPages.at(2).pageviews, 514.0); // sent as text
        QCOMPARE(traffic.topReferrers.at(1).host, QStringLiteral("(direct)"));
        QCOMPARE(traffic.topCampaigns.at(0).label, QStringLiteral("newsletter · spring-glazes"));
        // The two code points are the regional indicators S and E, which together show as the
        // Swedish flag.
        QCOMPARE(traffic.topCountries.at(0).flag(), QStringLiteral("\U0001F1F8\U0001F1EA"));
        QVERIFY(traffic.showsCampaignOutcome());
    }

    // Pages of fifteen, newest first; the cursor is the service's 64-bit event number.
    void activityPages()
    {
        f->signIn();
        // No cursor means start at the newest event.
        const auto first = runTask(service().events(webshop, std::nullopt));
        QCOMPARE(first.events.size(), 15);
        // Near this size neighbouring doubles lie 256 apart, so the ids of this feed, which differ
        // by 1, would run together if they passed through a double on the way.
        QCOMPARE(first.events.first().id, Q_INT64_C(1874201338600000025));
        QCOMPARE(first.events.first().kind, QStringLiteral("task_done"));
        QCOMPARE(first.hasMore, std::optional<bool>(true));
        // The cursor is the id of the last event on the page: fifteen events from ...025 down end
        // at ...011. It is exclusive, so the next page starts at ...010 and no event is shown
        // twice.
        QCOMPARE(first.nextBefore, std::optional<qint64>(Q_INT64_C(1874201338600000011)));
        const auto second = runTask(service().events(webshop, first.nextBefore));
        // 15 and 10 make the 25 seeded events. The last page says that there are no more and gives
        // no cursor.
        QCOMPARE(second.events.size(), 10);
        QCOMPARE(second.events.first().id, Q_INT64_C(1874201338600000010));
        // The oldest event is the project's creation, so the feed reaches back to the start.
        QCOMPARE(second.events.last().kind, QStringLiteral("project_created"));
        QCOMPARE(second.hasMore, std::optional<bool>(false));
        QVERIFY(!second.nextBefore);
    }

    void goals()
    {
        f->signIn();
        // The objective is stored trimmed. With no assignee given, the goal belongs to the project
        // and takes its label as the owner's.
        const ProjectGoal ofProject = runTask(service().addGoal(fair, QStringLiteral("  Meet 30 buyers at the fair "), std::nullopt));
        QCOMPARE(ofProject.objective, QStringLiteral("Meet 30 buyers at the fair"));
        QCOMPARE(ofProject.ownerLabel(), QStringLiteral("Spring trade fair"));
        const ProjectGoal ofTeam = runTask(service().addGoal(fair, QStringLiteral("Write the stand texts"),
                                                             ProjectAssignee{QStringLiteral("team"), QStringLiteral("content")}));
        // A team is kept by its slug, while the label shows its display name.
        QCOMPARE(ofTeam.owner->slug, std::optional<QString>(QStringLiteral("content")));
        QCOMPARE(ofTeam.ownerLabel(), QStringLiteral("Content"));
        const ProjectGoal ofAda = runTask(service().addGoal(fair, QStringLiteral("Book the hotel"),
                                                            ProjectAssignee{QStringLiteral("agent"), adaId}));
        QCOMPARE(ofAda.ownerLabel(), QStringLiteral("Ada"));
        // New goals go to the front, so the three just added come in reverse order of creation.
        // mid(0, 3) leaves out the goal the project was seeded with.
        QCOMPARE(texts(runTask(service().goals(fair)).goals, [](const ProjectGoal& g) { return g.id; }).mid(0, 3),
                 (QStringList{ofAda.id, ofTeam.id, ofProject.id}));
        QCOMPARE(latestEvent(fair).kind, QStringLiteral("goal_created"));

        // An objective of blanks is empty once trimmed, so it is refused like a missing one.
        auto error = apiErrorOf(service().addGoal(fair, QStringLiteral(" "), std::nullopt));
        QVERIFY2(error && error->status() == 400, qPrintable(describe(error)));
        // The objective is valid here, so the 404 is about the team alone.
        error = apiErrorOf(service().addGoal(fair, QStringLiteral("x"), ProjectAssignee{QStringLiteral("team"), QStringLiteral("nobody")}));
        QVERIFY2(error && error->status() == 404, qPrintable(describe(error)));
        // Archiving comes last because it makes the project refuse new goals, even a valid one
        // like the next.
        runTask(service().setStatus(fair, QStringLiteral("archived")));
        error = apiErrorOf(service().addGoal(fair, QStringLiteral("x"), std::nullopt));
        QVERIFY2(error && error->status() == 409, qPrintable(describe(error)));
    }

    void taskBoard()
    {
        f->signIn();
        // Each card call answers with the whole board. The new card is appended, so 3 means two
        // seeded cards plus this one, and last() finds it in the checks that follow.
        QList<ProjectTask> board = runTask(service().addTask(fair, QStringLiteral(" Pack the samples "), std::nullopt));
        QCOMPARE(board.size(), 3);
        const ProjectTask added = board.last();
        QCOMPARE(added.text, QStringLiteral("Pack the samples"));
        // A card without an assignee starts in the backlog with kind "none" and no id, the same
        // state that unassigning brings back below.
        QCOMPARE(added.status, QStringLiteral("backlog"));
        QCOMPARE(added.assigneeKind, QStringLiteral("none"));
        QVERIFY(!added.assigneeId);

        board = runTask(service().assignTask(fair, added.id, ProjectAssignee{QStringLiteral("team"), QStringLiteral("content")}));
        QCOMPARE(board.last().assigneeLabel, QStringLiteral("Content"));
        QCOMPARE(board.last().assigneeId, std::optional<QString>(QStringLiteral("content")));
        QCOMPARE(latestEvent(fair).kind, QStringLiteral("task_assigned"));
        board = runTask(service().setTaskStatus(fair, added.id, QStringLiteral("pending")));
        QCOMPARE(board.last().status, QStringLiteral("pending"));
        // Passing no assignee takes the card away from the team and has to clear the id as well as
        // the kind.
        board = runTask(service().assignTask(fair, added.id, std::nullopt));
        QCOMPARE(board.last().assigneeKind, QStringLiteral("none"));
        QVERIFY(!board.last().assigneeId);
        // Finishing a card logs an event of its own kind, which activityPages() also meets as the
        // newest seeded one.
        board = runTask(service().setTaskStatus(fair, added.id, QStringLiteral("done")));
        QCOMPARE(board.last().status, QStringLiteral("done"));
        QCOMPARE(latestEvent(fair).kind, QStringLiteral("task_done"));

        // A running card keeps its assignee; unknown statuses and cards are refused.
        auto error = apiErrorOf(service().assignTask(webshop, QStringLiteral("task_a1c3e5"), std::nullopt));
        QVERIFY2(error && error->status() == 409, qPrintable(describe(error)));
        // The card exists, so the refusal is about the status; the next call turns this round,
        // with a valid status and an unknown card.
        error = apiErrorOf(service().setTaskStatus(fair, added.id, QStringLiteral("paused")));
        QVERIFY2(error && error->status() == 400, qPrintable(describe(error)));
        error = apiErrorOf(service().setTaskStatus(fair, QStringLiteral("task_none"), QStringLiteral("done")));
        QVERIFY2(error && error->status() == 404, qPrintable(describe(error)));
        error = apiErrorOf(service().assignTask(fair, added.id, ProjectAssignee{QStringLiteral("agent"), QStringLiteral("nobody")}));
        QVERIFY2(error && error->status() == 404, qPrintable(describe(error)));

        // An archived project closes cards but sends no new work.
        runTask(service().setStatus(fair, QStringLiteral("archived")));
        error = apiErrorOf(service().setTaskStatus(fair, QStringLiteral("task_1c7f93"), QStringLiteral("pending")));
        QVERIFY2(error && error->status() == 409, qPrintable(describe(error)));
        QCOMPARE(runTask(service().setTaskStatus(fair, QStringLiteral("task_1c7f93"), QStringLiteral("done"))).last().status,
                 QStringLiteral("done"));
    }

    void materials()
    {
        f->signIn();
        const auto files = runTask(service().addLinks(wholesale, {QStringLiteral("https://faire.example.com/brand"),
                                                                  QStringLiteral("http://shops.example.de/")}));
        QCOMPARE(texts(files, [](const ProjectFile& file) { return file.name; }),
                 (QStringList{QStringLiteral("faire.example.com/brand"), QStringLiteral("shops.example.de")}));
        QVERIFY(files.first().isLink());
        QCOMPARE(latestEvent(wholesale).kind, QStringLiteral("material_added"));
        // The first link is fine and the second has a scheme that is not accepted. The valid one
        // comes first to show that it is not stored before the bad one is found.
        auto error = apiErrorOf(service().addLinks(wholesale, {QStringLiteral("https://ok.example"), QStringLiteral("ftp://x.example")}));
        QVERIFY2(error && error->status() == 400, qPrintable(describe(error)));
        QCOMPARE(runTask(service().files(wholesale)).size(), 2); // nothing of a refused request is kept

        runTask(service().deleteFile(wholesale, files.first().id));
        QCOMPARE(runTask(service().files(wholesale)).size(), 1);
        // The id was valid until the line above, so deleting twice is an error and not a silent
        // success.
        error = apiErrorOf(service().deleteFile(wholesale, files.first().id));
        QVERIFY2(error && error->status() == 404, qPrintable(describe(error)));

        // An upload's parts are checked: every part is a file named "files".
        error = apiErrorOf(f->client->postMultipartRaw(QStringLiteral("api/v2/projects/wholesale-partners/files"),
                                                       {MultipartFile{QStringLiteral("file"), QStringLiteral("a.txt"),
                                                                      QStringLiteral("text/plain"), "a"}}));
        QVERIFY2(error && error->status() == 400, qPrintable(describe(error)));
        QCOMPARE(error->errorDescription(), std::optional<QString>(QStringLiteral("Unexpected form field \"file\".")));
    }

    // The three memory writes on one endpoint, each answered with the whole memory.
    void memory()
    {
        f->signIn();
        // The note is trimmed and put first. Three notes are seeded, so the list grows to 4, and
        // the new id follows the highest seeded one, 1215.
        QList<ProjectNote> notes = runTask(service().addNote(webshop, QStringLiteral("  Kiln day is Thursday. ")));
        QCOMPARE(notes.size(), 4);
        QCOMPARE(notes.first().content, QStringLiteral("Kiln day is Thursday."));
        QCOMPARE(notes.first().id, Q_INT64_C(1216));
        QCOMPARE(latestEvent(webshop).kind, QStringLiteral("note_added"));
        // The reply is the list after the deletion: 1207 is gone and the others keep their order,
        // newest first.
        notes = runTask(service().deleteNote(webshop, 1207));
        QCOMPARE(texts(notes, [](const ProjectNote& n) { return QString::number(n.id); }),
                 (QStringList{QStringLiteral("1216"), QStringLiteral("1215"), QStringLiteral("1204")}));
        auto error = apiErrorOf(service().deleteNote(webshop, 1207));
        QVERIFY2(error && error->status() == 404, qPrintable(describe(error)));

        // Saving touches just the blocks it names: one is emptied, one is filled, and the third,
        // checked below, keeps its seeded text.
        runTask(service().saveBlocks(webshop, {{QStringLiteral("decisions_md"), QString()},
                                               {QStringLiteral("glossary_md"), QStringLiteral("- **Seconds**: flawed pieces")}}));
        const auto memory = runTask(service().memory(webshop));
        QCOMPARE(memory.blocks->value(QStringLiteral("decisions_md")), QString());
        QCOMPARE(memory.blocks->value(QStringLiteral("glossary_md")), QStringLiteral("- **Seconds**: flawed pieces"));
        QVERIFY(memory.blocks->value(QStringLiteral("shared_md")).startsWith(QLatin1String("# Ceramics"))); // untouched
        // The block names are a fixed set; a name outside it is refused and does not create a new
        // block.
        error = apiErrorOf(service().saveBlocks(webshop, {{QStringLiteral("secrets_md"), QStringLiteral("x")}}));
        QVERIFY2(error && error->status() == 400, qPrintable(describe(error)));
        // Spaces and a line break count as blank, so nothing is left to save as a note.
        error = apiErrorOf(service().addNote(webshop, QStringLiteral(" \n ")));
        QVERIFY2(error && error->status() == 400, qPrintable(describe(error)));
        // Posted raw to put two writes into one body, which the service's separate calls do not
        // do. Note 1215 still exists at this point, so the 400 comes from the combination and not
        // from a missing note.
        const auto twoKeys = apiErrorOf(f->client->putJSONRaw(QStringLiteral("api/v2/projects/ceramics-webshop/memory"),
                                                              {{QStringLiteral("note"), "x"}, {QStringLiteral("delete_note_id"), 1215}}));
        QVERIFY2(twoKeys && twoKeys->status() == 400, qPrintable(describe(twoKeys)));
    }

    void tableRows()
    {
        f->signIn();
        const QString table = QStringLiteral("tbl_stockists");
        // The cells go through the same conversion as typed input: the text "18" becomes the
        // number 18 for a number column, and empty input becomes null. The checkbox value is given
        // directly as a bool.
        JSONObject cells;
        cells.insert(QStringLiteral("shop"), ProjectTableCell::payload(QStringLiteral(" Keramik Loft "), QStringLiteral("text")));
        cells.insert(QStringLiteral("mugs"), ProjectTableCell::payload(QStringLiteral("18"), QStringLiteral("number")));
        cells.insert(QStringLiteral("city"), ProjectTableCell::payload(QString(), std::nullopt));
        cells.insert(QStringLiteral("paid"), false);
        // The reply is the stored row with its new id, which the deletion below needs.
        const ProjectTablePreviewRow row = runTask(service().appendTableRow(webshop, table, cells));
        QCOMPARE(row.data.value(QStringLiteral("mugs")), JSONValue(18));
        QVERIFY(row.data.value(QStringLiteral("city")).isNull());
        auto preview = runTask(service().tableRows(webshop, table));
        // Three seeded rows plus the new one.
        QCOMPARE(preview.total, Q_INT64_C(4));
        QCOMPARE(preview.rows.last(), row); // "asc": oldest first

        // One bad cell in each: a column the table does not have, and text in a column that holds
        // a bool. The refusals are told apart by their code, which is why codedErrorOf() is used
        // here.
        const QList<std::pair<JSONObject, QString>> refused{
            {{{QStringLiteral("colour"), "blue"}}, QStringLiteral("unknown_column")},
            {{{QStringLiteral("paid"), "yes"}}, QStringLiteral("invalid_cell")},
        };
        for (const auto& [data, code] : refused) {
            const auto refusal = codedErrorOf(service().appendTableRow(webshop, table, data));
            QVERIFY(refusal);
            QCOMPARE(refusal->code, code);
        }
        // The table is looked up before the cells matter: the cells are empty and the answer is
        // still about the table.
        const auto unknownTable = codedErrorOf(service().appendTableRow(webshop, QStringLiteral("tbl_none"), {}));
        QVERIFY(unknownTable && unknownTable->code == QLatin1String("table_not_found"));

        // Back to the seeded 3 rows, which also shows that the refused rows above were not added.
        runTask(service().deleteTableRow(webshop, table, row.id));
        preview = runTask(service().tableRows(webshop, table));
        QCOMPARE(preview.total, Q_INT64_C(3));
        const auto gone = apiErrorOf(service().deleteTableRow(webshop, table, row.id));
        QVERIFY2(gone && gone->status() == 404, qPrintable(describe(gone)));
    }

    // A merged update replaces the cells it names and keeps the others; an unmerged one
    // replaces the row's cells. Cells are checked as a new row's are.
    void tableRowUpdates()
    {
        f->signIn();
        const QString table = QStringLiteral("tbl_buyers");
        // Copied out of the reply, so the row as seeded stays at hand for building the expected
        // cells and for its id.
        const auto before = runTask(service().tableRows(fair, table)).rows.first();
        const ProjectTablePreviewRow merged = runTask(service().updateTableRow(
            fair, table, before.id, {{QStringLiteral("samples"), 8}, {QStringLiteral("ordered"), true}}, true));
        // Starts from the seeded cells and changes the two named ones, so the comparison also
        // covers each cell the update must leave alone.
        JSONObject expected = before.data;
        expected.insert(QStringLiteral("samples"), 8);
        expected.insert(QStringLiteral("ordered"), true);
        QCOMPARE(merged.data, expected);
        // Read back from the table, to show that the reply is what was stored and that the row
        // kept its place.
        QCOMPARE(runTask(service().tableRows(fair, table)).rows.first(), merged);

        // With merging off, the one cell sent is all that remains; the samples and ordered cells
        // set above are gone.
        const ProjectTablePreviewRow replaced
            = runTask(service().updateTableRow(fair, table, before.id, {{QStringLiteral("buyer"), "Designtorget"}}, false));
        QCOMPARE(replaced.data, (JSONObject{{QStringLiteral("buyer"), "Designtorget"}}));

        const auto unknownRow = codedErrorOf(service().updateTableRow(fair, table, QStringLiteral("row_none"), {}, true));
        QVERIFY(unknownRow && unknownRow->code == QLatin1String("row_not_found"));
        // Merging does not loosen the checks: a bad value for a known column is refused as it is
        // for a new row.
        const auto badCell = codedErrorOf(service().updateTableRow(fair, table, before.id, {{QStringLiteral("ordered"), "yes"}}, true));
        QVERIFY(badCell && badCell->code == QLatin1String("invalid_cell"));
        // The row id is real but belongs to another table, and the table is what the refusal
        // names.
        const auto unknownTable = codedErrorOf(service().updateTableRow(fair, QStringLiteral("tbl_none"), before.id, {}, true));
        QVERIFY(unknownTable && unknownTable->code == QLatin1String("table_not_found"));
    }

    // Creating a project and adding a participant show in its feed.
    void changesElsewhereShowInTheFeed()
    {
        f->signIn();
        const auto created = runTask(f->client->postJSON<ProjectCreateResponse>(
            QStringLiteral("api/v2/projects"), {{QStringLiteral("label"), "Summer market"}}));
        QCOMPARE(latestEvent(created.project.slug).kind, QStringLiteral("project_created"));
        // A project made at runtime has no seeded data, and its goals read as an empty list, not
        // as an error.
        QVERIFY(runTask(service().goals(created.project.slug)).goals.isEmpty());
        runTask(service().addMember(created.project.slug, ProjectMemberRef::agent(adaId), QString(), false));
        const ProjectEvent joined = latestEvent(created.project.slug);
        QCOMPARE(joined.kind, QStringLiteral("member_added"));
        QCOMPARE(joined.title, QStringLiteral("Added Ada"));
        QVERIFY(joined.id > Q_INT64_C(9007199254740992)); // beyond what a double holds exactly
    }
};

QTEST_GUILESS_MAIN(TestStandInProjectDataRoutes)
#include "tst_StandInProjectDataRoutes.moc"
