/*
 * Drives a MemoryPanelModel through its public calls and checks three sides of it: the values it
 * shows, the signals it sends and the requests that reached a scripted server. A test scripts the
 * replies with scriptLoad(), replaces the one its case is about, runs load(), and then edits,
 * searches or imports. HeldReply keeps a server reply back and HeldWorkers keeps background work
 * back, so a test can act while a request or a derivation is still out. What is held has to be
 * released before the waiting task is run to its end, or the test would wait for its own hold.
 */
#include "App/Shell/MemoryWiring.h"
#include "HeldReply.h"
#include "HeldWorkers.h"
#include "LogCapture.h"
#include "Models/Memory/MemoryPanelDerivation.h"
#include "TestSupport.h"
#include "ViewModels/Memory/MemoryPanelModel.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <atomic>

namespace {

// A std::string because the server's calls take one. The paths of the employee's files, skills,
// profile and goals are built on it.
const std::string agentPath = "/api/v2/custom-agents/a1";
// Two facts joined by the separator, so forgetting the first has to leave exactly "Business: Sells
// scarves", with no separator left at the front.
const QString ownFacts = QStringLiteral("Preference: Short answers\n\n---\nBusiness: Sells scarves");
const QString sharedFacts = QStringLiteral("Customer: Lune reorders monthly\n\n---\nTone: Formal");

// The defaults give two own facts and one link, and the row counts in the tests rest on that one
// link.
std::string detailReply(const QString& facts = ownFacts, const QStringList& links = {QStringLiteral("https://a.example/x")})
{
    QJsonObject detail{{"id", "a1"}, {"name", "Ada"}, {"user_metadata_md", facts},
                       {"knowledge_urls", QJsonArray::fromStringList(links)}};
    return QJsonDocument(detail).toJson(QJsonDocument::Compact).toStdString();
}

// Has no decisions_md, so there are no workspace documents after a plain load. A later reply that
// brings one shows up as a change of the documents.
std::string profileReply(const QString& facts = sharedFacts)
{
    QJsonObject profile{{"workspace_kind", "agent"}, {"worker_user_facts", facts}};
    return QJsonDocument(profile).toJson(QJsonDocument::Compact).toStdString();
}

// A body that is no JSON object comes back as an empty object, so a wrong request fails the
// comparison that follows.
QJsonObject bodyOf(const RecordedRequest& request)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).object();
}

// The edits that read a whole value anew, change one part and send it all back; start() turns them
// into calls of the model.
enum class Write { addLink, removeLink, forgetOwn, forgetShared };

} // namespace

Q_DECLARE_METATYPE(Write)

// The memory panel's model against a scripted service: the load, its failures, the edits
// that rewrite a whole value, the imports, and edits that outlive the panel.
class TestMemoryPanelModel : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    // Can be null before a test ends: the tests about closing the panel reset it while an edit is
    // still running.
    std::unique_ptr<MemoryPanelModel> model;

    // Every read of a load; the employee's record too unless a test answers it itself.
    void scriptLoad(bool record = true)
    {
        // The last reply set for a route is the one that counts, so a test may call this first and
        // then script a route again. With `record` false the employee's record isn't touched,
        // which leaves a handler set earlier in place.
        if (record)
            f->server.script("GET", agentPath, {200, detailReply()});
        // With the default record these replies make six knowledge rows: a link, a note, a table,
        // a file and two skills. The names are chosen for the search: "price" is in "Price sheet"
        // and "PRICE LIST" but not in "Prize draw" or "Invoices".
        f->server.script("GET", "/api/v2/notes", {200, R"({"notes":[{"id":"n1","title":"Price sheet","body":"Tiers"}]})"});
        f->server.script("GET", "/api/v2/tables", {200, R"({"tables":[{"id":"t1","name":"PRICE LIST"}]})"});
        f->server.script("GET", agentPath + "/files", {200, R"({"files":[{"url":"https:\/\/f.example/q3.pdf","name":"Q3 report"}]})"});
        f->server.script("GET", agentPath + "/skills", {200, R"({"skills":[{"id":"s1","name":"Invoices"},{"id":"s2","name":"Prize draw"}]})"});
        f->server.script("GET", agentPath + "/memory-profile", {200, profileReply()});
        // No goals, so no runs are asked for and the list of result files loads as empty.
        f->server.script("GET", agentPath + "/goals", {200, R"({"goals":[]})"});
    }

    // Looks an entry up by its stored text. The result points to one static copy, not into the
    // model: it outlives changes of the model, but the next call overwrites it. It is null when no
    // entry matches, so callers that dereference it need the fact to be loaded.
    const MemoryEntryItem* entry(const QString& raw) const
    {
        static MemoryEntryItem found;
        for (const MemoryGroup& group : model->memoryGroups())
            for (const MemoryEntryItem& item : group.items)
                if (item.raw == raw) {
                    found = item;
                    return &found;
                }
        return nullptr;
    }

    // Starts the edit and hands back its running task without waiting, so the caller decides what
    // happens before it ends. It needs a load with the default facts and link, since the entries
    // are looked up by their text.
    QCoro::Task<void> start(Write write)
    {
        switch (write) {
        case Write::addLink:
            model->setLinkDraft(QStringLiteral("b.example/new"));
            return model->addLink();
        case Write::removeLink: {
            const QList<KBRow> rows = model->kbRows();
            return model->removeKbRow(rows.first()); // the link comes first
        }
        case Write::forgetOwn:
            return model->forgetFact(*entry(QStringLiteral("Preference: Short answers")));
        case Write::forgetShared:
            // Leaves the switch so that its return stands at the end of the function, where the
            // path past the switch needs one as well.
            break;
        }
        return model->forgetFact(*entry(QStringLiteral("Customer: Lune reorders monthly")));
    }

    // Many notes, titled "Apple <i>" and "Pear <i>" by turns: more rows than are picked at
    // once, so the search picks apart.
    void loadManyNotes()
    {
        // The notes scripted further down replace the single note from here; the other five rows
        // stay.
        scriptLoad();
        QJsonArray notes;
        // 100 rows past the limit up to which a search picks at once. Even numbers become "Apple",
        // odd ones "Pear", so a search for either finds about half of the notes.
        const int count = int(MemoryPanelModel::filteredAtOnce) + 100;
        for (int i = 0; i < count; ++i)
            notes.append(QJsonObject{{"id", QStringLiteral("n%1").arg(i)},
                                     {"title", QStringLiteral("%1 %2").arg(i % 2 ? "Pear" : "Apple").arg(i)},
                                     {"body", QStringLiteral("Fact %1").arg(i)}});
        f->server.script("GET", "/api/v2/notes",
                         {200, QJsonDocument(QJsonObject{{"notes", notes}}).toJson(QJsonDocument::Compact).toStdString()});
        runTask(model->load());
        // Waits until the rows are settled, so a test that goes on to search doesn't also meet the
        // derivation of this load.
        QTRY_VERIFY(!model->isDeriving());
        // The notes plus a link, a table, a file and two skills.
        QCOMPARE(model->visibleKbRows().size(), count + 5);
    }
    // Keeps the names of the rows the search shows, each time the model announces them.
    void followShownNames()
    {
        // Shared between the recording lambda and the member, so the test reads the same list that
        // the lambda fills.
        auto shown = std::make_shared<QList<QStringList>>();
        // Records inside the signal, which catches rows that show for a moment and would be gone
        // by the time a test looks.
        const auto record = [this, shown] {
            QStringList names;
            for (const KBRow& row : model->visibleKbRows())
                names.append(row.name);
            shown->append(names);
        };
        // Both signals are needed: the rows shown change with the search or filter and also with
        // the rows underneath.
        connect(model.get(), &MemoryPanelModel::knowledgeQueryChanged, this, record);
        connect(model.get(), &MemoryPanelModel::knowledgeChanged, this, record);
        m_shownNames = shown;
    }
    // One list of names per announcement, oldest first, so last() is what was announced most
    // recently. Null until followShownNames() is called.
    std::shared_ptr<QList<QStringList>> m_shownNames;

