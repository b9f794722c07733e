// The overview's materials card state: which materials are listed and counted, adding a
// link (the failed one kept, one typed on meanwhile kept), uploads and drops, the shared
// error line, and where a material's address may open.

#include "Net/Http/APIClient.h"
#include "App/Shell/SidePanelWiring.h"
#include "Core/Foundation/APIError.h"
#include "IdsOf.h"
#include "MaterialsHostDouble.h"
#include "TestSupport.h"
#include "ViewModels/Foundation/AddressOpener.h"
#include "ViewModels/Projects/ProjectMaterialsModel.h"
#include "ViewModels/SidePanel/SidePanelModel.h"

#include <QSignalSpy>
#include <QTest>

namespace {

const QUrl service(QStringLiteral("https://app.varnel.example"));

ProjectFile material(int n, const QString& source = QStringLiteral("upload"), const QString& url = {})
{
    ProjectFile file;
    file.id = QStringLiteral("f%1").arg(n);
    file.name = QStringLiteral("File %1.pdf").arg(n);
    file.source = source;
    file.url = url.isEmpty() ? QStringLiteral("/uploads/f%1.pdf").arg(n) : url;
    return file;
}

QList<ProjectFile> materials(int count)
{
    QList<ProjectFile> out;
    for (int i = 1; i <= count; ++i)
        out.append(material(i));
    return out;
}

} // namespace

class TestProjectMaterialsModel : public QObject {
    Q_OBJECT
    std::unique_ptr<MaterialsHostDouble> host;
    std::unique_ptr<ProjectMaterialsModel> model;
    QList<QUrl> desktop;

private Q_SLOTS:
    void init()
    {
        desktop.clear();
        host = std::make_unique<MaterialsHostDouble>();
        model = std::make_unique<ProjectMaterialsModel>(host->host(), service);
        AddressOpener::setOpener([this](const QUrl& url) { desktop.append(url); });
    }
    void cleanup()
    {
        AddressOpener::setOpener({});
        model.reset();
        host.reset();
        drainEvents();
    }

