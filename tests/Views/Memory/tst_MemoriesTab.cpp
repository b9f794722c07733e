// The memories tab inside the memory panel, against a scripted service: when "Remember"
// can be pressed and what a save then sends, the counts of the browser's pill, the
// placeholder, the shared colours of a shared fact, facts shown as plain text, and
// "forget" asking the panel before anything is forgotten.

#include "App/Shell/MemoryWiring.h"
#include "HeldReply.h"
#include "TestSupport.h"
#include "ViewModels/Memory/MemoryPanelModel.h"
#include "Views/Memory/MemoriesTab.h"
#include "Views/Memory/MemoryBadgePill.h"
#include "Views/Memory/MemoryEntryCard.h"
#include "Views/Memory/MemoryPanelView.h"
#include "Views/Memory/MemorySectionCard.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <map>

namespace {

const std::string agentPath = "/api/v2/custom-agents/a1";

std::string compact(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

} // namespace

class tst_MemoriesTab : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    std::shared_ptr<MemoryPanelModel> model;
    std::unique_ptr<MemoryPanelView> panel;
    QList<QString> asked;

    // The employee's own facts, the workspace's shared facts and the user's notes.
    void scriptLoad(const QString& ownFacts, const QString& sharedFacts, const QJsonArray& notes)
    {
        f->server.script("GET", agentPath, {200, compact({{"id", "a1"}, {"name", "Ada"}, {"user_metadata_md", ownFacts}})});
        f->server.script("GET", "/api/v2/notes", {200, compact({{"notes", notes}})});
        f->server.script("GET", "/api/v2/tables", {200, R"({"tables":[]})"});
        f->server.script("GET", agentPath + "/files", {200, R"({"files":[]})"});
        f->server.script("GET", agentPath + "/skills", {200, R"({"skills":[]})"});
        f->server.script("GET", agentPath + "/memory-profile",
                         {200, compact({{"workspace_kind", "agent"}, {"worker_user_facts", sharedFacts}})});
        f->server.script("GET", agentPath + "/goals", {200, R"({"goals":[]})"});
        runTask(model->load());
    }

    MemoriesTab* tab() const { return panel->memoriesTab(); }