private Q_SLOTS:
    // Scripts and loads nothing: a test first sets its replies and then loads, and the import
    // tests do without a load.
    void init()
    {
        f = std::make_unique<LoopbackFixture>();
        model = std::make_unique<MemoryPanelModel>(QStringLiteral("a1"), QStringLiteral("Ada"), memoryPanelServices(*f->client));
    }
    void cleanup()
    {
        // The model goes before the fixture, whose client its services were built on. A test may
        // have reset it already, and then this does nothing.
        model.reset();
        f.reset();
    }

    // The six reads go out together; each is applied only after the ones before it, so a
    // late employee record holds back the notes that came first.
    void loadAppliesInOrder()
    {
        scriptLoad();
        // Replaces the record's reply by one that takes 300 ms, while the other reads are answered
        // at once. If replies were applied as they came, the notes would fill first.
        f->server.script("GET", agentPath, {200, detailReply(), "application/json", {}, std::chrono::milliseconds(300)});
        // One list per `changed` signal, telling which of the six fields were filled by then, in
        // the order in which they are to be applied.
        QList<QList<bool>> seen;
        std::size_t requestsAtFirstApply = 0;
        connect(model.get(), &MemoryPanelModel::changed, this, [&] {
            const QList<bool> filled{!model->agentDetail().isEmpty(), !model->notes().isEmpty(),
                                     !model->tables().isEmpty(),      !model->files().isEmpty(),
                                     !model->skills().isEmpty(),      !model->workspaceMemory().isEmpty()};
            // Taken when the record first shows. Had the reads gone out one after the other, the
            // server would have seen a single request by now.
            if (filled.first() && requestsAtFirstApply == 0)
                requestsAtFirstApply = f->server.requests().size();
            seen.append(filled);
        });
        runTask(model->load());
        QVERIFY(requestsAtFirstApply >= 6); // all six were sent before the first was applied
        QCOMPARE(seen.last(), QList<bool>(6, true));
        for (const QList<bool>& filled : std::as_const(seen)) {
            // The length of the filled run at the front; nothing after it may be filled. {true,
            // false, true, ...} gives 1, and the rest from index 1 holds a true, which fails. With
            // all six filled it is 6 and the rest is empty.
            const qsizetype prefix = filled.indexOf(false) < 0 ? filled.size() : filled.indexOf(false);
            QVERIFY2(!filled.mid(prefix).contains(true), "a field was applied before one listed earlier");
        }
        QVERIFY(model->loaded());
        QVERIFY(!model->error());
        // The result files count as loaded although there are none: isLoaded() tells that the read
        // went through, not that it brought something.
        for (auto source : {MemoryPanelModel::Source::agentDetail, MemoryPanelModel::Source::notes,
                            MemoryPanelModel::Source::workspaceMemory, MemoryPanelModel::Source::resultFiles})
            QVERIFY(model->isLoaded(source));
    }

    // What the tabs draw is made entry by entry: reading it again makes nothing, a load that
    // brings every entry back unchanged makes nothing either and hands back the rows made
    // before (their texts shared with what is shown), and a changed note is made again alone.
    void rowsAreMadeAgainOnlyForWhatChanged()
    {
        scriptLoad();
        // The line break at the end is dropped in the document shown, so its body is a text of its
        // own, and comparing buffers further down tells whether it was made again.
        const QString decisions = QStringLiteral("We bill in euros.\n");
        f->server.script("GET", agentPath + "/memory-profile",
                         {200, QJsonDocument(QJsonObject{{"workspace_kind", "agent"},
                                                         {"worker_user_facts", sharedFacts},
                                                         {"decisions_md", decisions}})
                                   .toJson(QJsonDocument::Compact)
                                   .toStdString()});
        runTask(model->load());
        // Finds the note's row by its row id, which is the note's id after "note-". Without such a
        // row it returns a default one, and the comparisons fail on it.
        const auto noteRow = [this] {
            for (const KBRow& row : model->kbRows())
                if (row.id == QStringLiteral("note-n1"))
                    return row;
            return KBRow();
        };
        const KBRow first = noteRow();
        const QList<MemoryGroup> groups = model->memoryGroups();
        const QList<WorkspaceDoc> docs = model->workspaceDocs();
        QCOMPARE(docs.size(), 1);
        QCOMPARE(docs.first().body, QStringLiteral("We bill in euros."));
        // The counter tells how many entries were made so far. It has to be above zero here, or
        // the checks that it stays the same would pass with a counter that never moves.
        const qint64 made = model->derivations();
        QVERIFY(made > 0);
        // The results are dropped on purpose: what matters is that reading them leaves the counter
        // alone.
        noteRow();
        model->memoryGroups();
        model->workspaceDocs();
        QCOMPARE(model->derivations(), made);

        // The scripts still stand, so this load brings the same replies once more.
        runTask(model->load());
        const KBRow again = noteRow();
        QCOMPARE(model->memoryGroups(), groups);
        QCOMPARE(model->workspaceDocs(), docs);
        QCOMPARE(model->derivations(), made);
        QCOMPARE(again, first);
        // Equal addresses mean the same shared buffer, not merely equal text. `first` still holds
        // that buffer, so a row made anew could not have landed on its address by chance.
        QCOMPARE(again.content.constData(), first.content.constData());
        QCOMPARE(model->workspaceDocs().first().body.constData(), docs.first().body.constData());

        // The title stays and the body changes, which touches the note's knowledge row and its
        // memory entry and nothing else.
        f->server.script("GET", "/api/v2/notes", {200, R"({"notes":[{"id":"n1","title":"Price sheet","body":"Tiers: gold"}]})"});
        runTask(model->load());
        QCOMPARE(noteRow().content, QStringLiteral("Tiers: gold"));
        // For a note with a title, the entry's raw text is the body and its shown text is the
        // title, so it is looked up by the new body.
        QCOMPARE(entry(QStringLiteral("Tiers: gold"))->text, QStringLiteral("Price sheet"));
        QCOMPARE(model->workspaceDocs(), docs);
        QCOMPARE(model->derivations(), made + 2); // the note's row and its entry
    }

    // Typing a fact or a link, searching, filtering or switching tabs derives nothing: each
    // sends its own signal (and `changed`), none of the lists', and the lists stay the same
    // data.
    void anInputDerivesNothing_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("signal"); // the one signal sent besides `changed`
        QTest::newRow("a keystroke in the fact") << "fact" << "memoryDraftChanged";
        QTest::newRow("a keystroke in the link") << "link" << "knowledgeDraftChanged";
        QTest::newRow("a keystroke in the search") << "search" << "knowledgeQueryChanged";
        QTest::newRow("a type picked") << "filter" << "knowledgeQueryChanged";
        QTest::newRow("another tab") << "tab" << "stateChanged";
    }
    void anInputDerivesNothing()
    {
        QFETCH(QString, input);
        QFETCH(QString, signal);
        scriptLoad();
        runTask(model->load());
        const qint64 made = model->derivations();
        // Two counters, because lists can be put together again without making an entry, as
        // forgetting a note does. Both have to stand still here.
        const qint64 parts = model->partsDerived();
        // The addresses are compared later and not read through. A list built again would have
        // another buffer, even with equal rows in it.
        const auto* rows = model->kbRows().constData();
        const auto* groups = model->memoryGroups().constData();
        const auto* nodes = model->graphNodes().constData();
        QMap<QString, std::shared_ptr<QSignalSpy>> spies;
        // Created after the load, so its signals aren't counted. QSignalSpy finds a signal given
        // as text by the leading "2" that Qt's SIGNAL() macro would put there, and it can't be
        // copied, hence the shared pointers in the map.
        for (const char* name : {"stateChanged", "knowledgeChanged", "knowledgeQueryChanged", "knowledgeDraftChanged",
                                 "memoriesChanged", "memoryDraftChanged", "documentsChanged", "resultFilesChanged",
                                 "changed"})
            spies.insert(QString::fromLatin1(name),
                         std::make_shared<QSignalSpy>(model.get(), (QByteArray("2") + name + "()").constData()));

        if (input == "fact")
            model->setNoteDraft(QStringLiteral("Ships on Mondays"));
        else if (input == "link")
            model->setLinkDraft(QStringLiteral("b.example"));
        else if (input == "search")
            model->setSearch(QStringLiteral("price"));
        else if (input == "filter")
            model->setFilter(KBRow::RowType::skill);
        else
            model->setTab(MemoryPanelModel::Tab::memories);

        // The expected signal and `changed` come exactly once and the others not at all, so an
        // announcement sent twice fails as well. The key is printed to tell which one was off.
        for (auto spy = spies.cbegin(); spy != spies.cend(); ++spy)
            QVERIFY2(spy.value()->count() == (spy.key() == signal || spy.key() == "changed" ? 1 : 0),
                     qPrintable(spy.key()));
        QCOMPARE(model->derivations(), made);
        QCOMPARE(model->partsDerived(), parts);
        QCOMPARE(model->kbRows().constData(), rows);
        QCOMPARE(model->memoryGroups().constData(), groups);
        QCOMPARE(model->graphNodes().constData(), nodes);
        // "price" finds the note and the table, the skill filter finds both skills, and the drafts
        // and the tab leave the six rows as they are.
        QCOMPARE(model->visibleKbRows().size(), input == "search" ? 2 : input == "filter" ? 2 : 6);
    }

    // An edit derives again only the parts its source feeds, and announces those whose value
    // changed: a forgotten fact leaves at once, and the service's confirmation that brings the
    // same facts announces nothing (only the documents its answer changed).
    void anEditDerivesWhatItsSourceFeeds_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QStringList>("signals"); // of the lists, in order
        QTest::addColumn<qint64>("entries");      // entries made again
        // A note feeds a knowledge row and a memory entry, so two lists change. The 0 says that
        // what remains is put together from entries made before; an added link doesn't raise the
        // counter either.
        QTest::newRow("a note forgotten") << "note" << QStringList{"knowledgeChanged", "memoriesChanged"} << qint64(0);
        QTest::newRow("a file removed") << "file" << QStringList{"knowledgeChanged"} << qint64(0);
        QTest::newRow("a link added") << "link" << QStringList{"knowledgeChanged"} << qint64(0);
        QTest::newRow("an own fact forgotten") << "own" << QStringList{"memoriesChanged"} << qint64(1);
        QTest::newRow("a shared fact forgotten")
            << "shared" << QStringList{"memoriesChanged", "documentsChanged"} << qint64(2);
    }
    void anEditDerivesWhatItsSourceFeeds()
    {
        QFETCH(QString, edit);
        QFETCH(QStringList, signals);
        QFETCH(qint64, entries);
        scriptLoad();
        runTask(model->load());
        // An empty object confirms the edit without bringing a new value, so what the panel shows
        // afterwards comes from the edit itself.
        const auto accept = [](const httplib::Request&, httplib::Response& res) { res.set_content("{}", "application/json"); };
        for (const char* method : {"DELETE", "PATCH"}) {
            f->server.handle(method, "/api/v2/notes/n1", accept);
            f->server.handle(method, agentPath + "/files", accept);
            f->server.handle(method, agentPath, accept);
        }
        // The reply is a whole profile, and the model takes it over. Its facts equal what the
        // forget had left, so the memories aren't announced a second time, but decisions_md is new
        // and the documents change after them.
        f->server.script("PATCH", agentPath + "/memory-profile",
                         {200, QJsonDocument(QJsonObject{{"workspace_kind", "agent"},
                                                         {"worker_user_facts", "Tone: Formal"},
                                                         {"decisions_md", "We bill in euros."}})
                                   .toJson(QJsonDocument::Compact)
                                   .toStdString()});
        const qint64 made = model->derivations();
        // One list for three signals, so the comparison below sees their order and also a signal
        // that came twice.
        QStringList seen;
        for (const auto& [name, signal] :
             {std::pair{"knowledgeChanged", &MemoryPanelModel::knowledgeChanged},
              std::pair{"memoriesChanged", &MemoryPanelModel::memoriesChanged},
              std::pair{"documentsChanged", &MemoryPanelModel::documentsChanged}})
            connect(model.get(), signal, this, [&seen, name = QString::fromLatin1(name)] { seen.append(name); });

        if (edit == "note") {
            runTask(model->forgetNote(QStringLiteral("n1")));
        } else if (edit == "file") {
            runTask(model->removeKbRow(model->kbRows().at(3))); // the link, the note, the table, then the file
        } else if (edit == "link") {
            model->setLinkDraft(QStringLiteral("b.example/new"));
            runTask(model->addLink());
        } else {
            runTask(start(edit == "own" ? Write::forgetOwn : Write::forgetShared));
        }
        QVERIFY(!model->error());
        QCOMPARE(seen, signals);
        QCOMPARE(model->derivations(), made + entries);
    }

    // A memory too long to derive in a frame is derived off the main thread: the edit shows
    // in the sources at once and in the lists once derived; a change made meanwhile is
    // derived after it, and a panel closed meanwhile takes nothing.
    void aLongMemoryIsDerivedApart()
    {
        scriptLoad();
        QJsonArray notes;
        // 500 entries past what is derived at once on the main thread.
        const int count = int(MemoryPanelDerivation::lightEntries) + 500;
        for (int i = 0; i < count; ++i)
            notes.append(QJsonObject{{"id", QStringLiteral("n%1").arg(i)}, {"body", QStringLiteral("Fact %1").arg(i)}});
        f->server.script("GET", "/api/v2/notes",
                         {200, QJsonDocument(QJsonObject{{"notes", notes}}).toJson(QJsonDocument::Compact).toStdString()});
        runTask(model->load());
        // The load's task ends after the derivation it caused, so nothing is left to wait for
        // here.
        QVERIFY(!model->isDeriving());
        QCOMPARE(model->memoryGroups().last().items.size(), count); // loaded once derived
        QCOMPARE(model->kbRows().size(), count + 5); // with a link, a table, a file and two skills

        f->server.handle("DELETE", "/api/v2/notes/n1", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{}", "application/json");
        });
        f->server.handle("DELETE", "/api/v2/notes/n2", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{}", "application/json");
        });
        QSignalSpy memories(model.get(), &MemoryPanelModel::memoriesChanged);
        // Neither task is awaited. A QCoro task runs at once up to its first wait, so both notes
        // have left the source in the next line while the lists haven't followed yet.
        auto first = model->forgetNote(QStringLiteral("n1"));
        auto second = model->forgetNote(QStringLiteral("n2"));
        QCOMPARE(model->notes().size(), count - 2);
        QVERIFY(model->isDeriving());
        QCOMPARE(model->memoryGroups().last().items.size(), count); // not yet
        QTRY_VERIFY(!model->isDeriving());
        QCOMPARE(memories.count(), 1); // the first derivation gave way to the second
        QCOMPARE(model->memoryGroups().last().items.size(), count - 2);
        // Two notes fewer, and the same five other rows.
        QCOMPARE(model->kbRows().size(), count + 3);
        // The edits are run to their end here, so that they don't reach into the part about
        // closing the panel.
        runTask(std::move(first));
        runTask(std::move(second));

        auto third = model->forgetNote(QStringLiteral("n3"));
        QVERIFY(model->isDeriving());
        model.reset(); // the derivation ends with nothing to tell
        runTask(std::move(third));
        // Lets the event loop run for a while, so a result that still came for the destroyed model
        // would be delivered inside this test.
        QTest::qWait(50);
    }

    // Over many rows the search picks off the main thread; a search typed while one is picked
    // overtakes it, whose rows never show.
    void aSearchOvertakenIsDropped()
    {
        loadManyNotes();
        // After the load, so its own announcements aren't recorded.
        followShownNames();
        HeldWorkers workers;
        // Both searches are typed while the workers are held, so the first can't be done before
        // the second overtakes it.
        model->setSearch(QStringLiteral("apple"));
        model->setSearch(QStringLiteral("pear 1"));
        QVERIFY(model->isFiltering());
        QCOMPARE(model->visibleKbRows().size(), model->kbRows().size()); // what showed before, meanwhile
        workers.release();
        QTRY_VERIFY(!model->isFiltering());
        // Worked out from the names alone, apart from the model's search. Odd numbers starting
        // with 1 match: "Pear 1", "Pear 11", "Pear 101" and so on.
        QStringList expected;
        for (const KBRow& row : model->kbRows())
            if (row.name.toLower().contains(QStringLiteral("pear 1")))
                expected.append(row.name);
        // Makes sure that the case is a large one and that the comparison isn't between two nearly
        // empty lists.
        QVERIFY(expected.size() > 100);
        QCOMPARE(m_shownNames->last(), expected);
        // Only the whole list (before) and the second search's rows were ever shown.
        for (const QStringList& names : std::as_const(*m_shownNames))
            QVERIFY(names == expected || names.size() == model->kbRows().size());
        // An empty search shows every row again, at once.
        model->setSearch(QString());
        // Clearing the search needs no picking, so there is nothing to wait for although the rows
        // are many.
        QVERIFY(!model->isFiltering());
        QCOMPARE(model->visibleKbRows().size(), model->kbRows().size());
    }

    // A picking of rows that changed before it was done is dropped, and the search picks
    // again from the rows as they are: a forgotten note never shows once it left the list.
    void aPickingOfChangedRowsIsDropped()
    {
        loadManyNotes();
        f->server.handle("DELETE", "/api/v2/notes/n0", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{}", "application/json");
        });
        // One worker, held: the rows' derivation is queued first, then the picking of the rows
        // as they were; the derivation ends first, and the picking then ends for rows gone.
        HeldWorkers workers;
        // Not awaited: the note leaves the source now, while the rows that still contain it stay
        // until the held worker gets to the derivation.
        auto forgetting = model->forgetNote(QStringLiteral("n0"));
        QVERIFY(model->isDeriving());
        followShownNames();
        // Set once the new rows have taken over. Until then the forgotten note may still be among
        // the rows shown, so the check below starts with that moment.
        bool changed = false;
        bool shownAfterChange = false;
        connect(model.get(), &MemoryPanelModel::knowledgeChanged, this, [&] { changed = true; });
        connect(model.get(), &MemoryPanelModel::knowledgeQueryChanged, this, [&] {
            if (!changed)
                return;
            for (const KBRow& row : model->visibleKbRows())
                if (row.noteId == QStringLiteral("n0"))
                    shownAfterChange = true;
        });
        // Begins on the old rows, so its first picking contains "Apple 0".
        model->setSearch(QStringLiteral("apple"));
        QVERIFY(model->isFiltering());
        workers.release();
        // Both are asked in one condition, because the end of the derivation makes the search pick
        // again and either may still be running when the other has ended.
        QTRY_VERIFY(!model->isDeriving() && !model->isFiltering());
        runTask(std::move(forgetting));
        QVERIFY(changed);
        QVERIFY(!shownAfterChange);
        // The even notes are the ones whose names contain "apple", so comparing the start of the
        // name gives the same rows as the search.
        QStringList expected;
        for (const KBRow& row : model->kbRows())
            if (row.name.startsWith(QStringLiteral("Apple")))
                expected.append(row.name);
        QCOMPARE(m_shownNames->last(), expected);
        QVERIFY(!expected.contains(QStringLiteral("Apple 0")));
    }

    // The first task is already waiting for replies when the second starts, so the second ends
    // without a request of its own. Running the second to its end first shows that it doesn't
    // depend on the other.
    void secondLoadWhileOneRunsIsDropped()
    {
        scriptLoad();
        auto first = model->load();
        auto second = model->load();
        runTask(std::move(second));
        runTask(std::move(first));
        QCOMPARE(f->server.requests("GET", agentPath).size(), std::size_t(1));
    }

    // A failed read keeps what its field showed, says so, and the next load reads it again;
    // the other reads still apply.
    void failedReadKeepsItsField()
    {
        scriptLoad();
        // Fills the fields first, so there is something for the failed read to keep.
        runTask(model->load());
        const QList<UserNote> notes = model->notes();
        f->server.script("GET", "/api/v2/notes", {503, errorBody("Notes are resting")});
        f->server.script("GET", "/api/v2/tables", {200, R"({"tables":[]})"});
        runTask(model->load());
        QCOMPARE(model->notes(), notes);
        QVERIFY(!model->isLoaded(MemoryPanelModel::Source::notes));
        QVERIFY(model->tables().isEmpty()); // applied after the failed one
        QVERIFY(model->isLoaded(MemoryPanelModel::Source::tables));
        QCOMPARE(model->error(), std::optional<QString>(QStringLiteral(
                                     "Could not load all of this employee's memory: Notes are resting")));

        // The read works again and brings an empty list. An empty reply replaces the notes, unlike
        // a failed one.
        f->server.script("GET", "/api/v2/notes", {200, R"({"notes":[]})"});
        runTask(model->load());
        QVERIFY(model->notes().isEmpty());
        QVERIFY(model->isLoaded(MemoryPanelModel::Source::notes));
        QVERIFY(!model->error());
    }

    // Two reads fail, and the error names the first in the order of application: the record and
    // not the goals. loaded() is still true, as it says that a load has ended and not that each
    // read went through.
    void firstLoadFailureLeavesEmptyFields()
    {
        scriptLoad();
        f->server.script("GET", agentPath, {500, errorBody("Record store down")});
        f->server.script("GET", agentPath + "/goals", {500, errorBody("Goals down")});
        runTask(model->load());
        QVERIFY(model->agentDetail().isEmpty());
        QVERIFY(!model->isLoaded(MemoryPanelModel::Source::agentDetail));
        QVERIFY(!model->isLoaded(MemoryPanelModel::Source::resultFiles));
        QCOMPARE(model->notes().size(), 1);
        QVERIFY(model->loaded());
        QCOMPARE(model->error(),
                 std::optional<QString>(QStringLiteral("Could not load all of this employee's memory: Record store down")));
    }

    // The runs of at most 30 goals are read, goals without an identifier skipped.
    void readsRunsOfThirtyGoals()
    {
        scriptLoad();
        QJsonArray goals;
        // 45 goals, with g3 left without an identifier. The limit counts the goals that can be
        // asked: g0 to g30 without g3 make 30, so g30 is still read and g31 isn't.
        for (int i = 0; i < 45; ++i)
            goals.append(QJsonObject{{"id", i == 3 ? QString() : QStringLiteral("g%1").arg(i)}, {"title", QStringLiteral("Goal %1").arg(i)}});
        f->server.script("GET", agentPath + "/goals",
                         {200, QJsonDocument(QJsonObject{{"goals", goals}}).toJson(QJsonDocument::Compact).toStdString()});
        // Scripted for more goals than may be read, so a missing request is the model's decision
        // and not the server's.
        for (int i = 0; i < 45; ++i)
            f->server.script("GET", agentPath + QStringLiteral("/goals/g%1/runs").arg(i).toStdString(),
                             {200, QStringLiteral(R"({"runs":[{"id":"r%1","delivery_content":"Result %1"}]})").arg(i).toStdString()});
        runTask(model->load());
        QStringList asked;
        // The length is checked first, because substr() throws when its start lies past the end,
        // and a shorter path would make the subtraction wrap around.
        for (const RecordedRequest& request : f->server.requests())
            if (request.path.size() > 5 && request.path.substr(request.path.size() - 5) == "/runs")
                asked.append(QString::fromStdString(request.path));
        QCOMPARE(asked.size(), 30);
        QVERIFY(!asked.contains(QString::fromStdString(agentPath) + "/goals/g3/runs"));
        QVERIFY(asked.contains(QString::fromStdString(agentPath) + "/goals/g30/runs"));
        QVERIFY(!asked.contains(QString::fromStdString(agentPath) + "/goals/g31/runs"));
        // Each of the 30 runs delivers one text, and each text becomes one result file.
        QCOMPARE(model->resultFiles().size(), 30);
    }

    void searchAndFilter()
    {
        scriptLoad();
        runTask(model->load());
        // The spaces and the capital letter check that the search is trimmed and ignores case.
        model->setSearch(QStringLiteral("  Price "));
        QStringList names;
        for (const KBRow& row : model->visibleKbRows())
            names.append(row.name);
        QCOMPARE(names, (QStringList{QStringLiteral("Price sheet"), QStringLiteral("PRICE LIST")})); // not "Prize", "Invoices"
        model->setSearch(QString());
        // The filter works alone here, as the search was just cleared.
        model->setFilter(KBRow::RowType::note);
        names.clear();
        for (const KBRow& row : model->visibleKbRows())
            names.append(row.name);
        QCOMPARE(names, QStringList{QStringLiteral("Price sheet")});
        const auto stats = model->kbStats();
        QCOMPARE(stats.size(), 5);
        QCOMPARE(stats.at(3), std::make_pair(QStringLiteral("1"), QStringLiteral("links"))); // counted unfiltered
    }

    // A whole-value write reads the value anew and fails without sending when that read fails.
    void rereadFailureSendsNothing_data()
    {
        // `action` is the start of the error line, which differs between the edits; the reason
        // after it comes from the service.
        QTest::addColumn<Write>("write");
        QTest::addColumn<QString>("action");
        QTest::newRow("add a link") << Write::addLink << "Could not add the source";
        QTest::newRow("remove a link") << Write::removeLink << "Could not remove the source";
        QTest::newRow("forget an own fact") << Write::forgetOwn << "Could not forget memory";
        QTest::newRow("forget a shared fact") << Write::forgetShared << "Could not forget fact";
    }
    void rereadFailureSendsNothing()
    {
        QFETCH(Write, write);
        QFETCH(QString, action);
        scriptLoad();
        runTask(model->load());
        // Copies of both values, to compare with after the edit has failed.
        const JSONObject detail = model->agentDetail();
        const JSONObject profile = model->workspaceMemory();
        // Both sources fail from now on, so the same script serves the link edits, the own fact
        // and the shared one.
        f->server.script("GET", agentPath, {503, errorBody("Try again")});
        f->server.script("GET", agentPath + "/memory-profile", {503, errorBody("Try again")});
        runTask(start(write));
        QVERIFY(f->server.requests("PATCH", agentPath).empty());
        QVERIFY(f->server.requests("PATCH", agentPath + "/memory-profile").empty());
        QCOMPARE(model->error(), std::optional<QString>(action + QStringLiteral(": Try again")));
        // Holds for the forgets too: they take the fact out at once, so the failed read has to put
        // it back.
        QCOMPARE(model->agentDetail(), detail);
        QCOMPARE(model->workspaceMemory(), profile);
    }

    // A forget the service refuses puts the fact back.
    void forgetRollsBack()
    {
        scriptLoad();
        runTask(model->load());
        // The fresh read still succeeds, so it is the write itself that is refused.
        f->server.script("PATCH", agentPath, {500, errorBody("Storage is full")});
        // Not awaited, so the state between the click and the refusal can be seen.
        auto forgetting = model->forgetFact(*entry(QStringLiteral("Preference: Short answers")));
        QCOMPARE(model->agentDetail().value(QStringLiteral("user_metadata_md")).stringValue(),
                 std::optional<QString>(QStringLiteral("Business: Sells scarves"))); // gone at once
        runTask(std::move(forgetting));
        // The whole text is back, with both facts in their old order and the separator between
        // them.
        QCOMPARE(model->agentDetail().value(QStringLiteral("user_metadata_md")).stringValue(), std::optional(ownFacts));
        QCOMPARE(model->error(), std::optional<QString>(QStringLiteral("Could not forget memory: Storage is full")));
        // One request: a refused write isn't sent again.
        QCOMPARE(f->server.requests("PATCH", agentPath).size(), std::size_t(1));
    }

    // A refused forget or file removal puts back only what it took away: a note saved or
    // another note forgotten while its request was out stays as it became.
    void refusedRemovalKeepsChangesMadeMeanwhile_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QStringList>("notes"); // after the refusal
        // Without n1 the list is {n2}, and saving puts the new note in front: {n3, n2}. The
        // refusal then puts n1 back at its old first place, which gives {n1, n3, n2}.
        QTest::newRow("a fact saved") << "save" << QStringList{"n1", "n3", "n2"};
        QTest::newRow("another note forgotten") << "forget" << QStringList{"n1"};
        QTest::newRow("another file removed") << "file" << QStringList{"n1", "n2"};
    }
    void refusedRemovalKeepsChangesMadeMeanwhile()
    {
        QFETCH(QString, meanwhile);
        QFETCH(QStringList, notes);
        scriptLoad();
        f->server.script("GET", "/api/v2/notes",
                         {200, R"({"notes":[{"id":"n1","title":"Price sheet","body":"Tiers"},{"id":"n2","body":"Likes tea"}]})"});
        f->server.script("GET", agentPath + "/files",
                         {200, R"({"files":[{"url":"https:\/\/f.example/a.pdf","name":"A"},{"url":"https:\/\/f.example/b.pdf","name":"B"}]})"});
        runTask(model->load());
        // The handlers capture it by value, and its copies share one hold, so release() here lets
        // go of the reply waiting on the server.
        HeldReply held;
        const auto refuse = [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.status = 500;
            res.set_content(errorBody("Storage is full"), "application/json");
        };
        const auto accept = [](const httplib::Request&, httplib::Response& res) { res.set_content("{}", "application/json"); };
        const bool files = meanwhile == "file";
        KBRow fileA;
        fileA.type = KBRow::RowType::doc;
        fileA.url = QStringLiteral("https://f.example/a.pdf");
        KBRow fileB = fileA;
        fileB.url = QStringLiteral("https://f.example/b.pdf");
        if (files) {
            // Both files are deleted through the same path and differ in the url parameter, so the
            // handler refuses a.pdf and lets b.pdf go.
            f->server.handle("DELETE", agentPath + "/files", [refuse, accept](const httplib::Request& req, httplib::Response& res) {
                if (req.get_param_value("url").find("a.pdf") != std::string::npos)
                    refuse(req, res);
                else
                    accept(req, res);
            });
        } else {
            f->server.handle("DELETE", "/api/v2/notes/n1", refuse);
            f->server.handle("DELETE", "/api/v2/notes/n2", accept);
            f->server.script("POST", "/api/v2/notes", {201, R"({"note":{"id":"n3","body":"Samples ship free"}})"});
        }

        auto refused = files ? model->removeKbRow(fileA) : model->forgetNote(QStringLiteral("n1"));
        // Waits until the server has the request, so the second edit surely falls between the
        // request and its refusal.
        QTRY_COMPARE(f->server.requests("DELETE", files ? agentPath + "/files" : "/api/v2/notes/n1").size(), std::size_t(1));
        if (meanwhile == "save") {
            model->setNoteDraft(QStringLiteral("Samples ship free"));
            runTask(model->addFact());
        } else if (meanwhile == "forget") {
            runTask(model->forgetNote(QStringLiteral("n2")));
        } else {
            runTask(model->removeKbRow(fileB));
        }
        // Comes after the second edit has ended, so the refusal meets a list that has already
        // changed.
        held.release();
        runTask(std::move(refused));

        QStringList ids;
        for (const UserNote& note : model->notes())
            ids.append(note.id);
        QCOMPARE(ids, notes);
        if (files) {
            // a.pdf is back and b.pdf stays removed. A return to the list from before the first
            // removal would show both.
            QCOMPARE(model->files().size(), 1);
            QCOMPARE(model->files().first().url, QStringLiteral("https://f.example/a.pdf"));
            QCOMPARE(model->error(), std::optional<QString>(QStringLiteral("Could not remove the file: Storage is full")));
        } else {
            QCOMPARE(model->error(), std::optional<QString>(QStringLiteral("Could not forget the note: Storage is full")));
        }
    }

    // A load that overlaps an edit (the panel shown again while a deletion is on its way) may
    // be answered before the service saw the edit: the source stays as the edit left it. A
    // load after the edit ended is taken whole again.
    void aLoadOverlappingAnEditKeepsWhatTheEditLeft_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::newRow("a note forgotten") << "note";
        QTest::newRow("an own fact forgotten") << "fact";
        QTest::newRow("a file removed") << "file";
    }
    void aLoadOverlappingAnEditKeepsWhatTheEditLeft()
    {
        QFETCH(QString, edit);
        scriptLoad();
        runTask(model->load());
        HeldReply held;
        // Confirms the edit, though late. The scripted reads aren't changed by it, so the server
        // goes on answering with what the edit took away.
        const auto accept = [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.set_content("{}", "application/json");
        };
        // Asks whether the thing the edit removes is still shown, in the source that this row is
        // about.
        const auto present = [&] {
            if (edit == "note")
                return !model->notes().isEmpty();
            if (edit == "file")
                return !model->files().isEmpty();
            return entry(QStringLiteral("Preference: Short answers")) != nullptr;
        };
        QVERIFY(present());
        std::string method = "DELETE";
        std::string path = "/api/v2/notes/n1";
        // Empty until one of the branches starts its edit, since the task has to outlive the
        // branch.
        QCoro::Task<void> editing;
        if (edit == "note") {
            f->server.handle("DELETE", path, accept);
            editing = model->forgetNote(QStringLiteral("n1"));
        } else if (edit == "file") {
            path = agentPath + "/files";
            f->server.handle("DELETE", path, accept);
            KBRow file;
            file.type = KBRow::RowType::doc;
            file.url = QStringLiteral("https://f.example/q3.pdf");
            editing = model->removeKbRow(file);
        } else {
            method = "PATCH";
            path = agentPath;
            f->server.handle("PATCH", path, accept);
            editing = model->forgetFact(*entry(QStringLiteral("Preference: Short answers")));
        }
        // The edit is on its way but not confirmed, and the load below runs to its end in this
        // state.
        QTRY_COMPARE(f->server.requests(method, path).size(), std::size_t(1));
        QVERIFY(!present()); // gone from the panel at once

        runTask(model->load()); // answered with what the service held before the edit
        QVERIFY(!present());
        held.release();
        runTask(std::move(editing));
        // The end of the edit must not let the overlapping load's older reply through either.
        QVERIFY(!present());
        QVERIFY(!model->error());

        runTask(model->load()); // this service still holds it: a load after the edit shows it
        QVERIFY(present());
    }

    // Closing the panel while a forget runs neither crashes nor drops its write: closed
    // during the fresh read, the write still goes; closed during the write, it completes.
    void closingDuringAForget_data()
    {
        QTest::addColumn<bool>("duringRead");
        QTest::newRow("during the read") << true;
        QTest::newRow("during the write") << false;
    }
    void closingDuringAForget()
    {
        QFETCH(bool, duringRead);
        HeldReply held;
        // Counts the record's reads. It is shared because the handler keeps its own copy of the
        // pointer, and atomic because the handler runs on the server's threads.
        auto reads = std::make_shared<std::atomic<int>>(0);
        f->server.handle("GET", agentPath, [held, duringRead, reads](const httplib::Request&, httplib::Response& res) {
            // The first read belongs to the load and has to pass, or the test would wait on its
            // own hold before the forget has begun.
            if (++*reads > 1 && duringRead)
                held.wait(); // the forget's own read
            res.set_content(detailReply(), "application/json");
        });
        // Called without the record, so the handler set above stays in charge of it.
        scriptLoad(false);
        runTask(model->load());
        f->server.handle("PATCH", agentPath, [held, duringRead](const httplib::Request&, httplib::Response& res) {
            if (!duringRead)
                held.wait();
            res.set_content("{}", "application/json");
        });
        auto forgetting = model->forgetFact(*entry(QStringLiteral("Preference: Short answers")));
        const std::string waitedOn = duringRead ? "GET" : "PATCH";
        // In the read case two reads must have arrived, the load's and the forget's own; in the
        // write case a single PATCH is enough.
        QTRY_VERIFY(f->server.requests(waitedOn, agentPath).size() >= (duringRead ? 2u : 1u));
        // Destroys the model while its edit waits for the held reply. The task is kept by the test
        // and can still be run to its end.
        model.reset();
        held.release();
        runTask(std::move(forgetting));
        const auto patches = f->server.requests("PATCH", agentPath);
        QCOMPARE(patches.size(), std::size_t(1));
        // The write carries the text without the forgotten fact. In the read case it was worked
        // out from a reply that came after the model was gone.
        QCOMPARE(bodyOf(patches.front()), (QJsonObject{{"user_metadata_md", "Business: Sells scarves"}}));
    }

    // A fact saved while the panel went still reaches the service; how it ended is named in
    // the memory log, since no panel is left to show it.
    void aSaveEndingAfterThePanelWentIsLogged_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("line");
        QTest::newRow("went through") << 200 << "saving a fact ended after its view went, and went through";
        QTest::newRow("refused") << 500 << "saving a fact ended after its view went, and failed: Notes are full";
    }
    void aSaveEndingAfterThePanelWentIsLogged()
    {
        QFETCH(int, status);
        QFETCH(QString, line);
        scriptLoad();
        runTask(model->load());
        HeldReply held;
        // One handler for both rows: the status alone decides between a saved note and a refusal.
        f->server.handle("POST", "/api/v2/notes", [held, status](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.status = status;
            res.set_content(status == 200 ? R"({"note":{"id":"n2","title":"","body":"Samples ship free"}})"
                                          : errorBody("Notes are full"),
                            "application/json");
        });
        // Starts capturing before the panel goes, since the line is written when the save ends.
        const LogCapture log("orvane.memory", true);
        model->setNoteDraft(QStringLiteral("Samples ship free"));
        auto saving = model->addFact();
        // The request must have arrived before the model is reset, so that the save is really
        // under way.
        QTRY_COMPARE(f->server.requests("POST", "/api/v2/notes").size(), std::size_t(1));
        model.reset();
        held.release();
        runTask(std::move(saving));
        // The whole list is compared, so a second line in this log would fail as well.
        QCOMPARE(log.lines(), QStringList{line});
    }

    // Each file becomes one note titled with its name, or one line of the summary.
    void imports_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes"); // empty with a size: a file of that many zero bytes
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("body");    // the note sent; empty: none
        QTest::addColumn<QString>("message"); // the error line; empty: none
        const QString cafe = QStringLiteral("caf\u00e9 \u201cnoir\u201d");
        // The blank lines and spaces around the text are trimmed from the note's body.
        QTest::newRow("UTF-8") << "notes.md" << QByteArray("\n  caf\xc3\xa9 \xe2\x80\x9cnoir\xe2\x80\x9d \n") << qint64(0) << cafe << "";
        // The literal is split because a hex escape takes in each hex digit that follows: the c, a
        // and f of the word would become part of \xbf.
        QTest::newRow("UTF-8 with a mark") << "notes.md" << QByteArray("\xef\xbb\xbf" "caf\xc3\xa9 \xe2\x80\x9cnoir\xe2\x80\x9d")
                                           << qint64(0) << cafe << "";
        // The length is given because the data contains zero bytes, where a plain C string would
        // end: 2 bytes for the mark and 11 characters of 2 bytes make 24.
        QTest::newRow("UTF-16 LE with a mark")
            << "notes.txt" << QByteArray("\xff\xfe" "c\0a\0f\0\xe9\0 \0\x1c\x20n\0o\0i\0r\0\x1d\x20", 24) << qint64(0) << cafe << "";
        QTest::newRow("UTF-16 BE with a mark")
            << "notes.txt" << QByteArray("\xfe\xff" "\0c\0a\0f\0\xe9\0 \x20\x1c\0n\0o\0i\0r\x20\x1d", 24) << qint64(0) << cafe << "";
        // A lone 0xe9 followed by a space isn't valid UTF-8, so the bytes are read as
        // Windows-1252, where 0x93 and 0x94 are the curly quotes. The capital .TXT checks that the
        // ending is compared without regard to case.
        QTest::newRow("Windows-1252") << "notes.TXT" << QByteArray("caf\xe9 \x93noir\x94") << qint64(0) << cafe << "";
        // The name stands between U+2068 and U+2069, which isolate its writing direction from the
        // rest of the line.
        QTest::newRow("binary") << "logo.md" << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << qint64(0) << ""
                                << "\u2068logo.md\u2069: not readable as text";
        // Without a mark the zero bytes make it unreadable; the encoding isn't guessed from their
        // pattern.
        QTest::newRow("UTF-16 LE without its mark") << "notes.txt" << QByteArray("n\0o\0t\0e\0", 8) << qint64(0) << ""
                                                    << "\u2068notes.txt\u2069: not readable as text";
        // One byte over the limit: 32 * 1024 * 1024 + 1 = 33554433.
        QTest::newRow("too large to read") << "dump.md" << QByteArray() << qint64(32 * 1024 * 1024 + 1) << ""
                                           << "\u2068dump.md\u2069: too large to read (over 32 MiB)";
        // One character over the limit, and the message names the count found.
        QTest::newRow("too many characters") << "long.md" << QByteArray(100001, 'a') << qint64(0) << ""
                                             << "\u2068long.md\u2069: too long (100001 chars, limit 100000)";
        // 100000 user-perceived characters in 200000 code units: within the limit.
        QTest::newRow("at the limit, counted as the user sees it")
            << "accents.md" << QByteArray("e\xcc\x81").repeated(100000) << qint64(0)
            << QStringLiteral("e\u0301").repeated(100000) << "";
        // Nothing is left after trimming, so a file of blanks gets the same message as one of zero
        // bytes.
        QTest::newRow("blank") << "blank.txt" << QByteArray(" \n\t\r\n ") << qint64(0) << "" << "\u2068blank.txt\u2069: file is empty";
        QTest::newRow("empty") << "empty.markdown" << QByteArray() << qint64(0) << "" << "\u2068empty.markdown\u2069: file is empty";
    }
    void imports()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, size);
        QFETCH(QString, body);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Growing the file by resize() gives its size without holding 32 MiB in the test.
        if (size > 0)
            QVERIFY(file.resize(size));
        else
            file.write(bytes);
        // Closing writes out what is still buffered, so the import reads the whole content.
        file.close();
        // The reply has no note in it, but the status says that it was created; the notes listed
        // afterwards come from the next script.
        f->server.script("POST", "/api/v2/notes", {201, R"({"ok":true})"});
        f->server.script("GET", "/api/v2/notes", {200, R"({"notes":[{"id":"n9","body":"x"}]})"});
        runTask(model->importFiles({QUrl::fromLocalFile(file.fileName())}));
        const auto posts = f->server.requests("POST", "/api/v2/notes");
        if (body.isEmpty()) {
            QVERIFY(posts.empty());
            QVERIFY(f->server.requests("GET", "/api/v2/notes").empty()); // nothing added, nothing listed
        } else {
            QCOMPARE(posts.size(), std::size_t(1));
            QCOMPARE(bodyOf(posts.front()).value("body").toString(), body);
            // The title is the file's name with its ending and without the folder.
            QCOMPARE(bodyOf(posts.front()).value("title").toString(), name);
            QCOMPARE(model->notes().size(), 1); // listed again
        }
        // A missing error and an expected empty message compare as equal, so the rows that succeed
        // need no check of their own.
        QCOMPARE(model->error().value_or(QString()), message);
        QVERIFY(!model->kbBusy());
    }

    // Skipped files head the summary, then one line per file that failed, in order.
    void importSummary()
    {
        QTemporaryDir dir;
        for (const char* name : {"a.md", "b.txt"}) {
            QFile file(dir.filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("Some text");
        }
        // Refuses one file by its title in the body, so the outcome doesn't depend on the order of
        // the requests.
        f->server.handle("POST", "/api/v2/notes", [](const httplib::Request& req, httplib::Response& res) {
            if (req.body.find("\"a.md\"") != std::string::npos) {
                res.status = 500;
                res.set_content(errorBody("Notes are full"), "application/json");
                return;
            }
            res.set_content(R"({"note":{"id":"n2","body":"Some text"}})", "application/json");
        });
        f->server.script("GET", "/api/v2/notes", {200, R"({"notes":[]})"});
        // deck.pdf and README are not created: a file is skipped by its ending, before it is
        // opened. A name without an ending counts as skipped too, which makes two.
        runTask(model->importFiles({QUrl::fromLocalFile(dir.filePath("deck.pdf")), QUrl::fromLocalFile(dir.filePath("a.md")),
                                    QUrl::fromLocalFile(dir.filePath("README")), QUrl::fromLocalFile(dir.filePath("b.txt"))}));
        QCOMPARE(model->error(), std::optional<QString>(QStringLiteral(
                                     "2 files skipped \u2014 only .md and .txt\n\u2068a.md\u2069: failed: Notes are full")));
        // One listing for the whole import, although one of its files failed.
        QCOMPARE(f->server.requests("GET", "/api/v2/notes").size(), std::size_t(1));

        // With nothing left to import, the summary gives way to a plain sentence.
        runTask(model->importFiles({QUrl::fromLocalFile(dir.filePath("deck.pdf"))}));
        QCOMPARE(model->error(), std::optional<QString>(QStringLiteral("Only .md and .txt files can be added to memory.")));
        // An empty import sends no message and also clears the one from before.
        runTask(model->importFiles({}));
        QVERIFY(!model->error());
    }

    // A fact or a source the service took empties its field only while the field still holds
    // what was sent: what the owner typed on meanwhile stays, unsent.
    void typingOnWhileSendingKeepsTheNewerText_data()
    {
        QTest::addColumn<bool>("fact");
        QTest::newRow("a fact") << true;
        QTest::newRow("a source") << false;
    }
    void typingOnWhileSendingKeepsTheNewerText()
    {
        QFETCH(bool, fact);
        scriptLoad();
        runTask(model->load());
        HeldReply held;
        // Raised on the server's threads and read here, hence atomic.
        auto sent = std::make_shared<std::atomic<int>>(0);
        // Makes a handler for a given reply. It keeps the bare pointer to the body, so the text
        // has to outlive it, which string literals do.
        const auto hold = [held, sent](const char* body) {
            return [held, sent, body](const httplib::Request&, httplib::Response& res) {
                ++*sent;
                held.wait();
                res.status = 201;
                res.set_content(body, "application/json");
            };
        };
        if (fact) {
            f->server.handle("POST", "/api/v2/notes", hold(R"({"note":{"id":"n3","body":"Samples ship free"}})"));
            model->setNoteDraft(QStringLiteral("Samples ship free"));
        } else {
            f->server.script("GET", agentPath, {200, detailReply()});
            f->server.handle("PATCH", agentPath, hold("{}"));
            model->setLinkDraft(QStringLiteral("https://b.example/new"));
        }
        auto sending = fact ? model->addFact() : model->addLink();
        // The request is inside the handler now, so the text typed next surely comes after what
        // was sent.
        QTRY_COMPARE(sent->load(), 1);
        // The longer text begins with the one that was sent, so comparing just the beginning would
        // wrongly empty the field.
        const QString more =
            fact ? QStringLiteral("Samples ship free in May") : QStringLiteral("https://b.example/new/2");
        if (fact)
            model->setNoteDraft(more);
        else
            model->setLinkDraft(more);
        held.release();
        runTask(std::move(sending));
        // The field keeps the longer text, while the check below finds the shorter one in the
        // request.
        QCOMPARE(fact ? model->noteDraft() : model->linkDraft(), more);
        QVERIFY(!model->error());
        if (fact)
            QCOMPARE(bodyOf(f->server.requests("POST", "/api/v2/notes").front()).value("body"),
                     QJsonValue("Samples ship free"));
        else
            QVERIFY(bodyOf(f->server.requests("PATCH", agentPath).front())
                        .value("knowledge_urls")
                        .toArray()
                        .contains(QJsonValue("https://b.example/new")));
    }

    void normalizedLinks_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("link"); // empty: refused
        QTest::newRow("no scheme") << " docs.example.com/guide \n" << "https://docs.example.com/guide";
        QTest::newRow("http kept") << "http://a.example/x" << "http://a.example/x";
        QTest::newRow("a space inside") << "a.example/x y" << "";
        // Refused, and not turned into an https link: the scheme typed has to be http or https.
        QTest::newRow("another scheme") << "ftp://a.example/x" << "";
        QTest::newRow("a host without a dot") << "localhost/x" << "";
        QTest::newRow("blank") << "   " << "";
    }
    // A refused text comes back without a value, which value_or() turns into the empty string the
    // table uses for it. The function is static, so no load is needed.
    void normalizedLinks()
    {
        QFETCH(QString, typed);
        QFETCH(QString, link);
        QCOMPARE(MemoryPanelModel::normalizedLink(typed).value_or(QString()), link);
    }
};

// Runs the tests under a QCoreApplication: the event loop that tasks, signals and waits need is
// there, without a display.
QTEST_GUILESS_MAIN(TestMemoryPanelModel)
#include "tst_MemoryPanelModel.moc"