    // The first four in the host's order; the rest counted, never listed.
    void listed_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<int>("hidden");
        QTest::newRow("none") << 0 << QStringList() << 0;
        QTest::newRow("four") << 4 << QStringList{"f1", "f2", "f3", "f4"} << 0;
        QTest::newRow("five") << 5 << QStringList{"f1", "f2", "f3", "f4"} << 1;
        QTest::newRow("a thousand") << 1000 << QStringList{"f1", "f2", "f3", "f4"} << 996;
    }
    void listed()
    {
        QFETCH(int, count);
        QFETCH(QStringList, listed);
        QFETCH(int, hidden);
        model->setFiles(materials(count));
        QCOMPARE(idsOf(model->visibleFiles()), listed);
        QCOMPARE(model->hiddenCount(), hidden);
    }

    // The address goes without the blanks around it; a failed add keeps the text for the
    // owner to correct and shows the host's words; a successful one clears both.
    void addingALink()
    {
        model->setLinkDraft(QStringLiteral("  \n kilnandco.example/press \t"));
        QVERIFY(model->canAddLink());
        auto first = model->addLink();
        QVERIFY(model->isAddingLink());
        QVERIFY(!model->canAddLink());
        auto again = model->addLink(); // one at a time
        QCOMPARE(host->linksSent, QStringList{QStringLiteral("kilnandco.example/press")});
        host->links.answer(QStringLiteral("A link has to start with http:// or https://"));
        QVERIFY(!model->isAddingLink());
        QCOMPARE(model->error(), QStringLiteral("A link has to start with http:// or https://"));
        QCOMPARE(model->linkDraft(), QStringLiteral("  \n kilnandco.example/press \t"));

        model->setLinkDraft(QStringLiteral("https://kilnandco.example/press"));
        auto second = model->addLink();
        QVERIFY(model->error().isEmpty()); // cleared as the add starts
        host->links.answer(std::nullopt);
        QVERIFY(model->linkDraft().isEmpty());
        QVERIFY(model->error().isEmpty());
    }

    // The host took the link as it stood when sent; what the owner typed on meanwhile stays.
    void typingOnWhileAddingKeepsTheNewerLink()
    {
        model->setLinkDraft(QStringLiteral("https://kilnandco.example/press"));
        auto adding = model->addLink();
        model->setLinkDraft(QStringLiteral("https://kilnandco.example/press/2025"));
        host->links.answer(std::nullopt);
        QVERIFY(!model->isAddingLink());
        QCOMPARE(host->linksSent, QStringList{QStringLiteral("https://kilnandco.example/press")});
        QCOMPARE(model->linkDraft(), QStringLiteral("https://kilnandco.example/press/2025"));
        QVERIFY(model->canAddLink());
    }

    void blankLinksAreNotSent_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing") << QString();
        QTest::newRow("spaces and line breaks") << QStringLiteral("  \n\t \r\n ");
    }
    void blankLinksAreNotSent()
    {
        QFETCH(QString, text);
        model->setLinkDraft(text);
        QVERIFY(!model->canAddLink());
        auto adding = model->addLink();
        QVERIFY(host->linksSent.isEmpty());
        QVERIFY(!model->isAddingLink());
    }

    // Every address goes to the host, in order, the card cutting nothing; a second upload
    // and drops wait for the first to end; adding a link still works meanwhile.
    void uploading()
    {
        QList<QUrl> twelve;
        for (int i = 0; i < 12; ++i)
            twelve.append(QUrl::fromLocalFile(QStringLiteral("/home/ada/photo-%1.jpg").arg(i)));
        twelve.append(QUrl(QStringLiteral("https://kilnandco.example/")));
        QVERIFY(model->acceptsDrop(twelve));
        QVERIFY(!model->acceptsDrop({}));
        auto first = model->upload(twelve);
        QCOMPARE(host->uploadsSent, QList<QList<QUrl>>{twelve});
        QVERIFY(model->isUploading());
        QVERIFY(!model->acceptsDrop(twelve));
        auto second = model->upload(twelve);
        QCOMPARE(host->uploadsSent.size(), 1);

        model->setLinkDraft(QStringLiteral("https://kilnandco.example/press"));
        auto link = model->addLink();
        QCOMPARE(host->linksSent.size(), 1);
        host->links.answer(QStringLiteral("Could not add the link."));
        QVERIFY(model->isUploading());

        // The upload ends last: its answer stands, and an upload without failures clears
        // what the link left.
        host->uploads.answer(std::nullopt);
        QVERIFY(!model->isUploading());
        QVERIFY(model->error().isEmpty());
        QVERIFY(model->acceptsDrop(twelve));
    }

    // Each operation clears the line when it starts; the last to end writes it.
    void theSharedErrorLine()
    {
        model->setLinkDraft(QStringLiteral("kiln"));
        auto link = model->addLink();
        host->links.answer(QStringLiteral("A link has to start with http:// or https://"));
        auto upload = model->upload({QUrl::fromLocalFile(QStringLiteral("/home/ada/gone.txt"))});
        QVERIFY(model->error().isEmpty());
        host->uploads.answer(QStringLiteral("gone.txt: File could not be read."));
        QCOMPARE(model->error(), QStringLiteral("gone.txt: File could not be read."));
        auto again = model->addLink();
        QVERIFY(model->error().isEmpty());
        host->links.answer(std::nullopt);
        QVERIFY(model->error().isEmpty());
    }

    // Only an http or https address with a host opens, a relative one taken against the
    // service; anything else leaves the row inert.
    void addresses_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("opens");
        QTest::newRow("https") << "https://files.example.com/a.pdf" << "https://files.example.com/a.pdf";
        QTest::newRow("http") << "http://kilnandco.example/about" << "http://kilnandco.example/about";
        QTest::newRow("scheme in capitals") << "HTTPS://Kilnandco.example/x" << "https://kilnandco.example/x";
        QTest::newRow("a path on the service") << "/uploads/a.pdf" << "https://app.varnel.example/uploads/a.pdf";
        QTest::newRow("a relative path") << "uploads/a.pdf" << "https://app.varnel.example/uploads/a.pdf";
        QTest::newRow("javascript") << "javascript:alert(1)" << "";
        QTest::newRow("a local file") << "file:///etc/passwd" << "";
        QTest::newRow("data") << "data:text/html,<b>hi</b>" << "";
        QTest::newRow("ftp") << "ftp://files.example.com/a.pdf" << "";
        QTest::newRow("no host") << "https:///a.pdf" << "";
        QTest::newRow("without a scheme: the service's") << "//cdn.example/a.pdf" << "https://cdn.example/a.pdf";
        QTest::newRow("nothing") << "" << "";
    }
    void addresses()
    {
        QFETCH(QString, url);
        QFETCH(QString, opens);
        ProjectFile file = material(1);
        file.url = url;
        const std::optional<QUrl> address = model->address(file);
        QCOMPARE(address ? address->toString() : QString(), opens);
        QCOMPARE(model->open(file), !opens.isEmpty());
        QCOMPARE(desktop, opens.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(opens)});
    }

    // With a side panel, a web page opens in its browser and a document in its preview;
    // the desktop's opener is not asked. An inert address goes to neither.
    void inTheSidePanel()
    {
        SidePanelModel panel(sidePanelServices(APIClient::shared()));
        model->setSidePanel(&panel);
        ProjectFile page = material(1, QStringLiteral("link"), QStringLiteral("https://kilnandco.example/about"));
        page.name = QStringLiteral("About the studio");
        QVERIFY(model->open(page));
        QVERIFY(panel.content());
        QCOMPARE(panel.content()->id(), QStringLiteral("web|https://kilnandco.example/about"));
        QVERIFY(model->open(material(2)));
        const QUrl pdf(QStringLiteral("https://app.varnel.example/uploads/f2.pdf"));
        QVERIFY(panel.content()->document());
        QCOMPARE(panel.content()->document()->artifact.url, std::optional<QUrl>(pdf));
        QVERIFY(!model->open(material(3, QStringLiteral("upload"), QStringLiteral("javascript:alert(1)"))));
        QCOMPARE(panel.content()->document()->artifact.url, std::optional<QUrl>(pdf));
        QVERIFY(desktop.isEmpty());
    }

    void sizes_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<qint64>("bytes"); // -1: none sent
        QTest::addColumn<QString>("shown");
        QTest::newRow("a file") << "upload" << qint64(2'480'000) << "2.5 MB";
        QTest::newRow("a small file") << "upload" << qint64(1200) << "1.2 kB";
        QTest::newRow("a file without a size") << "upload" << qint64(-1) << "";
        QTest::newRow("a link with a size") << "link" << qint64(1200) << "";
    }
    void sizes()
    {
        QFETCH(QString, source);
        QFETCH(qint64, bytes);
        QFETCH(QString, shown);
        ProjectFile file = material(1, source);
        if (bytes >= 0)
            file.sizeBytes = bytes;
        QCOMPARE(ProjectMaterialsModel::sizeText(file, QLocale(QStringLiteral("en_US"))).value_or(QString()), shown);
    }

    void viewAll()
    {
        model->openMaterials();
        QCOMPARE(host->materialsOpened, 1);
    }

    // A link on its way offers no second one; when it ends the card draws again, with the
    // refusal on its error line and the link kept, or the field emptied.
    void aLinkEndsInTheKeptCard_data()
    {
        QTest::addColumn<QString>("refusal");
        QTest::newRow("refused") << QStringLiteral("Could not add the link.");
        QTest::newRow("added") << QString();
    }
    void aLinkEndsInTheKeptCard()
    {
        QFETCH(QString, refusal);
        model->setLinkDraft(QStringLiteral("https://kilnandco.example/press"));
        auto adding = model->addLink();
        QVERIFY(model->isAddingLink());
        QVERIFY(!model->canAddLink());
        QSignalSpy drawn(model.get(), &ProjectMaterialsModel::changed);
        host->links.answer(refusal.isEmpty() ? std::nullopt : std::optional(refusal));
        QVERIFY(!drawn.isEmpty());
        QCOMPARE(model->error(), refusal);
        QCOMPARE(model->linkDraft(), refusal.isEmpty() ? QString() : QStringLiteral("https://kilnandco.example/press"));
        QCOMPARE(model->canAddLink(), !refusal.isEmpty());
        QCOMPARE(host->linksSent.size(), 1);
    }

    // The model may go while the host works; the answers then touch nothing.
    void goneWhileTheHostWorks()
    {
        model->setLinkDraft(QStringLiteral("https://kilnandco.example/press"));
        auto link = model->addLink();
        auto upload = model->upload({QUrl::fromLocalFile(QStringLiteral("/home/ada/a.txt"))});
        model.reset();
        host->links.answer(QStringLiteral("Could not add the link."));
        host->uploads.answer(std::nullopt);
        QCOMPARE(host->linksSent.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestProjectMaterialsModel)
#include "tst_ProjectMaterialsModel.moc"
