/*
 * Runs QuickLookController over a fresh temporary folder, with a recording function in place of
 * the usual opener. write() lays out files under that folder, preview() is asked to show one, and
 * its result is checked together with the paths gathered in opened. QTest calls init() and
 * cleanup() around each data row, so no row sees another's files or opens.
 */
#include "ViewModels/Artifacts/QuickLookController.h"
#include "ViewModels/Foundation/LocalFileOpener.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Copies shown on this computer: only the last one is held, and only files inside the
// cache folder reach the desktop.
class TestQuickLookController : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dir;
    QStringList opened;

    // QFile creates a file but not its folders, so the parents are made first. A file that cannot
    // be opened gives an empty path.
    QString write(const QString& relative) const
    {
        const QString path = dir->filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write("x");
        return path;
    }

private Q_SLOTS:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        opened.clear();
        LocalFileOpener::setOpener([this](const QString& path) { opened.append(path); });
    }
    void cleanup()
    {
        // The recording function holds this object's pointer, so it is taken out again after each
        // test.
        LocalFileOpener::setOpener({});
        dir.reset();
    }

    void twoPreviewsHoldTheSecondOnly()
    {
        QuickLookController controller(dir->filePath(QStringLiteral("cache")));
        const QString first = write(QStringLiteral("cache/a1/one.docx"));
        const QString second = write(QStringLiteral("cache/b2/two.csv"));
        QVERIFY(controller.preview(first));
        QVERIFY(controller.preview(second));
        QCOMPARE(controller.items(), QStringList{second});
        QCOMPARE(opened, (QStringList{first, second}));
    }

    void onlyFilesInsideTheFolderOpen_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("beside the folder") << "elsewhere/x.docx";
        // Begins with the cache folder's own path but resolves to a file that exists outside it,
        // so comparing the raw text would let it through.
        QTest::newRow("climbing out") << "cache/../elsewhere/x.docx";
        // A prefix test without the closing separator would take "cache-other" for "cache".
        QTest::newRow("a folder of a similar name") << "cache-other/x.docx";
        QTest::newRow("a link inside pointing out") << "cache/link.docx";
        QTest::newRow("missing") << "cache/gone.docx";
    }
    void onlyFilesInsideTheFolderOpen()
    {
        QFETCH(QString, path);
        write(QStringLiteral("elsewhere/x.docx"));
        write(QStringLiteral("cache-other/x.docx"));
        QDir().mkpath(dir->filePath(QStringLiteral("cache")));
        // The link's target exists, so the refusal cannot be put down to a dangling link.
        QVERIFY(QFile::link(dir->filePath(QStringLiteral("elsewhere/x.docx")), dir->filePath(QStringLiteral("cache/link.docx"))));
        QuickLookController controller(dir->filePath(QStringLiteral("cache")));
        QVERIFY(!controller.preview(dir->filePath(path)));
        QVERIFY(opened.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestQuickLookController)
#include "tst_QuickLookController.moc"
