// The project's Memory tab where it lives, in the project screen of the signed-in main window
// over the stand-in: its controls drive the model, and the owner's work survives a reload.
#include "ProjectWorkspaceWindow.h"
#include "ViewModels/Memory/ProjectMemoryPanelModel.h"
#include "ViewModels/Foundation/ShellPreferences.h"
#include "Views/Memory/MemoryPillButton.h"
#include "Views/Memory/ProjectKnowledgeBaseSection.h"
#include "Views/Memory/ProjectKnowledgeGraphSection.h"
#include "Views/Memory/ProjectMemoriesSection.h"
#include "Views/Memory/ProjectMemoryPanel.h"
#include "Views/Memory/ProjectMemoryTextSheet.h"
#include "Views/Projects/ProjectTabBar.h"
#include "Views/Projects/ProjectTabPill.h"
#include "Views/Widgets/ComposerField.h"
#include "Views/Memory/MemGraphView.h"

#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// The slug of the project under test. The request paths in the tests spell it out again, so both
// must change together.
const QString webshop = QStringLiteral("ceramics-webshop");
// Used just to leave the first project and force a fresh opening of it.
const QString fair = QStringLiteral("spring-trade-fair");

// Matches the whole id, which starts with the row's kind, as in "file:", "table:" or "fact:". It
// gives nullptr when the row is not in the list, which the tests also use to see that a source is
// gone.
QWidget* rowOf(ProjectKnowledgeBaseSection* section, const QString& id)
{
    for (QWidget* row : section->rowViews())
        if (row->property("rowId").toString() == id)
            return row;
    return nullptr;
}

// Keeps the order of the rows on screen, so a comparison checks sorting as well as content.
QStringList rowIds(ProjectKnowledgeBaseSection* section)
{
    QStringList ids;
    for (QWidget* row : section->rowViews())
        ids.append(row->property("rowId").toString());
    return ids;
}

} // namespace

// Each test builds its own ProjectWorkspaceWindow and reaches the panel by clicks, as a user
// would, then compares the widgets, the model and the requests counted by the window. A panel
// pointer is good until the tab or project changes; after that the tests fetch a new one.
class TestProjectMemoryPanel : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

    // The Memory tab of `slug`, opened from the sidebar and its tab pill.
    static ProjectMemoryPanel* openMemory(ProjectWorkspaceWindow& w, const QString& slug)
    {
        if (!w.openFromSidebar(slug))
            return nullptr;
        ProjectDetailView* screen = w.screen();
        // The project opens asynchronously; up to five seconds are allowed for the screen to reach
        // the project before its tab bar is used.
        if (!QTest::qWaitFor([&] { return screen->model().screen() == ProjectDetailModel::Screen::Project; }, 5000))
            return nullptr;
        ProjectTabPill* pill = screen->tabBar()->pill(ProjectTab::Memory);
        if (!pill)
            return nullptr;
        QTest::mouseClick(pill, Qt::LeftButton);
        // Its lists make their rows once the screen's layout has placed them.
        drainEvents();
        // The tab's view is the panel itself.
        return qobject_cast<ProjectMemoryPanel*>(screen->tabView());
    }

