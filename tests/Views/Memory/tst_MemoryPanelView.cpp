// The memory panel's frame and knowledge-base tab against a scripted service: the forget
// and remove confirmations (their titles, and that only the destructive button calls the
// model), the rows' remove controls, and opening a row.

#include "App/Shell/MemoryWiring.h"
#include "Models/Text/ShownText.h"
#include "Services/Foundation/NotificationHub.h"
#include "Services/Foundation/NotificationNames.h"
#include "TestSupport.h"
#include "ViewModels/Memory/MemoryPanelPrompts.h"
#include "Views/Memory/KnowledgeBaseTab.h"
#include "Views/Memory/MemoryDocSheet.h"
#include "Views/Memory/MemoryPanelView.h"
#include "Views/Memory/MemoryPillButton.h"
#include "Views/Widgets/ActivitySpinner.h"
#include "Views/Widgets/WindowedColumn.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

namespace {

// A std::string, so agentPath + "/files" joins into a route; its a1 must stay the id that init()
// gives the model, or the scripted answers belong to another agent.
const std::string agentPath = "/api/v2/custom-agents/a1";

// One call of the confirm callback, kept so that a test can check the wording after the question
// is over.
struct Asked {
    QString title;
    QString destructive;
    // Sampled inside the callback, because both pending values are empty again once the ask has
    // returned.
    bool pendingWhileAsked = false;
};

} // namespace

