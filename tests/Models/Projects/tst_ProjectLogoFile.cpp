/*
 * Runs ProjectLogoFile::mime over a table of names and compares the type it returns; names without
 * a listed extension must get application/octet-stream.
 */
#include "Models/Projects/ProjectLogoFile.h"

#include <QTest>

// The type a logo file is announced with comes from its extension, whatever its case.
class TestProjectLogoFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void mime_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("mime");
        QTest::newRow("capitals") << "LOGO.JPG" << "image/jpeg";
        QTest::newRow("jpeg") << "mark.jpeg" << "image/jpeg";
        QTest::newRow("png") << "mark.png" << "image/png";
        // Mixed case counts as well, so the comparison cannot be against the lower-case and
        // upper-case forms alone.
        QTest::newRow("svg") << "mark.Svg" << "image/svg+xml";
        QTest::newRow("webp") << "mark.webp" << "image/webp";
        QTest::newRow("gif goes as bytes") << ".gif" << "application/octet-stream";
        QTest::newRow("heic goes as bytes") << "photo.heic" << "application/octet-stream";
        QTest::newRow("no extension") << "logo" << "application/octet-stream";
        QTest::newRow("only the last extension counts") << "logo.png.exe" << "application/octet-stream";
        // The dot sits in a folder name, so the file "logo" has no extension; a plain search for
        // ".png" in the path would wrongly find one.
        QTest::newRow("a dot in a folder name") << "/home/me/brand.png/logo" << "application/octet-stream";
    }
    void mime()
    {
        QFETCH(QString, name);
        QFETCH(QString, mime);
        QCOMPARE(ProjectLogoFile::mime(name), mime);
    }
};

QTEST_GUILESS_MAIN(TestProjectLogoFile)
#include "tst_ProjectLogoFile.moc"
