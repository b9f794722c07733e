// Where a click on a knowledge-base row goes: the document sheet, the in-app browser, the
// default application through the address opener, or nowhere, and that nothing but an
// http(s) address leaves the panel.

#include "Services/Foundation/NotificationHub.h"
#include "Services/Foundation/NotificationNames.h"
#include "ViewModels/Foundation/AddressOpener.h"
#include "ViewModels/Memory/KnowledgeSourceOpening.h"

#include <QSignalSpy>
#include <QTest>

namespace {

using namespace KnowledgeSourceOpening;

const QUrl service(QStringLiteral("https://app.varnel.test/"));

enum class Goes { nowhere, sheet, browser, external };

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
    return Goes::nowhere;
}

QUrl addressOf(const Outcome& outcome)
{
    if (const auto* browser = std::get_if<InBrowser>(&outcome))
        return browser->url;
    if (const auto* external = std::get_if<External>(&outcome))
        return external->url;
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
        QTest::newRow("spreadsheet the router shows in the browser")
            << rowOf(doc, QStringLiteral("https://x.example/plan.xlsx")) << Goes::browser
            << QUrl(QStringLiteral("https://x.example/plan.xlsx"));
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
        openAddress(InBrowser{page}, &hub);
        QCOMPARE(posted.size(), 1);
        QCOMPARE(posted[0][0].toString(), NotificationNames::orvnOpenBrowser);
        QCOMPARE(posted[0][1].toMap().value(NotificationNames::objectKey).toUrl(), page);
        QVERIFY(opened.isEmpty());

        const QUrl other(QStringLiteral("https://example.com/archive.bin"));
        openAddress(External{other}, &hub);
        QCOMPARE(opened, QList<QUrl>{other});
        QCOMPARE(posted.size(), 1);

        openAddress(std::monostate{}, &hub);
        QCOMPARE(posted.size(), 1);
        QCOMPARE(opened.size(), 1);
        AddressOpener::setOpener({});
    }
};

QTEST_GUILESS_MAIN(tst_KnowledgeSourceOpening)
#include "tst_KnowledgeSourceOpening.moc"
