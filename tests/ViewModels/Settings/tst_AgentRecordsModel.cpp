// The audit and recordings lists: one read per employee, only the employee asked for last
// counts (a late reply for another is dropped, also when the first comes back), a failure
// keeps what belongs to the same employee and never shows another's entries, and a cancelled
// read leaves no text. Each case runs for both models over a loopback service.

#include "HeldReply.h"
#include "TestSupport.h"

#include "ViewModels/Settings/AuditSettingsModel.h"
#include "ViewModels/Settings/RecordingsSettingsModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <map>
#include <mutex>

namespace {

enum class Kind { Audit, Recordings };

// What the loopback service answers for each employee: its entries ("<id>-1", …), or a
// scripted status and body; a gate holds an employee's replies until the test lets them go.
struct Answers {
    std::mutex mutex;
    std::map<std::string, HeldReply> gates;
    std::map<std::string, std::pair<int, std::string>> failures;
    std::map<std::string, int> entries;
};

Agent agent(const QString& id)
{
    Agent a;
    a.id = id;
    a.name = id.toUpper();
    return a;
}

struct Bench {
    Kind kind;
    LoopbackFixture f;
    std::shared_ptr<Answers> answers = std::make_shared<Answers>();
    std::unique_ptr<AgentRecordsModel> model;

    explicit Bench(Kind k) : kind(k)
    {
        const bool audit = kind == Kind::Audit;
        if (audit)
            model = std::make_unique<AuditSettingsModel>(AuditSettingsModel::Services{WorkflowRunsService(*f.client)});
        else
            model = std::make_unique<RecordingsSettingsModel>(
                RecordingsSettingsModel::Services{GovernanceService(*f.client)});
        f.server.handle("GET", path(), [answers = answers, audit](const httplib::Request& req, httplib::Response& res) {
            const std::string id = req.get_param_value("agent_id");
            HeldReply gate;
            bool held = false;
            std::optional<std::pair<int, std::string>> failure;
            int count = 3;
            {
                std::lock_guard lock(answers->mutex);
                if (auto g = answers->gates.find(id); g != answers->gates.end()) {
                    gate = g->second;
                    held = true;
                }
                if (auto fail = answers->failures.find(id); fail != answers->failures.end())
                    failure = fail->second;
                if (auto n = answers->entries.find(id); n != answers->entries.end())
                    count = n->second;
            }
            if (held)
                gate.wait();
            if (failure) {
                res.status = failure->first;
                res.set_content(failure->second, "application/json");
                return;
            }
            QJsonArray list;
            for (int i = 1; i <= count; ++i) {
                QJsonObject entry{{"id", QString::fromStdString(id) + QStringLiteral("-%1").arg(i)}};
                if (audit)
                    entry.insert(QStringLiteral("custom_agent_id"), QString::fromStdString(id));
                list.append(entry);
            }
            const QJsonObject body{{audit ? "runs" : "calls", list}};
            res.status = 200;
            res.set_content(QJsonDocument(body).toJson().toStdString(), "application/json");
        });
    }

    std::string path() const { return kind == Kind::Audit ? "/api/v2/workflow-runs" : "/api/v2/voice/calls"; }

    HeldReply hold(const std::string& id)
    {
        std::lock_guard lock(answers->mutex);
        return answers->gates[id];
    }
    void fail(const std::string& id, int status, std::string body)
    {
        std::lock_guard lock(answers->mutex);
        answers->failures[id] = {status, std::move(body)};
    }
    void heal(const std::string& id)
    {
        std::lock_guard lock(answers->mutex);
        answers->failures.erase(id);
    }

    // The ids of the entries the model lists.
    QStringList shown() const
    {
        QStringList ids;
        if (kind == Kind::Audit)
            for (const WorkflowRun& run : static_cast<AuditSettingsModel&>(*model).runs())
                ids << run.id;
        else
            for (const VoiceCallRecord& call : static_cast<RecordingsSettingsModel&>(*model).calls())
                ids << call.id;
        return ids;
    }
    // The employees asked for, in order.
    QStringList asked() const
    {
        QStringList ids;
        for (const RecordedRequest& request : f.server.requests("GET", path()))
            ids << QString::fromStdString(request.params.find("agent_id")->second);
        return ids;
    }
};

QStringList entriesOf(const QString& id, int count = 3)
{
    QStringList ids;
    for (int i = 1; i <= count; ++i)
        ids << id + QStringLiteral("-%1").arg(i);
    return ids;
}

} // namespace

