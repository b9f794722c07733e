#include "Services/Artifacts/DocumentCache.h"
#include "StandInFixture.h"
#include "TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <utime.h>

// Documents downloaded for the desktop: one folder per address under the cache folder,
// at most 25 MiB, written whole or not at all, old copies pruned.
class TestDocumentCache : public QObject {
    Q_OBJECT
    std::unique_ptr<StandInFixture> f;
    // Owns the folder on disk: destroying the object deletes it with all its contents.
    std::unique_ptr<QTemporaryDir> dir;

    QUrl storage(const QString& name) const
    {
        return QUrl(f->baseURL().toString() + QStringLiteral("/storage/") + name);
    }
    // Only the path is made here, not the folder, so a test can put something else in its place
    // before the cache uses it.
    QString folder() const { return dir->filePath(QStringLiteral("DocumentRouter")); }

    // Paths come back relative to the given folder. Hidden files are included, so a leftover with
    // a leading dot counts too, and a folder that doesn't exist gives an empty list.
    QStringList filesUnder(const QString& path) const
    {
        QStringList out;
        QDirIterator it(path, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            out.append(QDir(path).relativeFilePath(it.next()));
        return out;
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<StandInFixture>(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        dir = std::make_unique<QTemporaryDir>();
    }
    void cleanup()
    {
        drainEvents();
        f.reset();
        dir.reset();
    }

    void theLimitIsKeptExactly_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("stored");
        // 25 * 1024 * 1024 = 26,214,400, so the limit itself is still allowed and the next byte is
        // not.
        QTest::newRow("exactly 26,214,400 bytes") << "at-limit.docx" << true;
        QTest::newRow("one byte more") << "past-limit.docx" << false;
    }
    void theLimitIsKeptExactly()
    {
        QFETCH(QString, name);
        QFETCH(bool, stored);
        DocumentCache cache(*f->client, folder());
        if (stored) {
            const QString path = runTask(cache.fetch(name, storage(name)));
            QCOMPARE(QFileInfo(path).size(), DocumentCache::limitBytes);
            QCOMPARE(QFileInfo(path).fileName(), name);
            // The trailing slash matters: without it a sibling folder whose name merely begins
            // with "DocumentRouter" would pass as well.
            QVERIFY(path.startsWith(folder() + QLatin1Char('/')));
        } else {
            const auto error = apiErrorOf(cache.fetch(name, storage(name)));
            QVERIFY2(error, "the download was kept");
            QCOMPARE(error->errorDescription(), std::optional<QString>(QStringLiteral("Document is too large to preview (25 MB).")));
            QCOMPARE(filesUnder(folder()), QStringList());
        }
    }

    // A body without a length is stopped as it passes the limit, and named by the bytes seen.
    void anUndeclaredBodyStopsAtTheLimit()
    {
        DocumentCache cache(*f->client, folder());
        const auto error = apiErrorOf(cache.fetch(QStringLiteral("big.zip"),
                                                  QUrl(f->baseURL().toString() + QStringLiteral("/artifacts/endless"))));
        QVERIFY2(error, "an endless body was kept");
        QCOMPARE(error->errorDescription(), std::optional<QString>(QStringLiteral("Document is too large to preview (25 MB).")));
        QCOMPARE(filesUnder(folder()), QStringList());
        // Whole mebibytes are rounded down: 31,457,279 bytes are one short of 30 MiB and are named
        // as 29 MB. That is why the endless body above, stopped soon after the limit, is still
        // named as 25 MB.
        QCOMPARE(DocumentCache::tooLargeText(qint64(30) * 1024 * 1024 - 1), QStringLiteral("Document is too large to preview (29 MB)."));
    }

    // Two documents of one name from two addresses are two copies: neither previews as the other.
    void oneNameFromTwoAddresses()
    {
        DocumentCache cache(*f->client, folder());
        // The name has no extension, so it takes the address's: "file" becomes "file.csv". The
        // next document is already called "file.csv" but lives at a .docx address, and becomes
        // "file.csv.docx".
        const QString csv = runTask(cache.fetch(QStringLiteral("file"), storage(QStringLiteral("contacts.csv"))));
        const QString docx = runTask(cache.fetch(QStringLiteral("file.csv"), storage(QStringLiteral("proposal.docx"))));
        QVERIFY(csv != docx);
        QCOMPARE(QFileInfo(csv).fileName(), QStringLiteral("file.csv"));
        QCOMPARE(QFileInfo(docx).fileName(), QStringLiteral("file.csv.docx"));
        // The first copy is read after the second fetch, which shows that its content was not
        // overwritten.
        QFile a(csv);
        QVERIFY(a.open(QIODevice::ReadOnly));
        QVERIFY(a.readAll().startsWith("name,email"));
        QCOMPARE(filesUnder(folder()).size(), 2);
        // The same address again replaces its copy.
        QCOMPARE(runTask(cache.fetch(QStringLiteral("file"), storage(QStringLiteral("contacts.csv")))), csv);
        // Still two files: the repeated fetch returned the same path and added no third copy
        // beside it.
        QCOMPARE(filesUnder(folder()).size(), 2);
    }

    void aFailedDownloadLeavesNoFile()
    {
        DocumentCache cache(*f->client, folder());
        const auto error = apiErrorOf(cache.fetch(QStringLiteral("gone.docx"), storage(QStringLiteral("gone.docx"))));
        QVERIFY(error && error->kind() == APIError::Kind::Server);
        QCOMPARE(error->errorDescription(), std::optional<QString>(QStringLiteral("HTTP 404")));
        QCOMPARE(filesUnder(folder()), QStringList());
    }

    void aWriteThatCannotStartFails()
    {
        // A file where the cache folder should be: nothing can be stored under it.
        QFile blocker(folder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        DocumentCache cache(*f->client, folder());
        const auto error = apiErrorOf(cache.fetch(QStringLiteral("p.docx"), storage(QStringLiteral("proposal.docx"))));
        // A failure to store locally is reported as Transport, although the server could deliver
        // the document.
        QVERIFY(error && error->kind() == APIError::Kind::Transport);
        // The blocking file is still a file: the cache has not removed it to make room for its
        // folder.
        QCOMPARE(QFileInfo(folder()).isFile(), true);
    }

    void oldCopiesArePruned()
    {
        // Each copy sits in a subfolder of its own, the same depth at which the cache keeps its
        // downloads.
        const QString old = QDir(folder()).filePath(QStringLiteral("aaaa/old.docx"));
        const QString recent = QDir(folder()).filePath(QStringLiteral("bbbb/recent.docx"));
        for (const QString& path : {old, recent}) {
            QVERIFY(QDir().mkpath(QFileInfo(path).path()));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("x");
        }
        // One moment serves both for setting the ages and for pruning, so the time the test takes
        // does not shift them.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        QFile oldFile(old);
        // Reopened because setFileTime needs an open file, and the age must be set after the
        // write, which would otherwise refresh it. ReadWrite keeps the content, where WriteOnly
        // alone would truncate it.
        QVERIFY(oldFile.open(QIODevice::ReadWrite));
        QVERIFY(oldFile.setFileTime(now.addDays(-8), QFileDevice::FileModificationTime));
        oldFile.close();
        QFile recentFile(recent);
        QVERIFY(recentFile.open(QIODevice::ReadWrite));
        // Six days stays and eight days goes, so the age limit lies between the two.
        QVERIFY(recentFile.setFileTime(now.addDays(-6), QFileDevice::FileModificationTime));
        recentFile.close();
        // The folders' own times as old as the old copy.
        const qint64 eightDaysAgo = now.addDays(-8).toSecsSinceEpoch();
        // Both folders now look eight days old. If pruning went by the folder's time, bbbb would
        // go too; its survival shows that the file's own time decides. This step comes last
        // because creating files inside a folder renews the folder's time.
        const struct utimbuf times{eightDaysAgo, eightDaysAgo};
        for (const QString& sub : {QStringLiteral("aaaa"), QStringLiteral("bbbb")})
            QCOMPARE(::utime(QFile::encodeName(QDir(folder()).filePath(sub)).constData(), &times), 0);
        DocumentCache::removeOldCopies(folder(), now);
        QCOMPARE(filesUnder(folder()), QStringList{QStringLiteral("bbbb/recent.docx")});
        // The folder goes together with its last file, so no empty folders pile up.
        QVERIFY(!QFileInfo::exists(QFileInfo(old).path()));
    }

    void safeFileName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("fileName");
        const QString pdf = QStringLiteral("https://x.example/files/x.pdf");
        QTest::newRow("separators") << "a/b:c" << "https://x.example/d" << "a_b_c";
        // The NUL is joined on as a QChar so that it stays inside the string. Both it and the
        // backslash turn into underscores.
        QTest::newRow("backslash and NUL") << QStringLiteral("a\\b") + QChar(0) + QStringLiteral("c") << "https://x.example/d"
                                           << "a_b_c";
        // Other control characters are dropped without a trace, unlike the NUL above, which leaves
        // an underscore.
        QTest::newRow("control characters go") << QStringLiteral("re\u0007port\u001b") << "https://x.example/d"
                                               << "report";
        QTest::newRow("no name: the address's") << "" << pdf << "x.pdf";
        // A blank name is not treated like an empty one: the empty name takes the address's whole
        // file name, x.pdf, while this one falls back to "document" plus the extension.
        QTest::newRow("spaces only") << "   " << pdf << "document.pdf";
        QTest::newRow("tabs trimmed, inner spaces kept") << "\t my report \t" << pdf << "my report.pdf";
        QTest::newRow("the address's extension added") << "report" << pdf << "report.pdf";
        // The extensions are compared without regard to case, so no second ".pdf" is added and the
        // name keeps its own spelling.
        QTest::newRow("one extension in another case") << "Report.PDF" << pdf << "Report.PDF";
        QTest::newRow("another extension gets the address's") << "report.txt" << pdf << "report.txt.pdf";
        // The address's extension always ends up last when the two differ, so the name alone can't
        // decide which program opens the file.
        QTest::newRow("a program's name cannot pick a program") << "setup.exe" << "https://x.example/p.docx"
                                                                 << "setup.exe.docx";
        QTest::newRow("dot") << "." << "https://x.example/d" << "document";
        QTest::newRow("dot dot") << ".." << "https://x.example/d" << "document";
        QTest::newRow("dot dot at a docx address") << ".." << "https://x.example/p.docx" << "document.docx";
        // Each slash becomes an underscore while the dots stay, which leaves a single path
        // component: "../../.bashrc" gives ".._.._.bashrc".
        QTest::newRow("a climbing name stays one name") << "../../.bashrc" << "https://x.example/d" << ".._.._.bashrc";
        QTest::newRow("no name, no extension anywhere") << "" << "https://x.example/" << "document";
    }
    void safeFileName()
    {
        QFETCH(QString, name);
        QFETCH(QString, url);
        QFETCH(QString, fileName);
        // A null QString stands for no name at all, an empty one for a name that is present but
        // empty.
        QCOMPARE(DocumentCache::safeFileName(name.isNull() ? std::nullopt : std::optional<QString>(name), QUrl(url)),
                 fileName);
    }
};

QTEST_GUILESS_MAIN(TestDocumentCache)
#include "tst_DocumentCache.moc"
