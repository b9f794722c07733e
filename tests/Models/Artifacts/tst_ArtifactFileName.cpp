/*
 * Checks the file name offered when an artifact is saved, built by ArtifactFileName::suggested()
 * from a title, the kind of content shown and an optional address. The title is cleaned first, and
 * an extension is added only if the cleaned name has none. The content kind is asked before the
 * address.
 */
#include "Models/Artifacts/ArtifactFileName.h"

#include <QTest>

using Content = ArtifactFileName::Content;
Q_DECLARE_METATYPE(Content)

// The file name a save offers: a safe base name, and an extension by what the preview holds.
class TestArtifactFileName : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void suggested_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Content>("content");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("expected");
        QTest::newRow("PDF shown, no extension") << "Launch plan" << Content::pdf << "" << "Launch plan.pdf";
        QTest::newRow("an extension is kept, even for Markdown") << "notes.txt" << Content::markdown << "" << "notes.txt";
        QTest::newRow("Markdown") << "Checklist" << Content::markdown << "https://x.example/c" << "Checklist.md";
        // With no usable name the base is "document", and the extension still follows the content.
        QTest::newRow("empty name with a note") << "" << Content::note << "" << "document.md";
        // The extension comes from the path without the query and keeps its case: photo.JPEG?x=1
        // gives ".JPEG".
        QTest::newRow("address extension") << "Swatch" << Content::none << "https://x.example/a/photo.JPEG?x=1" << "Swatch.JPEG";
        QTest::newRow("address without extension") << "Swatch" << Content::none << "https://x.example/a/photo" << "Swatch";
        QTest::newRow("PDF wins over the address") << "Plan" << Content::pdf << "https://x.example/plan.bin" << "Plan.pdf";
        QTest::newRow("slashes become underscores") << "Q1/Q2 plan" << Content::pdf << "" << "Q1_Q2 plan.pdf";
        // Slashes turn into underscores and leading dots are dropped: ".._.._.ssh_authorized_keys"
        // loses its first two dots and starts with an underscore.
        QTest::newRow("a path is not kept") << "../../.ssh/authorized_keys" << Content::none << "" << "_.._.ssh_authorized_keys";
        QTest::newRow("backslashes too") << "..\\evil.md" << Content::none << "" << "_evil.md";
        // The dot goes before the extension is looked for; otherwise "bashrc" would pass for one
        // and no ".md" would be added.
        QTest::newRow("leading dots go") << ".bashrc" << Content::markdown << "" << "bashrc.md";
        QTest::newRow("nothing but dots") << "..." << Content::none << "" << "document";
        // A leading colon names one of the application's own resources to Qt's file classes.
        QTest::newRow("leading colon goes") << ":/icons/app.svg" << Content::none << "" << "_icons_app.svg";
        // Dots, colons and spaces are stripped in any mixture, so removing one cannot leave
        // another in front.
        QTest::newRow("colons and dots go") << ". :.:notes" << Content::markdown << "" << "notes.md";
        QTest::newRow("control characters go") << "a\nb\u0007.md" << Content::none << "" << "ab.md";
    }
    void suggested()
    {
        QFETCH(QString, name);
        QFETCH(Content, content);
        QFETCH(QString, url);
        QFETCH(QString, expected);
        // An empty column means no address at all, not an empty QUrl.
        const std::optional<QUrl> address = url.isEmpty() ? std::nullopt : std::optional<QUrl>(QUrl(url));
        QCOMPARE(ArtifactFileName::suggested(name, content, address), expected);
    }
};

QTEST_GUILESS_MAIN(TestArtifactFileName)
#include "tst_ArtifactFileName.moc"