Q_DECLARE_METATYPE(Kind)

class TestAgentRecordsModel : public QObject {
    Q_OBJECT

    static void kinds()
    {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("audit") << Kind::Audit;
        QTest::newRow("recordings") << Kind::Recordings;
    }

private Q_SLOTS:
    // Asked twice while it reads, and again once it holds the list: one request, which names
    // the employee and asks for the page's number of entries.
    void oneReadPerEmployee_data() { kinds(); }
    void oneReadPerEmployee()
    {
        QFETCH(Kind, kind);
        Bench b(kind);
        auto first = b.model->load(agent(QStringLiteral("a")));
        QVERIFY(b.model->isLoading());
        auto second = b.model->load(agent(QStringLiteral("a")));
        QTRY_VERIFY(!b.model->isLoading());
        runTask(b.model->load(agent(QStringLiteral("a"))));
        QCOMPARE(b.asked(), QStringList{QStringLiteral("a")});
        const RecordedRequest request = b.f.server.requests("GET", b.path()).front();
        QCOMPARE(request.params.find("limit")->second, kind == Kind::Audit ? "200" : "30");
        QCOMPARE(b.shown(), entriesOf(QStringLiteral("a")));
        QCOMPARE(b.model->loadedAgentId(), std::optional(QStringLiteral("a")));
        QCOMPARE(b.model->error(), std::nullopt);
    }

    // A's reply comes after B's: B's list stays and nothing is written for A.
    void aSupersededReplyIsDropped_data() { kinds(); }
    void aSupersededReplyIsDropped()
    {
        QFETCH(Kind, kind);
        Bench b(kind);
        const HeldReply heldA = b.hold("a");
        auto loadingA = b.model->load(agent(QStringLiteral("a")));
        QTRY_COMPARE(b.asked().size(), 1);
        runTask(b.model->load(agent(QStringLiteral("b"))));
        QCOMPARE(b.shown(), entriesOf(QStringLiteral("b")));
        QVERIFY(!b.model->isLoading());
        QSignalSpy lists(b.model.get(), &AgentRecordsModel::listChanged);
        QSignalSpy loading(b.model.get(), &AgentRecordsModel::loadingChanged);
        heldA.release();
        runTask(std::move(loadingA));
        QCOMPARE(lists.count(), 0);
        QCOMPARE(loading.count(), 0);
        QCOMPARE(b.shown(), entriesOf(QStringLiteral("b")));
        QCOMPARE(b.model->loadedAgentId(), std::optional(QStringLiteral("b")));
    }

    // A, then B, then A again before B answered: A is read again, B's reply is ignored, and
    // while they run no entries of anyone show.
    void backAndForthReadsTheFirstAgain_data() { kinds(); }
    void backAndForthReadsTheFirstAgain()
    {
        QFETCH(Kind, kind);
        Bench b(kind);
        runTask(b.model->load(agent(QStringLiteral("a"))));
        const HeldReply heldA = b.hold("a");
        const HeldReply heldB = b.hold("b");
        auto toB = b.model->load(agent(QStringLiteral("b")));
        QCOMPARE(b.shown(), QStringList());
        auto backToA = b.model->load(agent(QStringLiteral("a")));
        // (B's request, cancelled at once, may never reach the service.)
        QTRY_COMPARE(b.asked().count(QStringLiteral("a")), 2);
        QVERIFY(b.model->isLoading());
        heldB.release();
        runTask(std::move(toB));
        QCOMPARE(b.shown(), QStringList());
        QVERIFY(b.model->isLoading());
        heldA.release();
        runTask(std::move(backToA));
        QVERIFY(!b.model->isLoading());
        QCOMPARE(b.shown(), entriesOf(QStringLiteral("a")));
        QCOMPARE(b.model->loadedAgentId(), std::optional(QStringLiteral("a")));
    }

