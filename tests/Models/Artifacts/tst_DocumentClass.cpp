/*
 * Checks which DocumentKind DocumentClass::of() gives for a name, an address and a MIME hint.
 * classify_data() lists the clues as plain text, and classify() turns an empty address or hint
 * into an absent one before the call. Together the rows fix the precedence: a hint beats the
 * name's extension, the address's extension beats the name's, and an https address that matches
 * nothing else is a web page.
 */
#include "Models/Artifacts/DocumentClass.h"

#include <QTest>

Q_DECLARE_METATYPE(DocumentKind)

// A document's kind from its MIME hint and extension.
class TestDocumentClass : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void classify_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("mime");
        QTest::addColumn<DocumentKind>("kind");
        QTest::newRow("pdf by name, no address") << "plan.PDF" << "" << "" << DocumentKind::pdf;
        // The hint is matched without regard to case, and it is the sole clue to pdf here.
        QTest::newRow("pdf by hint, address without extension")
            << "plan" << "https://x.example/d/123" << "Application/PDF" << DocumentKind::pdf;
        QTest::newRow("the address's extension wins over the name")
            << "plan.pdf" << "https://x.example/notes.md" << "" << DocumentKind::markdown;
        QTest::newRow("markdown hint") << "notes" << "https://x.example/n" << "text/markdown" << DocumentKind::markdown;
        QTest::newRow("x-markdown hint") << "notes" << "https://x.example/n" << "text/x-markdown" << DocumentKind::markdown;
        QTest::newRow("mkd") << "a.mkd" << "" << "" << DocumentKind::markdown;
        QTest::newRow("image by extension") << "x" << "https://x.example/p.webp" << "" << DocumentKind::image;
        QTest::newRow("image by hint") << "x" << "https://x.example/p" << "image/avif" << DocumentKind::image;
        QTest::newRow("web") << "Site" << "https://x.example/" << "" << DocumentKind::web;
        // A zip is none of the known kinds, and an ftp address does not fall back to web as an
        // https one does.
        QTest::newRow("other scheme") << "x.zip" << "ftp://x.example/x.zip" << "" << DocumentKind::other;
        // The leading dot starts the name of a hidden file, so "pdf" is the name here and not an
        // extension.
        QTest::newRow("a hidden file has no extension") << ".pdf" << "" << "" << DocumentKind::other;
        // Both clues are usable and disagree: the hint says pdf, while .md would give markdown.
        QTest::newRow("capital hint before the name's extension") << "a.md" << "" << "Application/PDF" << DocumentKind::pdf;
        // The extension is taken from the path of the address, so "?sig=1" does not become part of
        // it.
        QTest::newRow("address extension in capitals, with a query")
            << "" << "https://x.example/f/Deck.PDF?sig=1" << "" << DocumentKind::pdf;
        QTest::newRow("name's extension when the address has none")
            << "photo.jpeg" << "https://x.example/d/7" << "" << DocumentKind::image;
        // The extension bmp alone does not make an image here, so the https address decides; in
        // the next row the image/bmp hint does. DocumentRouter differs: it sends the same address
        // to its image route without a hint.
        QTest::newRow("bmp without a hint is a page here") << "" << "https://x.example/p.bmp" << "" << DocumentKind::web;
        QTest::newRow("bmp with an image hint") << "" << "https://x.example/p.bmp" << "image/bmp" << DocumentKind::image;
        QTest::newRow("nothing usable") << "" << "" << "" << DocumentKind::other;
    }
    void classify()
    {
        QFETCH(QString, name);
        QFETCH(QString, url);
        QFETCH(QString, mime);
        QFETCH(DocumentKind, kind);
        // An empty column means "not given". Without this step QUrl("") would be passed as an
        // address that is present but empty. The name has no such step and goes in even when
        // empty.
        const std::optional<QUrl> address = url.isEmpty() ? std::nullopt : std::optional<QUrl>(QUrl(url));
        const std::optional<QString> hint = mime.isEmpty() ? std::nullopt : std::optional<QString>(mime);
        QCOMPARE(DocumentClass::of(name, address, hint), kind);
    }
};

QTEST_GUILESS_MAIN(TestDocumentClass)
#include "tst_DocumentClass.moc"