// Drives a real panel and model over a scripted loopback server. A test scripts routes, acts on
// the panel, then reads the server's recorded requests and the list of questions asked. The
// fixture members are built afresh for each test function and each data row, so request counts
// start from zero.
class tst_MemoryPanelView : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    std::shared_ptr<MemoryPanelModel> model;
    std::unique_ptr<NotificationHub> hub;
    std::unique_ptr<MemoryPanelView> panel;
    QList<Asked> asked;
    // Read at the moment of each question, so a test can cancel first and confirm later with the
    // same callback.
    bool answer = false;

    // Answers the seven reads of a full load, giving one link, one note, one table and one skill
    // to the knowledge base. A test that needs another answer scripts that route again after this
    // call.
    void scriptLoad()
    {
        const QJsonObject detail{{"id", "a1"},
                                 {"name", "Ada"},
                                 {"user_metadata_md", "Preference: Short answers"},
                                 {"knowledge_urls", QJsonArray{QStringLiteral("https://a.example/guide")}}};
        f->server.script("GET", agentPath, {200, QJsonDocument(detail).toJson(QJsonDocument::Compact).toStdString()});
        f->server.script("GET", "/api/v2/notes", {200, R"({"notes":[{"id":"n1","title":"Price sheet","body":"Tiers"}]})"});
        f->server.script("GET", "/api/v2/tables", {200, R"({"tables":[{"id":"t1","name":"PRICE LIST"}]})"});
        f->server.script("GET", agentPath + "/files", {200, R"({"files":[]})"});
        f->server.script("GET", agentPath + "/skills", {200, R"({"skills":[{"id":"s1","name":"Invoices"}]})"});
        f->server.script("GET", agentPath + "/memory-profile", {200, R"({"workspace_kind":"agent"})"});
        f->server.script("GET", agentPath + "/goals", {200, R"({"goals":[]})"});
    }

    // Counts every request other than GET, so a stray POST or PUT fails the "nothing was called"
    // checks just as a DELETE would.
    std::size_t writes() const
    {
        std::size_t count = 0;
        for (const RecordedRequest& request : f->server.requests())
            if (request.method != "GET")
                ++count;
        return count;
    }

    // The panel shown where it lives and its load over: its lists make rows only once placed.
    void showLoaded()
    {
        panel->resize(560, 660);
        panel->show();
        // Both conditions are needed: loaded() alone does not say that no read is still running.
        QTRY_VERIFY(model->loaded() && !model->isLoading());
        drainEvents();
    }

    // Finds the first existing row whose kbRowId starts with the prefix, such as "note-". It
    // returns nullptr when there is none, which also happens while a row has no widget yet, so the
    // panel has to be shown and loaded first.
    QWidget* rowNamed(const QString& idPrefix) const
    {
        for (QWidget* row : panel->knowledgeBaseTab()->rowViews())
            if (row->property("kbRowId").toString().startsWith(idPrefix))
                return row;
        return nullptr;
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<LoopbackFixture>();
        // The services work through the fixture's client, so the fixture has to exist before the
        // model.
        model = std::make_shared<MemoryPanelModel>(QStringLiteral("a1"), QStringLiteral("Ada"), memoryPanelServices(*f->client));
        hub = std::make_unique<NotificationHub>();
        panel = std::make_unique<MemoryPanelView>(model, hub.get(), f->baseURL());
        asked.clear();
        answer = false;
        // Takes the place of the dialog: it notes the question and whether something is pending,
        // then answers at once, so no test blocks on a modal window.
        panel->setConfirm([this](QWidget*, const QString& title, const QString& destructive) {
            asked.append({title, destructive, panel->pendingForget().has_value() || panel->pendingRemove().has_value()});
            return answer;
        });
    }
    // The panel goes first because it was handed the model and a raw pointer to the hub. Events
    // are drained before the fixture goes, so whatever is still queued runs while the client and
    // server exist.
    void cleanup()
    {
        panel.reset();
        model.reset();
        hub.reset();
        drainEvents();
        f.reset();
    }

    void forgetAsksByScopeAndCancelCallsNothing_data()
    {
        // The type here must match the one in QFETCH below, since Qt Test aborts on a mismatch.
        QTest::addColumn<MemoryEntryItem::Scope>("scope");
        QTest::newRow("note") << MemoryEntryItem::Scope::note(QStringLiteral("n1"));
        QTest::newRow("own") << MemoryEntryItem::Scope::agent();
        QTest::newRow("shared") << MemoryEntryItem::Scope::shared();
    }
    // Nothing is loaded or shown: a hand-made item goes straight to askForget(), and answer is
    // still false from init(), which means Cancel.
    void forgetAsksByScopeAndCancelCallsNothing()
    {
        QFETCH(MemoryEntryItem::Scope, scope);
        MemoryEntryItem item;
        item.id = QStringLiteral("agent-0");
        item.raw = QStringLiteral("Preference: Short answers");
        item.scope = scope;
        panel->askForget(item);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].title, MemoryPanelPrompts::forgetTitle(item));
        // The title was compared with the result of the same function the prompts offer, so two
        // empty strings would have matched; this rules that out.
        QVERIFY(!asked[0].title.isEmpty());
        QCOMPARE(asked[0].destructive, QStringLiteral("Forget"));
        QVERIFY(asked[0].pendingWhileAsked);
        // Together with the line above, this pins the order: the fact is pending while the
        // question is open and forgotten about once it is answered.
        QVERIFY(!panel->pendingForget());
        // Gives a request started by mistake the chance to reach the server before the count is
        // read.
        drainEvents();
        QCOMPARE(writes(), std::size_t(0));
    }

    void confirmingForgetClearsThePendingFactThenCallsTheModel()
    {
        f->server.script("DELETE", "/api/v2/notes/n1", {200, "{}"});
        answer = true;
        MemoryEntryItem item;
        item.id = QStringLiteral("note-n1");
        item.scope = MemoryEntryItem::Scope::note(QStringLiteral("n1"));
        panel->askForget(item);
        // Checked without waiting, because the pending fact must be gone when askForget() returns;
        // the request itself comes later, hence the wait below.
        QVERIFY(!panel->pendingForget());
        QTRY_COMPARE(writes(), std::size_t(1));
        // The route ends in n1, the id held by the scope, and not in the item's own id, note-n1.
        QCOMPARE(f->server.requests().back().path, std::string("/api/v2/notes/n1"));
    }

    // A note, a skill's description, a table's description and a decisions log of 2 MB each
    // open in rows that hold no more than their lines show: every label of every tab holds
    // at most one step of its text.
    void longEntriesAreHeldBounded()
    {
        scriptLoad();
        QString huge;
        // Each pass adds 27 characters, so the loop stops after 77,673 passes at 2,097,171
        // characters, the first multiple of 27 that reaches 2,097,152.
        while (huge.size() < 2 * 1024 * 1024)
            huge += QStringLiteral("lorem ipsum dolor sit amet ");
        const auto json = [](const QJsonObject& object) {
            return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
        };
        // These four routes were already scripted by scriptLoad(); scripting them again afterwards
        // is what puts the long texts in place.
        f->server.script("GET", "/api/v2/notes",
                         {200, json({{"notes", QJsonArray{QJsonObject{{"id", "n1"}, {"title", huge}, {"body", huge}}}}})});
        f->server.script("GET", "/api/v2/tables",
                         {200, json({{"tables", QJsonArray{QJsonObject{{"id", "t1"}, {"name", huge}, {"description", huge}}}}})});
        f->server.script("GET", agentPath + "/skills",
                         {200, json({{"skills", QJsonArray{QJsonObject{{"id", "s1"}, {"name", "Invoices"}, {"description", huge}}}}})});
        f->server.script("GET", agentPath + "/memory-profile", {200, json({{"workspace_kind", "agent"}, {"decisions_md", huge}})});
        panel->resize(420, 760);
        panel->show();
        QTRY_VERIFY(model->loaded());
        // Each tab is made current and given a round of events, so its rows are built and laid out
        // before the labels are measured.
        for (MemoryPanelModel::Tab tab : MemoryPanelModel::allTabs()) {
            model->setTab(tab);
            QCoreApplication::processEvents();
            for (const QLabel* label : panel->findChildren<QLabel*>()) {
                // The result is dropped; the call makes the label work out its size for the text
                // it holds, as a layout would.
                label->sizeHint();
                QVERIFY2(label->text().size() <= ShownText::stepLength + 1, qPrintable(label->objectName()));
            }
        }
    }

    void rowsOfTablesAndSkillsHaveNoRemoveControl()
    {
        scriptLoad();
        showLoaded();
        // The helper's wait fails inside the helper, so this confirms here that rows exist before
        // the loops use them.
        QVERIFY(rowNamed(QStringLiteral("link-")));
        for (const char* prefix : {"link-", "note-"})
            QVERIFY2(panel->knowledgeBaseTab()->removeButton(rowNamed(QString::fromLatin1(prefix))), prefix);
        for (const char* prefix : {"table-", "skill-"}) {
            // The row itself is checked first: without it, the lack of a remove button would prove
            // nothing about tables or skills.
            QVERIFY2(rowNamed(QString::fromLatin1(prefix)), prefix);
            QVERIFY2(!panel->knowledgeBaseTab()->removeButton(rowNamed(QString::fromLatin1(prefix))), prefix);
        }
    }

    void removeAsksAndOnlyConfirmingRemoves()
    {
        scriptLoad();
        showLoaded();
        // Set up before both rounds, so the final count of zero covers the cancelled click and the
        // confirmed one.
        QSignalSpy posted(hub.get(), &NotificationHub::posted);
        QAbstractButton* remove = panel->knowledgeBaseTab()->removeButton(rowNamed(QStringLiteral("note-")));
        remove->click();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].title, MemoryPanelPrompts::removeTitle);
        QCOMPARE(asked[0].destructive, QStringLiteral("Remove"));
        QVERIFY(!panel->pendingRemove());
        QVERIFY(!panel->docSheet()); // the click did not also open the row
        drainEvents();
        QCOMPARE(writes(), std::size_t(0));

        // The DELETE route is scripted after the cancelled round, which has to end with no write
        // at all.
        f->server.script("DELETE", "/api/v2/notes/n1", {200, "{}"});
        answer = true;
        // Looked up again instead of reusing the old pointer, since the list may have rebuilt its
        // rows in between.
        remove = panel->knowledgeBaseTab()->removeButton(rowNamed(QStringLiteral("note-")));
        remove->click();
        QTRY_COMPARE(writes(), std::size_t(1));
        QCOMPARE(posted.size(), 0);
    }

    void openingRowsGoesToTheSheetOrTheBrowser()
    {
        scriptLoad();
        // The panel stays unshown here: the model is loaded directly and rows are opened through
        // the tab, so no row widgets are needed.
        runTask(model->load());
        QSignalSpy posted(hub.get(), &NotificationHub::posted);
        const KBRow* link = nullptr;
        const KBRow* note = nullptr;
        // The named copy keeps the rows alive; link and note point into it and would dangle if the
        // loop ran over a temporary list.
        const QList<KBRow> rows = model->visibleKbRows();
        for (const KBRow& row : rows) {
            if (row.type == KBRow::RowType::link)
                link = &row;
            if (row.type == KBRow::RowType::note && !row.content.isEmpty())
                note = &row;
        }
        QVERIFY(link && note);
        panel->knowledgeBaseTab()->openRow(*link);
        QCOMPARE(posted.size(), 1);
        // The signal carries the notification's name first and a map second, and the address to
        // open sits in that map.
        QCOMPARE(posted[0][0].toString(), NotificationNames::orvnOpenBrowser);
        QCOMPARE(posted[0][1].toMap().value(NotificationNames::objectKey).toUrl(),
                 QUrl(QStringLiteral("https://a.example/guide")));
        QVERIFY(!panel->docSheet());

        panel->knowledgeBaseTab()->openRow(*note);
        QVERIFY(panel->docSheet());
        QCOMPARE(panel->docSheet()->selection().id, QStringLiteral("kb-") + note->id);
        panel->docSheet()->doneButton()->click();
        // The sheet may go away after the click has returned, so its end is waited for.
        QTRY_VERIFY(!panel->docSheet());
    }

    // A read that fails shows on the panel's error line; showing the panel again reads
    // everything again and clears the line.
    void failedReadShowsAndTheNextShowingRetries()
    {
        scriptLoad();
        f->server.script("GET", "/api/v2/notes", {503, errorBody("Notes are resting")});
        panel->show();
        // loaded() turns true although one source failed, so the other sources can still be shown;
        // isLoaded() below asks about a single source.
        QTRY_VERIFY(model->loaded() && !model->isLoading());
        QVERIFY(panel->errorLine()->isVisible());
        // The line is a fixed lead followed by the server's own message, here "Notes are resting".
        QCOMPARE(panel->errorLine()->text(), QStringLiteral("Could not load all of this employee's memory: Notes are resting"));
        QVERIFY(!rowNamed(QStringLiteral("note-")));

        f->server.script("GET", "/api/v2/notes", {200, R"({"notes":[{"id":"n1","title":"Price sheet","body":"Tiers"}]})"});
        panel->hide();
        panel->show();
        QTRY_VERIFY(!panel->errorLine()->isVisible());
        // The error line can disappear before the new read is over, so the end of loading needs a
        // wait of its own.
        QTRY_VERIFY(!model->isLoading());
        QVERIFY(model->isLoaded(MemoryPanelModel::Source::notes));
        // One read for each showing; more would mean that something besides the showing starts a
        // load.
        QCOMPARE(f->server.requests("GET", "/api/v2/notes").size(), std::size_t(2));
        QVERIFY(rowNamed(QStringLiteral("note-")));
    }

    // A long list scrolls inside the popover's 560 × 660 points: the scroll bar takes its width
    // from the content's side, so every counter, every row's status and remove control, and the
    // link and file controls under the list lie inside the viewport.
    void aScrollingListKeepsItsRightEdgeInsideTheViewport_data()
    {
        QTest::addColumn<QString>("address"); // %1 the source's number
        // The two addresses differ by seven characters, "v" against "chapter-", to cover a row
        // that is squeezed when the scroll bar appears and one that is too long from the start.
        QTest::newRow("fits until the list scrolls") << "https://docs.example/handbook/wholesale-pricing-v%1";
        QTest::newRow("longer than the panel") << "https://docs.example/handbook/wholesale-pricing-chapter-%1";
    }
    void aScrollingListKeepsItsRightEdgeInsideTheViewport()
    {
        QFETCH(QString, address);
        scriptLoad();
        QJsonArray links;
        for (int i = 0; i < 30; ++i)
            links.append(address.arg(i + 1));
        const QJsonObject detail{{"id", "a1"}, {"name", "Ada"}, {"knowledge_urls", links}};
        f->server.script("GET", agentPath, {200, QJsonDocument(detail).toJson(QJsonDocument::Compact).toStdString()});
        panel->resize(560, 660);
        panel->show();
        QTRY_VERIFY(model->loaded() && !model->isLoading());
        drainEvents();
        auto* scroll = panel->findChild<QScrollArea*>();
        // Without a visible scroll bar nothing would be taken from the content's width and the
        // checks below would hold trivially.
        QVERIFY(scroll && scroll->verticalScrollBar()->isVisible());
        QWidget* viewport = scroll->viewport();
        QVERIFY(scroll->widget()->width() <= viewport->width());
        // Looks at the horizontal extent alone, so controls scrolled out of sight can be tested
        // too. QRect::right() is left + width - 1: in a viewport 500 wide, a control at 480 with
        // width 20 ends at 499 and passes, while width 21 ends at 500 and fails.
        const auto inside = [viewport](const QWidget* control) {
            const QRect box(control->mapTo(viewport, QPoint(0, 0)), control->size());
            return box.left() >= 0 && box.right() < viewport->width();
        };
        KnowledgeBaseTab* kb = panel->knowledgeBaseTab();
        // 30 links plus the note, the table and the skill from scriptLoad(). The identities count
        // rows that have no widget yet as well.
        QCOMPARE(kb->rowsColumn()->identities().size(), 33);
        // The rows exist near what the viewport shows: at the top, then scrolled to the end.
        QSet<QString> checked;
        for (const bool atEnd : {false, true}) {
            if (atEnd) {
                scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
                drainEvents();
            }
            for (QWidget* row : kb->rowViews()) {
                const QString id = row->property("kbRowId").toString();
                auto* status = row->findChild<QLabel*>(QStringLiteral("kbRowStatus"));
                QVERIFY2(status && inside(status), qPrintable(id));
                // Table and skill rows have no remove button, so the check is skipped for them.
                if (QAbstractButton* remove = kb->removeButton(row))
                    QVERIFY2(inside(remove), qPrintable(id));
                checked.insert(id);
            }
        }
        // The set counts a row seen in both passes once, so 33 proves that the top and the end
        // together covered every row.
        QCOMPARE(checked.size(), 33);
        QVERIFY(inside(kb->addLinkButton()));
        QVERIFY(inside(kb->findChild<QAbstractButton*>(QStringLiteral("memoryChooseFiles"))));
        QVERIFY(inside(kb->linkField()));
        QLabel* skills = nullptr;
        // The counter is found by its caption, since the label is looked up by no object name
        // here.
        for (QLabel* label : kb->findChildren<QLabel*>())
            if (label->text() == QLatin1String("skills"))
                skills = label;
        QVERIFY(skills && inside(skills));
    }

    void firstLoadShowsOnlyTheSpinnerAndTabsSwitch()
    {
        scriptLoad();
        // The task is held without being run to its end, which lets the next check see the panel
        // in the middle of its first load.
        auto loading = model->load();
        QCOMPARE(panel->shownSection(), panel->spinner()->parentWidget());
        runTask(std::move(loading));
        QCOMPARE(panel->shownSection(), static_cast<QWidget*>(panel->knowledgeBaseTab()));
        QVERIFY(panel->tabPills().first()->isSelected());
        panel->tabPills()[1]->click();
        QCOMPARE(model->tab(), MemoryPanelModel::Tab::memories);
        QVERIFY(panel->tabPills()[1]->isSelected());
        QVERIFY(!panel->tabPills().first()->isSelected());
        // A later load keeps the section on screen.
        scriptLoad();
        auto again = model->load();
        QVERIFY(panel->shownSection() != panel->spinner()->parentWidget());
        // Ends the second load before cleanup() takes down the panel and the fixture.
        runTask(std::move(again));
    }
};

// Supplies main() with a QApplication, which widgets need. The .moc file is included after it
// because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(tst_MemoryPanelView)
#include "tst_MemoryPanelView.moc"
