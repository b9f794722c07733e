#include "Models/Artifacts/DocumentClass.h"
#include "Models/Artifacts/DocumentRouter.h"

#include <QTest>

Q_DECLARE_METATYPE(DocumentKind)
Q_DECLARE_METATYPE(DocumentRoute)

// A document's kind from its MIME hint and extension, and where it opens.
class TestDocumentClass : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void classify_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("mime");
        QTest::addColumn<DocumentKind>("kind");
        QTest::addColumn<DocumentRoute>("route");
        QTest::newRow("pdf by name, no address") << "plan.PDF" << "" << "" << DocumentKind::pdf << DocumentRoute::defaultApplication;
        QTest::newRow("pdf by hint, address without extension")
            << "plan" << "https://x.example/d/123" << "Application/PDF" << DocumentKind::pdf << DocumentRoute::pdfPreview;
        QTest::newRow("the address's extension wins over the name")
            << "plan.pdf" << "https://x.example/notes.md" << "" << DocumentKind::markdown << DocumentRoute::markdownPreview;
        QTest::newRow("markdown hint") << "notes" << "https://x.example/n" << "text/markdown" << DocumentKind::markdown
                                       << DocumentRoute::markdownPreview;
        QTest::newRow("x-markdown hint") << "notes" << "https://x.example/n" << "text/x-markdown" << DocumentKind::markdown
                                         << DocumentRoute::markdownPreview;
        QTest::newRow("mkd") << "a.mkd" << "" << "" << DocumentKind::markdown << DocumentRoute::defaultApplication;
        QTest::newRow("image by extension") << "x" << "https://x.example/p.webp" << "" << DocumentKind::image
                                            << DocumentRoute::imagePreview;
        QTest::newRow("image by hint") << "x" << "https://x.example/p" << "image/avif" << DocumentKind::image
                                       << DocumentRoute::imagePreview;
        QTest::newRow("web") << "Site" << "https://x.example/" << "" << DocumentKind::web << DocumentRoute::browser;
        QTest::newRow("other scheme") << "x.zip" << "ftp://x.example/x.zip" << "" << DocumentKind::other
                                      << DocumentRoute::defaultApplication;
        QTest::newRow("a hidden file has no extension") << ".pdf" << "" << "" << DocumentKind::other
                                                        << DocumentRoute::defaultApplication;
    }
    void classify()
    {
        QFETCH(QString, name);
        QFETCH(QString, url);
        QFETCH(QString, mime);
        QFETCH(DocumentKind, kind);
        QFETCH(DocumentRoute, route);
        const std::optional<QUrl> address = url.isEmpty() ? std::nullopt : std::optional<QUrl>(QUrl(url));
        const std::optional<QString> hint = mime.isEmpty() ? std::nullopt : std::optional<QString>(mime);
        QCOMPARE(DocumentClass::of(name, address, hint), kind);
        QCOMPARE(DocumentRouter::route(name, address, hint), route);
    }
};

QTEST_GUILESS_MAIN(TestDocumentClass)
#include "tst_DocumentClass.moc"
