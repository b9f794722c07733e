// The project's Memory tab against the stand-in: one change at a time, what a removal sends,
// the link check, the context drafts across reloads and saves, the typed link and fact once
// sent, opening a table, and the replies that cannot be read.
#include "Core/Foundation/KeyedIdentities.h"
#include "Models/Memory/ProjectMemoryBuilder.h"
#include "FakeProjectReads.h"
#include "Gate.h"
#include "HeldWorkers.h"
#include "Net/Http/NextEmission.h"
#include "Services/Projects/ProjectService.h"
#include "StandInFixture.h"
#include "TestSupport.h"
#include "ViewModels/Memory/ProjectMemoryPanelModel.h"
#include "ViewModels/Memory/ProjectMemoryTableModel.h"
#include "ViewModels/Projects/ProjectActivityFeedModel.h"
#include "ViewModels/Projects/ProjectDetailModel.h"
#include "ViewModels/Projects/ProjectScreenMemory.h"
#include "App/Shell/DirectoryWiring.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

namespace {

const QString webshop = QStringLiteral("ceramics-webshop");
const std::string memoryPath = "/api/v2/projects/ceramics-webshop/memory";
const std::string filesPath = "/api/v2/projects/ceramics-webshop/files";

template <class T>
QCoro::Task<T> behind(Gate* gate, std::function<QCoro::Task<T>()> call)
{
    co_await gate->pass();
    co_return co_await call();
}

QCoro::Task<void> behindVoid(Gate* gate, std::function<QCoro::Task<void>()> call)
{
    co_await gate->pass();
    co_await call();
}

QCoro::Task<void> nothing()
{
    co_return;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QCoro::Task<void> refusedSave(QString, QMap<QString, QString>, CancellationToken)
{
    throw APIError::server(500, QStringLiteral("The memory store is resting."));
    co_return;
}

QCoro::Task<ProjectMemoryResponse> served(ProjectMemoryResponse memory)
{
    co_return memory;
}

// More shared notes than the knowledge base builds at once (or `count`), their texts starting
// with `prefix`.
QList<ProjectNote> manyNotes(const QString& prefix, qsizetype count = ProjectMemoryPanelModel::builtAtOnce + 500)
{
    QList<ProjectNote> notes;
    for (qint64 i = 1; i <= count; ++i)
        notes.append({i, QStringLiteral("Milo"), std::nullopt,
                      prefix + QStringLiteral(" payouts of order %1 arrive two days later.").arg(i),
                      QStringLiteral("2026-03-04T09:00:00Z")});
    return notes;
}

// The name of the first shared note's row; empty without one.
QString firstNoteName(const QList<ProjectKBRow>& rows)
{
    for (const ProjectKBRow& row : rows)
        if (row.noteId)
            return row.name;
    return {};
}

QCoro::Task<ProjectMemoryResponse> refusedMemory(QString, CancellationToken)
{
    throw APIError::server(503, QStringLiteral("Memory is resting."));
    co_return ProjectMemoryResponse{};
}

ProjectKBRow rowWithId(const QList<ProjectKBRow>& rows, const QString& id)
{
    for (const ProjectKBRow& row : rows)
        if (row.id == id)
            return row;
    return {};
}

// Tables the service sent with one id twice (and another once).
QList<ProjectKnowledgeTable> tablesWithARepeat()
{
    QList<ProjectKnowledgeTable> tables;
    for (const QString& id : {QStringLiteral("t-orders"), QStringLiteral("t-stock"), QStringLiteral("t-orders")}) {
        ProjectKnowledgeTable table;
        table.id = id;
        table.name = QStringLiteral("Table ") + id;
        tables.append(table);
    }
    return tables;
}

// The identities a short list gets on the main thread (KeyedRows::distinct) for these rows.
QStringList distinctIds(const QList<ProjectKBRow>& rows)
{
    QStringList ids;
    for (const ProjectKBRow& row : rows)
        ids.append(row.id);
    return KeyedIdentities::distinct(ids);
}

QJsonObject bodyOf(const RecordedRequest& request)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).object();
}

} // namespace

