// The knowledge table sheet on the stand-in: the spinner, the grid and its footer, the text
// of each kind of cell, the failure shown only before any rows came, and the row editor it
// opens, whose save or delete makes the grid read its rows again.
#include "StandInFixture.h"
#include "TestSupport.h"
#include "ViewModels/Memory/ProjectMemoryTableModel.h"
#include "ViewModels/Memory/ProjectTableRowModel.h"
#include "Views/Memory/ProjectMemoryTableSheet.h"
#include "Views/Memory/ProjectTableRowSheet.h"
#include "Views/Widgets/AlertBox.h"
#include "Views/Widgets/ThemedSpinner.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

// Drives the sheet through its widgets and checks the outcome both on screen and in the requests
// the fixture's server recorded. A signed-in fixture is made for each test; open() then builds the
// model on its client and the sheet on that model, and cleanup() takes the three down in the
// opposite order. Rows arrive asynchronously, so tests that use the grid first wait for the
// model's preview. Tests that judge what an edit sends clear the recorded requests after that
// first read, so only later traffic counts. The cell text tests call the grid model's static
// function and open no sheet.
Q_DECLARE_METATYPE(JSONValue)

namespace {

using Column = ProjectKnowledgeTable::Column;

// The id the service is asked for. rowsPath spells it out again, so the two must change together.
const QString fair = QStringLiteral("spring-trade-fair");
const std::string rowsPath = "/api/v2/projects/spring-trade-fair/tables/tbl_buyers/rows";

// One entry per column of the grid's own model, in column order and as displayed, so at(7) is the
// text of the eighth column.
QStringList rowTexts(const QTableView& grid, int row)
{
    QStringList out;
    for (int c = 0; c < grid.model()->columnCount(); ++c)
        out.append(grid.model()->index(row, c).data().toString());
    return out;
}

} // namespace

class TestProjectMemoryTableSheet : public QObject {
    Q_OBJECT
    std::unique_ptr<StandInFixture> f;
    // Declared before the sheet, which is built on it by reference and so has to go first.
    std::unique_ptr<ProjectMemoryTableModel> model;
    std::unique_ptr<ProjectMemoryTableSheet> sheet;

    // Takes the project's first table, so the seed must list the table named in rowsPath first;
    // otherwise the requests checked under that path would belong to another table.
    ProjectKnowledgeTable buyers()
    {
        const auto memory = runTask(ProjectMemoryService(*f->client).memory(fair));
        return memory.tables->first();
    }

    // Takes the table by value so that a test can alter it first, as showsTheSeededRows does. Call
    // it once per test: a second call would replace the model while the earlier sheet still stands
    // on it.
    void open(ProjectKnowledgeTable table)
    {
        model = std::make_unique<ProjectMemoryTableModel>(
            ProjectMemoryTableModel::Services{ProjectMemoryService(*f->client)}, fair, std::move(table));
        sheet = std::make_unique<ProjectMemoryTableSheet>(*model);
        sheet->show();
    }

    // The page now in front. The error label is a page itself and is compared directly, while the
    // spinner and the grid sit inside their pages and are looked up below this widget.
    QWidget* shown() const { return sheet->findChild<QStackedWidget*>()->currentWidget(); }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<StandInFixture>(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        f->signIn();
    }
    void cleanup()
    {
        // The sheet goes before the model it was built on, and both go before the fixture whose
        // client the model's service uses. This also runs after a failed check, when a test has
        // returned early.
        sheet.reset();
        model.reset();
        f.reset();
    }

