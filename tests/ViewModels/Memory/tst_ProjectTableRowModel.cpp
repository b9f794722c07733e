// The row editor of a knowledge table: what its inputs start from, what a save sends, and
// that an edit of one cell leaves the service's other cells as they were.
#include "ViewModels/Memory/ProjectTableRowModel.h"

#include "StandInFixture.h"
#include "TestSupport.h"

#include <QSignalSpy>
#include <QTest>

// Runs the row editor against a local server: init() gives each test a freshly seeded server and a
// signed-in client. Most tests read the seeded table through buyersTable(), build a model over one
// of its rows with editor(), run a save or a remove to its end and then compare what the server
// recorded or now returns. The conversion tests build the model from a hand-made column and row
// and only ask for its values and payloads. The declaration here lets JSONValue travel through the
// data tables and come back out in QFETCH.
Q_DECLARE_METATYPE(JSONValue)

namespace {

using Column = ProjectKnowledgeTable::Column;

// The seed's project and table. aFailedSaveKeepsTheInputsAndShowsItsText() spells both out again
// in its scripted paths, so a change here has to be made there as well.
const QString fair = QStringLiteral("spring-trade-fair");
const QString buyers = QStringLiteral("tbl_buyers");

// An empty optional of the same type as the other branch in seedAndPayloadPerColumnType(), where
// the marker "-" stands for a column without a type.
std::optional<QString> none()
{
    return std::nullopt;
}

// Cells are written as JSON text and parsed, so differences such as 3.0 against 3 or -0.0 against
// 0 start from JSON and not from a C++ literal.
JSONValue json(const char* text)
{
    return JSONValue::parse(QByteArray(text));
}

// Goes by the method alone, whatever the path, and gives an empty object when no such request was
// recorded. A body that was recorded has to be a JSON object, since the result of objectValue() is
// dereferenced unchecked.
JSONObject lastBody(const LocalServer& server, const std::string& method)
{
    // A local copy, so that both iterators belong to one list. Walking it from the back finds the
    // newest request first.
    const auto all = server.requests();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->method == method)
            return *JSONValue::parse(QByteArray::fromStdString(it->body)).objectValue();
    return {};
}

// Counts every recorded request with this method, whatever its path. A test that reads the table
// or writes beforehand with the same method has to clear the list first.
qsizetype count(const LocalServer& server, const std::string& method)
{
    const auto all = server.requests();
    return std::count_if(all.begin(), all.end(), [&](const RecordedRequest& r) { return r.method == method; });
}

} // namespace

class TestProjectTableRowModel : public QObject {
    Q_OBJECT
    std::unique_ptr<StandInFixture> f;

    // Asks the service anew on each call, so a call after a write shows what the server holds and
    // not what the model believes it sent.
    ProjectTablePreviewResponse buyersTable()
    {
        return runTask(ProjectMemoryService(*f->client).tableRows(fair, buyers));
    }

