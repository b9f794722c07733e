/*
 * Checks which DocumentRoute an opened document takes, and the file extension that is read from
 * its name and address. The tables hold plain text; given() and address() turn an empty entry into
 * an absent optional before DocumentRouter is called. The rows fix an order of clues: the MIME
 * type, then the address's extension, then the name's, and last the scheme of the address. A
 * separate loop runs through the router's own list of download extensions.
 */
#include "Models/Artifacts/DocumentRouter.h"

#include <QTest>

Q_DECLARE_METATYPE(DocumentRoute)

namespace {

// Makes an empty table entry a real nullopt, so the router is tested without a value and not with
// an empty one.
std::optional<QString> given(const QString& text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// The same for an address: an empty entry would otherwise become a QUrl that is present but empty.
std::optional<QUrl> address(const QString& text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QUrl>(QUrl(text));
}

} // namespace

// Where an opened document goes, from its name, address and MIME type.
class TestDocumentRouter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void routes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("mime");
        QTest::addColumn<DocumentRoute>("route");
        // The type overrules both extensions: docx by itself would go to quickLook.
        QTest::newRow("pdf type whatever the extension")
            << "deck.docx" << "https://x.example/deck.docx" << "application/pdf" << DocumentRoute::pdf;
        QTest::newRow("image type in capitals") << "x" << "https://x.example/x" << "IMAGE/PNG" << DocumentRoute::image;
        QTest::newRow("name's pdf when the address has no extension")
            << "Report.PDF" << "https://x.example/d/12" << "" << DocumentRoute::pdf;
        // The name's extension is consulted when the address has none. Here the address has docx,
        // so the name's pdf does not count.
        QTest::newRow("the address's docx wins over the name's pdf")
            << "Report.PDF" << "https://x.example/files/report.docx" << "" << DocumentRoute::quickLook;
        // A name's extension can lead to a preview, as pdf does above, but not to a download: the
        // address has no extension, so what it serves is taken for a page.
        QTest::newRow("a docx name at an address without extension is a page")
            << "Plan.docx" << "https://x.example/d/12" << "" << DocumentRoute::web;
        QTest::newRow("csv") << "" << "https://x.example/data.csv" << "" << DocumentRoute::quickLook;
        QTest::newRow("zip in capitals") << "" << "https://x.example/all.ZIP" << "" << DocumentRoute::quickLook;
        // quickLook needs a web address as well as a listed extension. The same data.csv goes to
        // quickLook over https and to external over ftp.
        QTest::newRow("the same file over ftp") << "" << "ftp://x.example/data.csv" << "" << DocumentRoute::external;
        QTest::newRow("mail link") << "Write" << "mailto:a@x.example" << "" << DocumentRoute::external;
        QTest::newRow("local file") << "" << "file:///tmp/notes.txt" << "" << DocumentRoute::external;
        // The pdf check comes before the scheme check, so a local pdf is previewed while the local
        // txt above goes to external.
        QTest::newRow("local pdf is still a preview") << "" << "file:///tmp/x.pdf" << "" << DocumentRoute::pdf;
        QTest::newRow("no address, no type") << "notes" << "" << "" << DocumentRoute::external;
        QTest::newRow("no address, a pdf name") << "plan.pdf" << "" << "" << DocumentRoute::pdf;
        QTest::newRow("scheme in capitals") << "" << "HTTPS://x.example/a" << "" << DocumentRoute::web;
        // A name that is itself an address is ignored. Reading ".pdf" from it would give the pdf
        // route instead of web.
        QTest::newRow("a name that is an address says nothing")
            << "https://x.example/a.pdf" << "https://x.example/d/1" << "" << DocumentRoute::web;
        QTest::newRow("bmp is an image") << "" << "https://x.example/p.bmp" << "" << DocumentRoute::image;
        QTest::newRow("tiff is an image") << "" << "https://x.example/p.tiff" << "" << DocumentRoute::image;
        QTest::newRow("x-markdown type") << "" << "https://x.example/n" << "text/x-markdown" << DocumentRoute::markdown;
        QTest::newRow("mdown") << "" << "https://x.example/n.mdown" << "" << DocumentRoute::markdown;
        QTest::newRow("an ordinary page") << "Site" << "https://x.example/" << "" << DocumentRoute::web;
        // An extension outside the download list is treated like any other page.
        QTest::newRow("exe is a page, not a download") << "" << "https://x.example/setup.exe" << ""
                                                         << DocumentRoute::web;
    }
    void routes()
    {
        QFETCH(QString, name);
        QFETCH(QString, url);
        QFETCH(QString, mime);
        QFETCH(DocumentRoute, route);
        QCOMPARE(DocumentRouter::route(given(name), address(url), given(mime)), route);
    }

    void everyPreviewedExtensionIsADownload()
    {
        // Pins the size of the list, so adding or removing an extension has to be a deliberate
        // change here too. It also keeps the loop from passing on an empty list.
        QCOMPARE(DocumentRouter::quickLookExtensions().size(), 23);
        // Name and type are left out, so the address's extension alone decides. An extension that
        // an earlier check claims, such as pdf, would fail here if it were put on the list.
        for (const QString& extension : DocumentRouter::quickLookExtensions())
            QCOMPARE(DocumentRouter::route(std::nullopt, QUrl(QStringLiteral("https://x.example/f.") + extension),
                                           std::nullopt),
                     DocumentRoute::quickLook);
    }

    // The extension comes back in lower case and without its dot; an empty string means there is
    // none.
    void fileExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("extension");
        QTest::newRow("the address's, lower-cased") << "a.pdf" << "https://x.example/B.DOCX" << "docx";
        QTest::newRow("the name's when the address has none") << "Notes.MD" << "https://x.example/n" << "md";
        QTest::newRow("no name, no address") << "" << "" << "";
        QTest::newRow("a name that is an address") << "https://x.example/a.pdf" << "" << "";
        // The dot in "v1.2" belongs to a folder. Cutting at the last dot of the whole text would
        // give "2/readme".
        QTest::newRow("the last component only") << "v1.2/readme" << "" << "";
        QTest::newRow("a name without a dot") << "README" << "" << "";
    }
    void fileExtension()
    {
        QFETCH(QString, name);
        QFETCH(QString, url);
        QFETCH(QString, extension);
        QCOMPARE(DocumentRouter::fileExtension(given(name), address(url)), extension);
    }
};

QTEST_GUILESS_MAIN(TestDocumentRouter)
#include "tst_DocumentRouter.moc"