    // Each kind of JSON value as a cell shows it, whatever the column's type.
    void cellText_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("text");
        // Blanks at either end are part of the value and must not be trimmed.
        QTest::newRow("string as it stands") << R"({"c":"  spaced  "})" << "  spaced  ";
        QTest::newRow("empty string") << R"({"c":""})" << "\u2014";
        QTest::newRow("missing") << R"({})" << "\u2014";
        QTest::newRow("null") << R"({"c":null})" << "\u2014";
        QTest::newRow("whole number") << R"({"c":3})" << "3";
        QTest::newRow("whole double") << R"({"c":3.0})" << "3";
        // The sign of a negative zero is dropped, so the cell never reads "-0".
        QTest::newRow("negative zero") << R"({"c":-0.0})" << "0";
        QTest::newRow("fraction") << R"({"c":2.5})" << "2.5";
        QTest::newRow("shortest form") << R"({"c":0.1})" << "0.1";
        // 1e20 lies above the largest signed 64-bit integer, about 9.2e18, so it can't be shown
        // through an integer as 3.0 is and keeps its exponent form.
        QTest::newRow("beyond 64 bits") << R"({"c":1e20})" << "1e+20";
        QTest::newRow("true") << R"({"c":true})" << "true";
        QTest::newRow("false") << R"({"c":false})" << "false";
        QTest::newRow("array") << R"({"c":[1,"a",null]})" << R"([1,"a",null])";
        QTest::newRow("object") << R"({"c":{"k":[true]}})" << R"({"k":[true]})";
        // Nothing is stored under the id "c", so the value under the column's name is used.
        QTest::newRow("by name when the id has nothing") << R"({"Name":"n"})" << "n";
    }
    void cellText()
    {
        QFETCH(QString, data);
        QFETCH(QString, text);
        // Each data string has to be a JSON object, since the parsed result is dereferenced
        // without a check.
        const ProjectTablePreviewRow row{QStringLiteral("r"), *JSONValue::parse(data.toUtf8()).objectValue()};
        // The same text is expected for all three types: 3 stays "3" in a checkbox column and true
        // stays "true" in a number column.
        for (const char* type : {"text", "number", "checkbox"})
            QCOMPARE(ProjectTableGridModel::cellText(row, Column{QStringLiteral("c"), QStringLiteral("Name"),
                                                                 QString::fromLatin1(type)}),
                     text);
    }

    // A column without an id is looked up under "" before its name.
    void columnWithoutId()
    {
        const Column column{std::nullopt, QStringLiteral("Follow-up"), std::nullopt};
        // Both keys are present, so this settles the order: the value under the empty key wins
        // over the one under the name.
        QCOMPARE(ProjectTableGridModel::cellText({QStringLiteral("r"), {{QString(), "empty key"}, {QStringLiteral("Follow-up"), "name"}}},
                                                 column),
                 QStringLiteral("empty key"));
        QCOMPARE(ProjectTableGridModel::cellText({QStringLiteral("r"), {{QStringLiteral("Follow-up"), "name"}}}, column),
                 QStringLiteral("name"));
    }

    void showsTheSeededRows()
    {
        ProjectKnowledgeTable handed = buyers();
        // The table has nine columns, so the header says 8 while the grid still gets 9 from the
        // answer. Equal counts could not show which source each one uses.
        handed.columns.removeLast(); // the header counts the handed columns, the grid the answer's
        open(handed);
        // Checked before the first QTRY runs the event loop, while the rows are still on their
        // way.
        QCOMPARE(shown()->findChild<ThemedSpinner*>(), sheet->spinner());
        QTRY_VERIFY(model->preview().has_value());
        QCOMPARE(sheet->columnsLabel()->text(), QStringLiteral("8 columns \u00B7 click a row to edit"));
        // The 200 here is the same limit that the request below carries in its query.
        QCOMPARE(sheet->footerLabel()->text(), QStringLiteral("2 rows total \u00B7 showing up to 200"));
        QVERIFY(sheet->grid()->isVisibleTo(sheet.get()));
        const QTableView& grid = *sheet->grid();
        QCOMPARE(grid.model()->columnCount(), 9);
        QCOMPARE(grid.model()->headerData(6, Qt::Horizontal).toString(), QStringLiteral("Follow-up"));
        // Covers most kinds of cell in one stored row: outer blanks kept, array and object as
        // compact JSON, and a dash at place 5 where there is no value to show.
        QCOMPARE(rowTexts(grid, 0),
                 (QStringList{QStringLiteral("  Designtorget  "), QStringLiteral("true"), QStringLiteral(R"(["mugs","bowls"])"),
                              QStringLiteral(R"({"name":"Elin Berg","phone":"+46 8 555 0101"})"), QStringLiteral("15000"),
                              QStringLiteral("\u2014"), QStringLiteral("Call in May"), QStringLiteral("6"),
                              QStringLiteral("false")}));
        QCOMPARE(rowTexts(grid, 1).at(4), QStringLiteral("8200.5"));
        QCOMPARE(grid.horizontalHeader()->sectionSize(0), ProjectMemoryTableSheet::cellWidth);
        const auto requests = f->server.requests("GET", rowsPath);
        // Opening the sheet must read the rows once, not once for the model and again for the
        // sheet.
        QCOMPARE(requests.size(), size_t(1));
        QCOMPARE(requests.front().target, rowsPath + "?limit=200&order=asc");
    }

    void aFirstFailureShowsItsText()
    {
        // Scripted before open(), because opening starts the read. The status is 200 but the body
        // is not an answer the client accepts, so the failure comes from decoding and not from the
        // status.
        f->server.script("GET", rowsPath, {200, R"({"rows":[]})"});
        open(buyers());
        QTRY_VERIFY(!model->error().isEmpty());
        QVERIFY2(model->error().startsWith(QStringLiteral("Unexpected response: ")), qPrintable(model->error()));
        QCOMPARE(shown(), sheet->errorLabel());
        QCOMPARE(sheet->errorLabel()->text(), model->error());
    }

    // A read that fails after a good one leaves the grid and shows nothing.
    void aLaterFailureKeepsTheGrid()
    {
        open(buyers());
        QTRY_VERIFY(model->preview().has_value());
        // Set only after the first read succeeded, so that there are rows to keep when the next
        // one fails.
        f->server.script("GET", rowsPath, {500, R"({"error":"Database unavailable"})"});
        // Runs the load to its end, so the error can be compared at once without a QTRY.
        runTask(model->load());
        QCOMPARE(model->error(), QStringLiteral("Database unavailable"));
        QCOMPARE(shown()->findChild<QTableView*>(), sheet->grid());
        QCOMPARE(sheet->grid()->model()->rowCount(), 2);
    }

    // A click on a row opens its editor; a change saved there reads the rows again, and the
    // grid shows the edited cell beside the others as stored.
    void aRowOpensItsEditorAndASaveReloads()
    {
        open(buyers());
        QTRY_VERIFY(model->preview().has_value());
        QTableView& grid = *sheet->grid();
        // visualRect gives viewport coordinates, so the click has to go to the viewport and not to
        // the grid itself.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(1, 7)).center());
        ProjectTableRowSheet* editor = sheet->editorSheet();
        QVERIFY(editor);
        QCOMPARE(editor->model().row()->id, QStringLiteral("row_b2"));
        // The inputs stand in column order, so input 7 belongs to the cell that was clicked and to
        // at(7) below.
        auto* samples = qobject_cast<QLineEdit*>(editor->inputs().at(7));
        QVERIFY(samples);
        QCOMPARE(samples->text(), QStringLiteral("2"));
        // With the old "2" selected, the typed 5 replaces it; without this the two digits would
        // end up side by side.
        samples->selectAll();
        QTest::keyClicks(samples, QStringLiteral("5"));
        // Drops the first read of the rows, so the single GET counted at the end is the reload.
        f->server.clearRequests();
        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
        QTRY_VERIFY(!sheet->editorSheet());
        // A wait of its own: the editor can be gone before the answer to the reload has come.
        QTRY_COMPARE(rowTexts(grid, 1).at(7), QStringLiteral("5"));
        QCOMPARE(rowTexts(grid, 1).at(0), QStringLiteral("Lagerhaus"));
        QCOMPARE(rowTexts(grid, 1).at(2), QStringLiteral(R"(["vases"])"));
        QCOMPARE(f->server.requests("GET", rowsPath).size(), size_t(1));
    }

    // "Add row" opens an empty editor with the answer's columns.
    void addRowOpensANewRow()
    {
        open(buyers());
        QTRY_VERIFY(model->preview().has_value());
        QTest::mouseClick(sheet->addRowButton(), Qt::LeftButton);
        QVERIFY(sheet->editorSheet());
        QVERIFY(sheet->editorSheet()->model().isNew());
        QCOMPARE(sheet->editorSheet()->titleLabel()->text(), QStringLiteral("New row"));
        // A row that was never stored has nothing to delete, so there is no such button at all.
        QVERIFY(!sheet->editorSheet()->deleteButton());
        QCOMPARE(sheet->editorSheet()->inputs().size(), 9);
    }

    // Deleting asks first: "Cancel" there sends nothing and keeps the editor; "Delete"
    // deletes, closes the editor and reads the rows again.
    void deleteAsksFirst()
    {
        open(buyers());
        QTRY_VERIFY(model->preview().has_value());
        sheet->openEditor(0);
        ProjectTableRowSheet* editor = sheet->editorSheet();
        QVERIFY(editor && editor->deleteButton());

        QTest::mouseClick(editor->deleteButton(), Qt::LeftButton);
        AlertBox* box = editor->confirmation();
        QVERIFY(box);
        QCOMPARE(box->text(), ProjectTableRowSheet::confirmTitle);
        QCOMPARE(box->message(), ProjectTableRowSheet::confirmMessage);
        // Cleared before "Cancel" is pressed, so an empty record afterwards proves that nothing
        // was sent.
        f->server.clearRequests();
        // Buttons are found by role, so the test does not depend on their captions.
        for (QAbstractButton* button : box->buttons())
            if (box->buttonRole(button) == QMessageBox::RejectRole)
                button->click();
        QTRY_VERIFY(!editor->confirmation());
        QVERIFY(f->server.requests().empty());
        QCOMPARE(sheet->editorSheet(), editor);

        QTest::mouseClick(editor->deleteButton(), Qt::LeftButton);
        // The first box is gone by now, so the pointer must be fetched again.
        box = editor->confirmation();
        QVERIFY(box);
        for (QAbstractButton* button : box->buttons())
            if (box->buttonRole(button) == QMessageBox::DestructiveRole)
                button->click();
        QTRY_VERIFY(!sheet->editorSheet());
        QCOMPARE(f->server.requests("DELETE", rowsPath + "/row_b1").size(), size_t(1));
        QTRY_COMPARE(sheet->grid()->model()->rowCount(), 1);
        // The footer has one wording for all counts, hence "1 rows".
        QCOMPARE(sheet->footerLabel()->text(), QStringLiteral("1 rows total \u00B7 showing up to 200"));
    }

    // Save with nothing changed writes nothing and ends as a save does: the editor closes and
    // the rows are read again.
    void anUnchangedSaveClosesAsASaveDoes()
    {
        open(buyers());
        QTRY_VERIFY(model->preview().has_value());
        sheet->openEditor(1);
        ProjectTableRowSheet* editor = sheet->editorSheet();
        QVERIFY(editor);
        f->server.clearRequests();
        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
        QTRY_VERIFY(!sheet->editorSheet());
        // Waits for the reload first; the total of one below then shows that no write went out
        // beside it.
        QTRY_COMPARE(f->server.requests("GET", rowsPath).size(), size_t(1));
        QCOMPARE(f->server.requests().size(), size_t(1));
        QCOMPARE(rowTexts(*sheet->grid(), 1).at(0), QStringLiteral("Lagerhaus"));
    }

    // "Cancel" closes the editor at once; a save that runs goes on and still reloads.
    void cancelLetsARunningSaveFinish()
    {
        open(buyers());
        QTRY_VERIFY(model->preview().has_value());
        sheet->openEditor(0);
        ProjectTableRowSheet* editor = sheet->editorSheet();
        // Sets the value in the editor's model by column id and so needs no typing.
        editor->model().setValue(QStringLiteral("samples"), QStringLiteral("9"));
        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
        // Compared right after the click, before the event loop can deliver the answer, so the
        // save is still running here and when "Cancel" is pressed.
        QCOMPARE(editor->saveButton()->text(), QStringLiteral("Saving\u2026"));
        QVERIFY(!editor->saveButton()->isEnabled());
        QVERIFY(editor->cancelButton()->isEnabled());
        QTest::mouseClick(editor->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(!sheet->editorSheet());
        // The 9 can only come from rows read after the save was stored, so both the save and the
        // reload must outlive the editor.
        QTRY_COMPARE(rowTexts(*sheet->grid(), 0).at(7), QStringLiteral("9"));
    }
};

// The test class is declared in this .cpp file, so the moc output has to be included after it.
QTEST_MAIN(TestProjectMemoryTableSheet)
#include "tst_ProjectMemoryTableSheet.moc"