class TestProjectMemoryPanelModel : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;
    std::unique_ptr<StandInFixture> f;
    std::unique_ptr<ManualClock> clock;
    std::unique_ptr<AgentListViewModel> directory;
    std::unique_ptr<ProjectDetailModel> screen;
    std::unique_ptr<ProjectMemoryPanelModel> panel;
    // Holds every change's request while closed; the reload after a change likewise.
    std::unique_ptr<Gate> requests;
    std::unique_ptr<Gate> reloads;
    int reloadCalls = 0;
    bool refuseMemory = false;
    // What the memory read answers instead of the stand-in.
    std::optional<ProjectMemoryResponse> servedMemory;

    // The screen of the webshop, loaded, and its memory tab. With `held`, every change's
    // request waits behind `requests`.
    void open(bool held = false, std::function<void(ProjectOverviewEdits&)> change = {})
    {
        ProjectDetailModel::Services environment;
        environment.reads = ProjectReads::over(ProjectService(*f->client), ProjectArtifactService(*f->client),
                                               FleetActivityService(*f->client));
        const auto memory = environment.reads.memory;
        environment.reads.memory = [this, memory](QString slug, CancellationToken cancel) {
            if (servedMemory)
                return served(*servedMemory);
            return refuseMemory ? refusedMemory(slug, cancel) : memory(std::move(slug), std::move(cancel));
        };
        environment.edits = ProjectOverviewEdits::over(ProjectService(*f->client));
        if (held) {
            ProjectOverviewEdits& e = environment.edits;
            Gate* gate = requests.get();
            e.addLinks = [gate, real = e.addLinks](QString s, QStringList urls, CancellationToken c) {
                return behind<QList<ProjectFile>>(gate, [=] { return real(s, urls, c); });
            };
            e.addNote = [gate, real = e.addNote](QString s, QString note, CancellationToken c) {
                return behind<QList<ProjectNote>>(gate, [=] { return real(s, note, c); });
            };
            e.deleteNote = [gate, real = e.deleteNote](QString s, qint64 id, CancellationToken c) {
                return behind<QList<ProjectNote>>(gate, [=] { return real(s, id, c); });
            };
            e.deleteFile = [gate, real = e.deleteFile](QString s, QString id, CancellationToken c) {
                return behindVoid(gate, [=] { return real(s, id, c); });
            };
            e.saveBlocks = [gate, real = e.saveBlocks](QString s, QMap<QString, QString> b, CancellationToken c) {
                return behindVoid(gate, [=] { return real(s, b, c); });
            };
            e.upload = [gate, real = e.upload](QString s, QList<QUrl> files, CancellationToken c) {
                return behind<ProjectUploadResponse>(gate, [=] { return real(s, files, c); });
            };
        }
        if (change)
            change(environment.edits);
        environment.sleep = clock->sleep();
        screen = std::make_unique<ProjectDetailModel>(webshop, directory->directory(), directory->navigation(), std::move(environment));
        screen->start();
        QTRY_COMPARE(screen->screen(), ProjectDetailModel::Screen::Project);
        QTRY_VERIFY(!screen->feed().isLoading());

        ProjectMemoryPanelModel::Hooks hooks;
        hooks.onDidMutate = [this] {
            ++reloadCalls;
            return behindVoid(reloads.get(), [] { return nothing(); });
        };
        panel = std::make_unique<ProjectMemoryPanelModel>(ProjectScreenMemory::forScreen(*screen),
                                                          std::move(hooks));
    }

    // What the service stores now, read by another client.
    ProjectMemoryResponse stored()
    {
        return runTask(ProjectService(*otherClient).memory(webshop));
    }
    size_t changesSent() const
    {
        return f->server.requests("PUT", memoryPath).size() + f->server.requests("POST", filesPath).size()
            + f->server.requests("DELETE", filesPath).size();
    }
    std::unique_ptr<APIClient> otherClient;

