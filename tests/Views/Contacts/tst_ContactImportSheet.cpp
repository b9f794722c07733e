// The import sheet: the body each stage shows (a table), the first six warnings and the first
// five refused rows, and the sheet driven against the stand-in with a picker standing in for
// the file dialog: the file's name in the header, "Import contacts" only in the preview and
// pressed by Return, "Done" running the host's completion, and Cancel during an upload, which
// closes the sheet and cancels nothing.

#include "ContactImportFixtures.h"
#include "HeldReply.h"
#include "App/Shell/ContactsWiring.h"
#include "Net/Http/APIClient.h"
#include "StandInFixture.h"
#include "Views/Contacts/ContactImportSheet.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using Kind = ContactImportSheet::Piece::Kind;
using Piece = ContactImportSheet::Piece;
using State = ContactImportModel::State;
using Stage = ContactImportModel::Stage;

// Both types are columns of bodyOfEachStage_data, and QFETCH takes them back out of the table by
// exactly these types.
Q_DECLARE_METATYPE(ContactImportModel::State)
Q_DECLARE_METATYPE(QList<ContactImportSheet::Piece>)

namespace {

// The trial run behind the preview and the real upload both go to the adaImport path below, which
// repeats this id; the "dry_run" member of the body tells them apart.
const QString ada = QStringLiteral("2c7a5e18-4f90-4b3d-a6e1-9d0b8c3f5a27");
const std::string adaImport = "/api/v2/custom-agents/2c7a5e18-4f90-4b3d-a6e1-9d0b8c3f5a27/contacts/import";

// The rows are empty objects because the sheet's body uses just their number, as in "3 contacts
// ready to import". The remaining members stay at their defaults for the caller to fill in.
ContactImportPreview previewOf(int rows)
{
    ContactImportPreview preview;
    for (int i = 0; i < rows; ++i)
        preview.rows << JSONValue(JSONValue::Object{});
    return preview;
}

// The stage is the one thing set, so a table row shows which other members its expected body
// depends on.
State at(Stage stage)
{
    State state;
    state.stage = stage;
    return state;
}

// Counts from 1, so numbered("warning ", 6) ends with "warning 6" and equals the first six entries
// of a longer list of the same stem.
QStringList numbered(const QString& stem, int count)
{
    QStringList out;
    for (int i = 1; i <= count; ++i)
        out << stem + QString::number(i);
    return out;
}

// Gives each piece a line with its kind as a number and its text. It serves the failure message of
// bodyOfEachStage, where a bare comparison would not say which piece differs.
QString describe(const QList<Piece>& pieces)
{
    QStringList out;
    for (const Piece& p : pieces)
        out << QString::number(int(p.kind)) + QLatin1Char(':') + p.text;
    return out.join(QLatin1Char('\n'));
}

} // namespace

class tst_ContactImportSheet : public QObject {
    Q_OBJECT
    std::unique_ptr<StandInFixture> f;
    // Lives as long as the test object, across all its tests, and removes its files at the end;
    // the tests write under different file names.
    QTemporaryDir dir;
    int finished = 0;

