// The worker launcher's model: which agents count as runnable workers and how their rows
// read, the run's body and path, the marketplace's paging and install, delete, the one
// busy lock, the launch status and its dismissal, and loads that failed counting as not
// loaded.

#include "App/Shell/WorkersWiring.h"
#include "IdsOf.h"
#include "Services/Foundation/NotificationHub.h"
#include "Services/Foundation/NotificationNames.h"
#include "HeldReply.h"
#include "TestSupport.h"
#include "ViewModels/Workers/WorkerLauncherModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

namespace {

// The path is written without a query string: scripts and request lookups match on the path alone,
// and a query is checked apart through rawQuery().
const std::string listPath = "/api/v2/custom-agents";
const std::string marketPath = "/api/v2/workflow-marketplace";

// Builds an agent that passes the model's filter as long as steps is at least 1: active, of type
// worker, with a playbook. With steps = 2 the playbook holds "Step 1" and "Step 2"; with 0 it is
// an empty array. Tests change one key of this object to see what drops it from the list.
QJsonObject worker(const QString& id, const QString& name, int steps)
{
    QJsonArray playbook;
    for (int i = 0; i < steps; ++i)
        playbook.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("Step %1").arg(i + 1)}});
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("name"), name},
                       {QStringLiteral("status"), QStringLiteral("active")},
                       {QStringLiteral("agent_type"), QStringLiteral("worker")},
                       {QStringLiteral("playbook"), playbook}};
}

// Wraps agents in the list endpoint's reply. Activity is an object keyed by agent id; when it is
// empty the key is left out altogether, so the default also covers a reply that carries no
// activity.
std::string listReply(const QJsonArray& agents, const QJsonObject& activity = {})
{
    QJsonObject reply{{QStringLiteral("agents"), agents}};
    if (!activity.isEmpty())
        reply.insert(QStringLiteral("activity"), activity);
    return QJsonDocument(reply).toJson(QJsonDocument::Compact).toStdString();
}

// One marketplace page. Each workflow starts with an installs_count of 4, which
// installSwitchesToMineAndKeepsItsNotice relies on when it expects 5 after an install. Leaving
// next empty omits next_cursor, and that is what marks the last page.
std::string page(const QStringList& ids, const QString& next = {})
{
    QJsonArray workflows;
    for (const QString& id : ids)
        workflows.append(QJsonObject{{QStringLiteral("id"), id},
                                     {QStringLiteral("name"), QStringLiteral("Flow ") + id},
                                     {QStringLiteral("installs_count"), 4}});
    QJsonObject reply{{QStringLiteral("workflows"), workflows}};
    if (!next.isEmpty())
        reply.insert(QStringLiteral("next_cursor"), next);
    return QJsonDocument(reply).toJson(QJsonDocument::Compact).toStdString();
}

// Sent with status 500. Notices and errors are expected to end with the text under "error", so
// changing it here means changing the expected strings too.
const std::string failure = "{\"error\": \"Database unavailable\"}";

} // namespace

// Qt Test calls init() before and cleanup() after each test function and each data row, so a
// server script, a request count or a notice never carries over from one case to the next.
class tst_WorkerLauncherModel : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    // The services get this as a raw pointer in make(), so the hub has to outlive the model.
    std::unique_ptr<NotificationHub> hub;
    std::unique_ptr<WorkerLauncherModel> model;
    // The model reads this and conversation through callbacks, so a test may change them after
    // init() has already built the model.
    std::optional<QString> delivery;
    std::optional<QString> conversation;

    void make()
    {
        // The lambdas capture this and return the field's value at the time of the call. Capturing
        // the values instead would fix them at "boss" and "conv-7", and
        // noDeliveringEmployeeLeavesNobodyOut and runBody would fail.
        model = std::make_unique<WorkerLauncherModel>([this] { return delivery; }, [this] { return conversation; },
                                                      workerLauncherServices(*f->client, hub.get()));
    }

    // A row for tests that run or delete without loading a list first; the operations work from
    // the row they are handed, not from a lookup in rows().
    const WorkerLauncherRow ada{QStringLiteral("ada"), QStringLiteral("Ada"), QString(), QStringLiteral("A")};

