// The memory panel's model against the stand-in service: the three shapes of a new note's
// reply, the writes that replace a whole value keeping what changed elsewhere after the
// panel opened, and an employee record that is briefly unavailable.

#include "App/Shell/MemoryWiring.h"
#include "Models/Memory/MemoryParse.h"
#include "Services/Agents/AgentService.h"
#include "Services/Memory/MemoryService.h"
#include "StandInFixture.h"
#include "ViewModels/Memory/MemoryPanelModel.h"

#include <QTest>

namespace {

// Employees of the seed. The tests choose among them by how the service treats them: ada, milo and
// nora differ in the shape of the reply to a new note, and otto's record fails its first read.
const QString ada = QStringLiteral("2c7a5e18-4f90-4b3d-a6e1-9d0b8c3f5a27");
const QString milo = QStringLiteral("b8d1f4a2-6e3c-4c07-9b5a-3a2e7f1c9d84");
const QString nora = QStringLiteral("c41e8b27-6a9d-4f30-b5e2-8d17f3a90c64");
const QString otto = QStringLiteral("0f8e3b6c-7d21-4a95-b3c7-5e9a1f2d4b60");

// A missing key or a value that is no array gives an empty list. An element that is no string
// becomes an empty string instead of being dropped, so positions still match the record.
QStringList linksOf(const JSONObject& record)
{
    QStringList links;
    // The value is named in the if's initializer so that it lives through the loop, as the array
    // pointer is taken from it.
    if (const auto value = record.value(QStringLiteral("knowledge_urls")); const auto* array = value.arrayValue())
        for (const JSONValue& v : *array)
            links.append(v.stringValue().value_or(QString()));
    return links;
}

// The way back from linksOf(): the whole list as one value, in the form a patch of knowledge_urls
// takes.
JSONValue linksValue(const QStringList& links)
{
    JSONValue::Array array;
    for (const QString& link : links)
        array.append(link);
    return array;
}

// Splits the text with the parser from the Models, so two texts are compared fact by fact and not
// by how their separators are laid out.
QStringList factsOf(const JSONObject& map, const QString& key)
{
    return MemoryParse::parseBlob(map.value(key).stringValue());
}

// The two link writes replace knowledge_urls and forgetOwn replaces user_metadata_md, both on the
// employee's record; forgetShared replaces worker_user_facts in the memory profile.
enum class Write { addLink, removeLink, forgetOwn, forgetShared };

} // namespace

// Lets the enum travel through the test table's QVariant columns. The macro has to stand at global
// scope, hence after the unnamed namespace closes.
Q_DECLARE_METATYPE(Write)

class TestMemoryPanelEndToEnd : public QObject {
    Q_OBJECT
    std::unique_ptr<StandInFixture> f;

