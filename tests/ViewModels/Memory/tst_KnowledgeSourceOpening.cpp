// Where a click on a knowledge-base row goes: the document sheet, the in-app browser, the
// default application through the address opener, or nowhere, and that nothing but an
// http(s) address leaves the panel.

#include "App/Shell/MemoryWiring.h"
#include "Services/Foundation/NotificationHub.h"
#include "Services/Foundation/NotificationNames.h"
#include "StandInFixture.h"
#include "TestSupport.h"
#include "ViewModels/Artifacts/QuickLookController.h"
#include "ViewModels/Foundation/AddressOpener.h"
#include "ViewModels/Foundation/LocalFileOpener.h"
#include "ViewModels/Memory/KnowledgeSourceOpening.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

using namespace KnowledgeSourceOpening;

const QUrl service(QStringLiteral("https://app.varnel.test/"));

enum class Goes { nowhere, sheet, browser, external, downloaded };

KBRow rowOf(KBRow::RowType type, std::optional<QString> url, QString name = QStringLiteral("Source"))
{
    KBRow row;
    row.id = QStringLiteral("link-0");
    row.type = type;
    row.name = std::move(name);
    row.content = QStringLiteral("Body");
    row.url = std::move(url);
    return row;
}

Goes where(const Outcome& outcome)
{
    if (std::holds_alternative<MemoryDocSelection>(outcome))
        return Goes::sheet;
    if (std::holds_alternative<InBrowser>(outcome))
        return Goes::browser;
    if (std::holds_alternative<External>(outcome))
        return Goes::external;
    if (std::holds_alternative<Downloaded>(outcome))
        return Goes::downloaded;
    return Goes::nowhere;
}

QUrl addressOf(const Outcome& outcome)
{
    if (const auto* browser = std::get_if<InBrowser>(&outcome))
        return browser->url;
    if (const auto* external = std::get_if<External>(&outcome))
        return external->url;
    if (const auto* downloaded = std::get_if<Downloaded>(&outcome))
        return downloaded->url;
    return {};
}

} // namespace