    std::vector<RecordedRequest> posts() const { return f->server.requests("POST", "/api/v2/notes"); }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<LoopbackFixture>();
        model = std::make_shared<MemoryPanelModel>(QStringLiteral("a1"), QStringLiteral("Ada"), memoryPanelServices(*f->client));
        model->setTab(MemoryPanelModel::Tab::memories);
        panel = std::make_unique<MemoryPanelView>(model, nullptr, f->baseURL());
        // Shown where it lives, at its popover's size (its lists make rows only once placed),
        // and its first load, which showing starts, over before the test begins.
        scriptLoad({}, {}, {});
        panel->resize(560, 660);
        panel->show();
        QTRY_VERIFY(!model->isLoading());
        asked.clear();
        panel->setConfirm([this](QWidget*, const QString& title, const QString&) {
            asked.append(title);
            return false;
        });
    }
    void cleanup()
    {
        panel.reset();
        model.reset();
        drainEvents();
        f.reset();
    }

    // "Remember" stands disabled for a text of spaces and tabs only (Return then saves
    // nothing either); a text of line breaks alone leaves it enabled, and the save, which
    // trims line breaks too, sends nothing.
    void rememberFollowsTheBlankRule_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("sent");
        QTest::newRow("empty") << QString() << false << QString();
        QTest::newRow("spaces") << QStringLiteral("   ") << false << QString();
        QTest::newRow("spaces and tabs") << QStringLiteral(" \t \t") << false << QString();
        QTest::newRow("no-break space") << QStringLiteral("\u00A0 ") << false << QString();
        QTest::newRow("line break alone") << QStringLiteral("\n") << true << QString();
        QTest::newRow("line breaks and tabs") << QStringLiteral("\t\n\n ") << true << QString();
        QTest::newRow("a fact") << QStringLiteral("  Ship on Fridays \n") << true << QStringLiteral("Ship on Fridays");
    }
    void rememberFollowsTheBlankRule()
    {
        QFETCH(QString, typed);
        QFETCH(bool, enabled);
        QFETCH(QString, sent);
        scriptLoad({}, {}, {});
        f->server.script("POST", "/api/v2/notes",
                         {201, R"({"note":{"id":"n9","body":"Ship on Fridays","created_at":"2026-03-01T10:00:00Z"}})"});
        model->setNoteDraft(typed);
        QCOMPARE(tab()->factField()->text(), typed);
        QCOMPARE(tab()->rememberButton()->isEnabled(), enabled);
        QTest::keyClick(tab()->factField(), Qt::Key_Return);
        // A save sets the busy flag before it sends anything.
        QCOMPARE(model->memBusy(), !sent.isEmpty());
        if (sent.isEmpty()) {
            drainEvents();
            QCOMPARE(posts().size(), std::size_t(0));
        } else {
            QTRY_COMPARE(posts().size(), std::size_t(1));
            const QJsonObject body = QJsonDocument::fromJson(QByteArray::fromStdString(posts().front().body)).object();
            QCOMPARE(body.value(QLatin1String("body")).toString(), sent);
            QTRY_COMPARE(tab()->factField()->text(), QString());
            QCOMPARE(tab()->cards().size(), 1);
            QCOMPARE(tab()->cards().first()->textLabel()->text(), sent);
        }
    }

    // While a save runs the button reads "Saving…" and stands disabled, and a second Return
    // or a click sends nothing more.
    void aSecondSaveWhileOneRunsSendsNothing()
    {
        scriptLoad({}, {}, {});
        HeldReply held;
        f->server.handle("POST", "/api/v2/notes", [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.status = 201;
            res.set_content(R"({"note":{"id":"n9","body":"Ship on Fridays"}})", "application/json");
        });
        QTest::keyClicks(tab()->factField(), QStringLiteral("Ship on Fridays"));
        QVERIFY(tab()->rememberButton()->isEnabled());
        QTest::mouseClick(tab()->rememberButton(), Qt::LeftButton);
        QCOMPARE(tab()->rememberButton()->text(), QStringLiteral("Saving\u2026"));
        QVERIFY(!tab()->rememberButton()->isEnabled());
        QTest::keyClick(tab()->factField(), Qt::Key_Return);
        held.release();
        QTRY_COMPARE(tab()->rememberButton()->text(), QStringLiteral("Remember"));
        QCOMPARE(posts().size(), std::size_t(1));
    }

    void pillsCountAndThePlaceholderStandsAlone()
    {
        scriptLoad({}, {}, {});
        QCOMPARE(tab()->browserCard()->pillLabel()->text(), QStringLiteral("0 memories"));
        QVERIFY(tab()->placeholder()->isVisibleTo(tab()));
        QCOMPARE(tab()->placeholder()->text(), model->memEmptyText());
        QVERIFY(tab()->cards().isEmpty());

        scriptLoad({}, {}, QJsonArray{QJsonObject{{"id", "n1"}, {"body", "Invoices go out on the 1st"}}});
        QCOMPARE(tab()->browserCard()->pillLabel()->text(), QStringLiteral("1 memories"));
        QVERIFY(!tab()->placeholder()->isVisibleTo(tab()));
        QCOMPARE(tab()->cards().size(), 1);
        QVERIFY(tab()->privacyNote()->isVisibleTo(tab()));
    }

    // A shared fact takes the shared colours on both of its pills; the employee's own
    // fact and a note take the plain ones. A fact that looks like markup is shown as
    // written, and can be selected.
    void sharedColoursAndPlainText()
    {
        scriptLoad(QStringLiteral("Preference: <b>Short</b> answers"), QStringLiteral("Policy: Net 30 terms"),
                   QJsonArray{QJsonObject{{"id", "n1"}, {"body", "Invoices go out on the 1st"}}});
        std::map<MemoryEntryItem::Scope::Kind, MemoryEntryCard*> byScope;
        for (MemoryEntryCard* card : tab()->cards())
            byScope[card->item().scope.kind] = card;
        QCOMPARE(byScope.size(), std::size_t(3));
        const auto shared = byScope.at(MemoryEntryItem::Scope::Kind::shared);
        QVERIFY(shared->scopePill()->isShared() && shared->badgePill()->isShared());
        QCOMPARE(shared->scopePill()->text(), QStringLiteral("SHARED"));
        for (auto kind : {MemoryEntryItem::Scope::Kind::agent, MemoryEntryItem::Scope::Kind::note}) {
            QVERIFY(!byScope.at(kind)->scopePill()->isShared());
            QVERIFY(!byScope.at(kind)->badgePill()->isShared());
        }
        QLabel* own = byScope.at(MemoryEntryItem::Scope::Kind::agent)->textLabel();
        QVERIFY(own->text().contains(QStringLiteral("<b>Short</b>")));
        QCOMPARE(own->textFormat(), Qt::PlainText);
        QVERIFY(own->textInteractionFlags() & Qt::TextSelectableByMouse);
    }

    // The result files and the workspace documents each come as a titled block only while
    // there are any, around the memory browser; one result counts as "1 files".
    void blocksFollowTheirLists()
    {
        QList<QString> madeRows;
        MemoriesTab::Actions actions;
        actions.resultFileRow = [&madeRows](const ResultFileItem& item) {
            madeRows << QStringLiteral("result ") + item.id;
            return new QLabel(item.id);
        };
        actions.workspaceDocRow = [&madeRows](const WorkspaceDoc& doc) {
            madeRows << QStringLiteral("doc ") + doc.key;
            return new QLabel(doc.key);
        };
        MemoriesTab own(*model, actions);
        QVERIFY(!own.resultFilesCard() && !own.workspaceDocsCard());
        // Shown, so its lists make rows once placed.
        own.resize(560, 660);
        own.show();

        f->server.script("GET", agentPath, {200, R"({"id":"a1","name":"Ada"})"});
        f->server.script("GET", "/api/v2/notes", {200, R"({"notes":[]})"});
        f->server.script("GET", "/api/v2/tables", {200, R"({"tables":[]})"});
        f->server.script("GET", agentPath + "/files", {200, R"({"files":[]})"});
        f->server.script("GET", agentPath + "/skills", {200, R"({"skills":[]})"});
        f->server.script("GET", agentPath + "/memory-profile",
                         {200, R"({"workspace_kind":"agent","decisions_md":"We quote in EUR."})"});
        f->server.script("GET", agentPath + "/goals", {200, R"({"goals":[{"id":"g1","title":"Spring launch"}]})"});
        f->server.script("GET", agentPath + "/goals/g1/runs",
                         {200, compact({{"runs", QJsonArray{QJsonObject{{"id", "r1"},
                                                                          {"sequence", 1},
                                                                          {"delivery_content", "Launch plan: three steps."}}}}})});
        runTask(model->load());
        drainEvents();
        QVERIFY(own.resultFilesCard() && own.workspaceDocsCard());
        QCOMPARE(own.resultFilesCard()->pillLabel()->text(), QStringLiteral("1 files"));
        QCOMPARE(own.workspaceDocsCard()->pillLabel()->text(), QStringLiteral("from your profile \u00B7 read-only"));
        madeRows.sort();
        QCOMPARE(madeRows, (QList<QString>{QStringLiteral("doc decisions_md"), QStringLiteral("result r1")}));
        auto* column = own.layout();
        QCOMPARE(column->indexOf(own.resultFilesCard()) + 1, column->indexOf(own.browserCard()));
        QCOMPARE(column->indexOf(own.browserCard()) + 1, column->indexOf(own.workspaceDocsCard()));

        scriptLoad({}, {}, {});
        QVERIFY(!own.resultFilesCard() && !own.workspaceDocsCard());
    }

    // "forget" asks the panel with the fact's own question and, answered with Cancel,
    // changes nothing.
    void forgetAsksFirst()
    {
        scriptLoad(QStringLiteral("Preference: Short answers"), {}, {});
        QCOMPARE(tab()->cards().size(), 1);
        QTest::mouseClick(tab()->cards().first()->forgetButton(), Qt::LeftButton);
        QCOMPARE(asked.size(), 1);
        QVERIFY(asked.first().startsWith(QStringLiteral("Forget this fact for good?")));
        drainEvents();
        for (const RecordedRequest& request : f->server.requests())
            QCOMPARE(request.method, std::string("GET"));
        QCOMPARE(tab()->cards().size(), 1);
    }
};

QTEST_MAIN(tst_MemoriesTab)
#include "tst_MemoriesTab.moc"