    // The index picks a row of the table just read and has to exist there; without one the model
    // edits a new row. The columns are the service's own, so ids, names and types match the seed.
    std::unique_ptr<ProjectTableRowModel> editor(const ProjectTablePreviewResponse& table, std::optional<int> row)
    {
        std::optional<ProjectTablePreviewRow> edited;
        if (row)
            edited = table.rows.at(*row);
        return std::make_unique<ProjectTableRowModel>(ProjectTableRowModel::Services{ProjectMemoryService(*f->client)},
                                                      fair, buyers, table.table.columns, edited);
    }

private Q_SLOTS:
    // Runs before each data row too, so rows changed or deleted by one case are back for the next.
    // The sign-in comes before any test body makes a request.
    void init()
    {
        f = std::make_unique<StandInFixture>(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        f->signIn();
    }
    // A test's local models are already gone when this runs, so none of them outlives the client
    // it was built on.
    void cleanup() { f.reset(); }

    // One stored cell per case: what its input starts from and what saving the input as it
    // stands would write (a new row's rule, every column converted).
    void seedAndPayloadPerColumnType_data()
    {
        QTest::addColumn<QString>("type"); // "-": none
        QTest::addColumn<QString>("stored"); // JSON of the row's data
        // What value() gives. It is checked for checkboxes too, since one stored cell fills both
        // the text and the flag: true gives an empty text and a set flag.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("flag");
        // The converted value in payload(); a default JSONValue() is null.
        QTest::addColumn<JSONValue>("sent");

        QTest::newRow("text") << "text" << R"({"c":"Formverk"})" << "Formverk" << false << JSONValue("Formverk");
        // The converted text differs from the stored one, and still the test expects
        // changedPayload() to be empty. What counts as a change is therefore the input against its
        // first text, not the converted value against the stored cell.
        QTest::newRow("text with blanks around it is trimmed when converted")
            << "text" << R"({"c":"  Designtorget  "})" << "  Designtorget  " << false << JSONValue("Designtorget");
        QTest::newRow("empty text becomes null") << "-" << R"({"c":""})" << "" << false << JSONValue();
        QTest::newRow("number") << "number" << R"({"c":12})" << "12" << false << JSONValue(12);
        QTest::newRow("whole double") << "number" << R"({"c":3.0})" << "3" << false << JSONValue(3);
        QTest::newRow("fraction") << "number" << R"({"c":2.5})" << "2.5" << false << JSONValue(2.5);
        // The sign is dropped in both directions: -0.0 shows as "0" and would be sent as 0.
        QTest::newRow("negative zero") << "number" << R"({"c":-0.0})" << "0" << false << JSONValue(0);
        // This is 2^53 + 1, which a double cannot hold: a detour through one would give
        // 9007199254740992.
        QTest::newRow("large whole number keeps its digits")
            << "number" << R"({"c":9007199254740993})" << "9007199254740993" << false
            << JSONValue(Q_INT64_C(9007199254740993));
        // The column's type decides what is sent, not the type of the stored cell.
        QTest::newRow("number under a text column becomes text") << "text" << R"({"c":12})" << "12" << false
                                                                 << JSONValue("12");
        // Text that does not read as a number is sent as it stands under a number column; it
        // neither turns into null nor into 12.5.
        QTest::newRow("number text with a comma stays text") << "number" << R"({"c":"12,5"})" << "12,5" << false
                                                             << JSONValue("12,5");
        QTest::newRow("checkbox on") << "checkbox" << R"({"c":true})" << "" << true << JSONValue(true);
        // Only a real Boolean sets the flag. The text "true" fills the text input, but a checkbox
        // column sends its flag, here false.
        QTest::newRow("checkbox holding text starts off") << "checkbox" << R"({"c":"true"})" << "true" << false
                                                          << JSONValue(false);
        // A text column sends its text and ignores the flag, so the stored true would be written
        // back as null. Converting an untouched cell can thus lose data, which is why an edit
        // sends changed cells alone.
        QTest::newRow("Boolean under a text column leaves the field empty")
            << "text" << R"({"c":true})" << "" << true << JSONValue();
        // The input holds the array as text and the conversion sends that text as a string, not as
        // an array again.
        QTest::newRow("array as compact JSON") << "-" << R"({"c":["mugs","bowls"]})" << R"(["mugs","bowls"])"
                                               << false << JSONValue(R"(["mugs","bowls"])");
        QTest::newRow("object as compact JSON") << "-" << R"({"c":{"name":"Elin"}})" << R"({"name":"Elin"})"
                                                << false << JSONValue(R"({"name":"Elin"})");
        QTest::newRow("null") << "number" << R"({"c":null})" << "" << false << JSONValue();
        // An empty number or text input becomes null, but a checkbox always has a state, so a
        // missing cell is sent as false.
        QTest::newRow("missing") << "checkbox" << R"({})" << "" << false << JSONValue(false);
        // The id "c" is looked up first and the name is the fallback. Either way the value is sent
        // under the id, as the comparison in the test shows.
        QTest::newRow("found under the name") << "text" << R"({"Column":"by name"})" << "by name" << false
                                              << JSONValue("by name");
        QTest::newRow("the id wins over the name") << "text" << R"({"c":"by id","Column":"by name"})" << "by id"
                                                   << false << JSONValue("by id");
    }
    void seedAndPayloadPerColumnType()
    {
        QFETCH(QString, type);
        QFETCH(QString, stored);
        QFETCH(QString, text);
        QFETCH(bool, flag);
        QFETCH(JSONValue, sent);
        const Column column{QStringLiteral("c"), QStringLiteral("Column"),
                            type == QLatin1String("-") ? none() : std::optional(type)};
        const ProjectTablePreviewRow row{QStringLiteral("r"), *json(stored.toUtf8()).objectValue()};
        ProjectTableRowModel model({ProjectMemoryService(*f->client)}, fair, buyers, {column}, row);
        QCOMPARE(model.value(QStringLiteral("c")), text);
        QCOMPARE(model.flag(QStringLiteral("c")), flag);
        // payload() converts each column whether it was touched or not, while changedPayload()
        // below stays empty until an input differs from what it started with.
        QCOMPARE(model.payload(), (JSONObject{{QStringLiteral("c"), sent}}));
        QVERIFY(model.changedPayload().isEmpty());
    }

    // A column without an id keeps its cell under "" when the service put it there, and is
    // written under its name.
    void columnWithoutIdReadsTheEmptyKeyFirst()
    {
        // With no id the name serves as the key for value() and for the payload. The row holds a
        // cell under both keys, so reading the wrong one would give "by name".
        const Column column{std::nullopt, QStringLiteral("Follow-up"), std::nullopt};
        ProjectTableRowModel model({ProjectMemoryService(*f->client)}, fair, buyers, {column},
                                   ProjectTablePreviewRow{QStringLiteral("r"),
                                                          {{QString(), "under empty"}, {QStringLiteral("Follow-up"), "by name"}}});
        QCOMPARE(model.value(QStringLiteral("Follow-up")), QStringLiteral("under empty"));
        QCOMPARE(model.payload(), (JSONObject{{QStringLiteral("Follow-up"), "under empty"}}));
    }

    // Two columns with one key share an input; the later column decides what is sent.
    void columnsSharingAKeyShareAValue()
    {
        // The type differs so that the winner shows: the text column would send "8", the number
        // column sends 8.
        const QList<Column> columns{{QStringLiteral("k"), QStringLiteral("A"), QStringLiteral("text")},
                                    {QStringLiteral("k"), QStringLiteral("B"), QStringLiteral("number")}};
        ProjectTableRowModel model({ProjectMemoryService(*f->client)}, fair, buyers, columns,
                                   ProjectTablePreviewRow{QStringLiteral("r"), {{QStringLiteral("k"), 7}}});
        // The input started as "7" from the stored number, so this is a change; the blanks go when
        // it is converted.
        model.setValue(QStringLiteral("k"), QStringLiteral(" 8 "));
        QCOMPARE(model.changedPayload(), (JSONObject{{QStringLiteral("k"), 8}}));
    }

    // Editing one cell of a seeded row sends that cell alone, and every value the form could
    // not have written back as it was stored survives: a Boolean and a number under text
    // columns, a list, an object, text with blanks around it, an empty text, a column
    // without an id.
    void anEditLeavesTheOtherCellsAsStored()
    {
        const ProjectTablePreviewResponse table = buyersTable();
        // Kept from before the save, as the measure for each cell that must not move.
        const ProjectTablePreviewRow before = table.rows.first();
        auto model = editor(table, 0);
        // The spies have to be in place before save() runs, since they count only signals emitted
        // after they are made.
        QSignalSpy saved(model.get(), &ProjectTableRowModel::saved);
        QSignalSpy finished(model.get(), &ProjectTableRowModel::finished);
        model->setValue(QStringLiteral("samples"), QStringLiteral("8"));
        model->setFlag(QStringLiteral("ordered"), true);
        runTask(model->save());

        QCOMPARE(saved.count(), 1);
        QCOMPARE(finished.count(), 1);
        // The whole body is compared, so any further cell in the data would fail here. The partial
        // data goes with merge set, and the comparisons below show that the server then keeps the
        // cells left out.
        QCOMPARE(lastBody(f->server, "PATCH"),
                 (JSONObject{{QStringLiteral("data"), JSONObject{{QStringLiteral("samples"), 8}, {QStringLiteral("ordered"), true}}},
                             {QStringLiteral("merge"), true}}));
        JSONObject expected = before.data;
        expected.insert(QStringLiteral("samples"), 8);
        expected.insert(QStringLiteral("ordered"), true);
        const ProjectTablePreviewRow after = buyersTable().rows.first();
        // Cell by cell first, so that a failure stops near the cell that changed; the comparison
        // of the whole row after it also finds added or lost keys.
        for (const char* key : {"buyer", "visited", "interests", "contact", "budget", "remarks", "Follow-up"})
            QCOMPARE(after.data.value(QLatin1String(key)), before.data.value(QLatin1String(key)));
        QCOMPARE(after.data, expected);
    }

    // A field typed back to its first text, or a checkbox switched twice, counts as untouched:
    // nothing is sent, and the editor ends as after a save.
    void nothingIsSentWithoutAChange()
    {
        auto model = editor(buyersTable(), 0);
        QSignalSpy saved(model.get(), &ProjectTableRowModel::saved);
        QSignalSpy finished(model.get(), &ProjectTableRowModel::finished);
        // The first text carries blanks on both sides. Without them the field counts as changed,
        // even though both would convert to the same value, and the next line brings the first
        // text back.
        model->setValue(QStringLiteral("buyer"), QStringLiteral("Designtorget"));
        model->setValue(QStringLiteral("buyer"), QStringLiteral("  Designtorget  "));
        model->setFlag(QStringLiteral("visited"), false);
        model->setFlag(QStringLiteral("visited"), true);
        // Drops the recorded sign-in and table read, so that the check for no request at all
        // speaks of the save alone.
        f->server.clearRequests();
        runTask(model->save());
        QCOMPARE(count(f->server, "PATCH"), 0);
        QCOMPARE(f->server.requests().size(), size_t(0));
        QCOMPARE(finished.count(), 1);
        QCOMPARE(saved.count(), 1); // closes as after a save: the table reads its rows again
        QVERIFY(!model->isBusy());
    }

    // A new row has no stored cells to protect, so the whole payload goes out in a POST. Untouched
    // columns are null, except the checkbox "ordered", which is false; "visited" holds a Boolean
    // in the seeded row but is null here, since its column is no checkbox.
    void aNewRowSendsEveryColumn()
    {
        const ProjectTablePreviewResponse table = buyersTable();
        auto model = editor(table, std::nullopt);
        QCOMPARE(model->title(), QStringLiteral("New row"));
        model->setValue(QStringLiteral("buyer"), QStringLiteral(" Formex buyer "));
        model->setValue(QStringLiteral("samples"), QStringLiteral("3"));
        runTask(model->save());
        const JSONObject body = lastBody(f->server, "POST");
        // There is nothing to merge with when the row is new.
        QVERIFY(!body.contains(QStringLiteral("merge")));
        QCOMPARE(body.value(QStringLiteral("data")),
                 JSONValue(JSONObject{{QStringLiteral("buyer"), "Formex buyer"},
                                      {QStringLiteral("visited"), JSONValue()},
                                      {QStringLiteral("interests"), JSONValue()},
                                      {QStringLiteral("contact"), JSONValue()},
                                      {QStringLiteral("budget"), JSONValue()},
                                      {QStringLiteral("remarks"), JSONValue()},
                                      {QStringLiteral("Follow-up"), JSONValue()},
                                      {QStringLiteral("samples"), 3},
                                      {QStringLiteral("ordered"), false}}));
        QCOMPARE(buyersTable().total, table.total + 1);
    }

    // A refused save shows the service's text and keeps the inputs; a second failure
    // replaces the text; the editor is usable again after each.
    void aFailedSaveKeepsTheInputsAndShowsItsText()
    {
        auto model = editor(buyersTable(), 0);
        QSignalSpy finished(model.get(), &ProjectTableRowModel::finished);
        model->setFlag(QStringLiteral("ordered"), true);
        // The path has to name the very row the editor holds, the first of the seed, or the
        // scripted reply would not answer this save.
        f->server.script("PATCH", "/api/v2/projects/spring-trade-fair/tables/tbl_buyers/rows/row_b1",
                         {409, R"({"code":"row_locked","error":"Someone else is editing this row."})"});
        runTask(model->save());
        QCOMPARE(model->error(), QStringLiteral("Someone else is editing this row."));
        QVERIFY(!model->isBusy());
        QVERIFY(model->flag(QStringLiteral("ordered")));
        // The status says success but "row" is a number and not an object, so the reply cannot be
        // read as a row.
        f->server.script("PATCH", "/api/v2/projects/spring-trade-fair/tables/tbl_buyers/rows/row_b1", {200, R"({"row":1})"});
        runTask(model->save());
        // An unreadable row reply fails too, and its text replaces the first one.
        QVERIFY2(model->error().contains(QStringLiteral("row")), qPrintable(model->error()));
        // No failure may end the editor: finished stays silent both for the refusal and for the
        // unreadable reply, so the inputs remain for another try.
        QCOMPARE(finished.count(), 0);
    }

    // Ids go into the path as one encoded segment each.
    void idsAreEncodedInThePath()
    {
        // Each id holds a character that would change the address if sent raw: a slash would add a
        // segment and the question mark would start the query. Encoded they are %2F and %3F.
        ProjectTableRowModel model({ProjectMemoryService(*f->client)}, QStringLiteral("a/b"), QStringLiteral("t?x"),
                                   {{QStringLiteral("c"), QStringLiteral("C"), std::nullopt}},
                                   ProjectTablePreviewRow{QStringLiteral("r/1"), {}});
        // Without a change save() would send nothing and the path could not be checked.
        model.setValue(QStringLiteral("c"), QStringLiteral("x"));
        runTask(model.save());
        runTask(model.remove());
        const auto all = f->server.requests();
        // The save was run to its end before the delete, so it is the last request but one. Only
        // the addresses matter here, not how the server answered.
        QCOMPARE(all.at(all.size() - 2).target, std::string("/api/v2/projects/a%2Fb/tables/t%3Fx/rows/r%2F1"));
        QCOMPARE(all.back().method, std::string("DELETE"));
        QCOMPARE(all.back().target, std::string("/api/v2/projects/a%2Fb/tables/t%3Fx/rows/r%2F1"));
    }

    // A save or delete pressed just before the editor goes (the table sheet closed with it)
    // still reaches the service.
    void aWriteOutlivesTheEditor_data()
    {
        QTest::addColumn<bool>("remove");
        QTest::newRow("save") << false;
        QTest::newRow("delete") << true;
    }
    void aWriteOutlivesTheEditor()
    {
        QFETCH(bool, remove);
        const ProjectTablePreviewResponse table = buyersTable();
        const ProjectTablePreviewRow edited = table.rows.first();
        auto model = editor(table, 0);
        model->setValue(QStringLiteral("samples"), QStringLiteral("11"));
        // The write is started while the model lives, and its task is held apart from the model.
        auto writing = remove ? model->remove() : model->save();
        // The model goes while the write is under way, so the running task must not depend on it
        // from here on.
        model.reset();
        runTask(std::move(writing));
        // Keeps handling events until the request is recorded, instead of taking for granted that
        // it is there once the task has ended.
        QTRY_COMPARE(count(f->server, remove ? "DELETE" : "PATCH"), qsizetype(1));
        const ProjectTablePreviewResponse after = buyersTable();
        // Found by id, because positions shift once a row is deleted.
        const auto found = std::find_if(after.rows.cbegin(), after.rows.cend(),
                                        [&](const ProjectTablePreviewRow& r) { return r.id == edited.id; });
        if (remove) {
            QVERIFY(found == after.rows.cend());
        } else {
            QVERIFY(found != after.rows.cend());
            QCOMPARE(found->data.value(QStringLiteral("samples")), JSONValue(11));
        }
    }

    // Deleting ends with the same saved signal as a save. The second half covers an editor for a
    // new row: it has no stored row to delete, so remove() must send nothing.
    void removeDeletesTheRow()
    {
        const ProjectTablePreviewResponse table = buyersTable();
        auto model = editor(table, 1);
        QSignalSpy saved(model.get(), &ProjectTableRowModel::saved);
        runTask(model->remove());
        QCOMPARE(saved.count(), 1);
        const auto after = buyersTable();
        // The total alone would not tell which row went, so the id is looked for as well.
        QCOMPARE(after.total, table.total - 1);
        QVERIFY(std::none_of(after.rows.cbegin(), after.rows.cend(),
                             [&](const ProjectTablePreviewRow& r) { return r.id == table.rows.at(1).id; }));

        auto fresh = editor(after, std::nullopt);
        f->server.clearRequests();
        runTask(fresh->remove());
        QCOMPARE(f->server.requests().size(), size_t(0));
    }
};

// Starts a core application without a GUI; its event loop is what the tasks and the waiting checks
// run on. The class is declared in a source file, so the generated moc code has to be included
// below it.
QTEST_GUILESS_MAIN(TestProjectTableRowModel)
#include "tst_ProjectTableRowModel.moc"