    // Runs the load to its end but checks nothing, so a test looks at error() itself. The model is
    // owned by the calling test and so is gone before cleanup() takes down the fixture whose
    // client it was given.
    std::unique_ptr<MemoryPanelModel> open(const QString& id)
    {
        auto model = std::make_unique<MemoryPanelModel>(id, QString(), memoryPanelServices(*f->client));
        runTask(model->load());
        return model;
    }

private Q_SLOTS:
    // QtTest calls this before each row of a data-driven test, so a row starts on a fixture newly
    // built from the seed and signed in.
    void init()
    {
        f = std::make_unique<StandInFixture>(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        f->signIn();
    }
    // Runs after a failed row too, where the failed check returned from the test early.
    void cleanup() { f.reset(); }

    // A saved fact leads the notes in each shape; a reply without the note lists them again.
    void savedFactInEachReplyShape_data()
    {
        QTest::addColumn<QString>("agent");
        QTest::addColumn<bool>("listedAgain");
        QTest::newRow("wrapped in \"note\"") << ada << false;
        QTest::newRow("the note itself") << milo << false;
        QTest::newRow("neither") << nora << true;
    }
    void savedFactInEachReplyShape()
    {
        QFETCH(QString, agent);
        QFETCH(bool, listedAgain);
        auto model = open(agent);
        // The load in open() has read the notes once already. Without this the count below would
        // be 1 and 2 instead of 0 and 1.
        f->server.clearRequests();
        // The spaces and the line break around the text check that the fact is saved trimmed.
        model->setNoteDraft(QStringLiteral("  Likes the numbers first \n"));
        runTask(model->addFact());
        QVERIFY(!model->error());
        QCOMPARE(model->notes().first().body, QStringLiteral("Likes the numbers first"));
        QVERIFY(model->noteDraft().isEmpty());
        QCOMPARE(f->server.requests("GET", "/api/v2/notes").size(), std::size_t(listedAgain ? 1 : 0));
    }

    // Each write that replaces a whole value keeps what another device added after the
    // panel opened, and the panel then shows both.
    void writesKeepChangesMadeElsewhere_data()
    {
        QTest::addColumn<Write>("write");
        QTest::newRow("add a link") << Write::addLink;
        QTest::newRow("remove a link") << Write::removeLink;
        QTest::newRow("forget an own fact") << Write::forgetOwn;
        QTest::newRow("forget a shared fact") << Write::forgetShared;
    }
    void writesKeepChangesMadeElsewhere()
    {
        QFETCH(Write, write);
        auto model = open(ada);
        QVERIFY(!model->error());
        // These two services play the other device: they write past the model, which isn't told
        // and still holds what it read in open().
        AgentService agents(*f->client);
        MemoryService memory(*f->client);
        const QString separator = MemoryPanelModel::factSeparator;
        const QString elsewhereLink = QStringLiteral("https://elsewhere.example/notes");
        const QString elsewhereFact = QStringLiteral("Habit: Reads e-mail at seven");
        const JSONObject record = runTask(agents.rawDetail(ada));
        const JSONObject profile = runTask(memory.memoryProfile(ada));

        // Finds the first entry of one kind. If there is none it returns a default entry, whose
        // empty raw text then fails the check on `gone` after the switch.
        const auto entry = [&](MemoryEntryItem::Scope::Kind kind) {
            for (const MemoryGroup& group : model->memoryGroups())
                for (const MemoryEntryItem& item : group.items)
                    if (item.scope.kind == kind)
                        return item;
            return MemoryEntryItem();
        };
        // What the write should take away; it stays empty for addLink, which removes nothing.
        QString gone;
        switch (write) {
        case Write::addLink:
        case Write::removeLink: {
            const QStringList links = linksOf(record);
            // Comes after open(), so the panel's copy lacks this link. A write built from that
            // copy would drop it.
            runTask(memory.patchAgent(ada, {{QStringLiteral("knowledge_urls"), linksValue(links + QStringList{elsewhereLink})}}));
            if (write == Write::addLink) {
                model->setLinkDraft(QStringLiteral("guide.example.org/start"));
                runTask(model->addLink());
            } else {
                // The links lead the knowledge rows in the record's order, so the first row and
                // the first link are the same source.
                gone = links.first();
                runTask(model->removeKbRow(model->kbRows().first()));
            }
            // Read from the service, not from the model, to see what was really stored; the
            // comparison below then holds the panel to the same list.
            const QStringList now = linksOf(runTask(agents.rawDetail(ada)));
            QVERIFY(now.contains(elsewhereLink));
            if (write == Write::addLink)
                QVERIFY(now.contains(QStringLiteral("https://guide.example.org/start")));
            else
                QVERIFY(!now.contains(gone));
            QCOMPARE(linksOf(model->agentDetail()), now);
            break;
        }
        case Write::forgetOwn: {
            const QString key = QStringLiteral("user_metadata_md");
            // Joined with the model's own separator, so the addition parses as one more fact.
            // value() throws on a missing text, so the seed has to give ada some facts.
            runTask(memory.patchAgent(ada, {{key, record.value(key).stringValue().value() + separator + elsewhereFact}}));
            const MemoryEntryItem item = entry(MemoryEntryItem::Scope::Kind::agent);
            // The raw text is the fact as it stands in the stored value, which is what factsOf()
            // returns.
            gone = item.raw;
            runTask(model->forgetFact(item));
            const QStringList now = factsOf(runTask(agents.rawDetail(ada)), key);
            QVERIFY(now.contains(elsewhereFact));
            QVERIFY(!now.contains(gone));
            QCOMPARE(factsOf(model->agentDetail(), key), now);
            break;
        }
        case Write::forgetShared: {
            const QString key = QStringLiteral("worker_user_facts");
            // The shared facts live in the memory profile, so both this write and the reading back
            // go there and not to the record.
            runTask(memory.patchWorkerUserFacts(ada, profile.value(key).stringValue().value() + separator + elsewhereFact));
            const MemoryEntryItem item = entry(MemoryEntryItem::Scope::Kind::shared);
            gone = item.raw;
            runTask(model->forgetFact(item));
            const QStringList now = factsOf(runTask(memory.memoryProfile(ada)), key);
            QVERIFY(now.contains(elsewhereFact));
            QVERIFY(!now.contains(gone));
            QCOMPARE(factsOf(model->workspaceMemory(), key), now);
            break;
        }
        }
        // With an empty `gone` the checks that it left the list would pass without proving
        // anything.
        QVERIFY(!gone.isEmpty() || write == Write::addLink);
        QVERIFY(!model->error());
    }

    // The record read fails once: the panel says so, keeps the rest, and the next showing
    // reads it.
    void briefRecordFailureIsRetried()
    {
        MemoryPanelModel model(otto, QStringLiteral("otto"), memoryPanelServices(*f->client));
        runTask(model.load());
        QVERIFY(!model.isLoaded(MemoryPanelModel::Source::agentDetail));
        QVERIFY(model.isLoaded(MemoryPanelModel::Source::notes));
        // Just the start is compared, as the rest is the service's own reason.
        QVERIFY(model.error().value_or(QString()).startsWith(QStringLiteral("Could not load all of this employee's memory: ")));
        // The same model loads again: the failure lasts for one read, and a load without failures
        // also clears the error.
        runTask(model.load());
        QVERIFY(model.isLoaded(MemoryPanelModel::Source::agentDetail));
        QVERIFY(!model.agentDetail().isEmpty());
        QVERIFY(!model.error());
    }

    // Removing a file takes it off the shelf the panel reads.
    void removedFileStaysRemoved()
    {
        auto model = open(ada);
        QVERIFY(!model->files().isEmpty());
        // A copy, because the removal changes the list it comes from.
        const AgentFileItem first = model->files().first();
        // Type and address are enough to remove a file; the row needn't come from kbRows().
        KBRow row;
        row.type = KBRow::RowType::doc;
        row.url = first.url;
        runTask(model->removeKbRow(row));
        QVERIFY(!model->error());
        // Reads the shelf anew, so the check doesn't rest on what the panel took out of its own
        // list.
        runTask(model->load());
        for (const AgentFileItem& file : model->files())
            QVERIFY(file.url != first.url);
    }
};

QTEST_GUILESS_MAIN(TestMemoryPanelEndToEnd)
#include "tst_MemoryPanelEndToEnd.moc"