private Q_SLOTS:
    // The client and the hub must exist before make(), which dereferences f->client and takes the
    // hub's pointer. The two ids are set again here because some tests overwrite them.
    void init()
    {
        f = std::make_unique<LoopbackFixture>();
        hub = std::make_unique<NotificationHub>();
        delivery = QStringLiteral("boss");
        conversation = QStringLiteral("conv-7");
        make();
    }
    // Tears down in the reverse order of init(): the model's leftover tasks are ended and drained
    // while the client and the hub they use are still alive.
    void cleanup()
    {
        endAndDrain(model);
        hub.reset();
        f.reset();
    }

    // Each row departs from a runnable worker in one respect. The expected meta text doubles as
    // the verdict, since a listed worker's meta is not empty here.
    void runnableWorkers_data()
    {
        QTest::addColumn<QJsonObject>("agent");
        QTest::addColumn<QJsonObject>("activity");
        QTest::addColumn<QString>("meta"); // empty: not listed

        const QJsonObject one = worker(QStringLiteral("w"), QStringLiteral("Flow"), 1);
        // Activity for agent "w", the id that one carries. The entry's scheduled_task_id is what
        // should add "Scheduled" to the row.
        const QJsonObject scheduled{
            {QStringLiteral("w"), QJsonObject{{QStringLiteral("scheduled_task_id"), QStringLiteral("t1")}}}};
        // Returns a changed copy of one, so rows don't affect each other. Undefined takes the key
        // out, which gives the missing-key cases; other values are added or replace the old one.
        auto with = [&](const char* key, const QJsonValue& value) {
            QJsonObject a = one;
            if (value.isUndefined())
                a.remove(QLatin1String(key));
            else
                a.insert(QLatin1String(key), value);
            return a;
        };
        // A missing agent_type still counts as a worker, while a missing status below does not
        // count as active. This row also pins the singular "1 step" against "2 steps" in the next.
        QTest::newRow("one step, no type") << with("agent_type", QJsonValue::Undefined) << QJsonObject()
                                           << QStringLiteral("Worker \u00b7 1 step");
        QTest::newRow("two steps, scheduled") << worker(QStringLiteral("w"), QStringLiteral("Flow"), 2) << scheduled
                                              << QStringLiteral("Worker \u00b7 2 steps \u00b7 Scheduled");
        // An entry for the agent is not enough for "Scheduled"; it has to name a task. The
        // activity object itself is not empty, so listReply does send it.
        QTest::newRow("activity without a task") << one
                                                 << QJsonObject{{QStringLiteral("w"), QJsonObject()}}
                                                 << QStringLiteral("Worker \u00b7 1 step");
        // init() sets delivery to "boss", so this agent is dropped for its id alone; the rest of
        // it is runnable.
        QTest::newRow("the delivering employee") << with("id", QStringLiteral("boss")) << QJsonObject() << QString();
        QTest::newRow("paused") << with("status", QStringLiteral("paused")) << QJsonObject() << QString();
        QTest::newRow("no status") << with("status", QJsonValue::Undefined) << QJsonObject() << QString();
        QTest::newRow("an employee") << with("agent_type", QStringLiteral("employee")) << QJsonObject() << QString();
        // agent_type stays "worker" in this row and the next, so the flag by itself has to rule
        // the agent out.
        QTest::newRow("an employer") << with("is_employer", true) << QJsonObject() << QString();
        QTest::newRow("an orchestrator") << with("is_orchestrator", true) << QJsonObject() << QString();
        QTest::newRow("empty playbook") << with("playbook", QJsonArray()) << QJsonObject() << QString();
        QTest::newRow("no playbook") << with("playbook", QJsonValue::Undefined) << QJsonObject() << QString();
    }
    void runnableWorkers()
    {
        QFETCH(QJsonObject, agent);
        QFETCH(QJsonObject, activity);
        QFETCH(QString, meta);
        f->server.script("GET", listPath, {200, listReply({agent}, activity)});
        runTask(model->refresh());
        // Checked before the verdict, because a reply whose agents are all filtered out is still a
        // successful load.
        QVERIFY(model->loaded());
        if (meta.isEmpty()) {
            QVERIFY(model->rows().isEmpty());
            return;
        }
        QCOMPARE(model->rows().size(), 1);
        QCOMPARE(model->rows().first().meta, meta);
        QCOMPARE(model->workers().size(), 1);
        const auto sent = f->server.requests("GET", listPath);
        // The "Scheduled" part comes from the activity object, so the request has to ask for it.
        QCOMPARE(sent.back().rawQuery(), std::string("include_activity=1"));
    }

    // Without a delivering employee nobody is left out for being it.
    void noDeliveringEmployeeLeavesNobodyOut()
    {
        delivery.reset();
        // The agent has the same id that init() gave delivery. It is listed only if the model asks
        // for the current value, which is now empty.
        f->server.script("GET", listPath, {200, listReply({worker(QStringLiteral("boss"), QStringLiteral("B"), 1)})});
        runTask(model->refresh());
        QCOMPARE(model->rows().size(), 1);
    }

    void initial_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("initial");
        QTest::newRow("leading space") << QStringLiteral(" ava") << QStringLiteral("A");
        // Leading white space is more than the ASCII space: the tab and U+00A0 are both skipped,
        // and the first letter left is upper-cased beyond ASCII, from é to É.
        QTest::newRow("tab and no-break space") << QStringLiteral("\t\u00a0\u00e9lan") << QStringLiteral("\u00c9");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("all spaces") << QStringLiteral("   ") << QString();
        // What reads as one letter is two code points, e and U+0301. Taking only the first QChar
        // would give a bare "E" and lose the accent.
        QTest::newRow("combining mark stays") << QStringLiteral("e\u0301mile") << QStringLiteral("E\u0301");
    }
    void initial()
    {
        QFETCH(QString, name);
        QFETCH(QString, initial);
        QCOMPARE(WorkerLauncherModel::initialOf(name), initial);
    }

    // An id that is absent is an empty optional, not an empty string; runBody turns that
    // difference into a key that must be missing from the body.
    void runBody_data()
    {
        QTest::addColumn<std::optional<QString>>("deliveryId");
        QTest::addColumn<std::optional<QString>>("conversationId");
        QTest::newRow("both") << std::optional<QString>(QStringLiteral("boss"))
                              << std::optional<QString>(QStringLiteral("conv-7"));
        QTest::newRow("team chat: no conversation") << std::optional<QString>(QStringLiteral("boss"))
                                                    << std::optional<QString>();
        QTest::newRow("neither") << std::optional<QString>() << std::optional<QString>();
    }
    void runBody()
    {
        QFETCH(std::optional<QString>, deliveryId);
        QFETCH(std::optional<QString>, conversationId);
        delivery = deliveryId;
        conversation = conversationId;
        // The id holds a slash and a question mark on purpose. Unencoded, the slash would split
        // the path segment and the question mark would start a query.
        const WorkerLauncherRow row{QStringLiteral("w/1?x"), QStringLiteral("Digest"), QString(), QStringLiteral("D")};
        f->server.script("POST", "/api/v2/custom-agents/w/1?x/run", {202, "{\"ok\": true}"});
        runTask(model->run(row));
        // Scripts and lookups use the decoded path, so only target shows how the id was really
        // sent: "w/1?x" as "w%2F1%3Fx".
        const auto sent = f->server.requests("POST", "/api/v2/custom-agents/w/1?x/run");
        QCOMPARE(sent.size(), size_t(1));
        QCOMPARE(sent.front().target, std::string("/api/v2/custom-agents/w%2F1%3Fx/run"));
        // The body is compared as a whole object, so an extra key fails as well as a missing one,
        // and an absent id must not be sent as null. The input text is built from the row's name.
        QJsonObject expected{{QStringLiteral("from_chat"), true},
                             {QStringLiteral("input"), QStringLiteral("Run Digest now.")}};
        if (deliveryId)
            expected.insert(QStringLiteral("delivery_agent_id"), *deliveryId);
        if (conversationId)
            expected.insert(QStringLiteral("conversation_id"), *conversationId);
        QCOMPARE(QJsonDocument::fromJson(QByteArray::fromStdString(sent.front().body)).object(), expected);
        QCOMPARE(model->notice(), std::optional<QString>(QStringLiteral("Digest started \u2014 results will land in this chat.")));
        QVERIFY(!model->noticeIsError());
    }

    // An accepted run calls the owner once and shows "is running" until its status is
    // dismissed; a failed one keeps its status with the message.
    void launchStatusAcrossAcceptedAndFailedRuns()
    {
        int accepted = 0;
        model->setOnRunAccepted([&] { ++accepted; });
        // Long enough for the title to be read right after the run, and short enough for
        // QTRY_VERIFY to see the status go.
        model->setLaunchStatusLifetime(std::chrono::milliseconds(30));
        f->server.script("POST", "/api/v2/custom-agents/ada/run", {202, "{}"});
        runTask(model->run(ada));
        QCOMPARE(accepted, 1);
        // U+2068 and U+2069 isolate the name's text direction, so a right-to-left name cannot
        // reorder the words around it. The success notices in these tests carry the name without
        // them.
        QCOMPARE(model->launchStatus()->title(), QStringLiteral("\u2068Ada\u2069 is running"));
        // The lock ends with the request while the status is still on show; the two have separate
        // lifetimes.
        QVERIFY(!model->busyId());
        QTRY_VERIFY(!model->launchStatus());

        f->server.script("POST", "/api/v2/custom-agents/ada/run", {409, "{\"error\": \"Activate it first.\"}"});
        // With a lifetime of zero, a dismissal wrongly scheduled for the failed run would be due
        // at once. The status still standing after drainEvents() below shows that a failure gets
        // no timer.
        model->setLaunchStatusLifetime(std::chrono::milliseconds(0));
        runTask(model->run(ada));
        QCOMPARE(accepted, 1);
        // Compared as a whole value: id, name and phase, with the reply's error text as the
        // phase's message.
        const WorkflowLaunchStatus failed{QStringLiteral("ada"), QStringLiteral("Ada"),
                                          WorkflowLaunchPhase::failed(QStringLiteral("Activate it first."))};
        QCOMPARE(model->launchStatus(), std::optional(failed));
        QCOMPARE(failed.title(), QStringLiteral("Couldn\u2019t start \u2068Ada\u2069"));
        QCOMPARE(model->notice(), std::optional<QString>(QStringLiteral("Could not start \u2068Ada\u2069 \u2014 Activate it first.")));
        QVERIFY(model->noticeIsError());
        drainEvents();
        QCOMPARE(model->launchStatus(), std::optional(failed));
    }

    // A second run cancels the first run's pending dismissal; its own status stays until
    // its own time is up.
    void aNewRunCancelsThePendingDismissal()
    {
        const WorkerLauncherRow bea{QStringLiteral("bea"), QStringLiteral("Bea"), QString(), QStringLiteral("B")};
        f->server.script("POST", "/api/v2/custom-agents/ada/run", {202, "{}"});
        f->server.script("POST", "/api/v2/custom-agents/bea/run", {202, "{}"});
        model->setLaunchStatusLifetime(std::chrono::milliseconds(40));
        runTask(model->run(ada));
        // One hour rules out Bea's own dismissal. If her status vanished during the wait below,
        // only Ada's 40 ms timer could have cleared it.
        model->setLaunchStatusLifetime(std::chrono::hours(1));
        runTask(model->run(bea));
        QTest::qWait(120); // past the first run's dismissal
        QCOMPARE(model->launchStatus()->workerId, QStringLiteral("bea"));
        QCOMPARE(model->launchStatus()->phase, WorkflowLaunchPhase::accepted());
    }

    // While one operation is in flight a second run, delete or install does nothing.
    void busyIdExcludesOtherOperations()
    {
        HeldReply held;
        f->server.route("POST", "/api/v2/custom-agents/ada/run", [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.status = 202;
            res.set_content("{}", "application/json");
        });
        // The task is started but not awaited. The next line keeps the event loop turning until
        // the server has the request, so the checks after it see a run that is truly in flight.
        auto running = model->run(ada);
        QTRY_COMPARE(f->server.requests("POST", "/api/v2/custom-agents/ada/run").size(), size_t(1));
        QCOMPARE(model->busyId(), std::optional<QString>(QStringLiteral("ada")));
        QCOMPARE(model->launchStatus()->title(), QStringLiteral("Starting \u2068Ada\u2069\u2026"));
        // These three must finish while the first run is still held. If they queued for the lock
        // instead of giving up, runTask would wait for a release that only comes after them.
        runTask(model->run(ada));
        runTask(model->remove(ada));
        runTask(model->install(WorkflowMarketplaceItem{QStringLiteral("wf"), QStringLiteral("Flow")}));
        // The release has to come before the wait for the first run, whose reply the handler is
        // holding back.
        held.release();
        runTask(std::move(running));
        // Counts requests to all paths, so it covers the second run, the delete and the install at
        // once.
        QCOMPARE(f->server.requests().size(), size_t(1));
        QVERIFY(!model->busyId());
    }

    // The failing delete comes first, so the same row is still there for the one that succeeds.
    // Between them they show that rows and the hub change only after the service has agreed.
    void deleteSuccessAndFailure()
    {
        f->server.script("GET", listPath,
                         {200, listReply({worker(QStringLiteral("ada"), QStringLiteral("Ada"), 1),
                                          worker(QStringLiteral("bea"), QStringLiteral("Bea"), 1)})});
        runTask(model->refresh());
        // Created after the refresh, so it records only what the deletes post.
        QSignalSpy changed(hub.get(), &NotificationHub::posted);

        f->server.script("DELETE", "/api/v2/custom-agents/ada", {500, failure});
        runTask(model->remove(model->rows().first()));
        QCOMPARE(model->notice(), std::optional<QString>(QStringLiteral("Could not delete \u2068Ada\u2069 \u2014 Database unavailable")));
        QVERIFY(model->noticeIsError());
        QCOMPARE(model->rows().size(), 2);
        QCOMPARE(changed.size(), 0);

        f->server.script("DELETE", "/api/v2/custom-agents/ada", {200, "{}"});
        runTask(model->remove(model->rows().first()));
        QCOMPARE(model->notice(), std::optional<QString>(QStringLiteral("Ada was deleted.")));
        QVERIFY(!model->noticeIsError());
        QCOMPARE(model->rows().size(), 1);
        // rows() and workers() must lose the agent together, or the two lists would disagree about
        // who can be run.
        QCOMPARE(model->workers().size(), 1);
        QCOMPARE(model->rows().first().id, QStringLiteral("bea"));
        QCOMPARE(changed.size(), 1);
        // The first argument of the posted signal is the notification's name.
        QCOMPARE(changed.first().first().toString(), NotificationNames::orvnAgentsChanged);
        QVERIFY(!model->busyId());
    }

    // A failed first load is no load: the area can show its failure, and the next call
    // loads again; a later failure leaves the rows in place.
    void failedFirstRefreshIsNotLoaded()
    {
        f->server.script("GET", listPath, {500, failure});
        runTask(model->refresh());
        QVERIFY(!model->loaded());
        QVERIFY(!model->workersLoading());
        // One text serves both places: the area's own error, and the notice.
        const QString text = QStringLiteral("Could not load workers \u2014 Database unavailable");
        QCOMPARE(model->workersError(), std::optional(text));
        QCOMPARE(model->notice(), std::optional(text));
        QVERIFY(model->noticeIsError());

        f->server.script("GET", listPath, {200, listReply({worker(QStringLiteral("ada"), QStringLiteral("Ada"), 1)})});
        runTask(model->refresh());
        QVERIFY(model->loaded());
        QVERIFY(!model->workersError());
        f->server.script("GET", listPath, {500, failure});
        runTask(model->refresh());
        QVERIFY(model->loaded());
        QCOMPARE(model->rows().size(), 1);
    }

    // A reset load empties the list before it asks; "Load more" appends and ends with the
    // last page; without a cursor nothing is asked.
    void marketplacePaging()
    {
        f->server.script("GET", marketPath, {200, page({QStringLiteral("a"), QStringLiteral("b")}, QStringLiteral("2"))});
        runTask(model->selectMode(WorkerLauncherMode::Marketplace));
        QCOMPARE(idsOf(model->marketplaceRows()), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
        QCOMPARE(model->marketplaceCursor(), std::optional<QString>(QStringLiteral("2")));
        // The first page is asked for without a cursor parameter at all, not with an empty one.
        QCOMPARE(f->server.requests("GET", marketPath).back().rawQuery(), std::string());

        f->server.script("GET", marketPath, {200, page({QStringLiteral("c")})});
        // false means append. The cursor "2" kept from the first page goes into the query, and the
        // reply has no next_cursor, so the stored cursor is cleared.
        runTask(model->refreshMarketplace(false));
        QCOMPARE(idsOf(model->marketplaceRows()), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
        QCOMPARE(f->server.requests("GET", marketPath).back().rawQuery(), std::string("cursor=2"));
        QVERIFY(!model->marketplaceCursor());
        // With no cursor left this call returns without asking, so the request count stays at two.
        runTask(model->refreshMarketplace(false));
        QCOMPARE(f->server.requests("GET", marketPath).size(), size_t(2));

        // A failed next page keeps the rows; a reset empties them before its reply.
        f->server.script("GET", marketPath, {500, failure});
        // The task is not awaited yet, so the two checks below show that the rows are emptied and
        // the loading flag is set before the call first waits for the network.
        auto resetting = model->refreshMarketplace(true);
        QVERIFY(model->marketplaceRows().isEmpty());
        QVERIFY(model->marketplaceLoading());
        runTask(std::move(resetting));
        // The old rows do not come back when the reset's request fails; the list stays empty
        // beside its error.
        QVERIFY(model->marketplaceRows().isEmpty());
        QCOMPARE(model->marketplaceError(),
                 std::optional<QString>(QStringLiteral("Could not load workflows \u2014 Database unavailable")));
    }

    // A failed first marketplace load does not count as loaded: choosing the marketplace
    // again loads it again, and once loaded, choosing it loads nothing.
    void failedFirstMarketplaceLoadIsRetried()
    {
        f->server.script("GET", marketPath, {500, failure});
        runTask(model->selectMode(WorkerLauncherMode::Marketplace));
        QVERIFY(!model->marketplaceLoaded());
        QVERIFY(!model->marketplaceLoading());
        QVERIFY(model->marketplaceError());

        f->server.script("GET", marketPath, {200, page({QStringLiteral("a")})});
        // The mode is already Marketplace here, so the reload has to depend on whether a load has
        // succeeded, not on the mode changing.
        runTask(model->selectMode(WorkerLauncherMode::Marketplace));
        QVERIFY(model->marketplaceLoaded());
        QVERIFY(!model->marketplaceError());
        QCOMPARE(model->marketplaceRows().size(), 1);
        runTask(model->selectMode(WorkerLauncherMode::Mine));
        runTask(model->selectMode(WorkerLauncherMode::Marketplace));
        // Two requests for three choices of the marketplace: the failed load and the good one. The
        // third choice finds the list loaded.
        QCOMPARE(f->server.requests("GET", marketPath).size(), size_t(2));
    }

    // After an install the model shows the user's workers itself, and that switch keeps
    // "… was added as your private copy."; only the user's own switch clears it.
    void installSwitchesToMineAndKeepsItsNotice()
    {
        f->server.script("GET", marketPath, {200, page({QStringLiteral("a"), QStringLiteral("b")})});
        runTask(model->selectMode(WorkerLauncherMode::Marketplace));
        // The reply's agent has a name but no id. The item must still be marked as added, which is
        // why installedAgentId is expected to be the fixed text "installed" below.
        f->server.script("POST", "/api/v2/workflow-marketplace/a/install", {200, "{\"agent\": {\"name\": \"x\"}}"});
        f->server.script("GET", listPath, {200, listReply({worker(QStringLiteral("copy"), QStringLiteral("Flow a"), 1)})});
        // Both spies start after the marketplace was chosen, so they count only what the install
        // itself causes.
        QSignalSpy modes(model.get(), &WorkerLauncherModel::modeChanged);
        QSignalSpy posted(hub.get(), &NotificationHub::posted);
        runTask(model->install(model->marketplaceRows().first()));

        QCOMPARE(model->mode(), WorkerLauncherMode::Mine);
        QCOMPARE(modes.size(), 1);
        QCOMPARE(model->notice(), std::optional<QString>(QStringLiteral("Flow a was added as your private copy.")));
        QVERIFY(!model->noticeIsError());
        const WorkflowMarketplaceItem& added = model->marketplaceRows().first();
        QCOMPARE(added.installedAgentId, std::optional<QString>(QStringLiteral("installed")));
        // The page said 4, and the model adds one to the installed item itself. The second item
        // keeps its 4, so the change reaches only the matching row.
        QCOMPARE(added.installsCount, 5);
        QCOMPARE(model->marketplaceRows().at(1).installsCount, 4);
        QCOMPARE(model->rows().size(), 1);
        QCOMPARE(posted.size(), 1);
        QVERIFY(!model->busyId());

        // Added, owned: nothing more is sent.
        runTask(model->install(added));
        // A copy of the item that was not installed, with just the owned flag set, so the flag
        // alone has to stop the request.
        WorkflowMarketplaceItem owned = model->marketplaceRows().at(1);
        owned.owned = true;
        runTask(model->install(owned));
        QCOMPARE(f->server.requests("POST", "/api/v2/workflow-marketplace/a/install").size(), size_t(1));
        QCOMPARE(f->server.requests("POST", "/api/v2/workflow-marketplace/b/install").size(), size_t(0));

        // The mode is already Mine, so this changes no mode; the notice must be cleared all the
        // same, because the choice is the user's.
        runTask(model->selectMode(WorkerLauncherMode::Mine));
        QVERIFY(!model->notice());
    }

    // The workflow's identifier is one encoded path segment.
    void installFailure()
    {
        f->server.script("POST", "/api/v2/workflow-marketplace/a/b#c/install", {500, failure});
        // The item is built by hand and never appeared in marketplaceRows(), so the failure path
        // must not depend on finding it there. Unencoded, the "#" would cut off the rest of the
        // path, "/install" included.
        runTask(model->install(WorkflowMarketplaceItem{QStringLiteral("a/b#c"), QStringLiteral("Flow a")}));
        const auto sent = f->server.requests();
        // Counts requests to all paths: after a failed install the list of workers is not asked
        // for either.
        QCOMPARE(sent.size(), size_t(1));
        QCOMPARE(sent.front().target, std::string("/api/v2/workflow-marketplace/a%2Fb%23c/install"));
        QCOMPARE(model->notice(), std::optional<QString>(QStringLiteral("Could not add \u2068Flow a\u2069 \u2014 Database unavailable")));
        QVERIFY(model->noticeIsError());
        // No mode was chosen in this test, so this also pins Mine as the mode the model starts in.
        QCOMPARE(model->mode(), WorkerLauncherMode::Mine);
        QVERIFY(!model->busyId());
    }
};

// Runs the tests under a QCoreApplication, which supplies the event loop that tasks and timers
// need without any GUI. The .moc include that follows is required because the Q_OBJECT class is
// defined in this .cpp.
QTEST_GUILESS_MAIN(tst_WorkerLauncherModel)
#include "tst_WorkerLauncherModel.moc"