private Q_SLOTS:
    // Runs once, before the first window is made, so settings are in place in the temporary folder
    // by the time anything reads them.
    void initTestCase() { useScratchSettings(m_settings.path(), QStringLiteral("tst_ProjectMemoryPanel")); }
    // openMemory() starts in the sidebar, so it must not be left collapsed by an earlier test.
    void init() { ShellPreferences::sidebarCollapsed().set(false); }
    void cleanup() { drainEvents(); }

    // The owner opens the Memory tab, uploads a file, edits Decisions and saves; after the
    // project is opened again, the file and the text are there.
    void uploadEditSaveAndReload()
    {
        ProjectWorkspaceWindow w;
        // The main window appears some time after construction, so nothing may be opened before
        // this wait.
        QTRY_VERIFY(w.main());
        ProjectMemoryPanel* panel = openMemory(w, webshop);
        QVERIFY(panel);
        ProjectKnowledgeBaseSection* sources = panel->knowledgeSection();
        QCOMPARE(panel->shownSection(), sources);
        // The starting count that the upload raises to 3.
        QCOMPARE(sources->counters().at(0)->text(), QStringLiteral("2")); // documents

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Glaze recipes.txt"));
        {
            // The inner scope closes the file at its end, so the text is written out to disk
            // before the upload reads it.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("Tenmoku: 10% iron oxide.");
        }
        int picked = 0;
        // Replaces the file dialog and counts its calls. It captures picked and path by reference,
        // so both have to outlive the clicks that use it.
        panel->setPicker([&](QWidget*) {
            ++picked;
            return QList<QUrl>{QUrl::fromLocalFile(path)};
        });
        QTest::mouseClick(sources->uploadButton(), Qt::LeftButton);
        QCOMPARE(picked, 1);
        // The upload runs on after the click; the counter and the request count are read when the
        // model is idle again.
        QTRY_VERIFY(!panel->model().busy());
        QCOMPARE(w.requests("POST", "/api/v2/projects/ceramics-webshop/files"), size_t(1));
        QCOMPARE(sources->counters().at(0)->text(), QStringLiteral("3"));
        QVERIFY(!panel->errorLine()->isVisible());

        // The pills are addressed by position: 0 is the knowledge base, 1 the memories and 2 the
        // graph.
        QTest::mouseClick(panel->tabPills().at(1), Qt::LeftButton);
        ProjectMemoriesSection* memories = panel->memoriesSection();
        QCOMPARE(panel->shownSection(), memories);
        QVERIFY(!memories->savedLabel()->isVisible());
        ComposerField* decisions = memories->decisionsEditor();
        decisions->setFocus();
        // Typing has to follow the existing text. No line break is typed, so the later check for
        // "Fridays.\n- Kiln day" relies on the loaded text ending in one.
        decisions->moveCursor(QTextCursor::End);
        QTest::keyClicks(decisions, QStringLiteral("- Kiln day is Thursday."));
        QTest::mouseClick(memories->saveButton(), Qt::LeftButton);
        QTRY_VERIFY(memories->savedLabel()->isVisible());
        QCOMPARE(w.requests("PUT", "/api/v2/projects/ceramics-webshop/memory"), size_t(1));
        // The first keystroke takes "Saved" away.
        QTest::keyClick(memories->glossaryEditor(), Qt::Key_Space);
        QVERIFY(!memories->savedLabel()->isVisible());

        // Away to another project and back: the screen reads everything anew.
        QVERIFY(openMemory(w, fair));
        // The earlier panel belongs to a view that has been left, so the pointer is replaced
        // before anything else is read.
        panel = openMemory(w, webshop);
        QVERIFY(panel);
        QTest::mouseClick(panel->tabPills().at(1), Qt::LeftButton);
        // Compares the end of the text, so the test does not depend on the older entries above the
        // last one.
        QVERIFY(panel->memoriesSection()->decisionsEditor()->toPlainText().endsWith(
            QLatin1String("Fridays.\n- Kiln day is Thursday.")));
        // Names are taken from the model's rows, which do not depend on which list rows have
        // widgets or which tab is shown.
        QStringList names;
        for (const ProjectKBRow& row : panel->model().rows())
            names.append(row.name);
        QVERIFY(names.contains(QStringLiteral("Glaze recipes.txt")));
        QCOMPARE(panel->knowledgeSection()->counters().at(0)->text(), QStringLiteral("3"));
    }

    // What the owner typed in the project context stays when they look at another tab of the
    // project and come back (the tab's view is made anew each time it is chosen); nothing is
    // saved meanwhile.
    void aDraftOutlivesAChangeOfTab()
    {
        ProjectWorkspaceWindow w;
        QTRY_VERIFY(w.main());
        ProjectMemoryPanel* panel = openMemory(w, webshop);
        QVERIFY(panel);
        QTest::mouseClick(panel->tabPills().at(1), Qt::LeftButton);
        ComposerField* decisions = panel->memoriesSection()->decisionsEditor();
        decisions->setFocus();
        decisions->moveCursor(QTextCursor::End);
        QTest::keyClicks(decisions, QStringLiteral("- Glaze orders close on the 20th."));
        // The complete text is kept, so the later comparison also notices a loss in the part that
        // was there before the typing.
        const QString typed = decisions->toPlainText();
        // Confirms that the keys landed in the editor; otherwise an unchanged text would pass the
        // final check with no draft involved.
        QVERIFY(typed.endsWith(QLatin1String("close on the 20th.")));

        ProjectDetailView* screen = w.screen();
        QTest::mouseClick(screen->tabBar()->pill(ProjectTab::Overview), Qt::LeftButton);
        // Once the tab shows another view, panel and decisions must not be used again.
        QTRY_VERIFY(!qobject_cast<ProjectMemoryPanel*>(screen->tabView()));
        QTest::mouseClick(screen->tabBar()->pill(ProjectTab::Memory), Qt::LeftButton);
        panel = qobject_cast<ProjectMemoryPanel*>(screen->tabView());
        QVERIFY(panel);
        QTest::mouseClick(panel->tabPills().at(1), Qt::LeftButton);
        // The new editor has to be filled from the kept draft: no PUT was sent, as the next line
        // shows, so the server cannot have supplied the sentence.
        QCOMPARE(panel->memoriesSection()->decisionsEditor()->toPlainText(), typed);
        QCOMPARE(w.requests("PUT", "/api/v2/projects/ceramics-webshop/memory"), size_t(0));
    }

    // The link and the fact typed but not sent stay when the owner leaves the Memory tab, by
    // another tab or by "Edit Overview", and comes back to it; nothing is sent meanwhile.
    void typedLinkAndFactOutliveLeavingTheTab_data()
    {
        QTest::addColumn<bool>("byEditOverview");
        QTest::newRow("another tab") << false;
        QTest::newRow("Edit Overview") << true;
    }
    // Runs once for each way out. The link is typed in one section and the fact in another, so
    // both drafts have to survive the same departure.
    void typedLinkAndFactOutliveLeavingTheTab()
    {
        QFETCH(bool, byEditOverview);
        ProjectWorkspaceWindow w;
        QTRY_VERIFY(w.main());
        ProjectMemoryPanel* panel = openMemory(w, webshop);
        QVERIFY(panel);
        const QString link = QStringLiteral("https://glaze-notes.example.com/tenmoku");
        const QString fact = QStringLiteral("Kiln day is Thursday.");
        QTest::keyClicks(panel->knowledgeSection()->linkField(), link);
        QTest::mouseClick(panel->tabPills().at(1), Qt::LeftButton);
        QTest::keyClicks(panel->memoriesSection()->factField(), fact);

        ProjectDetailView* screen = w.screen();
        // The button sits in the memories section, which is on screen at this point because its
        // pill was clicked to type the fact.
        if (byEditOverview)
            QTest::mouseClick(panel->memoriesSection()->editOverviewButton(), Qt::LeftButton);
        else
            QTest::mouseClick(screen->tabBar()->pill(ProjectTab::Tasks), Qt::LeftButton);
        QTRY_VERIFY(!qobject_cast<ProjectMemoryPanel*>(screen->tabView()));
        // Checks where each way leads, so a click that merely closed the panel would not pass.
        QCOMPARE(screen->model().tab(), byEditOverview ? ProjectTab::Overview : ProjectTab::Tasks);
        QTest::mouseClick(screen->tabBar()->pill(ProjectTab::Memory), Qt::LeftButton);
        panel = qobject_cast<ProjectMemoryPanel*>(screen->tabView());
        QVERIFY(panel);
        QCOMPARE(panel->knowledgeSection()->linkField()->text(), link);
        // An enabled button shows that the restored text counts as input and is not just displayed
        // in the field.
        QVERIFY(panel->knowledgeSection()->addLinkButton()->isEnabled());
        QTest::mouseClick(panel->tabPills().at(1), Qt::LeftButton);
        QCOMPARE(panel->memoriesSection()->factField()->text(), fact);
        QVERIFY(panel->memoriesSection()->rememberButton()->isEnabled());
        // Both routes are counted, since a draft could leak out as a new source or as a saved
        // memory.
        QCOMPARE(w.requests("POST", "/api/v2/projects/ceramics-webshop/files"), size_t(0));
        QCOMPARE(w.requests("PUT", "/api/v2/projects/ceramics-webshop/memory"), size_t(0));
    }

    // A source's remove button and a fact's "forget" only ask; "Cancel" keeps it, "Remove"
    // sends the removal. The kind menu narrows the list, never the counters or the graph.
    void removalsAskAndTheMenuNarrows()
    {
        ProjectWorkspaceWindow w;
        QTRY_VERIFY(w.main());
        ProjectMemoryPanel* panel = openMemory(w, webshop);
        QVERIFY(panel);
        QStringList asked;
        bool answer = false;
        // Captures answer by reference, so setting it to true later turns the same callback from
        // Cancel into Remove.
        panel->setConfirm([&](QWidget*, const QString& title) {
            asked.append(title);
            return answer;
        });
        ProjectKnowledgeBaseSection* sources = panel->knowledgeSection();
        QWidget* brand = rowOf(sources, QStringLiteral("file:file_72c4a9"));
        QVERIFY(brand);
        QVERIFY(!ProjectKnowledgeBaseSection::removeButton(rowOf(sources, QStringLiteral("table:tbl_stockists"))));
        QTest::mouseClick(ProjectKnowledgeBaseSection::removeButton(brand), Qt::LeftButton);
        // The question may come after the click has returned, hence the wait. Comparing the entire
        // list also proves that it was asked once.
        QTRY_COMPARE(asked, QStringList{ProjectMemoryPanelModel::removalTitle});
        QVERIFY(!panel->model().pendingRemoval());
        QCOMPARE(w.requests("DELETE", "/api/v2/projects/ceramics-webshop/files"), size_t(0));
        QVERIFY(!panel->textSheet()); // the click did not open the row

        answer = true;
        // The same row pointer is used again, which works because the cancelled question left the
        // row in place.
        QTest::mouseClick(ProjectKnowledgeBaseSection::removeButton(brand), Qt::LeftButton);
        QTRY_VERIFY(!rowOf(sources, QStringLiteral("file:file_72c4a9")));
        QCOMPARE(w.requests("DELETE", "/api/v2/projects/ceramics-webshop/files"), size_t(1));
        // The row can vanish before the model is done, so the next removal waits until it is idle.
        QTRY_VERIFY(!panel->model().busy());

        QTest::mouseClick(panel->tabPills().at(1), Qt::LeftButton);
        ProjectMemoriesSection* memories = panel->memoriesSection();
        QCOMPARE(memories->factCards().size(), 3);
        QCOMPARE(memories->countLabel()->text(), QStringLiteral("3 memories"));
        QTest::mouseClick(ProjectMemoriesSection::forgetButton(memories->factCards().first()), Qt::LeftButton);
        // The total so far: the cancelled removal, the confirmed one and this "forget".
        QTRY_COMPARE(asked.size(), 3);
        QTRY_COMPARE(memories->factCards().size(), 2);
        // Forgetting a fact writes the project's memory back with a PUT, unlike a file, which is
        // removed with a DELETE.
        QCOMPARE(w.requests("PUT", "/api/v2/projects/ceramics-webshop/memory"), size_t(1));

        QTest::mouseClick(panel->tabPills().at(2), Qt::LeftButton);
        // The nodes are copied after the removals and before the menu is used, so any difference
        // later can come from the narrowing alone.
        const QList<MemGraphNode> nodes = panel->graphSection()->graph()->nodes();
        QTest::mouseClick(panel->tabPills().at(0), Qt::LeftButton);
        QMenu* menu = sources->kindMenu()->menu();
        // The action is triggered directly, without opening the menu, whose popup would need its
        // own handling of events.
        for (QAction* action : menu->actions())
            if (action->text() == QLatin1String("Tables"))
                action->trigger();
        QCOMPARE(sources->kindMenu()->text(), QStringLiteral("Tables"));
        QCOMPARE(rowIds(sources), (QStringList{QStringLiteral("table:tbl_stockists"), QStringLiteral("table:tbl_glazes")}));
        // The two documents at the start less the removed file leave 1, although the list now
        // shows two tables and no document.
        QCOMPARE(sources->counters().at(0)->text(), QStringLiteral("1"));
        QCOMPARE(panel->graphSection()->graph()->nodes(), nodes);
        // The search works on top of the kind chosen above; with no match left, the placeholder
        // has to take the place of the rows.
        QTest::keyClicks(sources->searchField(), QStringLiteral("nothing like it"));
        QVERIFY(sources->placeholder()->isVisible());
    }

    // A note opens in the text sheet with its kind and date; a document from the project
    // docs opens read-only with its own meta line.
    void textsOpenInTheSheet()
    {
        ProjectWorkspaceWindow w;
        QTRY_VERIFY(w.main());
        ProjectMemoryPanel* panel = openMemory(w, webshop);
        QVERIFY(panel);
        // The knowledge base lists this fact as a row of its own, and the sheet names its kind
        // "Note".
        QTest::mouseClick(rowOf(panel->knowledgeSection(), QStringLiteral("fact:1207")), Qt::LeftButton);
        QTRY_VERIFY(panel->textSheet());
        QCOMPARE(panel->textSheet()->metaLabel()->text(), QStringLiteral("Note \u00b7 Mar 2"));
        QCOMPARE(panel->textSheet()->contentView()->toPlainText(),
                 QStringLiteral("Never promise delivery before Christmas after 15 December."));
        panel->textSheet()->close();
        // Waits until the first text is deselected; otherwise the next wait for a sheet could be
        // met by the one just closed.
        QTRY_VERIFY(!panel->model().textSelection());

        QTest::mouseClick(panel->tabPills().at(1), Qt::LeftButton);
        // value(0) yields a null pointer for an empty list, where at(0) would assert, so the check
        // below can report the failure.
        QWidget* overview = panel->memoriesSection()->docRows().value(0);
        QVERIFY(overview);
        QTest::mouseClick(overview, Qt::LeftButton);
        QTRY_VERIFY(panel->textSheet());
        // A project document carries a read-only remark where the note had its date.
        QCOMPARE(panel->textSheet()->metaLabel()->text(), QStringLiteral("Overview \u00b7 read-only here"));
        panel->textSheet()->close();
    }
};

// Supplies main() and the QApplication that the windows need; the .moc include below is required
// because the Q_OBJECT class lives in this source file.
QTEST_MAIN(TestProjectMemoryPanel)
#include "tst_ProjectMemoryPanel.moc"
