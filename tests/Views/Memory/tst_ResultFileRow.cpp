// The rows of goal results and workspace documents, and the panel's save of a result: a
// click on a row opens it, the download button only saves; a save writes the UTF-8 text
// under the chosen name, a cancelled dialog does nothing, and a failed write leaves
// nothing under the name and says why.

#include "App/Shell/MemoryWiring.h"
#include "Models/Memory/MemoryDocFile.h"
#include "Models/Memory/MemoryDocRows.h"
#include "TestSupport.h"
#include "Views/Memory/MemoryPanelView.h"
#include "Views/Memory/ResultFileRow.h"
#include "Views/Memory/WorkspaceDocRow.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Tests the rows in two ways: alone, with lambdas that record what a click asks for, and wired to
// a real panel that writes real files into a temporary folder. The panel's notice and its file
// dialog are replaced in init(), so nothing waits for a user: the test sets the path the dialog
// would return and reads back the names proposed and the notices given. Saves finish within the
// click, so their results are checked straight after it.
ResultFileItem reachedResult()
{
    ResultFileItem item;
    item.id = QStringLiteral("run-4");
    item.content = QStringLiteral("Price list sent \u2014 caf\u00e9 owners got the new tiers.\n\n- Mugs at 14 EUR");
    item.goalLabel = QStringLiteral("Win wholesale buyers");
    item.reached = true;
    item.sequence = 2;
    return item;
}

} // namespace

