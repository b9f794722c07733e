// The import of a file of contacts against the stand-in: the file read and refused (too large,
// no text) before anything is sent, the dry run with the whole decoded text, the upload in
// chunks of 1000 under one batch with the answers summed, a chunk that fails part-way, the
// refused rows, a preview cut short by the service, the undo, and a project's book.

#include "ContactImportFixtures.h"
#include "Net/Http/APIClient.h"
#include "StandInFixture.h"
#include "ViewModels/Contacts/ContactImportModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using Stage = ContactImportModel::Stage;

namespace {

const QString ada = QStringLiteral("2c7a5e18-4f90-4b3d-a6e1-9d0b8c3f5a27");
const std::string adaImport = "/api/v2/custom-agents/2c7a5e18-4f90-4b3d-a6e1-9d0b8c3f5a27/contacts/import";
const std::string adaBook = "/api/v2/custom-agents/2c7a5e18-4f90-4b3d-a6e1-9d0b8c3f5a27/contacts";

QJsonObject bodyOf(const RecordedRequest& request)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).object();
}

// The requests that sent rows (not the dry run), in order.
std::vector<QJsonObject> chunksSent(LocalServer& server, const std::string& path)
{
    std::vector<QJsonObject> chunks;
    for (const RecordedRequest& r : server.requests("POST", path))
        if (!bodyOf(r).value("dry_run").toBool())
            chunks.push_back(bodyOf(r));
    return chunks;
}

} // namespace

class TestContactImportModel : public QObject {
    Q_OBJECT
    std::unique_ptr<StandInFixture> f;
    QTemporaryDir dir;
    int finished = 0;

    std::shared_ptr<ContactImportModel> model(ContactImportTarget target = ContactImportTarget::agent(ada))
    {
        return ContactImportModel::make(std::move(target),
                                        {ContactsService(*f->client), ProjectContactsService(*f->client)},
                                        [this]() -> QCoro::Task<void> {
                                            ++finished;
                                            co_return;
                                        });
    }
    void start(StandInOptions options = {})
    {
        f = std::make_unique<StandInFixture>(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString(),
                                             std::move(options));
        f->signIn();
        finished = 0;
    }
    // The model in its preview of `bytes`.
    std::shared_ptr<ContactImportModel> previewOf(const QByteArray& bytes, const QString& name = QStringLiteral("people.csv"))
    {
        auto made = model();
        runTask(made->handlePick({ContactImportFixtures::write(dir.path(), name, bytes)}));
        return made;
    }
    qint64 bookTotal()
    {
        const QByteArray body = runTask(plainRequest(*f->client, QStringLiteral("GET"),
                                                     QString::fromStdString(adaBook).mid(1)));
        return QJsonDocument::fromJson(body).object().value("total").toInteger();
    }

private Q_SLOTS:
    void init() { start(); }
    void cleanup() { f.reset(); }