    // A failed read of another employee shows its text over an empty list (never A's
    // entries under B's name); asked again for B, it reads again, and the text goes.
    void aFailureForAnotherEmployeeShowsNoOnesEntries_data() { kinds(); }
    void aFailureForAnotherEmployeeShowsNoOnesEntries()
    {
        QFETCH(Kind, kind);
        Bench b(kind);
        runTask(b.model->load(agent(QStringLiteral("a"))));
        b.fail("b", 500, R"({"error": "The run store is unavailable."})");
        runTask(b.model->load(agent(QStringLiteral("b"))));
        QCOMPARE(b.shown(), QStringList());
        QCOMPARE(b.model->error(), std::optional(QStringLiteral("The run store is unavailable.")));
        QVERIFY(!b.model->isLoading());
        QCOMPARE(b.model->loadedAgentId(), std::nullopt);
        b.heal("b");
        runTask(b.model->load(agent(QStringLiteral("b"))));
        QCOMPARE(b.asked(), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("b")}));
        QCOMPARE(b.shown(), entriesOf(QStringLiteral("b")));
        QCOMPARE(b.model->error(), std::nullopt);
    }

    // Read again for the employee it holds, a failure (an error status or a reply that cannot
    // be read) keeps that employee's entries beside the text.
    void aFailureForTheSameEmployeeKeepsItsList_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        for (const auto& [name, kind] : {std::pair{"audit", Kind::Audit}, {"recordings", Kind::Recordings}}) {
            QTest::addRow("%s, 502", name) << kind << 502 << R"({"error": "Bad gateway"})";
            QTest::addRow("%s, unreadable", name) << kind << 200 << R"({"unexpected": true})";
        }
    }
    void aFailureForTheSameEmployeeKeepsItsList()
    {
        QFETCH(Kind, kind);
        QFETCH(int, status);
        QFETCH(QString, body);
        Bench b(kind);
        runTask(b.model->load(agent(QStringLiteral("a"))));
        b.fail("a", status, body.toStdString());
        QSignalSpy lists(b.model.get(), &AgentRecordsModel::listChanged);
        runTask(b.model->reload(QStringLiteral("a")));
        QCOMPARE(lists.count(), 0);
        QCOMPARE(b.shown(), entriesOf(QStringLiteral("a")));
        QVERIFY(b.model->error().has_value());
        QVERIFY(!b.model->error()->isEmpty());
        QVERIFY(!b.model->isLoading());
    }

    // A cancelled read ends the spinner and shows nothing; the reply that still comes
    // changes nothing, and the next load of the employee reads again.
    void aCancelledReadLeavesNoText_data() { kinds(); }
    void aCancelledReadLeavesNoText()
    {
        QFETCH(Kind, kind);
        Bench b(kind);
        const HeldReply held = b.hold("a");
        auto loading = b.model->load(agent(QStringLiteral("a")));
        QTRY_COMPARE(b.asked().size(), 1);
        b.model->cancel();
        QVERIFY(!b.model->isLoading());
        QCOMPARE(b.model->error(), std::nullopt);
        held.release();
        runTask(std::move(loading));
        QCOMPARE(b.shown(), QStringList());
        QCOMPARE(b.model->error(), std::nullopt);
        QCOMPARE(b.model->loadedAgentId(), std::nullopt);
        {
            std::lock_guard lock(b.answers->mutex);
            b.answers->gates.clear();
        }
        runTask(b.model->load(agent(QStringLiteral("a"))));
        QCOMPARE(b.asked().size(), 2);
        QCOMPARE(b.shown(), entriesOf(QStringLiteral("a")));
    }

    // The model goes while its read runs: the reply that still comes touches nothing.
    void aModelThatGoesMidReadIsLeftAlone_data() { kinds(); }
    void aModelThatGoesMidReadIsLeftAlone()
    {
        QFETCH(Kind, kind);
        Bench b(kind);
        const HeldReply held = b.hold("a");
        auto loading = b.model->load(agent(QStringLiteral("a")));
        QTRY_COMPARE(b.asked().size(), 1);
        b.model.reset();
        held.release();
        runTask(std::move(loading));
    }
};

QTEST_MAIN(TestAgentRecordsModel)
#include "tst_AgentRecordsModel.moc"
