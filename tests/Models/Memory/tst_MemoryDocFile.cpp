// Saving a memory document: the whole text lands under the chosen name, and a write that
// fails leaves nothing there and says why.

#include "Models/Memory/MemoryDocFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The bytes come back as stored, since no text mode is asked for, so a CR LF in the text can be
// compared exactly. A file that does not open reads as empty.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

class tst_MemoryDocFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void writesTheTextAsUtf8AndReplacesAnEarlierSave()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("notes.md"));
        // This text is 40 bytes and the next one 23. A second save that wrote over the start
        // without shortening the file would leave the last 17 bytes of this one behind.
        QCOMPARE(MemoryDocFile::save(path, QStringLiteral("first draft, much longer than the second")), std::nullopt);
        const QString text = QStringLiteral("# Caf\u00e9 \U0001F600\r\nline two\n");
        QCOMPARE(MemoryDocFile::save(path, text), std::nullopt);
        QCOMPARE(contentsOf(path), text.toUtf8());
        // Hidden files are listed as well, so a temporary file left beside the saved one would
        // fail the comparison.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("notes.md")});
    }

    void aFailedWriteLeavesNothingAndSaysWhy()
    {
        QTemporaryDir dir;
        // The folder "gone" is not created, so the path has no place to be written to.
        const QString path = dir.filePath(QStringLiteral("gone/notes.md"));
        const std::optional<QString> failure = MemoryDocFile::save(path, QStringLiteral("text"));
        QVERIFY(failure.has_value());
        QVERIFY(failure->startsWith(MemoryDocFile::failurePrefix));
        // The prefix alone is not enough: a reason has to follow it.
        QVERIFY(failure->size() > MemoryDocFile::failurePrefix.size());
        QVERIFY(!QFile::exists(path));
    }
};

QTEST_GUILESS_MAIN(tst_MemoryDocFile)
#include "tst_MemoryDocFile.moc"
