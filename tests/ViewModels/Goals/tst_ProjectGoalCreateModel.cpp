#include "ViewModels/Goals/ProjectGoalCreateModel.h"
#include "App/Shell/GoalsWiring.h"
#include "HeldReply.h"
#include "TestSupport.h"

#include <QJsonDocument>
#include <QTest>

#include <atomic>
#include <memory>
#include <optional>

namespace {

const std::string path = "/api/v2/projects/shop/goals";
const char* created = R"({"goal":{"id":"g9","objective":"Reach 40 orders","status":"active"}})";

} // namespace

// The goal creation form's model: the owner each picker value names and the body it sends,
// one request however fast the button is pressed, and how success and failure leave the form.
class TestProjectGoalCreateModel : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    int reloads = 0;

    // Creations wait at the service until `held` is released, each counted in `posts` as it
    // arrives; they then answer `status` (the created goal, or a failure).
    void holdCreations(const HeldReply& held, std::atomic<int>& posts, int status = 200)
    {
        f->server.handle("POST", path, [held, &posts, status](const httplib::Request&, httplib::Response& res) {
            ++posts;
            held.wait();
            res.status = status;
            res.set_content(status == 200 ? std::string(created) : errorBody("Bad gateway"), "application/json");
        });
    }
    ProjectGoalCreateModel::Callback reloadCounter()
    {
        return [this]() -> QCoro::Task<void> {
            ++reloads;
            co_return;
        };
    }
    std::unique_ptr<ProjectGoalCreateModel> make()
    {
        return std::make_unique<ProjectGoalCreateModel>(QStringLiteral("shop"), projectGoalAdder(*f->client),
                                                        reloadCounter());
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<LoopbackFixture>();
        reloads = 0;
    }
    void cleanup() { f.reset(); }

    void ownerBodies_data()
    {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QByteArray>("body");
        const QByteArray project = R"({"objective":"Reach 40 orders","assignee_kind":"project"})";
        QTest::newRow("nothing chosen") << "" << project;
        QTest::newRow("the whole project") << "project:" << project;
        QTest::newRow("an employee")
            << "agent:a1" << QByteArray(R"({"objective":"Reach 40 orders","assignee_kind":"agent","agent_id":"a1"})");
        QTest::newRow("a team")
            << "team:t" << QByteArray(R"({"objective":"Reach 40 orders","assignee_kind":"team","team_slug":"t"})");
        QTest::newRow("a kind without its identifier") << "team:" << project;
        QTest::newRow("another kind keeps its colons")
            << "x:y:z" << QByteArray(R"({"objective":"Reach 40 orders","assignee_kind":"x","agent_id":"y:z"})");
        QTest::newRow("no colon") << "agent" << project;
    }
    void ownerBodies()
    {
        QFETCH(QString, owner);
        QFETCH(QByteArray, body);
        auto model = make();
        f->server.script("POST", path, {200, created});
        model->toggleForm();
        model->setDraft(QStringLiteral("  Reach 40 orders\n "));
        model->setAssignee(owner);
        runTask(model->create());
        const auto posts = f->server.requests("POST", path);
        QCOMPARE(posts.size(), size_t(1));
        QCOMPARE(QJsonDocument::fromJson(QByteArray::fromStdString(posts.front().body)).object(),
                 QJsonDocument::fromJson(body).object());
    }

    // Two quick presses make one request.
    void doubleSubmitSendsOnce()
    {
        auto model = make();
        HeldReply held;
        std::atomic<int> posts = 0;
        holdCreations(held, posts);
        model->toggleForm();
        model->setDraft(QStringLiteral("Reach 40 orders"));
        auto first = model->create();
        QVERIFY(model->creating());
        QVERIFY(!model->canCreate());
        runTask(model->create());
        QTRY_COMPARE(posts.load(), 1);
        held.release();
        QTRY_VERIFY(!model->creating());
        QCOMPARE(posts.load(), 1);
        QCOMPARE(reloads, 1);
    }

    void blankObjectiveSendsNothing()
    {
        auto model = make();
        model->setDraft(QStringLiteral(" \n\t "));
        QVERIFY(!model->canCreate());
        runTask(model->create());
        QVERIFY(!model->creating());
        QVERIFY(f->server.requests().empty());
    }

    // Success empties the objective and closes the form, the reload runs while the form is
    // still busy, and the owner stays as chosen.
    void successClosesAndReloads()
    {
        bool busyDuringReload = false;
        ProjectGoalCreateModel* raw = nullptr;
        auto model = std::make_unique<ProjectGoalCreateModel>(
            QStringLiteral("shop"), projectGoalAdder(*f->client), [&]() -> QCoro::Task<void> {
                busyDuringReload = raw->creating();
                ++reloads;
                co_return;
            });
        raw = model.get();
        f->server.script("POST", path, {200, created});
        model->toggleForm();
        model->setDraft(QStringLiteral("Reach 40 orders"));
        model->setAssignee(QStringLiteral("team:t"));
        runTask(model->create());
        QVERIFY(busyDuringReload);
        QCOMPARE(reloads, 1);
        QVERIFY(!model->formVisible());
        QCOMPARE(model->draft(), QString());
        QCOMPARE(model->assignee(), QStringLiteral("team:t"));
        model->toggleForm();
        QCOMPARE(model->error(), QString());
    }

    // A failure shows the service's text and keeps the form; opening or closing the form, or
    // the next attempt, clears it.
    void failureKeepsTheForm()
    {
        auto model = make();
        f->server.script("POST", path, {400, errorBody("Say what the goal should achieve.")});
        model->toggleForm();
        model->setDraft(QStringLiteral("Reach 40 orders"));
        runTask(model->create());
        QCOMPARE(model->error(), QStringLiteral("Say what the goal should achieve."));
        QVERIFY(model->formVisible());
        QCOMPARE(model->draft(), QStringLiteral("Reach 40 orders"));
        QCOMPARE(reloads, 0);
        model->toggleForm();
        QCOMPARE(model->error(), QString());
        model->toggleForm();
        QCOMPARE(model->draft(), QStringLiteral("Reach 40 orders"));
    }

    // The service took the objective as it stood when sent; what the owner typed on while the
    // request ran is a new objective: it stays, in the open form, and is not what was sent.
    void typingOnWhileCreatingKeepsTheNewerObjective()
    {
        auto model = make();
        HeldReply held;
        std::atomic<int> posts = 0;
        holdCreations(held, posts);
        model->toggleForm();
        model->setDraft(QStringLiteral("Reach 40 orders"));
        auto creating = model->create();
        QTRY_COMPARE(posts.load(), 1);
        model->setDraft(QStringLiteral("Reach 40 orders a week"));
        held.release();
        QTRY_VERIFY(creating.isReady());
        QCOMPARE(model->draft(), QStringLiteral("Reach 40 orders a week"));
        QVERIFY(model->formVisible());
        QCOMPARE(model->error(), QString());
        QCOMPARE(reloads, 1);
        QCOMPARE(QJsonDocument::fromJson(QByteArray::fromStdString(f->server.requests("POST", path).front().body))
                     .object()
                     .value(QStringLiteral("objective"))
                     .toString(),
                 QStringLiteral("Reach 40 orders"));
    }

    // The form keeps what was typed and chosen while it is closed and opened again (the goals
    // tab keeps this model, so the form comes back as it was left); a creation empties and
    // closes it, and the owner stays as chosen.
    void theFormKeepsWhatWasLeft()
    {
        ProjectGoalCreateModel model(QStringLiteral("shop"), projectGoalAdder(*f->client), {});
        model.toggleForm();
        model.setDraft(QStringLiteral("Reach 40 orders"));
        model.setAssignee(QStringLiteral("team:t"));
        model.toggleForm();
        model.toggleForm();
        QVERIFY(model.formVisible());
        QCOMPARE(model.draft(), QStringLiteral("Reach 40 orders"));
        QCOMPARE(model.assignee(), QStringLiteral("team:t"));
        f->server.script("POST", path, {200, created});
        runTask(model.create());
        QVERIFY(!model.formVisible());
        QCOMPARE(model.draft(), QString());
        QCOMPARE(model.assignee(), QStringLiteral("team:t"));
    }

    // A creation on its way is not cancelled, by the form closing or by the model going (the
    // service may already have made the goal). Until it ends the model offers no second
    // creation; when it went through, the form is emptied and closed and the host reloads its
    // goals; a failure shows, with what was typed. A model gone meanwhile is left untouched.
    void aCreationRunsToItsEnd_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("modelGoes");
        QTest::newRow("went through") << 200 << false;
        QTest::newRow("refused") << 502 << false;
        QTest::newRow("went through, the model gone") << 200 << true;
    }
    void aCreationRunsToItsEnd()
    {
        QFETCH(int, status);
        QFETCH(bool, modelGoes);
        HeldReply held;
        std::atomic<int> posts = 0;
        holdCreations(held, posts, status);
        auto model =
            std::make_unique<ProjectGoalCreateModel>(QStringLiteral("shop"), projectGoalAdder(*f->client), reloadCounter());
        model->toggleForm();
        model->setDraft(QStringLiteral("Reach 40 orders"));
        auto creating = model->create();
        QTRY_COMPARE(posts.load(), 1);
        model->toggleForm();
        QVERIFY(model->creating());
        QVERIFY(!model->canCreate());
        runTask(model->create()); // as a press that got through would
        if (modelGoes)
            model.reset();
        held.release();
        runTask(std::move(creating));
        QCOMPARE(posts.load(), 1);
        if (modelGoes) {
            QCOMPARE(reloads, 0);
            return;
        }
        QVERIFY(!model->creating());
        if (status == 200) {
            QVERIFY(!model->formVisible());
            QCOMPARE(model->draft(), QString());
            QCOMPARE(reloads, 1);
            QCOMPARE(model->error(), QString());
        } else {
            QCOMPARE(model->draft(), QStringLiteral("Reach 40 orders"));
            QCOMPARE(reloads, 0);
            QVERIFY(!model->error().isEmpty());
            QVERIFY(model->canCreate());
        }
    }

    void pickerEntries()
    {
        auto model = make();
        QCOMPARE(model->entries(),
                 (QList<ProjectAssigneeOption>{{QStringLiteral("project:"), ProjectGoalCreateModel::projectLabel}}));
        model->setOptions({{QStringLiteral("agent:a1"), QStringLiteral("Mira")}});
        QCOMPARE(model->entries().size(), 2);
        QCOMPARE(model->entries().at(1).label, QStringLiteral("Mira"));
    }
};

QTEST_GUILESS_MAIN(TestProjectGoalCreateModel)
#include "tst_ProjectGoalCreateModel.moc"