    // The completion just counts and does not suspend, so a change in finished marks one run of
    // it. The test keeps no reference to the model, which lets cancelWhileUploading see when the
    // last holder lets go.
    std::shared_ptr<ContactImportModel> model()
    {
        return ContactImportModel::make(ContactImportTarget::agent(ada), contactImportServices(*f->client),
                                        [this]() -> QCoro::Task<void> {
                                            ++finished;
                                            co_return;
                                        });
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<StandInFixture>(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        f->signIn();
        // One test object serves all the tests, so the count has to start afresh each time.
        finished = 0;
    }
    void cleanup()
    {
        // Work still queued gets its turn before the client and server it may use are taken down.
        drainEvents();
        f.reset();
    }

    void bodyOfEachStage_data()
    {
        QTest::addColumn<State>("state");
        QTest::addColumn<QList<Piece>>("body");
        QTest::newRow("picking") << at(Stage::picking)
                                 << QList<Piece>{{Kind::intro, ContactImportSheet::pickingText},
                                                 {Kind::hint, ContactImportSheet::columnsHint},
                                                 {Kind::choose, QStringLiteral("Choose file\u2026")}};
        QTest::newRow("parsing") << at(Stage::parsing) << QList<Piece>{{Kind::busy, QStringLiteral("Reading the file\u2026")}};

        // Carries every remark at once to pin their order: headline, refused rows, the limit, the
        // service's warnings, the columns. The limit's sentence needs both maxRows and total, here
        // 5000 and 6000.
        State preview = at(Stage::preview);
        preview.preview = previewOf(3);
        preview.preview->skipped = 2;
        preview.preview->truncated = true;
        preview.preview->maxRows = 5000;
        preview.preview->total = 6000;
        preview.preview->warnings = QStringList{QStringLiteral("Column \"fax\" was left out")};
        preview.preview->columns = QStringList{QStringLiteral("name"), QStringLiteral("email")};
        QTest::newRow("preview, all remarks")
            << preview
            << QList<Piece>{{Kind::headline, QStringLiteral("3 contacts ready to import")},
                            {Kind::warning, QStringLiteral("2 rows the CRM refused")},
                            {Kind::warning, QStringLiteral("Only the first 5000 rows of 6000 will be imported.")},
                            {Kind::note, QStringLiteral("Column \"fax\" was left out")},
                            {Kind::mono, QStringLiteral("Columns: name, email")}};
        State bare = at(Stage::preview);
        bare.preview = previewOf(1);
        // A count of 0 and an empty list of columns are present but have nothing to say, so the
        // headline stands alone.
        bare.preview->skipped = 0;
        bare.preview->truncated = true; // without max_rows and total: not announced
        bare.preview->columns = QStringList();
        QTest::newRow("preview, no remarks") << bare << QList<Piece>{{Kind::headline, QStringLiteral("1 contacts ready to import")}};

        State uploading = at(Stage::uploading);
        uploading.uploaded = 2000;
        // A number above 9999 shows that no thousands separator is put in: 12500, whatever the
        // locale would prefer.
        uploading.totalRows = 12500;
        QTest::newRow("uploading, plain digits")
            << uploading << QList<Piece>{{Kind::busy, QStringLiteral("Importing 2000 of 12500\u2026")}};

        State done = at(Stage::done);
        done.created = 1200;
        done.updated = 3;
        done.batchID = QStringLiteral("B");
        QTest::newRow("done") << done
                              << QList<Piece>{{Kind::headline, QStringLiteral("Added 1200, updated 3")},
                                              {Kind::undo, QStringLiteral("Undo this import")}};
        State refused = done;
        refused.rejected = {{7, QStringLiteral("Email is not an address")}, {std::nullopt, std::nullopt}};
        QTest::newRow("done, refused rows")
            << refused
            << QList<Piece>{{Kind::headline, QStringLiteral("Added 1200, updated 3")},
                            {Kind::warning, QStringLiteral("2 rows the CRM refused")},
                            {Kind::mono, QStringLiteral("line 7: Email is not an address")},
                            {Kind::mono, QStringLiteral("line 0: rejected")},
                            {Kind::undo, QStringLiteral("Undo this import")}};
        // Copied from the refused state, so counts, refused rows and batch id are all still set;
        // the undone flag alone must replace them with the two closing lines.
        State undone = refused;
        undone.undone = true;
        QTest::newRow("undone")
            << undone << QList<Piece>{{Kind::headline, QStringLiteral("Import undone")}, {Kind::note, ContactImportSheet::undoneNote}};

        // Rows were created and a batch id is held, yet the failed stage shows neither the count
        // nor an undo, just the error and the way to another file.
        State failed = at(Stage::failed);
        failed.errorText = QStringLiteral("Import failed part-way through.");
        failed.created = 1000;
        failed.batchID = QStringLiteral("B");
        QTest::newRow("failed: no undo")
            << failed
            << QList<Piece>{{Kind::headline, QStringLiteral("Could not read this file")},
                            {Kind::error, QStringLiteral("Import failed part-way through.")},
                            {Kind::tryAnother, QStringLiteral("Try another file")}};
    }
    void bodyOfEachStage()
    {
        QFETCH(State, state);
        QFETCH(QList<Piece>, body);
        const QList<Piece> shown = ContactImportSheet::bodyFor(state);
        // Compares the lists whole, so a piece too many or out of order fails as well as a wrong
        // text.
        QVERIFY2(shown == body, qPrintable(describe(shown)));
    }

    // Ten warnings show the first six; twelve refused rows show their count and the first five.
    void firstWarningsAndRefusedRows()
    {
        State preview = at(Stage::preview);
        preview.preview = previewOf(2);
        preview.preview->warnings = numbered(QStringLiteral("warning "), 10);
        QStringList notes;
        // Only the notes are picked out, so the headline and any other piece may change without
        // touching this test.
        for (const Piece& p : ContactImportSheet::bodyFor(preview))
            if (p.kind == Kind::note)
                notes << p.text;
        QCOMPARE(notes, numbered(QStringLiteral("warning "), 6));

        State done = at(Stage::done);
        for (int i = 1; i <= 12; ++i)
            done.rejected.append({i + 1, QStringLiteral("reason %1").arg(i)});
        QStringList lines;
        QString count;
        for (const Piece& p : ContactImportSheet::bodyFor(done)) {
            if (p.kind == Kind::mono)
                lines << p.text;
            if (p.kind == Kind::warning)
                count = p.text;
        }
        // The count is that of all refused rows, not of the five listed.
        QCOMPARE(count, QStringLiteral("12 rows the CRM refused"));
        QCOMPARE(lines, (QStringList{QStringLiteral("line 2: reason 1"), QStringLiteral("line 3: reason 2"),
                                     QStringLiteral("line 4: reason 3"), QStringLiteral("line 5: reason 4"),
                                     QStringLiteral("line 6: reason 5")}));
    }

    // Choose a file, see its preview, press Return, see the result, undo, leave with "Done".
    void importThroughTheSheet()
    {
        QWidget window;
        window.resize(900, 700);
        window.show();
        QPointer<ContactImportSheet> sheet = ContactImportSheet::open(model(), &window);
        QVERIFY(QTest::qWaitForWindowExposed(sheet));
        QCOMPARE(sheet->size(), ContactImportSheet::sheetSize);
        QCOMPARE(sheet->fileLine()->text(), ContactImportSheet::noFileText);
        QVERIFY(!sheet->importButton()->isVisible());
        QCOMPARE(sheet->closeButton()->text(), QStringLiteral("Cancel"));
        const QUrl file = ContactImportFixtures::write(dir.path(), QStringLiteral("crm-export.csv"),
                                                       ContactImportFixtures::someRefused());
        // Set before the button is clicked, so the click gets this file at once and no dialog
        // waits for a user. The URL is captured by value and does not depend on the local
        // variable.
        sheet->setFilePicker([file](QWidget*) { return QList<QUrl>{file}; });
        QTest::mouseClick(sheet->bodyButton(Kind::choose), Qt::LeftButton);
        // Reading the file and asking the server for a preview take several turns of the event
        // loop, so the stage is waited for.
        QTRY_COMPARE(sheet->model().state().stage, Stage::preview);
        QCOMPARE(sheet->fileLine()->text(), QStringLiteral("crm-export.csv"));
        QVERIFY(sheet->importButton()->isVisible());
        QCOMPARE(sheet->importButton()->text(), QStringLiteral("Import contacts"));
        QCOMPARE(sheet->body().first().text, QStringLiteral("3 contacts ready to import"));

        // Return is the preview's default action.
        sheet->activateWindow();
        QTest::keyClick(sheet, Qt::Key_Return);
        QTRY_COMPARE(sheet->model().state().stage, Stage::done);
        QVERIFY(!sheet->importButton()->isVisible());
        QCOMPARE(sheet->closeButton()->text(), QStringLiteral("Done"));
        // Three rows were ready in the preview, but one is added: the preview's number is no
        // promise of what the import accepts.
        QCOMPARE(sheet->body().first().text, QStringLiteral("Added 1, updated 0"));
        // The completion may run a little after the stage has changed, hence the wait. It runs
        // three times in this test: after the import, after the undo and on "Done".
        QTRY_COMPARE(finished, 1);

        QTest::mouseClick(sheet->bodyButton(Kind::undo), Qt::LeftButton);
        QTRY_VERIFY(sheet->model().state().undone);
        QCOMPARE(sheet->body().first().text, QStringLiteral("Import undone"));
        // bodyButton gives null when the present body has no button of that kind, which is how the
        // undo is shown to be offered once.
        QVERIFY(!sheet->bodyButton(Kind::undo));
        QTRY_COMPARE(finished, 2);
        QTest::mouseClick(sheet->closeButton(), Qt::LeftButton);
        QTRY_VERIFY(!sheet);
        QCOMPARE(finished, 3);
    }

    // Return does nothing outside the preview: nothing is imported from the picking stage.
    void returnOutsideThePreview()
    {
        QWidget window;
        window.show();
        QPointer<ContactImportSheet> sheet = ContactImportSheet::open(model(), &window);
        QVERIFY(QTest::qWaitForWindowExposed(sheet));
        QTest::keyClick(sheet, Qt::Key_Return);
        // Gives an import wrongly started by Return time to show itself; checked straight after
        // the key press, the stage and the request count could still look untouched.
        drainEvents();
        // Return must not close the sheet either.
        QVERIFY(sheet);
        QCOMPARE(sheet->model().state().stage, Stage::picking);
        QCOMPARE(f->server.requests("POST", adaImport).size(), size_t(0));
    }

    // Cancel during the upload closes the sheet at once; the upload goes on to its end and the
    // host's completion runs once.
    void cancelWhileUploading()
    {
        HeldReply held;
        LocalServer* server = &f->server;
        // Tells the two uses of the path apart: a dry run is answered at once so that the sheet
        // can reach its preview, while real uploads wait. A body without "dry_run" reads as false
        // and counts as real.
        server->handle("POST", adaImport, [server, held](const httplib::Request& req, httplib::Response& res) {
            const bool dryRun =
                QJsonDocument::fromJson(QByteArray::fromStdString(req.body)).object().value("dry_run").toBool();
            if (!dryRun)
                held.wait();
            server->answerByRoutes(req, res);
        });
        QWidget window;
        window.show();
        QPointer<ContactImportSheet> sheet = ContactImportSheet::open(model(), &window);
        QVERIFY(QTest::qWaitForWindowExposed(sheet));
        // 2500 people need more than one upload, so the test can tell an import that ran to its
        // end from one that stopped after the request in flight.
        const QUrl file = ContactImportFixtures::write(dir.path(), QStringLiteral("big.csv"), ContactImportFixtures::people(2500));
        sheet->setFilePicker([file](QWidget*) { return QList<QUrl>{file}; });
        QTest::mouseClick(sheet->bodyButton(Kind::choose), Qt::LeftButton);
        QTRY_COMPARE(sheet->model().state().stage, Stage::preview);
        QTest::mouseClick(sheet->importButton(), Qt::LeftButton);
        QTRY_COMPARE(sheet->model().state().stage, Stage::uploading);
        // Still 0, because the first upload is held and nothing has been confirmed.
        QCOMPARE(sheet->body().first().text, QStringLiteral("Importing 0 of 2500\u2026"));
        // A weak pointer watches the model without keeping it alive; a shared one would make both
        // checks of expired() below meaningless.
        std::weak_ptr<ContactImportModel> import = sheet->model().shared_from_this();
        QCOMPARE(sheet->closeButton()->text(), QStringLiteral("Cancel"));
        QTest::mouseClick(sheet->closeButton(), Qt::LeftButton);
        QTRY_VERIFY(!sheet);
        // The sheet is gone and the reply still held, so the running import itself must be what
        // keeps the model alive.
        QVERIFY(!import.expired());
        // One release is enough for all the uploads: the later ones find the gate open and pass
        // straight through.
        held.release();
        QTRY_COMPARE(finished, 1);
        // Once the import has ended, nothing may hold on to the model any longer.
        QTRY_VERIFY(import.expired());
        // A second, late run of the completion would arrive here, which is why the count is
        // compared again afterwards.
        drainEvents();
        QCOMPARE(finished, 1);
        size_t chunks = 0;
        for (const RecordedRequest& r : f->server.requests("POST", adaImport))
            chunks += !QJsonDocument::fromJson(QByteArray::fromStdString(r.body)).object().value("dry_run").toBool();
        QCOMPARE(chunks, size_t(3));
    }
};

QTEST_MAIN(tst_ContactImportSheet)
#include "tst_ContactImportSheet.moc"