    // 1000 rows are one request, 1001 two, 2500 three of 1000, 1000 and 500, in order and under
    // one batch; `uploaded` counts the rows answered after each answer.
    void chunking_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QList<int>>("chunks");
        QTest::newRow("1000") << 1000 << QList<int>{1000};
        QTest::newRow("1001") << 1001 << QList<int>{1000, 1};
        QTest::newRow("2500") << 2500 << QList<int>{1000, 1000, 500};
    }
    void chunking()
    {
        QFETCH(int, rows);
        QFETCH(QList<int>, chunks);
        auto import = previewOf(ContactImportFixtures::people(rows));
        QCOMPARE(import->state().stage, Stage::preview);
        QCOMPARE(import->state().totalRows, rows);
        QList<qint64> uploaded;
        connect(import.get(), &ContactImportModel::changed, this, [&] {
            if (import->state().stage == Stage::uploading)
                uploaded << import->state().uploaded;
        });
        runTask(import->upload());
        QCOMPARE(import->state().stage, Stage::done);
        QCOMPARE(finished, 1);

        const std::vector<QJsonObject> sent = chunksSent(f->server, adaImport);
        QCOMPARE(int(sent.size()), chunks.size());
        const QString batch = import->state().batchID;
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"))
                    .match(batch).hasMatch());
        QList<qint64> expected{0};
        qint64 line = 2; // the stand-in numbers the rows by their line in the file
        for (size_t i = 0; i < sent.size(); ++i) {
            QCOMPARE(sent[i].value("batch_id").toString(), batch);
            const QJsonArray chunk = sent[i].value("rows").toArray();
            QCOMPARE(chunk.size(), chunks[int(i)]);
            QCOMPARE(chunk.first().toObject().value("line").toInteger(), line); // in order
            line += chunk.size();
            expected << expected.last() + chunk.size();
        }
        QCOMPARE(uploaded, expected);
        QCOMPARE(import->state().uploaded, rows);
        QCOMPARE(import->state().created, rows);
        QCOMPARE(import->state().updated, 0);
        QCOMPARE(bookTotal(), rows);
    }

    // A second chunk that fails stops the upload: the first chunk stays stored and counted,
    // the service's text (or the fixed one) is shown, and neither undo nor `onFinished` follow.
    void failedSecondChunk_data()
    {
        QTest::addColumn<bool>("serviceText");
        QTest::addColumn<QString>("text");
        QTest::newRow("the service's text") << true << "The contact store is busy. Try the rest of the file later.";
        QTest::newRow("a refusal without words") << false << "Import failed part-way through.";
    }
    void failedSecondChunk()
    {
        QFETCH(bool, serviceText);
        StandInOptions options;
        options.failSecondImportChunk = serviceText;
        start(std::move(options));
        if (!serviceText) {
            // The second chunk is refused with an empty text.
            auto chunk = std::make_shared<int>(0);
            LocalServer* server = &f->server;
            server->handle("POST", adaImport, [server, chunk](const httplib::Request& req, httplib::Response& res) {
                const bool dryRun = QJsonDocument::fromJson(QByteArray::fromStdString(req.body)).object().value("dry_run").toBool();
                if (!dryRun && ++*chunk == 2) {
                    res.status = 500;
                    res.set_content(QJsonDocument(QJsonObject{{"error", ""}}).toJson().toStdString(), "application/json");
                    return;
                }
                server->answerByRoutes(req, res);
            });
        }
        auto import = previewOf(ContactImportFixtures::people(2500));
        runTask(import->upload());
        QCOMPARE(import->state().stage, Stage::failed);
        QTEST(import->state().errorText, "text");
        QCOMPARE(import->state().created, 1000);
        QCOMPARE(import->state().uploaded, 1000);
        QVERIFY(!import->state().batchID.isEmpty());
        QCOMPARE(chunksSent(f->server, adaImport).size(), size_t(2)); // nothing after the failure
        QCOMPARE(finished, 0);
        QCOMPARE(bookTotal(), 1000);
        // The failed stage offers no undo.
        runTask(import->undo());
        QCOMPARE(f->server.requests("POST", adaImport + "/undo").size(), size_t(0));
    }

    // Reading the file: what reaches the dry run, and what is refused before anything is sent.
    void reading_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("sent");  // a part of the text the dry run gets
        QTest::addColumn<QString>("error"); // empty: the preview is shown
        QTest::newRow("UTF-8 with its mark") << ContactImportFixtures::utf8WithMark() << "name,email\nZoë Lind" << "";
        QTest::newRow("Russian in Windows-1251") << ContactImportFixtures::russian1251() << "Иван Петров,ivan@example.ru" << "";
        QTest::newRow("Müller, café in Windows-1252") << ContactImportFixtures::western1252()
                                                       << "Anna Müller,anna@mueller.example,Café Blau" << "";
        QTest::newRow("a NUL byte") << ContactImportFixtures::withNul() << "" << "This file is not text we can read.";
        QTest::newRow("a header and no rows") << QByteArray("name,email\n") << "name,email" << "This file has no rows.";
        QTest::newRow("empty") << QByteArray() << "" << "This file has no rows.";
    }
    void reading()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, sent);
        QFETCH(QString, error);
        auto import = previewOf(file, QStringLiteral("list.csv"));
        QCOMPARE(import->state().fileName, QStringLiteral("list.csv"));
        QCOMPARE(import->state().stage, error.isEmpty() ? Stage::preview : Stage::failed);
        QCOMPARE(import->state().errorText, error);
        const auto dryRuns = f->server.requests("POST", adaImport);
        if (sent.isEmpty() && !file.isEmpty()) {
            QCOMPARE(dryRuns.size(), size_t(0)); // refused before anything is sent
            return;
        }
        QCOMPARE(dryRuns.size(), size_t(1));
        const QJsonObject body = bodyOf(dryRuns.front());
        QCOMPARE(body.value("dry_run"), QJsonValue(true));
        QVERIFY2(body.value("csv").toString().contains(sent), qPrintable(body.value("csv").toString()));
        QVERIFY(!body.value("csv").toString().startsWith(QChar(0xFEFF))); // a byte-order mark is no text
    }

    // A file over 8 MiB is refused unread; one of exactly 8 MiB is sent.
    void sizeRefusal()
    {
        QByteArray big = ContactImportFixtures::people(3);
        big.append(QByteArray(8 * 1024 * 1024 - big.size() + 1, ' '));
        auto import = previewOf(big);
        QCOMPARE(import->state().stage, Stage::failed);
        QCOMPARE(import->state().errorText, QStringLiteral("This file is too large to import (over 8 MiB)."));
        QCOMPARE(f->server.requests("POST", adaImport).size(), size_t(0));

        big.chop(1);
        auto fits = previewOf(big);
        QCOMPARE(fits->state().stage, Stage::preview);
        QCOMPARE(fits->state().totalRows, 3);
    }

    // No file chosen changes nothing; another file after a failure replaces the name and the preview.
    void pickingAgain()
    {
        auto import = model();
        runTask(import->handlePick({}));
        QCOMPARE(import->state(), ContactImportModel::State());
        runTask(import->handlePick({ContactImportFixtures::write(dir.path(), QStringLiteral("bad.bin"),
                                                                   ContactImportFixtures::withNul())}));
        QCOMPARE(import->state().stage, Stage::failed);
        import->tryAnother();
        QCOMPARE(import->state().stage, Stage::picking);
        QVERIFY(import->state().errorText.isEmpty());
        QCOMPARE(import->state().fileName, QStringLiteral("bad.bin"));
        runTask(import->handlePick({ContactImportFixtures::write(dir.path(), QStringLiteral("good.csv"),
                                                                   ContactImportFixtures::people(4))}));
        QCOMPARE(import->state().stage, Stage::preview);
        QCOMPARE(import->state().fileName, QStringLiteral("good.csv"));
        QCOMPARE(import->state().totalRows, 4);
    }

    // Rows the service refuses are collected with their lines and reasons.
    void refusedRows()
    {
        auto import = previewOf(ContactImportFixtures::someRefused());
        QCOMPARE(import->state().totalRows, 3);
        runTask(import->upload());
        QCOMPARE(import->state().stage, Stage::done);
        QCOMPARE(import->state().created, 1);
        QCOMPARE(ContactImportModel::rejectedLines(import->state()),
                 (QStringList{QStringLiteral("line 3: Email is not an address"),
                              QStringLiteral("line 4: Email is not an address")}));
        QCOMPARE(ContactImportModel::rejectedCountLine(import->state()), QStringLiteral("2 rows the CRM refused"));
    }

    // The service previews at most 5,000 of 6,000 rows and says so; the upload sends exactly those.
    void truncatedPreview()
    {
        auto import = previewOf(ContactImportFixtures::people(6000));
        QCOMPARE(import->state().totalRows, 5000);
        QCOMPARE(ContactImportModel::truncatedLine(import->state()),
                 QStringLiteral("Only the first 5000 rows of 6000 will be imported."));
        runTask(import->upload());
        QCOMPARE(import->state().uploaded, 5000);
        QCOMPARE(chunksSent(f->server, adaImport).size(), size_t(5));
        QCOMPARE(bookTotal(), 5000);
    }

    // The undo archives what the batch created and runs `onFinished` again; the stage stays done.
    void undo()
    {
        auto import = previewOf(ContactImportFixtures::people(12));
        runTask(import->upload());
        QCOMPARE(bookTotal(), 12);
        runTask(import->undo());
        QCOMPARE(import->state().stage, Stage::done);
        QVERIFY(import->state().undone);
        QCOMPARE(finished, 2);
        const auto undos = f->server.requests("POST", adaImport + "/undo");
        QCOMPARE(undos.size(), size_t(1));
        QCOMPARE(bodyOf(undos.front()), (QJsonObject{{"batch_id", import->state().batchID}}));
        QCOMPARE(bookTotal(), 0);
        runTask(import->finish()); // "Done"
        QCOMPARE(finished, 3);
    }

    // A project's book takes the same three steps on its own paths.
    void projectBook()
    {
        auto import = model(ContactImportTarget::project(QStringLiteral("berlin-pop-up")));
        runTask(import->handlePick({ContactImportFixtures::write(dir.path(), QStringLiteral("p.csv"),
                                                                   ContactImportFixtures::people(3, "berlin.example"))}));
        QCOMPARE(import->state().stage, Stage::preview);
        runTask(import->upload());
        runTask(import->undo());
        QVERIFY(import->state().undone);
        const std::string path = "/api/v2/projects/berlin-pop-up/contacts/import";
        QCOMPARE(f->server.requests("POST", path).size(), size_t(2));
        QCOMPARE(f->server.requests("POST", path + "/undo").size(), size_t(1));
        QCOMPARE(f->server.requests("POST", adaImport).size(), size_t(0));
    }

    // The model stays while its step runs, though nothing else holds it.
    void outlivesItsHolder()
    {
        auto import = previewOf(ContactImportFixtures::people(1500));
        std::weak_ptr<ContactImportModel> watch = import;
        auto running = import->upload();
        import.reset();
        QVERIFY(!watch.expired());
        QTRY_COMPARE(finished, 1);
        QTRY_VERIFY(watch.expired());
        QCOMPARE(bookTotal(), 1500);
    }
};

QTEST_GUILESS_MAIN(TestContactImportModel)
#include "tst_ContactImportModel.moc"
