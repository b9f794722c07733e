// The memory panel's knowledge graph on a scripted service: the empty state names the
// employee, a loaded memory draws one node per fact category and source kind (searches
// and filters of the knowledge base aside), and the graph follows the model.

#include "App/Shell/MemoryWiring.h"
#include "Models/Memory/MemoryBuilders.h"
#include "TestSupport.h"
#include "Views/Memory/KnowledgeGraphSection.h"
#include "Views/Memory/MemoryPanelView.h"
#include "Views/Memory/MemoryPillButton.h"
#include "Views/Memory/MemGraphView.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTest>

namespace {

// The a1 at the end has to match the id the models below are built with, or their requests miss
// the scripted replies.
const std::string agentPath = "/api/v2/custom-agents/a1";

// Scripts the replies for loading employee a1. The metadata holds two facts under different
// prefixes, Preference and Pricing, parted by a --- line. One link, one note and one table supply
// the sources, while files, skills and goals come back empty.
void scriptLoad(LocalServer& server)
{
    const QJsonObject detail{{"id", "a1"},
                             {"name", "Ada"},
                             {"user_metadata_md", "Preference: Short answers\n\n---\nPricing: Never below 12%"},
                             {"knowledge_urls", QJsonArray{QStringLiteral("https://a.example/guide")}}};
    server.script("GET", agentPath, {200, QJsonDocument(detail).toJson(QJsonDocument::Compact).toStdString()});
    server.script("GET", "/api/v2/notes", {200, R"({"notes":[{"id":"n1","title":"Price sheet","body":"Tiers"}]})"});
    server.script("GET", "/api/v2/tables", {200, R"({"tables":[{"id":"t1","name":"PRICE LIST"}]})"});
    server.script("GET", agentPath + "/files", {200, R"({"files":[]})"});
    server.script("GET", agentPath + "/skills", {200, R"({"skills":[]})"});
    server.script("GET", agentPath + "/memory-profile", {200, R"({"workspace_kind":"agent"})"});
    server.script("GET", agentPath + "/goals", {200, R"({"goals":[]})"});
}

} // namespace

class tst_KnowledgeGraphSection : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;

private Q_SLOTS:
    // Runs before each test function and each data row, so no scripted reply or recorded request
    // carries over.
    void init() { f = std::make_unique<LoopbackFixture>(); }
    void cleanup()
    {
        // Drained while the fixture still exists, since work left in the queue may refer to its
        // client.
        drainEvents();
        f.reset();
    }

    void theEmptyStateNamesTheEmployee_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        // U+2068 and U+2069 isolate the name's writing direction, so a right-to-left name cannot
        // reorder the sentence around it. The row without a name has no such marks.
        QTest::newRow("named") << QStringLiteral("@milo")
                               << QStringLiteral("The graph fills in as \u2068@milo\u2069 learns facts about you and you attach "
                                                 "knowledge sources.");
        QTest::newRow("unnamed") << QString()
                                 << QStringLiteral("The graph fills in as your employee learns facts about you and you "
                                                   "attach knowledge sources.");
    }
    void theEmptyStateNamesTheEmployee()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        // Nothing is scripted and load() is not called, so the model has no facts or sources to
        // draw.
        MemoryPanelModel model(QStringLiteral("a1"), name, memoryPanelServices(*f->client));
        KnowledgeGraphSection section(model);
        section.show();
        QVERIFY(section.emptyState()->isVisible());
        QVERIFY(!section.graph()->isVisible());
        QCOMPARE(section.emptyLabel()->text(), text);
        // QLabel guesses the format by default, and a name containing tags could then be rendered
        // as markup.
        QCOMPARE(section.emptyLabel()->textFormat(), Qt::PlainText);
    }

    // In the panel: the graph tab draws the loaded memory, whatever the knowledge base's
    // search and filter, and follows a change of the model.
    void theGraphTabDrawsTheLoadedMemory()
    {
        // The replies must be in place before the panel is shown, because showing it starts the
        // load.
        scriptLoad(f->server);
        auto model = std::make_shared<MemoryPanelModel>(QStringLiteral("a1"), QStringLiteral("Ada"), memoryPanelServices(*f->client));
        MemoryPanelView panel(model, nullptr, f->baseURL());
        panel.resize(560, 660);
        panel.show();
        QTRY_VERIFY(model->loaded());
        // The pill is picked by position, so reordering the tabs breaks this line. The check of
        // shownSection() below catches that.
        QTest::mouseClick(panel.tabPills()[2], Qt::LeftButton);
        KnowledgeGraphSection* section = panel.graphSection();
        QCOMPARE(panel.shownSection(), section);
        QVERIFY(section->graph()->isVisible());
        QVERIFY(!section->emptyState()->isVisible());
        // The expected nodes come from the same builder, fed with the model's own groups and rows.
        // This tests that the graph follows the model, not that the builder is right. The minimum
        // of three keeps two empty lists from passing as equal.
        const QList<MemGraphNode> nodes = MemoryBuilders::graphNodes(model->memoryGroups(), model->kbRows());
        QVERIFY(nodes.size() >= 3);
        QCOMPARE(section->graph()->nodes(), nodes);
        QCOMPARE(section->graph()->centreName(), QStringLiteral("Ada"));
        QCOMPARE(section->graph()->height(), KnowledgeGraphSection::graphHeight);

        // The search matches nothing and the filter admits links only, yet the graph must equal
        // the list taken before. Both stay set for the rest of the test.
        model->setSearch(QStringLiteral("nothing matches this"));
        model->setFilter(KBRow::RowType::link);
        QCOMPARE(section->graph()->nodes(), nodes);

        // A forgotten note leaves the graph at once.
        f->server.script("DELETE", "/api/v2/notes/n1", {204, ""});
        // The task is kept and finished only at the end, so the two checks between see the graph
        // before the deletion has been waited for. The first compares it with the changed model,
        // and the second proves that something did change. Running the task last completes the
        // request while the model and server still exist.
        auto forgetting = model->forgetNote(QStringLiteral("n1"));
        QCOMPARE(section->graph()->nodes(), MemoryBuilders::graphNodes(model->memoryGroups(), model->kbRows()));
        QVERIFY(section->graph()->nodes() != nodes);
        runTask(std::move(forgetting));
    }
};

QTEST_MAIN(tst_KnowledgeGraphSection)
#include "tst_KnowledgeGraphSection.moc"
