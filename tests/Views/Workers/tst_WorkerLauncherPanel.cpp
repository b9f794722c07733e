// The worker launcher's popover: what the list area shows in each state (always 276
// high), busy dimming and labels, the delete handed to the host, the retry of a failed first
// load, loading when shown, and the install notice surviving the model's own switch.

#include "App/Shell/WorkersWiring.h"
#include "Services/Foundation/NotificationHub.h"
#include "TestSupport.h"
#include "ViewModels/Workers/WorkerLauncherModel.h"
#include "Views/Tools/ChatToolPanel.h"
#include "Views/Workers/LauncherRowButton.h"
#include "Views/Widgets/SegmentedControl.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Workers/WorkerLauncherPanel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QTest>

using Area = WorkerLauncherPanel::Area;
using Preview = WorkerLauncherModel::Preview;
// Lets a Preview travel through a QTest data table. The macro has to stand at global scope,
// outside the unnamed namespace below.
Q_DECLARE_METATYPE(WorkerLauncherModel::Preview)

namespace {

const std::string listPath = "/api/v2/custom-agents";
const std::string marketPath = "/api/v2/workflow-marketplace";
const char* const failure = "{\"error\": \"Database unavailable\"}";
// Active and with one step in its playbook: the empty list's own text says that a worker needs
// both to be listed.
const char* const oneWorker = "{\"agents\": [{\"id\": \"ada\", \"name\": \"Ada\", \"status\": \"active\", "
                              "\"agent_type\": \"worker\", \"playbook\": [{\"name\": \"One\"}]}]}";
const char* const onePage = "{\"workflows\": [{\"id\": \"wf\", \"name\": \"Digest\"}]}";

// The tests put ada first and bea second, so index 0 in a list of rows or buttons is ada and index
// 1 is bea.
const WorkerLauncherRow ada{QStringLiteral("ada"), QStringLiteral("Ada"), QStringLiteral("Worker \u00b7 1 step"),
                            QStringLiteral("A")};
const WorkerLauncherRow bea{QStringLiteral("bea"), QStringLiteral("Bea"), QStringLiteral("Worker \u00b7 1 step"),
                            QStringLiteral("B")};

// Sets an id and a name and leaves the rest at its defaults, so the item is neither owned nor
// installed unless a test says so.
WorkflowMarketplaceItem item(const QString& id)
{
    WorkflowMarketplaceItem i;
    i.id = id;
    i.name = QStringLiteral("Flow ") + id;
    return i;
}

// The widgets of the area as it stands (replaced ones wait for deletion, hidden).
template <class T>
QList<T*> shown(QWidget* root, const QString& name)
{
    // A null name matches widgets of any name, which listArea() uses to gather all labels. Without
    // the visibility check, a test could click a button that has already been replaced.
    QList<T*> out;
    for (T* w : root->findChildren<T*>(name))
        if (w->isVisibleTo(root))
            out.append(w);
    return out;
}

// A widget without an effect counts as fully opaque, so the tests need not care whether an
// undimmed row has an effect at 1.0 or none.
qreal opacityOf(QWidget* w)
{
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(w->graphicsEffect());
    return effect ? effect->opacity() : 1.0;
}

} // namespace

// Drives the real panel and model against a loopback server with scripted answers. Most tests put
// the model into a state with showPreview(), open the panel, and then read the list area, the
// notice line or the requests the server has seen.
class tst_WorkerLauncherPanel : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    // Handed to the model's services as a raw pointer, so it has to outlive the model.
    std::unique_ptr<NotificationHub> hub;
    std::unique_ptr<WorkerLauncherModel> model;
    // Holds on to the model it is built with, so it is created last and destroyed first.
    std::unique_ptr<WorkerLauncherPanel> panel;
    // What the panel's callbacks hand to the host is recorded in these three members, which init()
    // clears before each test.
    QList<WorkerLauncherRow> edited;
    QList<WorkerLauncherRow> deleting;
    int created = 0;

    // Call this after the model's state and the server's answers are set: showing the panel is
    // what starts loading.
    void open()
    {
        panel = std::make_unique<WorkerLauncherPanel>(
            *model, [this] { ++created; }, [this](const WorkerLauncherRow& row) { edited.append(row); },
            [this](const WorkerLauncherRow& row) { deleting.append(row); });
        panel->show();
    }
    // Searches the list area alone, so the "+ Create" button in the header is not among the
    // results. The order is that of the rows.
    QList<LauncherRowButton*> buttons(const QString& name) const { return shown<LauncherRowButton>(panel->listArea(), name); }