class tst_ResultFileRow : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    // Called by the rows that rowOnPanel() makes, so it must be alive whenever one of them is
    // clicked.
    std::unique_ptr<MemoryPanelView> panel;
    QStringList told;
    QStringList proposed;
    // The path the replaced dialog returns; an empty one stands for a cancelled dialog.
    QString chosen;

    // A result row wired to the panel as the memories tab wires it.
    std::unique_ptr<ResultFileRow> rowOnPanel(const ResultFileItem& item)
    {
        return std::make_unique<ResultFileRow>(
            item, ResultFileRow::Actions{[this](const MemoryDocSelection& s) { panel->openDocument(s); },
                                         [this](const QString& name, const QString& text) {
                                             panel->saveTextFile(name, text);
                                         }});
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<LoopbackFixture>();
        auto model = std::make_shared<MemoryPanelModel>(QStringLiteral("a1"), QStringLiteral("Ada"), memoryPanelServices(*f->client));
        panel = std::make_unique<MemoryPanelView>(std::move(model), nullptr, f->baseURL());
        // One test object serves all the tests, so what an earlier one recorded has to be emptied
        // here.
        told.clear();
        proposed.clear();
        chosen.clear();
        panel->setNotify([this](QWidget*, const QString& text) { told.append(text); });
        // Reads the chosen path when it is called, so a test can set it after init() has run.
        panel->setLocationChooser([this](QWidget*, const QString& name) {
            proposed.append(name);
            return chosen;
        });
    }
    void cleanup()
    {
        panel.reset();
        // Lets whatever the panel left queued run while the server is still there.
        drainEvents();
        f.reset();
    }

    void aClickOpensAndTheDownloadButtonOnlySaves_data()
    {
        QTest::addColumn<bool>("onDownload");
        QTest::newRow("on the title") << false;
        QTest::newRow("on the download button") << true;
    }
    void aClickOpensAndTheDownloadButtonOnlySaves()
    {
        QFETCH(bool, onDownload);
        QList<MemoryDocSelection> opened;
        QStringList saved;
        const ResultFileItem item = reachedResult();
        ResultFileRow row(item, {[&](const MemoryDocSelection& s) { opened.append(s); },
                                 [&](const QString& name, const QString& text) { saved << name << text; }});
        row.resize(420, row.sizeHint().height());
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        QWidget* target = onDownload ? static_cast<QWidget*>(row.downloadButton()) : row.titleLabel();
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(4, target->height() / 2));
        if (onDownload) {
            // The button lies on the row, so a click on it must not reach the row as well and open
            // the document.
            QVERIFY(opened.isEmpty());
            // The name is made from the start of the content: "Price list sent" before the dash,
            // with hyphens for the blanks and ".md" added. The text itself is passed on unchanged.
            QCOMPARE(saved, (QStringList{QStringLiteral("Price-list-sent.md"), item.content}));
        } else {
            QVERIFY(saved.isEmpty());
            QCOMPARE(opened.size(), 1);
            QCOMPARE(opened[0], MemoryDocSelection::forResultFile(item));
            QCOMPARE(opened[0].meta, QStringLiteral("Win wholesale buyers \u00b7 cycle 2 \u00b7 Goal reached"));
        }
        // The row's own line leaves out "Goal reached", which only the opened document's meta line
        // carries.
        QCOMPARE(row.metaLabel()->text(), QStringLiteral("Win wholesale buyers \u00b7 cycle 2"));
        QCOMPARE(row.titleLabel()->textFormat(), Qt::PlainText);
    }

    void aWorkspaceDocOpensOnAClick()
    {
        QList<MemoryDocSelection> opened;
        const WorkspaceDoc doc{QStringLiteral("brand_voice"), QStringLiteral("Brand voice"), QStringLiteral("\U0001F3A8"),
                               QStringLiteral("Warm,\n\n   never pushy.")};
        WorkspaceDocRow row(doc, [&](const MemoryDocSelection& s) { opened.append(s); });
        row.resize(420, row.sizeHint().height());
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        // Line breaks and repeated blanks collapse to one blank in the preview, while the document
        // that opens keeps its text as it was.
        QCOMPARE(row.previewLabel()->text(), QStringLiteral("Warm, never pushy."));
        // Six pixels from the right edge, to show that the row as a whole takes the click and not
        // just its labels.
        QTest::mouseClick(&row, Qt::LeftButton, {}, QPoint(row.width() - 6, row.height() / 2));
        QCOMPARE(opened, QList<MemoryDocSelection>{MemoryDocSelection::forWorkspaceDoc(doc)});
    }

    // Saving twice to one place leaves one file with the text, as UTF-8.
    void theDownloadSavesTheTextWhereChosen()
    {
        QTemporaryDir dir;
        chosen = dir.filePath(QStringLiteral("result.md"));
        const ResultFileItem item = reachedResult();
        std::unique_ptr<ResultFileRow> row = rowOnPanel(item);
        row->downloadButton()->click();
        row->downloadButton()->click();
        QCOMPARE(proposed, (QStringList{QStringLiteral("Price-list-sent.md"), QStringLiteral("Price-list-sent.md")}));
        QFile file(chosen);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), item.content.toUtf8());
        // Hidden files are listed too, so a temporary file left behind by either save would show
        // up.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("result.md")});
        QVERIFY(told.isEmpty());
        QVERIFY(!panel->docSheet());
    }

    void aFailedSaveWritesNothingAndSaysWhy_data()
    {
        QTest::addColumn<QString>("name");
        // The parent folder does not exist, so no file can be created there.
        QTest::newRow("a folder that is not there") << QStringLiteral("missing/result.md");
        // A folder of this name is made below, so the path is there but can't become a file.
        QTest::newRow("a folder under the name") << QStringLiteral("taken");
    }
    void aFailedSaveWritesNothingAndSaysWhy()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("taken")));
        chosen = dir.filePath(name);
        rowOnPanel(reachedResult())->downloadButton()->click();
        QCOMPARE(told.size(), 1);
        QVERIFY(told[0].startsWith(MemoryDocFile::failurePrefix));
        // Something must follow the fixed prefix, namely the reason.
        QVERIFY(told[0].size() > MemoryDocFile::failurePrefix.size());
        // Asks for a file and not for mere existence, because in the second case the folder does
        // exist.
        QVERIFY(!QFileInfo(chosen).isFile());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    void aCancelledDialogDoesNothing()
    {
        chosen.clear();
        rowOnPanel(reachedResult())->downloadButton()->click();
        QCOMPARE(proposed.size(), 1);
        // Cancelling is not a failure, so there is no notice.
        QVERIFY(told.isEmpty());
        QVERIFY(!panel->docSheet());
    }
};

QTEST_MAIN(tst_ResultFileRow)
#include "tst_ResultFileRow.moc"
