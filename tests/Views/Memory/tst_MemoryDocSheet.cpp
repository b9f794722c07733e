// The memory document sheet: a document edited to a text of the same length shows the new
// text, and a save that fails says so, writes nothing and leaves the sheet open.

#include "Models/Memory/MemoryDocFile.h"
#include "Views/Markdown/MarkdownText.h"
#include "Views/Memory/MemoryDocSheet.h"

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Each test builds a sheet around a document that differs only in its content, then works it
// through its own buttons. The save tests install a location chooser before clicking Save, so the
// path it returns decides the outcome: a writable file, a file in a folder that does not exist, or
// an empty string for a cancel. Results are checked straight after the click, so the save has to
// finish within it.
MemoryDocSelection documentWith(const QString& content)
{
    return {QStringLiteral("doc-profile"), QStringLiteral("Profile"), QStringLiteral("\U0001F4C4"),
            QStringLiteral("Doc \u00b7 Mar 3"), content, QStringLiteral("Profile.md")};
}

// Reads through the selection, so it reports what the widget holds rather than the string passed
// in, and leaves the whole body selected.
QString shownText(MarkdownText& body)
{
    body.selectAll();
    return body.selectedText();
}

} // namespace

class tst_MemoryDocSheet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void anEditOfTheSameLengthShowsTheNewText()
    {
        {
            // Both texts are 12 characters long, so a body that told documents apart by length
            // alone would still show "formal". The inner scope destroys this sheet before the
            // second is built.
            MemoryDocSheet before(documentWith(QStringLiteral("Tone: formal")));
            before.show();
            QVERIFY(shownText(*before.body()).contains(QStringLiteral("formal")));
        }
        MemoryDocSheet after(documentWith(QStringLiteral("Tone: casual")));
        after.show();
        const QString shown = shownText(*after.body());
        QVERIFY2(shown.contains(QStringLiteral("casual")), qPrintable(shown));
        QVERIFY(!shown.contains(QStringLiteral("formal")));
    }

    void saveProposesTheFileNameAndWritesTheText()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("chosen.md"));
        MemoryDocSheet sheet(documentWith(QStringLiteral("# Caf\u00e9")));
        QString proposed;
        sheet.setLocationChooser([&](QWidget*, const QString& name) {
            proposed = name;
            return path;
        });
        sheet.show();
        sheet.saveButton()->click();
        QCOMPARE(proposed, QStringLiteral("Profile.md"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The accented letter takes two bytes in UTF-8, so 6 characters must arrive as 7 bytes,
        // with nothing added before or after.
        QCOMPARE(file.readAll(), QStringLiteral("# Caf\u00e9").toUtf8());
        QVERIFY(!sheet.failureLabel()->isVisibleTo(&sheet));
        QVERIFY(sheet.isVisible());
    }

    void aFailedSaveSaysSoAndKeepsTheSheet()
    {
        QTemporaryDir dir;
        // The folder is never created, so opening the file for writing fails.
        const QString path = dir.filePath(QStringLiteral("missing-folder/Profile.md"));
        MemoryDocSheet sheet(documentWith(QStringLiteral("text")));
        sheet.setLocationChooser([&](QWidget*, const QString&) { return path; });
        sheet.show();
        sheet.saveButton()->click();
        QVERIFY(sheet.isVisible());
        QVERIFY(sheet.failureLabel()->isVisibleTo(&sheet));
        QVERIFY(sheet.failureLabel()->text().startsWith(MemoryDocFile::failurePrefix));
        // Plain text keeps markup characters in a message or path from being rendered.
        QCOMPARE(sheet.failureLabel()->textFormat(), Qt::PlainText);
        QVERIFY(!QFile::exists(path));

        // A later save that works takes the text away.
        const QString good = dir.filePath(QStringLiteral("Profile.md"));
        // The same sheet is reused because its label is still showing the first failure.
        sheet.setLocationChooser([&](QWidget*, const QString&) { return good; });
        sheet.saveButton()->click();
        QVERIFY(!sheet.failureLabel()->isVisibleTo(&sheet));
    }

    void cancellingTheSaveChangesNothing()
    {
        MemoryDocSheet sheet(documentWith(QStringLiteral("text")));
        // An empty path is how the chooser reports a cancel, which must not count as a failure.
        sheet.setLocationChooser([](QWidget*, const QString&) { return QString(); });
        sheet.show();
        sheet.saveButton()->click();
        QVERIFY(sheet.isVisible());
        QVERIFY(!sheet.failureLabel()->isVisibleTo(&sheet));
    }

    void doneClosesAndTheSizeIsFixed()
    {
        QString longText;
        for (int i = 0; i < 400; ++i)
            longText += QStringLiteral("Paragraph %1 of a long document.\n\n").arg(i);
        MemoryDocSheet sheet(documentWith(longText));
        sheet.show();
        QCOMPARE(sheet.size(), QSize(MemoryDocSheet::sheetWidth, MemoryDocSheet::sheetHeight));
        sheet.doneButton()->click();
        QVERIFY(!sheet.isVisible());
        // Accepted tells Done apart from a dismissal, which would leave Rejected.
        QCOMPARE(sheet.result(), int(QDialog::Accepted));
    }
};

QTEST_MAIN(tst_MemoryDocSheet)
#include "tst_MemoryDocSheet.moc"
