#include "App/Shell/ArtifactsWiring.h"
#include "ViewModels/Artifacts/ArtifactPreviewModel.h"

#include "StandInFixture.h"
#include "TestSupport.h"
#include "ViewModels/Foundation/AddressOpener.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using Content = ArtifactPreviewModel::Content;
Q_DECLARE_METATYPE(Content)

// The artifact preview's load dispatch by type and document class against the stand-in
// service, and its save and open-externally actions.
class TestArtifactPreviewModel : public QObject {
    Q_OBJECT
    std::unique_ptr<StandInFixture> f;
    QTemporaryDir dir;

    QUrl file(const QString& name) const
    {
        return QUrl(f->baseURL().toString() + QStringLiteral("/artifacts/") + name);
    }
    ArtifactPreviewSelection selection(const QString& type, const QString& name, const QString& url,
                                       const QString& workspace = {}, const QString& agent = {},
                                       const QString& mime = {}) const
    {
        ArtifactPreviewSelection s;
        s.messageID = 41;
        s.artifact.type = type;
        s.artifact.name = name;
        if (!url.isEmpty())
            s.artifact.url = url.contains(QLatin1Char(':')) ? QUrl(url) : file(url);
        if (!workspace.isEmpty())
            s.artifact.workspaceID = workspace;
        if (!agent.isEmpty())
            s.agentID = agent;
        if (!mime.isEmpty())
            s.artifact.payload.insert(QStringLiteral("mime"), JSONValue(mime));
        return s;
    }
    std::unique_ptr<ArtifactPreviewModel> loaded(ArtifactPreviewSelection s)
    {
        auto model = std::make_unique<ArtifactPreviewModel>(std::move(s), artifactPreviewServices(*f->client));
        runTask(model->load());
        return model;
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<StandInFixture>(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        f->server.script("GET", "/bad-utf8", {200, "caf\xC3 ok", "text/markdown"});
    }
    void cleanup()
    {
        drainEvents();
        f.reset();
        AddressOpener::setOpener({});
    }

    void dispatch_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("workspace");
        QTest::addColumn<QString>("agent");
        QTest::addColumn<QString>("mime");
        QTest::addColumn<Content>("content");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("requests");
        QTest::addColumn<QString>("icon");
        QTest::newRow("note") << "note" << "Checklist" << "" << "note_launch" << "emp-1" << "" << Content::note << "" << 1
                              << "note.text";
        QTest::newRow("note without an employee") << "note" << "Checklist" << "" << "note_launch" << "" << ""
                                                  << Content::error << ArtifactPreviewModel::noNoteScopeText << 0 << "note.text";
        QTest::newRow("note the service lacks") << "note" << "Gone" << "" << "nope" << "emp-1" << "" << Content::error
                                                << "Not found" << 1 << "note.text";
        QTest::newRow("table") << "table" << "Stockists" << "" << "tbl_stockists" << "emp-1" << "" << Content::table << ""
                               << 2 << "tablecells";
        QTest::newRow("table without a workspace") << "table" << "Stockists" << "" << "" << "emp-1" << "" << Content::error
                                                   << ArtifactPreviewModel::noTableScopeText << 0 << "tablecells";
        QTest::newRow("Note is not a note") << "Note" << "Checklist" << "" << "note_launch" << "emp-1" << ""
                                            << Content::none << "" << 0 << "doc";
        QTest::newRow("pdf without an address") << "document" << "plan.pdf" << "" << "" << "" << "" << Content::error
                                                << ArtifactPreviewModel::noURLText << 0 << "doc.richtext";
        QTest::newRow("pdf by name, address without extension")
            << "document" << "plan.pdf" << "launch-plan" << "" << "" << "" << Content::pdf << "" << 1 << "doc.richtext";
        QTest::newRow("markdown by hint") << "document" << "Checklist" << "launch-checklist.md" << "" << "" << "text/markdown"
                                          << Content::markdown << "" << 1 << "doc.plaintext";
        QTest::newRow("markdown that fails") << "document" << "x.md" << "gone.md" << "" << "" << "" << Content::error
                                             << "HTTP 404" << 1 << "doc.plaintext";
        QTest::newRow("image") << "image" << "Swatch" << "swatch.png" << "" << "" << "" << Content::image << "" << 0 << "photo";
        QTest::newRow("image without an address") << "image" << "Swatch" << "" << "" << "" << "" << Content::none << "" << 0
                                                  << "photo";
        QTest::newRow("video") << "video" << "Clip" << "showroom.avi" << "" << "" << "" << Content::video << "" << 1
                               << "play.rectangle";
        QTest::newRow("video that fails") << "video" << "Clip" << "gone.avi" << "" << "" << "" << Content::error
                                          << "HTTP 404" << 1 << "play.rectangle";
        QTest::newRow("video without an address") << "video" << "Clip" << "" << "" << "" << "" << Content::none << "" << 0
                                                  << "play.rectangle";
        QTest::newRow("web link") << "link" << "Shop" << "https://shop.example.com/" << "" << "" << "" << Content::none
                                  << "" << 0 << "doc";
        QTest::newRow("image document is not fetched") << "document" << "a.png" << "swatch.png" << "" << "" << ""
                                                       << Content::none << "" << 0 << "doc";
    }
    void dispatch()
    {
        QFETCH(QString, type);
        QFETCH(QString, name);
        QFETCH(QString, url);
        QFETCH(QString, workspace);
        QFETCH(QString, agent);
        QFETCH(QString, mime);
        QFETCH(Content, content);
        QFETCH(QString, error);
        QFETCH(int, requests);
        QFETCH(QString, icon);
        f->server.clearRequests();
        const auto model = loaded(selection(type, name, url, workspace, agent, mime));
        QCOMPARE(model->content(), content);
        QCOMPARE(model->error().value_or(QString()), error);
        QCOMPARE(int(f->server.requests().size()), requests);
        QCOMPARE(model->icon(), icon);
        QVERIFY(!model->isLoading());
    }