private Q_SLOTS:
    void initTestCase() { useScratchSettings(m_settings.path(), QStringLiteral("tst_ProjectMemoryPanelModel")); }
    void init()
    {
        f = std::make_unique<StandInFixture>(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        f->signIn();
        otherClient = f->makeClient();
        clock = std::make_unique<ManualClock>();
        directory = std::make_unique<AgentListViewModel>(DirectoryWiring::sidebarServices(*f->client));
        requests = std::make_unique<Gate>();
        reloads = std::make_unique<Gate>();
        reloads->open();
        reloadCalls = 0;
        refuseMemory = false;
        servedMemory.reset();
    }
    void cleanup()
    {
        requests->open();
        reloads->open();
        panel.reset();
        screen.reset();
        drainEvents();
        directory.reset();
        otherClient.reset();
        f.reset();
    }

    // While one change runs (its request held), every other change is dropped unsent; the
    // flag clears only once the screen's reload after the change has returned.
    void oneChangeAtATime_data()
    {
        QTest::addColumn<QString>("first");
        for (const char* name : {"link", "fact", "context", "removal", "upload"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void oneChangeAtATime()
    {
        QFETCH(QString, first);
        open(true);
        QTemporaryDir files;
        const QString picked = files.filePath(QStringLiteral("price list.txt"));
        writeFile(picked, QByteArrayLiteral("Mugs 320 SEK"));
        panel->setLinkDraft(QStringLiteral("https://lindqvist-ceramics.example.com/press"));
        panel->setNoteDraft(QStringLiteral("Kiln day is Thursday."));
        panel->setDecisionsDraft(QStringLiteral("- Ship on Mondays."));
        const ProjectKBRow material = rowWithId(panel->rows(), QStringLiteral("file:file_61b0e2"));
        QVERIFY(material.fileId);

        const auto start = [&](const QString& which) {
            if (which == QLatin1String("link"))
                return panel->addLink();
            if (which == QLatin1String("fact"))
                return panel->addFact();
            if (which == QLatin1String("context"))
                return panel->saveContext();
            if (which == QLatin1String("removal"))
                return panel->remove(material);
            return panel->upload({QUrl::fromLocalFile(picked)});
        };
        reloads = std::make_unique<Gate>(); // the reload after the change waits too
        auto running = start(first);
        QTRY_COMPARE(requests->passing, 1);
        QVERIFY(panel->busy());
        QVERIFY(!panel->canAddLink() && !panel->canRemember() && !panel->canSave() && !panel->canUpload());
        for (const QString& other : QStringList{"link", "fact", "context", "removal", "upload"}) {
            auto dropped = start(other);
            QVERIFY2(dropped.isReady(), qPrintable(other));
        }
        QCOMPARE(requests->passing, 1);
        QCOMPARE(changesSent(), size_t(0));

        requests->open();
        QTRY_COMPARE(changesSent(), size_t(1));
        QTRY_COMPARE(reloads->passing, 1);
        QVERIFY(panel->busy()); // still: the screen's reload has not returned
        reloads->open();
        QTRY_VERIFY(running.isReady());
        QVERIFY(!panel->busy());
        QCOMPARE(panel->error(), QString());
        QCOMPARE(reloadCalls, 1);
    }

    // A removal sends the row's own id: a material by its file id, a shared note by its note
    // id as an exact number; a row with neither sends nothing and still counts as removed.
    void aRemovalSendsTheRowsId_data()
    {
        QTest::addColumn<QString>("rowId");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("sent");
        QTest::newRow("material") << QStringLiteral("file:file_72c4a9") << QStringLiteral("DELETE")
                                  << QStringLiteral("file_72c4a9");
        QTest::newRow("shared note") << QStringLiteral("fact:1207") << QStringLiteral("PUT") << QStringLiteral("1207");
        QTest::newRow("knowledge note") << QStringLiteral("knowledge-note:kn_3f1a") << QString() << QString();
    }
    void aRemovalSendsTheRowsId()
    {
        QFETCH(QString, rowId);
        QFETCH(QString, method);
        QFETCH(QString, sent);
        open();
        ProjectKBRow row = rowWithId(panel->rows(), rowId);
        QCOMPARE(row.id, rowId);
        row.removable = true; // the knowledge note is not offered; its removal still must not send
        const qsizetype filesBefore = screen->files().size();
        const qsizetype notesBefore = screen->notes().size();

        runTask(panel->remove(row));

        QCOMPARE(changesSent(), size_t(method.isEmpty() ? 0 : 1));
        if (method == QLatin1String("DELETE")) {
            const auto deletes = f->server.requests("DELETE", filesPath);
            QCOMPARE(QString::fromStdString(deletes.front().params.find("id")->second), sent);
            QCOMPARE(screen->files().size(), filesBefore - 1);
        } else if (method == QLatin1String("PUT")) {
            const auto puts = f->server.requests("PUT", memoryPath);
            QCOMPARE(puts.front().body, std::string("{\"delete_note_id\":1207}"));
            QCOMPARE(screen->notes().size(), notesBefore - 1);
            QCOMPARE(screen->notes(), stored().notes.value());
        }
        QVERIFY(rowWithId(panel->rows(), rowId).id.isEmpty() == !method.isEmpty());
        QCOMPARE(panel->error(), QString());
        QCOMPARE(reloadCalls, 1);
        QVERIFY(!panel->busy());
    }

    // "forget" on a fact only asks; "Remove" clears the pending row before the request goes.
    void forgettingAsksFirst()
    {
        open(true);
        QSignalSpy asked(panel.get(), &ProjectMemoryPanelModel::removalAsked);
        panel->askForget(1204);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(panel->pendingRemoval()->noteId, std::optional<qint64>(1204));
        panel->cancelRemoval();
        QVERIFY(!panel->pendingRemoval());
        QCOMPARE(screen->notes().size(), 3);

        panel->askForget(1204);
        panel->confirmRemoval();
        QVERIFY(!panel->pendingRemoval());
        QTRY_COMPARE(requests->passing, 1);
        requests->open();
        QTRY_VERIFY(!panel->busy());
        QCOMPARE(screen->notes().size(), 2);
    }

    // The link's scheme is checked before the busy flag: a bad link is named even while a
    // change runs, a good one is dropped then; the field keeps what was typed.
    void theLinkIsCheckedBeforeBusy_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        QTest::newRow("capital scheme") << QStringLiteral("HTTPS://lindqvist.example.com") << true;
        QTest::newRow("ftp") << QStringLiteral("ftp://files.example.com/glazes") << true;
        QTest::newRow("bare host") << QStringLiteral("lindqvist.example.com") << true;
        QTest::newRow("blank") << QStringLiteral(" \n ") << true;
        QTest::newRow("good, with blanks around") << QStringLiteral("  https://lindqvist.example.com/press\n") << false;
    }
    void theLinkIsCheckedBeforeBusy()
    {
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        open(true);
        panel->setNoteDraft(QStringLiteral("Glaze orders close on Fridays."));
        auto running = panel->addFact();
        QTRY_COMPARE(requests->passing, 1);

        panel->setLinkDraft(typed);
        auto link = panel->addLink();
        QVERIFY(link.isReady());
        QCOMPARE(panel->error(), refused ? ProjectMemoryPanelModel::linkSchemeText : QString());
        QCOMPARE(panel->linkDraft(), typed);
        requests->open();
        QTRY_VERIFY(!panel->busy());
        QCOMPARE(f->server.requests("POST", filesPath).size(), size_t(0));

        // Once idle, a good link goes trimmed; a refused one still goes nowhere.
        runTask(panel->addLink());
        const auto posts = f->server.requests("POST", filesPath);
        QCOMPARE(posts.size(), size_t(refused ? 0 : 1));
        if (!refused) {
            QCOMPARE(bodyOf(posts.front()),
                     QJsonDocument::fromJson("{\"links\":[{\"url\":\"https://lindqvist.example.com/press\"}]}").object());
            QCOMPARE(panel->linkDraft(), QString());
            QCOMPARE(screen->files(), runTask(ProjectService(*otherClient).files(webshop)));
        }
    }

    // A reload of the blocks reseeds only the drafts the owner has not touched; a draft typed
    // back to its block is untouched again.
    void aReloadKeepsTouchedDrafts()
    {
        open();
        const QString seededDecisions = panel->decisionsDraft();
        QVERIFY(!seededDecisions.isEmpty());
        panel->setDecisionsDraft(QStringLiteral("- Sell at the spring fair too."));
        runTask(ProjectService(*otherClient)
                    .saveBlocks(webshop, {{QStringLiteral("decisions_md"), QStringLiteral("- Elsewhere: decisions.")},
                                          {QStringLiteral("glossary_md"), QStringLiteral("- Elsewhere: glossary.")}}));

        runTask(screen->retryOverview());
        QCOMPARE(screen->memoryBlocks().value(QStringLiteral("decisions_md")), QStringLiteral("- Elsewhere: decisions."));
        QCOMPARE(panel->decisionsDraft(), QStringLiteral("- Sell at the spring fair too."));
        QCOMPARE(panel->glossaryDraft(), QStringLiteral("- Elsewhere: glossary."));

        // Typed back to what it was seeded from: the next reload takes it along.
        panel->setDecisionsDraft(seededDecisions);
        runTask(screen->retryOverview());
        QCOMPARE(panel->decisionsDraft(), QStringLiteral("- Elsewhere: decisions."));
    }

    // Another client changes the glossary behind the panel; the owner edits only Decisions
    // and saves: only Decisions goes, and the other client's glossary stays.
    void aSaveSendsOnlyTheChangedBlocks()
    {
        open();
        runTask(ProjectService(*otherClient)
                    .saveBlocks(webshop, {{QStringLiteral("glossary_md"), QStringLiteral("- Raku: fast-fired.")}}));
        f->server.clearRequests();
        panel->setDecisionsDraft(QStringLiteral("- Ship on Mondays."));

        runTask(panel->saveContext());

        const auto puts = f->server.requests("PUT", memoryPath);
        QCOMPARE(puts.size(), size_t(1));
        QCOMPARE(bodyOf(puts.front()),
                 QJsonDocument::fromJson("{\"blocks\":{\"decisions_md\":\"- Ship on Mondays.\"}}").object());
        const QMap<QString, QString> blocks = stored().blocks.value();
        QCOMPARE(blocks.value(QStringLiteral("glossary_md")), QStringLiteral("- Raku: fast-fired."));
        QCOMPARE(blocks.value(QStringLiteral("decisions_md")), QStringLiteral("- Ship on Mondays."));
        QCOMPARE(screen->memoryBlocks().value(QStringLiteral("decisions_md")), QStringLiteral("- Ship on Mondays."));
        QVERIFY(panel->saved());

        // Nothing changed since: nothing is sent, and it reads "Saved".
        f->server.clearRequests();
        runTask(panel->saveContext());
        QCOMPARE(f->server.requests("PUT", memoryPath).size(), size_t(0));
        QVERIFY(panel->saved());
        QVERIFY(!panel->busy());
    }

    // "Saved" shows after a save went through, goes at the first keystroke in either editor,
    // and never follows a failed save, which keeps the drafts.
    void theSavedLifecycle()
    {
        bool refuse = false;
        open(false, [&refuse](ProjectOverviewEdits& edits) {
            edits.saveBlocks = [&refuse, real = edits.saveBlocks](QString s, QMap<QString, QString> b, CancellationToken c) {
                return refuse ? refusedSave(s, b, c) : real(s, b, c);
            };
        });
        QVERIFY(!panel->saved());
        panel->setGlossaryDraft(QStringLiteral("- Seconds: 30% off."));
        runTask(panel->saveContext());
        QVERIFY(panel->saved());
        panel->setDecisionsDraft(panel->decisionsDraft() + QStringLiteral("x"));
        QVERIFY(!panel->saved());
        panel->setDecisionsDraft(panel->decisionsDraft().chopped(1));
        QVERIFY(!panel->saved()); // typing back does not bring it back

        refuse = true;
        panel->setGlossaryDraft(QStringLiteral("- Seconds: 25% off."));
        runTask(panel->saveContext());
        QVERIFY(!panel->saved());
        QCOMPARE(panel->error(), QStringLiteral("The memory store is resting."));
        QCOMPARE(panel->glossaryDraft(), QStringLiteral("- Seconds: 25% off."));
        QCOMPARE(screen->memoryBlocks().value(QStringLiteral("glossary_md")), QStringLiteral("- Seconds: 30% off."));
        QCOMPARE(reloadCalls, 1);

        refuse = false;
        runTask(panel->saveContext());
        QVERIFY(panel->saved());
        QCOMPARE(panel->error(), QString());
    }

    // A reply to adding or deleting a note that cannot be read shows the service's "Could not
    // …" text; the facts stay as they were and the typed fact stays in the field.
    void anUnreadableNoteReplyKeepsTheFacts_data()
    {
        QTest::addColumn<bool>("adding");
        QTest::newRow("adding") << true;
        QTest::newRow("deleting") << false;
    }
    void anUnreadableNoteReplyKeepsTheFacts()
    {
        QFETCH(bool, adding);
        open();
        const QList<ProjectNote> before = screen->notes();
        QCOMPARE(before.size(), 3);
        f->server.script("PUT", memoryPath, ScriptedReply{200, "<html>Moved</html>", "text/html"});

        if (adding) {
            panel->setNoteDraft(QStringLiteral("Kiln day is Thursday."));
            runTask(panel->addFact());
            QCOMPARE(panel->noteDraft(), QStringLiteral("Kiln day is Thursday."));
        } else {
            runTask(panel->remove(rowWithId(panel->rows(), QStringLiteral("fact:1215"))));
        }

        QVERIFY2(panel->error().startsWith(QLatin1String("Could not")), qPrintable(panel->error()));
        QCOMPARE(screen->notes(), before);
        QCOMPARE(panel->factGroups().size(), 2);
        QCOMPARE(reloadCalls, 0);
        QVERIFY(!panel->busy());
    }

    // A link or a fact the service took empties its field only while the field still holds
    // what was sent: what the owner typed on meanwhile stays, unsent. A change whose model went
    // meanwhile (with its screen) still reaches the service once, as sent.
    void aSentDraftEmptiesOnlyWhileUnchanged_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("meanwhile");
        for (const char* which : {"link", "fact"})
            for (const char* meanwhile : {"nothing", "typing on", "the model went"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(which), QLatin1String(meanwhile))))
                    << QString::fromLatin1(which) << QString::fromLatin1(meanwhile);
    }
    void aSentDraftEmptiesOnlyWhileUnchanged()
    {
        QFETCH(QString, which);
        QFETCH(QString, meanwhile);
        open(true);
        const bool link = which == QLatin1String("link");
        const QString sent = link ? QStringLiteral("https://lindqvist-ceramics.example.com/press")
                                  : QStringLiteral("Kiln day is Thursday.");
        const QString more = sent + (link ? QStringLiteral("/2025") : QStringLiteral(" And Monday."));
        const auto type = [&](const QString& text) {
            if (link)
                panel->setLinkDraft(text);
            else
                panel->setNoteDraft(text);
        };
        type(sent);
        auto running = link ? panel->addLink() : panel->addFact();
        QTRY_COMPARE(requests->passing, 1);
        if (meanwhile == QLatin1String("typing on"))
            type(more);
        else if (meanwhile == QLatin1String("the model went"))
            panel.reset();
        requests->open();
        QTRY_VERIFY(running.isReady());

        const QString left = meanwhile == QLatin1String("typing on") ? more : QString();
        if (panel) {
            QCOMPARE(link ? panel->linkDraft() : panel->noteDraft(), left);
            QVERIFY(!panel->busy());
        }
        // What went is what stood in the field when it was sent.
        if (link) {
            const auto posts = f->server.requests("POST", filesPath);
            QCOMPARE(posts.size(), size_t(1));
            QCOMPARE(bodyOf(posts.front()).value(QStringLiteral("links")).toArray().at(0).toObject().value(
                         QStringLiteral("url")),
                     QJsonValue(sent));
        } else {
            const auto puts = f->server.requests("PUT", memoryPath);
            QCOMPARE(puts.size(), size_t(1));
            QCOMPARE(bodyOf(puts.front()).value(QStringLiteral("note")), QJsonValue(sent));
        }
    }

    // A change on its way holds the kept model, which the tab's view made next (the tab chosen
    // again) shows: the field still shows what was sent, and until the change ends nothing can
    // be sent twice; when it ends, the model tells and is free again.
    void aChangeOnItsWayHoldsTheKeptModel_data()
    {
        QTest::addColumn<QString>("which");
        QTest::newRow("link") << QStringLiteral("link");
        QTest::newRow("fact") << QStringLiteral("fact");
    }
    void aChangeOnItsWayHoldsTheKeptModel()
    {
        QFETCH(QString, which);
        open(true);
        const bool link = which == QLatin1String("link");
        const QString sent = link ? QStringLiteral("https://lindqvist-ceramics.example.com/press")
                                  : QStringLiteral("Kiln day is Thursday.");
        if (link)
            panel->setLinkDraft(sent);
        else
            panel->setNoteDraft(sent);
        auto running = link ? panel->addLink() : panel->addFact();
        QTRY_COMPARE(requests->passing, 1);

        QSignalSpy told(panel.get(), &ProjectMemoryPanelModel::changed);
        QCOMPARE(link ? panel->linkDraft() : panel->noteDraft(), sent);
        QVERIFY(panel->busy());
        QVERIFY(!(link ? panel->canAddLink() : panel->canRemember()));
        runTask(link ? panel->addLink() : panel->addFact()); // as a press that got through would
        requests->open();
        QTRY_VERIFY(running.isReady());

        QVERIFY(!panel->busy());
        QVERIFY(!told.isEmpty());
        QCOMPARE(link ? panel->linkDraft() : panel->noteDraft(), QString());
        QCOMPARE(link ? f->server.requests("POST", filesPath).size() : f->server.requests("PUT", memoryPath).size(),
                 size_t(1));
    }

    // Without a way to make a table's sheet a table opens as its description: no sheet is
    // asked for over a model that is not there.
    void aTableWithoutItsSheetOpensAsItsDescription()
    {
        open();
        const ProjectKBRow table = rowWithId(panel->rows(), QStringLiteral("table:tbl_stockists"));
        QVERIFY(table.tableId);
        QSignalSpy tables(panel.get(), &ProjectMemoryPanelModel::tableOpened);
        QSignalSpy texts(panel.get(), &ProjectMemoryPanelModel::textOpened);
        panel->open(table);
        QCOMPARE(tables.size(), 0);
        QCOMPARE(texts.size(), 1);
        QVERIFY(panel->textSelection());
        QCOMPARE(panel->textSelection()->content, QStringLiteral("Shops that carry the mugs"));
        QVERIFY(!panel->tableSelection());
        QVERIFY(!panel->tableModel());
    }

    // Opening a table again hands the new sheet a model of its own: the last sheet's model,
    // on its way out, is never the one the new sheet is opened over.
    void aTableOpenedAgainGetsALiveModel()
    {
        open();
        ProjectMemoryPanelModel::Hooks hooks;
        hooks.openTable = [this](const QString& slug, const ProjectKnowledgeTable& table) {
            return new ProjectMemoryTableModel({ProjectMemoryService(*f->client)}, slug, table);
        };
        ProjectMemoryPanelModel sheets(ProjectScreenMemory::forScreen(*screen), std::move(hooks));
        QList<QPointer<ProjectMemoryTableModel>> opened;
        connect(&sheets, &ProjectMemoryPanelModel::tableOpened, this,
                [&] { opened.append(QPointer<ProjectMemoryTableModel>(sheets.tableModel())); });
        const ProjectKBRow table = rowWithId(sheets.rows(), QStringLiteral("table:tbl_stockists"));
        sheets.open(table);
        sheets.closeTable();
        sheets.open(table);
        drainEvents();
        QCOMPARE(opened.size(), 2);
        QVERIFY(!opened.at(0));
        QVERIFY(opened.at(1));
        QCOMPARE(sheets.tableModel(), opened.at(1).data());
    }

    // Until the screen has read the memory, nothing that saves memory can run: a failed first
    // read is never written over what is stored. A later read lets them run.
    // A memory larger than what is built at once is built apart: the rows come with a change
    // of their own. Of two changes close together only the newer one's rows are ever shown,
    // whichever build ends first.
    void theNewestBuildOfALargeMemoryWins()
    {
        servedMemory = ProjectMemoryResponse{QMap<QString, QString>(), manyNotes(QStringLiteral("Card")), {}, {}};
        open();
        QTRY_COMPARE(firstNoteName(panel->rows()), QStringLiteral("Card payouts of order 1 arrive two days later."));
        QCOMPARE(panel->count(KBRow::RowType::note), ProjectMemoryPanelModel::builtAtOnce + 500);

        QStringList seen;
        connect(panel.get(), &ProjectMemoryPanelModel::changed, this,
                [this, &seen] { seen.append(firstNoteName(panel->rows())); });
        screen->replaceNotes(manyNotes(QStringLiteral("Cash")));
        screen->replaceNotes(manyNotes(QStringLiteral("Invoice")));
        const QString newest = QStringLiteral("Invoice payouts of order 1 arrive two days later.");
        QTRY_COMPARE(firstNoteName(panel->rows()), newest);
        QThreadPool::globalInstance()->waitForDone();
        drainEvents();
        QCOMPARE(firstNoteName(panel->rows()), newest);
        QVERIFY2(!seen.contains(QStringLiteral("Cash payouts of order 1 arrive two days later.")),
                 qPrintable(seen.join(u'|')));
    }

    // The identities a view hands its column come with the rows, whether built at once or
    // apart, and equal those the rows would get on the main thread: a repeated table stays
    // apart from the first. Filtered rows get their own, the same way.
    void theIdentitiesComeWithTheRows_data()
    {
        QTest::addColumn<bool>("large");
        QTest::newRow("built at once") << false;
        QTest::newRow("built apart") << true;
    }
    void theIdentitiesComeWithTheRows()
    {
        QFETCH(bool, large);
        const QList<ProjectNote> notes = large ? manyNotes(QStringLiteral("Card")) : QList<ProjectNote>();
        servedMemory = ProjectMemoryResponse{QMap<QString, QString>(), notes, tablesWithARepeat(), {}};
        open();
        QTRY_COMPARE(panel->count(KBRow::RowType::table), 3);
        QCOMPARE(panel->count(KBRow::RowType::note), int(notes.size()));
        const QStringList all = panel->identities(panel->visibleRows());
        QCOMPARE(all, distinctIds(panel->rows()));
        QCOMPARE(all.count(QStringLiteral("table:t-orders")), 1);
        QCOMPARE(QSet<QString>(all.begin(), all.end()).size(), all.size());

        panel->setFilter(KBRow::RowType::table);
        const QList<ProjectKBRow> tables = panel->visibleRows();
        QCOMPARE(tables.size(), 3);
        QCOMPARE(panel->identities(tables), distinctIds(tables));
    }

    // Over a memory longer than what is picked at once, a search picks its rows apart: until
    // the picking is in, the rows shown before stay (the same list, their identities too) and
    // no change announces other rows. Of two searches typed close together only the newer
    // one's rows ever show, whether it is picked apart or (cleared) at once.
    void theNewestSearchOfALargeMemoryWins_data()
    {
        QTest::addColumn<QString>("newer");
        QTest::addColumn<bool>("apart");
        QTest::newRow("a longer search") << QStringLiteral("order 123") << true;
        QTest::newRow("the search cleared") << QString() << false;
    }
    void theNewestSearchOfALargeMemoryWins()
    {
        QFETCH(QString, newer);
        QFETCH(bool, apart);
        const qsizetype count = ProjectMemoryPanelModel::filteredAtOnce + 1000;
        servedMemory = ProjectMemoryResponse{QMap<QString, QString>(), manyNotes(QStringLiteral("Card"), count), {}, {}};
        open();
        QTRY_COMPARE(panel->rows().size(), count + qsizetype(screen->files().size()));
        QThreadPool::globalInstance()->waitForDone();
        drainEvents();
        const QList<ProjectKBRow> all = panel->rows();
        const QString older = QStringLiteral("order 12");
        const QList<ProjectKBRow> olderRows = ProjectMemoryBuilder::filteredRows(all, std::nullopt, older);
        const QList<ProjectKBRow> newerRows = ProjectMemoryBuilder::filteredRows(all, std::nullopt, newer);
        QVERIFY(olderRows.size() != newerRows.size() && olderRows.size() != all.size());

        const ProjectKBRow* shown = panel->visibleRows().constData();
        const QStringList shownIds = panel->identities(panel->visibleRows());
        QList<qsizetype> seen;
        connect(panel.get(), &ProjectMemoryPanelModel::changed, this,
                [this, &seen] { seen.append(panel->visibleRows().size()); });
        {
            HeldWorkers workers;
            panel->setSearch(older);
            QVERIFY(panel->isFiltering());
            QCOMPARE(panel->search(), older);
            QCOMPARE(panel->visibleRows().constData(), shown);
            QCOMPARE(panel->identities(panel->visibleRows()), shownIds);
            drainEvents();
            QCOMPARE(panel->visibleRows().constData(), shown);
            panel->setSearch(newer);
            QCOMPARE(panel->isFiltering(), apart);
            workers.release();
            QTRY_VERIFY(!panel->isFiltering());
        }
        drainEvents();
        QCOMPARE(panel->visibleRows(), newerRows);
        QCOMPARE(panel->identities(panel->visibleRows()), distinctIds(newerRows));
        QVERIFY2(!seen.contains(olderRows.size()), qPrintable(QString::number(olderRows.size())));
        QCOMPARE(seen.last(), newerRows.size());
    }

    // A build whose model goes while it runs ends touching nothing.
    void aBuildOutlivesItsModel()
    {
        servedMemory = ProjectMemoryResponse{QMap<QString, QString>(), manyNotes(QStringLiteral("Card")), {}, {}};
        open();
        screen->replaceNotes(manyNotes(QStringLiteral("Cash")));
        panel.reset();
        QThreadPool::globalInstance()->waitForDone();
        drainEvents();
        // The screen goes on, and a new tab builds its own rows.
        panel = std::make_unique<ProjectMemoryPanelModel>(ProjectScreenMemory::forScreen(*screen));
        QTRY_COMPARE(firstNoteName(panel->rows()), QStringLiteral("Cash payouts of order 1 arrive two days later."));
    }

    // The same memory announced again builds rows equal to those shown: the rows shown are
    // kept (shared, so a view compares them at no cost) and their build announces nothing.
    void anUnchangedLargeMemoryAnnouncesNothing()
    {
        servedMemory = ProjectMemoryResponse{QMap<QString, QString>(), manyNotes(QStringLiteral("Card")), {}, {}};
        open();
        QTRY_VERIFY(!firstNoteName(panel->rows()).isEmpty());
        QThreadPool::globalInstance()->waitForDone();
        drainEvents();
        const ProjectKBRow* shown = panel->rows().constData();
        QSignalSpy changed(panel.get(), &ProjectMemoryPanelModel::changed);
        screen->endMemoryChange();
        const int atOnce = int(changed.count()); // the drafts and documents follow at once
        QThreadPool::globalInstance()->waitForDone();
        drainEvents();
        QCOMPARE(changed.count(), atOnce);
        QCOMPARE(panel->rows().constData(), shown);
    }

    void nothingSavesBeforeTheMemoryWasRead()
    {
        refuseMemory = true;
        open();
        QVERIFY(!screen->memoryLoaded());
        panel->setDecisionsDraft(QStringLiteral("- Ship on Mondays."));
        panel->setNoteDraft(QStringLiteral("Kiln day is Thursday."));
        panel->setLinkDraft(QStringLiteral("https://lindqvist.example.com/press"));
        QVERIFY(!panel->canSave() && !panel->canRemember() && !panel->canAddLink());
        runTask(panel->saveContext());
        runTask(panel->addFact());
        runTask(panel->addLink());
        runTask(panel->remove(rowWithId(panel->rows(), QStringLiteral("file:file_72c4a9"))));
        QCOMPARE(changesSent(), size_t(0));

        refuseMemory = false;
        runTask(screen->retryOverview());
        QVERIFY(panel->canSave() && panel->canRemember() && panel->canAddLink());
        // The owner's edit survives the first read.
        QCOMPARE(panel->decisionsDraft(), QStringLiteral("- Ship on Mondays."));
        QCOMPARE(panel->glossaryDraft(), stored().blocks->value(QStringLiteral("glossary_md")));
    }
};

QTEST_MAIN(TestProjectMemoryPanelModel)
#include "tst_ProjectMemoryPanelModel.moc"