private Q_SLOTS:
    void init()
    {
        // Runs before each row of a data table too, so no request count or scripted answer carries
        // over.
        f = std::make_unique<LoopbackFixture>();
        hub = std::make_unique<NotificationHub>();
        model = std::make_unique<WorkerLauncherModel>([] { return std::optional<QString>(); },
                                                      [] { return std::optional<QString>(); }, workerLauncherServices(*f->client, hub.get()));
        edited.clear();
        deleting.clear();
        created = 0;
    }
    void cleanup()
    {
        // The order matters: the panel refers to the model, and the model uses the hub and the
        // fixture's client. Ending and draining the model before those two go lets nothing still
        // running reach them.
        panel.reset();
        endAndDrain(model);
        hub.reset();
        f.reset();
    }

    void listArea_data()
    {
        QTest::addColumn<Preview>("preview");
        QTest::addColumn<int>("area");
        QTest::addColumn<QString>("text"); // a label the area shows

        // One Preview is changed step by step, so a case inherits what earlier lines have set
        // until p = {} starts afresh. Take care when moving a row.
        Preview p;
        p.workersLoading = true;
        QTest::newRow("workers loading") << p << int(Area::WorkersLoading) << QStringLiteral("Loading workers\u2026");
        p = {};
        p.workersError = QStringLiteral("Could not load workers \u2014 Offline");
        QTest::newRow("first worker load failed") << p << int(Area::WorkersError) << *p.workersError;
        p = {};
        // Loaded without rows is what makes the list empty rather than not yet fetched.
        p.loaded = true;
        QTest::newRow("no workers") << p << int(Area::WorkersEmpty)
                                    << QStringLiteral("No active workers with a runnable playbook.");
        // Keeps loaded from the case before and adds rows, which turns the empty state into the
        // list.
        p.rows = {ada, bea};
        QTest::newRow("workers") << p << int(Area::Workers) << QStringLiteral("Bea");
        p = {};
        p.mode = WorkerLauncherMode::Marketplace;
        p.marketplaceLoading = true;
        QTest::newRow("marketplace loading") << p << int(Area::MarketLoading) << QStringLiteral("Loading workflows\u2026");
        p.marketplaceLoading = false;
        p.marketplaceError = QStringLiteral("Could not load workflows \u2014 Offline");
        QTest::newRow("first page failed") << p << int(Area::MarketError) << *p.marketplaceError;
        // Has to be cleared: an error without rows is the case just above, not the empty list.
        p.marketplaceError.reset();
        p.marketplaceLoaded = true;
        QTest::newRow("no workflows") << p << int(Area::MarketEmpty) << QStringLiteral("No published workflows yet.");
        // The same error as in "first page failed", but now with a row to show: the row wins and
        // the area stays a list. The sentence expected is the one shown for an item with nothing
        // but an id and a name.
        p.marketplaceRows = {item(QStringLiteral("a"))};
        p.marketplaceError = QStringLiteral("Could not load workflows \u2014 Offline");
        QTest::newRow("failed next page keeps the list")
            << p << int(Area::Market) << QStringLiteral("Ready-to-run workflow shared by the community.");
    }
    void listArea()
    {
        QFETCH(Preview, preview);
        QFETCH(int, area);
        QFETCH(QString, text);
        // Set before opening so that the panel is built from this state. Some of the cases have no
        // workers loaded, and showing the panel can then start a load, which is why the state is
        // set again below.
        model->showPreview(preview);
        open();
        // Nothing to load: the state stays as previewed.
        model->showPreview(preview);
        // No event loop turn lies between the second preview and these checks, so no reply can
        // change the state, and the panel has to follow the model at once.
        QCOMPARE(int(panel->area()), area);
        // The height is fixed, so the popover does not jump as the states change.
        QCOMPARE(panel->listArea()->height(), WorkerLauncherPanel::listAreaHeight);
        QStringList texts;
        for (QLabel* label : shown<QLabel>(panel->listArea(), QString()))
            texts.append(label->text());
        QVERIFY2(texts.contains(text), qPrintable(texts.join(u'|')));
        // Segment 0 is the user's own workers and segment 1 the marketplace.
        QCOMPARE(panel->picker()->currentIndex(), preview.mode == WorkerLauncherMode::Mine ? 0 : 1);
    }

    // While one worker starts: its button reads "Starting…" at full opacity, the other
    // row is dimmed, every row button is disabled; "+ Create" stays enabled.
    void busyWorkerDimsTheOthers()
    {
        // bea is the one starting, so index 1 is expected at full opacity and index 0 dimmed.
        Preview p;
        p.loaded = true;
        p.rows = {ada, bea};
        p.busyId = QStringLiteral("bea");
        model->showPreview(p);
        open();
        const auto rows = shown<QWidget>(panel->listArea(), QStringLiteral("workerRow"));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(opacityOf(rows.at(0)), WorkerLauncherPanel::dimmedOpacity);
        QCOMPARE(opacityOf(rows.at(1)), 1.0);
        const auto runs = buttons(QStringLiteral("runWorker"));
        QCOMPARE(runs.at(0)->text(), QStringLiteral("Run"));
        QCOMPARE(runs.at(1)->text(), QStringLiteral("Starting\u2026"));
        // Three kinds of button in two rows: all six are blocked, those of the busy worker
        // included.
        for (const char* name : {"runWorker", "editWorker", "deleteWorker"})
            for (auto* button : buttons(QString::fromLatin1(name)))
                QVERIFY(!button->isEnabled());
        QVERIFY(panel->frame()->headerButton()->isEnabled());
        // click() does nothing on a disabled button, so the count going from 0 to 1 also proves
        // that the button works while a worker is busy.
        panel->frame()->headerButton()->click();
        QCOMPARE(created, 1);
    }

    // The row under test is "a"; the busy column names the item being added, if there is one.
    void addButton_data()
    {
        QTest::addColumn<bool>("owned");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("busy");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("enabled");
        // Both flags are set to show which one wins: ownership is named before installation.
        QTest::newRow("owned") << true << true << QString() << QStringLiteral("Yours") << false;
        QTest::newRow("added") << false << true << QString() << QStringLiteral("Added") << false;
        QTest::newRow("being added") << false << false << QStringLiteral("a") << QStringLiteral("Adding\u2026") << false;
        // The label stays "Add", as this item is not the one on its way, but the button is blocked
        // while another is being added.
        QTest::newRow("another being added") << false << false << QStringLiteral("b") << QStringLiteral("Add") << false;
        QTest::newRow("free") << false << false << QString() << QStringLiteral("Add") << true;
    }
    void addButton()
    {
        QFETCH(bool, owned);
        QFETCH(bool, installed);
        QFETCH(QString, busy);
        QFETCH(QString, label);
        QFETCH(bool, enabled);
        WorkflowMarketplaceItem a = item(QStringLiteral("a"));
        a.owned = owned;
        // Any id here marks the item as added; its value does not matter to the button.
        if (installed)
            a.installedAgentId = QStringLiteral("copy");
        // The second item, "b", is there so that another row can be the busy one.
        Preview p;
        p.mode = WorkerLauncherMode::Marketplace;
        p.marketplaceLoaded = true;
        p.marketplaceRows = {a, item(QStringLiteral("b"))};
        // An empty string would still be a set id, so busyId is left without a value when nothing
        // is being added.
        if (!busy.isEmpty())
            p.busyId = busy;
        model->showPreview(p);
        open();
        const auto adds = buttons(QStringLiteral("addWorkflow"));
        QCOMPARE(adds.first()->text(), label);
        QCOMPARE(adds.first()->isEnabled(), enabled);
        const auto rows = shown<QWidget>(panel->listArea(), QStringLiteral("marketplaceRow"));
        // A row is dimmed when another one is busy, not when it is busy itself: for "a" that is
        // the case where busy is "b".
        QCOMPARE(opacityOf(rows.first()), busy == QStringLiteral("b") ? WorkerLauncherPanel::dimmedOpacity : 1.0);
    }

    // A row's delete button hands its worker to the host, which confirms outside the popup
    // (the confirmation itself is the tool button's: tst_ComposerToolRow); the panel deletes
    // nothing itself. A deletion's failure shows in the notice line.
    void deleteGoesToTheHost()
    {
        // The failing answer is in place from the start, though it must not be used until the
        // model itself is told to delete.
        f->server.script("DELETE", "/api/v2/custom-agents/bea", {500, failure});
        Preview p;
        p.loaded = true;
        p.rows = {ada, bea};
        model->showPreview(p);
        open();
        buttons(QStringLiteral("deleteWorker")).at(1)->click();
        QCOMPARE(deleting, QList<WorkerLauncherRow>{bea});
        // Gives a request that was merely queued the chance to go out; without this the empty list
        // below would prove nothing.
        drainEvents();
        QVERIFY(f->server.requests("DELETE", "/api/v2/custom-agents/bea").empty());
        QVERIFY(!QApplication::activeModalWidget());

        // Stands in for the host after its confirmation: the deletion is the model's work, and the
        // panel just shows the outcome.
        runTask(model->remove(bea));
        QCOMPARE(f->server.requests("DELETE", "/api/v2/custom-agents/bea").size(), size_t(1));
        // The name is wrapped in the Unicode isolate marks U+2068 and U+2069, so a right-to-left
        // name cannot reorder the words around it.
        QCOMPARE(panel->noticeLabel()->text(), QStringLiteral("Could not delete \u2068Bea\u2069 \u2014 Database unavailable"));
        QVERIFY(panel->noticeLabel()->isVisibleTo(panel.get()));
        // The theme colour is resolved for this very label, as on() takes the widget it is used
        // on.
        QCOMPARE(panel->noticeLabel()->color(), Theme::danger.on(panel->noticeLabel()));

        // After the failed deletion the rows are still there and their buttons work again.
        buttons(QStringLiteral("editWorker")).first()->click();
        QCOMPARE(edited, QList<WorkerLauncherRow>{ada});
    }

    // A failed first worker load shows its failure with a retry, not a spinner; the
    // retry loads the workers.
    void failedFirstWorkerLoadOffersRetry()
    {
        // Scripted before opening, because showing the panel sends the first request.
        f->server.script("GET", listPath, {500, failure});
        open();
        QTRY_COMPARE(panel->area(), Area::WorkersError);
        QVERIFY(!panel->noticeLabel()->isVisibleTo(panel.get())); // the area shows it already
        // From here on the same path answers with a worker, so the retry's request is the one that
        // succeeds.
        f->server.script("GET", listPath, {200, oneWorker});
        buttons(QStringLiteral("retryLoad")).first()->click();
        QTRY_COMPARE(panel->area(), Area::Workers);
    }

    // Shown in marketplace mode, the panel loads the workers, then the first page; a
    // failed first page is shown with a retry and loaded again at the next opening.
    void failedFirstPageRetriedAtNextOpening()
    {
        f->server.script("GET", listPath, {200, oneWorker});
        f->server.script("GET", marketPath, {500, failure});
        Preview p;
        p.mode = WorkerLauncherMode::Marketplace;
        // The preview has neither list loaded, so opening has to fetch both.
        model->showPreview(p);
        open();
        QTRY_COMPARE(panel->area(), Area::MarketError);
        // Shows that the two loads are separate: the workers arrived although the marketplace page
        // failed.
        QVERIFY(model->loaded());
        QVERIFY(!buttons(QStringLiteral("retryLoad")).isEmpty());

        f->server.script("GET", marketPath, {200, onePage});
        // Hiding and showing the same panel counts as the next opening.
        panel->hide();
        panel->show();
        QTRY_COMPARE(panel->area(), Area::Market);
        // The workers were loaded the first time and are not fetched again, while the failed page
        // is asked for a second time.
        QCOMPARE(f->server.requests("GET", listPath).size(), size_t(1));
        QCOMPARE(f->server.requests("GET", marketPath).size(), size_t(2));
    }

    // Choosing a list in the picker clears the notice and loads the first page once.
    void pickerSelectsTheMode()
    {
        // The mode is left at its default, the user's own workers, so that choosing the other
        // segment is a real change.
        Preview p;
        p.loaded = true;
        p.notice = QStringLiteral("Ada was deleted.");
        model->showPreview(p);
        f->server.script("GET", marketPath, {200, onePage});
        open();
        QVERIFY(panel->noticeLabel()->isVisibleTo(panel.get()));
        // A real click on segment 1 rather than a call to the model, since it is the user's choice
        // that clears the notice.
        QTest::mouseClick(panel->picker(), Qt::LeftButton, {}, panel->picker()->segmentRect(1).center());
        // Mode and notice change at once, so they are compared directly; the page comes from the
        // server and has to be waited for.
        QCOMPARE(model->mode(), WorkerLauncherMode::Marketplace);
        QVERIFY(!panel->noticeLabel()->isVisibleTo(panel.get()));
        QTRY_COMPARE(panel->area(), Area::Market);
    }

    // After an add the model shows the user's workers itself; its notice stays in view.
    void installNoticeSurvivesTheModelsOwnSwitch()
    {
        Preview p;
        p.loaded = true;
        p.mode = WorkerLauncherMode::Marketplace;
        p.marketplaceLoaded = true;
        p.marketplaceRows = {item(QStringLiteral("wf"))};
        model->showPreview(p);
        // The install reply names the new agent "ada", and the list scripted next holds that same
        // worker.
        f->server.script("POST", "/api/v2/workflow-marketplace/wf/install", {200, "{\"agent\": {\"id\": \"ada\"}}"});
        f->server.script("GET", listPath, {200, oneWorker});
        open();
        buttons(QStringLiteral("addWorkflow")).first()->click();
        // The busy id is cleared when the add has ended; draining afterwards lets the remaining
        // updates reach the panel before it is read.
        QTRY_VERIFY(!model->busyId());
        drainEvents();
        QCOMPARE(model->mode(), WorkerLauncherMode::Mine);
        // The picker follows the model here without a click. If this change were handled like the
        // user's own choice, it would clear the notice checked below, as in pickerSelectsTheMode.
        QCOMPARE(panel->picker()->currentIndex(), 0);
        QCOMPARE(panel->area(), Area::Workers);
        QVERIFY(panel->noticeLabel()->isVisibleTo(panel.get()));
        QCOMPARE(panel->noticeLabel()->text(), QStringLiteral("Flow wf was added as your private copy."));
        // Success is shown in green, where the failed deletion above uses the danger colour.
        QCOMPARE(panel->noticeLabel()->color(), Theme::green.on(panel->noticeLabel()));
    }
};

// Supplies main() with the application object; the .moc include has to follow the class it was
// generated from.
QTEST_MAIN(tst_WorkerLauncherPanel)
#include "tst_WorkerLauncherPanel.moc"