    void loadedContentArrives()
    {
        const auto pdf = loaded(selection(QStringLiteral("document"), QStringLiteral("plan.pdf"), QStringLiteral("launch-plan")));
        QFile pdfFile(pdf->pdfPath());
        QVERIFY(pdfFile.open(QIODevice::ReadOnly));
        QVERIFY(pdfFile.readAll().startsWith("%PDF"));
        // A video is played from its download, which holds the clip the service sent.
        const auto video = loaded(selection(QStringLiteral("video"), QStringLiteral("Clip"), QStringLiteral("showroom.avi")));
        QFile videoFile(video->videoPath());
        QVERIFY(videoFile.open(QIODevice::ReadOnly));
        QVERIFY(videoFile.readAll().startsWith("RIFF"));
        const auto table = loaded(selection(QStringLiteral("table"), QStringLiteral("T"), {}, QStringLiteral("tbl_stockists"),
                                            QStringLiteral("emp-1")));
        QCOMPARE(table->table()->total, 12);
        // Bytes that are not UTF-8 still show, with replacement characters.
        const auto bad = loaded(selection(QStringLiteral("document"), QStringLiteral("x.md"),
                                          f->baseURL().toString() + QStringLiteral("/bad-utf8")));
        QCOMPARE(bad->content(), Content::markdown);
        QVERIFY(bad->markdownBody()->contains(QChar(0xFFFD)));
        QVERIFY(bad->markdownBody()->endsWith(QLatin1String(" ok")));
    }

