/*
 * Checks how an artifact is sorted into one of seven types for filtering. ext() extracts a
 * lower-case extension from a name or address, and key() weighs it with the kind and the MIME type
 * to choose a type key. label() and present() then work on such keys, one for the text on show and
 * the other for the list of filters in display order. Both compare keys exactly, so they rely on
 * the lower-case form that key() returns.
 */
#include "Models/Artifacts/ArtifactTypeFilter.h"

#include <QTest>

// Lets the columns of key_data() hold an optional text, so that a missing value can be told from
// an empty one.
Q_DECLARE_METATYPE(std::optional<QString>)

class TestArtifactTypeFilter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ext_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("name in mixed case") << "Q3 Report.PDF" << "pdf";
        // The query and fragment are cut first, then the last path segment is taken and only the
        // part after its last dot is kept: plan.tar.gz gives "gz".
        QTest::newRow("address with query and fragment") << "https://x.example.com/a/plan.tar.gz?v=2#top" << "gz";
        QTest::newRow("backslash") << "folder\\sheet.xlsx" << "xlsx";
        QTest::newRow("trailing dot") << "notes." << "";
        QTest::newRow("dot file") << ".env" << "env";
        // The last segment is empty here. The dots of the host name must not be read as an
        // extension.
        QTest::newRow("slash after a segment without a dot") << "https://x.example.com/report/" << "";
        // The limit is 12 characters. A longer ending gives no extension at all and is not cut
        // short.
        QTest::newRow("13 characters") << "a.abcdefghijklm" << "";
        QTest::newRow("12 characters") << "a.abcdefghijkl" << "abcdefghijkl";
        // Cutting the query before looking for a dot leaves "view", which has none.
        QTest::newRow("dotted name only in the query") << "https://x.example.com/view?name=a.pdf" << "";
        QTest::newRow("percent-encoded") << "Q3%20Plan.DOCX" << "docx";
        // The escape is decoded before the search for a dot: plan%2Emd becomes plan.md.
        QTest::newRow("encoded dot") << "https://x.example.com/plan%2Emd" << "md";
        // The percent sign is not followed by two hex digits, so it stays and the rest is still
        // read.
        QTest::newRow("malformed escape kept as it is") << "100%.pdf" << "pdf";
        // One character outside ASCII letters and digits voids the whole extension, as the row
        // with the hyphen also shows.
        QTest::newRow("non-ASCII letter") << "résumé.pâges" << "";
        QTest::newRow("no dot") << "README" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("only a query") << "?a.pdf" << "";
        QTest::newRow("only slashes") << "///" << "";
        QTest::newRow("symbol in the extension") << "a.p-f" << "";
    }
    void ext()
    {
        QFETCH(QString, text);
        QTEST(ArtifactTypeFilter::ext(text), "expected");
    }

    // The first rule that holds decides: site, sheet, pdf, image, video, document, file.
    void key_data()
    {
        QTest::addColumn<std::optional<QString>>("kind");
        QTest::addColumn<std::optional<QString>>("name");
        QTest::addColumn<std::optional<QString>>("url");
        QTest::addColumn<std::optional<QString>>("mime");
        QTest::addColumn<QString>("expected");
        const std::optional<QString> none;
        // Reads the literals as UTF-8, which the accented row at the end needs.
        const auto t = [](const char* text) { return std::optional<QString>(QString::fromUtf8(text)); };
        QTest::newRow("nothing") << none << none << none << none << "file";
        QTest::newRow("kind Website") << t("Website") << t("a.pdf") << none << none << "site";
        QTest::newRow("html extension") << none << t("index.HTM") << none << none << "site";
        // The sheet rule comes before the image rule, so the kind decides. In the next row the pdf
        // rule comes before the image rule, so there the extension beats the kind.
        QTest::newRow("table kind beats png") << t("table") << t("chart.png") << none << none << "sheet";
        QTest::newRow("image kind loses to pdf name") << t("image") << t("scan.pdf") << none << none << "pdf";
        QTest::newRow("kind PDF") << t("PDF") << none << none << none << "pdf";
        QTest::newRow("site beats every extension") << t("site") << t("data.csv") << none << none << "site";
        // The address is consulted only if the name has no extension; here "png" hides the "pdf"
        // of the address.
        QTest::newRow("name shadows the address") << none << t("photo.png") << t("https://x.example.com/f.pdf") << none
                                                  << "image";
        QTest::newRow("address when the name has none") << none << t("Photo") << t("https://x.example.com/f.pdf?x=1")
                                                        << none << "pdf";
        QTest::newRow("numbers sheet") << none << t("budget.numbers") << none << none << "sheet";
        QTest::newRow("pdf mime") << none << none << none << t("Application/PDF") << "pdf";
        QTest::newRow("image mime") << none << t("blob") << none << t("image/heic") << "image";
        QTest::newRow("video mime") << none << none << none << t("video/ogg") << "video";
        QTest::newRow("video extension") << none << t("clip.m4v") << none << none << "video";
        QTest::newRow("google_doc") << t("google_doc") << t("Brand notes") << none << none << "document";
        QTest::newRow("docs") << t("docs") << none << none << none << "document";
        // Markdown is matched anywhere in the kind, while "doc" below has to be the whole kind.
        QTest::newRow("markdown kind contained") << t("rich_markdown") << none << none << none << "document";
        // "pdf_doc" equals neither "pdf" nor "doc", so the kind settles nothing and the png
        // extension meets the image rule, the fourth, before the document rule is reached.
        QTest::newRow("doc compared whole before rule 6") << t("pdf_doc") << t("x.png") << none << none << "image";
        QTest::newRow("txt") << none << t("notes.txt") << none << none << "document";
        QTest::newRow("zip") << none << t("archive.zip") << none << none << "file";
        QTest::newRow("non-ASCII extension") << none << t("résumé.pâges") << none << none << "file";
    }
    void key()
    {
        QFETCH(std::optional<QString>, kind);
        QFETCH(std::optional<QString>, name);
        QFETCH(std::optional<QString>, url);
        QFETCH(std::optional<QString>, mime);
        QTEST(ArtifactTypeFilter::key(kind, name, url, mime), "expected");
    }

    void labels()
    {
        // The last three keys are unknown, "PDF" because of its case, and get the label "File".
        const QStringList keys{"site", "pdf", "sheet", "document", "image", "video", "file", "", "zip", "PDF"};
        QStringList labels;
        for (const QString& key : keys)
            labels.append(ArtifactTypeFilter::label(key));
        QCOMPARE(labels, (QStringList{"Site", "PDF", "Sheet", "Document", "Image", "Video", "File", "File", "File", "File"}));
    }

    void present_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("empty") << QStringList{} << QStringList{};
        // Unknown keys are dropped here, where label() would call them "File". The repeated image
        // appears once, and pdf moves ahead of it.
        QTest::newRow("duplicates and unknown") << QStringList{"image", "pdf", "image", "zip"} << QStringList{"pdf", "image"};
        QTest::newRow("display order, pdf before sheet")
            << QStringList{"file", "video", "image", "document", "sheet", "pdf", "site"}
            << QStringList{"site", "pdf", "sheet", "document", "image", "video", "file"};
        QTest::newRow("case matters") << QStringList{"PDF", "Site"} << QStringList{};
    }
    void present()
    {
        QFETCH(QStringList, keys);
        QTEST(ArtifactTypeFilter::present(keys), "expected");
    }
};

// No application object is created, so the functions tested here have to work without one.
QTEST_APPLESS_MAIN(TestArtifactTypeFilter)
#include "tst_ArtifactTypeFilter.moc"