class tst_KnowledgeSourceOpening : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void routesByTheAddress_data()
    {
        QTest::addColumn<KBRow>("row");
        QTest::addColumn<Goes>("goes");
        QTest::addColumn<QUrl>("address");
        const auto link = KBRow::RowType::link;
        const auto doc = KBRow::RowType::doc;
        QTest::newRow("web page") << rowOf(link, QStringLiteral("https://example.com/guide")) << Goes::browser
                                  << QUrl(QStringLiteral("https://example.com/guide"));
        QTest::newRow("pdf in the in-app browser, not a preview")
            << rowOf(doc, QStringLiteral("https://cdn.example.com/a/Deck.PDF")) << Goes::browser
            << QUrl(QStringLiteral("https://cdn.example.com/a/Deck.PDF"));
        QTest::newRow("markdown") << rowOf(doc, QStringLiteral("https://x.example/readme.md")) << Goes::browser
                                  << QUrl(QStringLiteral("https://x.example/readme.md"));
        QTest::newRow("picture") << rowOf(doc, QStringLiteral("https://x.example/p.png")) << Goes::browser
                                 << QUrl(QStringLiteral("https://x.example/p.png"));
        QTest::newRow("spreadsheet downloaded for the desktop")
            << rowOf(doc, QStringLiteral("https://x.example/plan.xlsx")) << Goes::downloaded
            << QUrl(QStringLiteral("https://x.example/plan.xlsx"));
        QTest::newRow("a docx name at an address without extension is a page")
            << rowOf(doc, QStringLiteral("https://x.example/d/4"), QStringLiteral("Plan.docx")) << Goes::browser
            << QUrl(QStringLiteral("https://x.example/d/4"));
        QTest::newRow("relative to the service") << rowOf(doc, QStringLiteral("/files/f1/report.pdf"))
                                                 << Goes::browser
                                                 << QUrl(QStringLiteral("https://app.varnel.test/files/f1/report.pdf"));
        QTest::newRow("relative without a kind goes to the browser too")
            << rowOf(doc, QStringLiteral("api/v2/files/9")) << Goes::browser
            << QUrl(QStringLiteral("https://app.varnel.test/api/v2/files/9"));
        QTest::newRow("no address") << rowOf(link, std::nullopt) << Goes::nowhere << QUrl();
        QTest::newRow("blank address") << rowOf(link, QStringLiteral("  ")) << Goes::nowhere << QUrl();
        QTest::newRow("mail address refused") << rowOf(link, QStringLiteral("mailto:a@b.example")) << Goes::nowhere
                                              << QUrl();
        QTest::newRow("local file refused though it names a pdf")
            << rowOf(doc, QStringLiteral("file:///etc/passwd.pdf")) << Goes::nowhere << QUrl();
        QTest::newRow("script refused") << rowOf(link, QStringLiteral("javascript:alert(1)")) << Goes::nowhere
                                        << QUrl();
        QTest::newRow("note opens the sheet") << rowOf(KBRow::RowType::note, QStringLiteral("https://x.example"))
                                              << Goes::sheet << QUrl();
    }
    void routesByTheAddress()
    {
        QFETCH(KBRow, row);
        QFETCH(Goes, goes);
        QFETCH(QUrl, address);
        const Outcome outcome = decide(row, service);
        QCOMPARE(where(outcome), goes);
        QCOMPARE(addressOf(outcome), address);
    }

    void theBrowserIsAskedThroughTheHubAndTheRestThroughTheOpener()
    {
        NotificationHub hub;
        QSignalSpy posted(&hub, &NotificationHub::posted);
        QList<QUrl> opened;
        AddressOpener::setOpener([&opened](const QUrl& url) { opened.append(url); });

        const QUrl page(QStringLiteral("https://example.com/guide"));
        openAddress(InBrowser{page}, {}, &hub);
        QCOMPARE(posted.size(), 1);
        QCOMPARE(posted[0][0].toString(), NotificationNames::orvnOpenBrowser);
        QCOMPARE(posted[0][1].toMap().value(NotificationNames::objectKey).toUrl(), page);
        QVERIFY(opened.isEmpty());

        const QUrl other(QStringLiteral("https://example.com/archive.bin"));
        openAddress(External{other}, {}, &hub);
        QCOMPARE(opened, QList<QUrl>{other});
        QCOMPARE(posted.size(), 1);

        openAddress(std::monostate{}, {}, &hub);
        QCOMPARE(posted.size(), 1);
        QCOMPARE(opened.size(), 1);
        AddressOpener::setOpener({});
    }

    // A document for the desktop is downloaded and its copy handed over; when it cannot be
    // copied, the side panel's browser is asked to show its address.
    void aDownloadedDocumentFallsBackToTheBrowser_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("copied");
        QTest::newRow("copied") << "contacts.csv" << true;
        QTest::newRow("too large") << "past-limit.docx" << false;
    }
    void aDownloadedDocumentFallsBackToTheBrowser()
    {
        QFETCH(QString, file);
        QFETCH(bool, copied);
        StandInFixture f(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        QTemporaryDir dir;
        QuickLookController quickLook(dir.filePath(QStringLiteral("DocumentRouter")));
        NotificationHub hub;
        QSignalSpy posted(&hub, &NotificationHub::posted);
        QStringList files;
        QList<QUrl> opened;
        LocalFileOpener::setOpener([&files](const QString& path) { files.append(path); });
        AddressOpener::setOpener([&opened](const QUrl& url) { opened.append(url); });
        const QUrl url(f.baseURL().toString() + QStringLiteral("/storage/") + file);
        openAddress(Downloaded{url, file}, memoryPanelServices(*f.client).documents, &hub, &quickLook);
        if (copied) {
            QTRY_COMPARE(files.size(), 1);
            QVERIFY(files[0].endsWith(QLatin1Char('/') + file));
            QCOMPARE(posted.size(), 0);
        } else {
            QTRY_COMPARE(posted.size(), 1);
            QCOMPARE(posted[0][0].toString(), NotificationNames::orvnOpenBrowser);
            QCOMPARE(posted[0][1].toMap().value(NotificationNames::objectKey).toUrl(), url);
            QVERIFY(files.isEmpty());
        }
        QVERIFY(opened.isEmpty());
        LocalFileOpener::setOpener({});
        AddressOpener::setOpener({});
        drainEvents();
    }
};

QTEST_GUILESS_MAIN(tst_KnowledgeSourceOpening)
#include "tst_KnowledgeSourceOpening.moc"