    void saveWritesWhatThePreviewHolds()
    {
        const auto md = loaded(selection(QStringLiteral("document"), QStringLiteral("Checklist"),
                                         QStringLiteral("launch-checklist.md"), {}, {}, QStringLiteral("text/markdown")));
        QVERIFY(md->canSave());
        QCOMPARE(md->suggestedFileName(), QStringLiteral("Checklist.md"));
        f->server.clearRequests();
        const QString path = dir.filePath(QStringLiteral("Checklist.md"));
        runTask(md->save(path));
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), md->markdownBody()->toUtf8());
        QVERIFY(f->server.requests().empty()); // nothing downloaded again

        // An image is saved from its address; the name takes the address's extension.
        const auto image = loaded(selection(QStringLiteral("image"), QStringLiteral("Swatch"), QStringLiteral("swatch.png")));
        QCOMPARE(image->suggestedFileName(), QStringLiteral("Swatch.png"));
        const QString imagePath = dir.filePath(image->suggestedFileName());
        runTask(image->save(imagePath));
        QFile png(imagePath);
        QVERIFY(png.open(QIODevice::ReadOnly));
        QVERIFY(png.readAll().startsWith("\x89PNG"));
        QVERIFY(!image->notice());

        // A PDF is copied from its download, under its name with ".pdf".
        const auto pdf = loaded(selection(QStringLiteral("document"), QStringLiteral("Launch plan"),
                                          QStringLiteral("launch-plan"), {}, {}, QStringLiteral("application/pdf")));
        QCOMPARE(pdf->suggestedFileName(), QStringLiteral("Launch plan.pdf"));
        const QString pdfPath = dir.filePath(pdf->suggestedFileName());
        runTask(pdf->save(pdfPath));
        QFile copy(pdfPath);
        QFile original(pdf->pdfPath());
        QVERIFY(copy.open(QIODevice::ReadOnly) && original.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), original.readAll());

        // What the preview holds wins over the address: a note's Markdown body is written, not
        // the download of its address.
        ArtifactPreviewModel note(selection(QStringLiteral("note"), QString(), QStringLiteral("launch-plan.pdf")),
                                  artifactPreviewServices(*f->client));
        note.showLoaded({UserNote{QStringLiteral("n1"), QStringLiteral("Title"), QStringLiteral("# Body"), {}, {}, {}, {}},
                         {}, {}, {}, {}});
        QCOMPARE(note.suggestedFileName(), QStringLiteral("document.md"));
        f->server.clearRequests();
        const QString notePath = dir.filePath(QStringLiteral("document.md"));
        runTask(note.save(notePath));
        QFile noteFile(notePath);
        QVERIFY(noteFile.open(QIODevice::ReadOnly));
        QCOMPARE(noteFile.readAll(), QByteArray("# Body"));
        QVERIFY(f->server.requests().empty());

        // A table read from the workspace, without an address, cannot be saved.
        const auto table = loaded(selection(QStringLiteral("table"), QStringLiteral("T"), {}, QStringLiteral("tbl_stockists"),
                                            QStringLiteral("emp-1")));
        QVERIFY(!table->canSave());
    }

    // A failed save says so and leaves the preview as it was, and no file under the name.
    void failedSaveKeepsThePreview_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("writable");
        QTest::addColumn<QString>("noticeStart");
        QTest::newRow("unwritable folder") << "document" << "launch-checklist.md" << false << "Could not save the file: ";
        QTest::newRow("download fails") << "image" << "gone.png" << true << "HTTP 404";
    }
    void failedSaveKeepsThePreview()
    {
        QFETCH(QString, type);
        QFETCH(QString, url);
        QFETCH(bool, writable);
        QFETCH(QString, noticeStart);
        const auto model = loaded(selection(type, QStringLiteral("Thing.md"), url));
        const Content before = model->content();
        QVERIFY(before != Content::error);
        QSignalSpy notices(model.get(), &ArtifactPreviewModel::noticeChanged);
        const QString path = writable ? dir.filePath(QStringLiteral("Thing.md"))
                                      : dir.filePath(QStringLiteral("no-such-folder/Thing.md"));
        runTask(model->save(path));
        QCOMPARE(notices.count(), 1);
        QVERIFY2(model->notice() && model->notice()->startsWith(noticeStart), qPrintable(model->notice().value_or("-")));
        QCOMPARE(model->content(), before);
        QVERIFY(!model->error());
        QVERIFY(!QFile::exists(path));
    }

    void openExternallyTakesOnlyWebAddresses()
    {
        QList<QUrl> opened;
        AddressOpener::setOpener([&](const QUrl& url) { opened.append(url); });
        ArtifactPreviewModel web(selection(QStringLiteral("link"), QStringLiteral("Shop"), QStringLiteral("https://shop.example.com/")),
                                 artifactPreviewServices(*f->client));
        QVERIFY(web.openExternally());
        QCOMPARE(opened, (QList<QUrl>{QUrl(QStringLiteral("https://shop.example.com/"))}));
        QVERIFY(!web.notice());

        ArtifactPreviewModel local(selection(QStringLiteral("document"), QStringLiteral("x"), QStringLiteral("file:///etc/passwd")),
                                   artifactPreviewServices(*f->client));
        QVERIFY(!local.openExternally());
        QCOMPARE(local.notice(), std::optional<QString>(ArtifactPreviewModel::externalRefusedText));
        QCOMPARE(opened.size(), 1);
    }

    // A model that goes away while its load is on its way is never written to.
    void modelEndedDuringLoad()
    {
        auto model = std::make_unique<ArtifactPreviewModel>(
            selection(QStringLiteral("document"), QStringLiteral("plan.pdf"), QStringLiteral("launch-plan.pdf")),
            artifactPreviewServices(*f->client));
        auto loading = model->load();
        QVERIFY(model->isLoading());
        endAndDrain(model);
    }
};

QTEST_GUILESS_MAIN(TestArtifactPreviewModel)
#include "tst_ArtifactPreviewModel.moc"
