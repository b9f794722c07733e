#include "HeldReply.h"
#include "IdsOf.h"
#include "TestSupport.h"
#include "ViewModels/Goals/GoalFailuresModel.h"

#include <QTest>

namespace {

const std::string path = "/api/v2/projects/shop/goals/g1/failures";

const char* twoOpenOneWaived = R"({"resolutions":[
    {"id":"r1","failed_child_goal_id":"c1","failed_child":{"id":"c1","objective":"Open a Pinterest page","status":"failed"},"status":"open"},
    {"id":"r2","failed_child_goal_id":"c2","status":"waived"},
    {"id":"r3","failed_child_goal_id":"c3","status":"open"}]})";

} // namespace

// The failed steps of a goal: what counts as open, dropping one, every way the list can come
// back after a drop, and a drop that ends in the model the goals tab keeps whatever is read or
// typed meanwhile.
class TestGoalFailuresModel : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    int decided = 0;

    std::unique_ptr<GoalFailuresModel> makeModel(const QString& goal = QStringLiteral("g1"))
    {
        return std::make_unique<GoalFailuresModel>(
            QStringLiteral("shop"), goal,
            [this]() -> QCoro::Task<void> {
                ++decided;
                co_return;
            },
            GoalFailuresService(*f->client));
    }

    // A model with r1 and r3 open and the form open on r1 with a reason.
    std::unique_ptr<GoalFailuresModel> loadedWithForm()
    {
        f->server.script("GET", path, {200, twoOpenOneWaived});
        auto model = makeModel();
        runTask(model->load());
        model->openForm(QStringLiteral("r1"));
        model->setReason(QStringLiteral("  We sell on Etsy instead \n"));
        return model;
    }

    // A drop of r1 with its reason from `model`, on its way (the service's reply held until
    // `held` is released), and the list read again meanwhile, as a card drawn again reads it.
    QCoro::Task<void> dropWhileTheListIsReadAgain(GoalFailuresModel& model, HeldReply held, int status,
                                                  std::string reply)
    {
        f->server.handle("POST", path, [held, status, reply](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.status = status;
            res.set_content(reply, "application/json");
        });
        f->server.script("GET", path, {200, twoOpenOneWaived});
        runTask(model.load());
        model.openForm(QStringLiteral("r1"));
        model.setReason(QStringLiteral("We sell on Etsy instead"));
        auto dropping = model.waive(model.openOnes().first());
        if (!QTest::qWaitFor([&] { return f->server.requests("POST", path).size() == 1; }))
            qWarning("the drop was not sent"); // what the test checks next fails
        runTask(model.load());
        return dropping;
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<LoopbackFixture>();
        decided = 0;
    }
    void cleanup() { f.reset(); }

    void header_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("header");
        QTest::newRow("one") << 1 << "ONE STEP FAILED";
        QTest::newRow("two") << 2 << "2 STEPS FAILED";
        QTest::newRow("twelve") << 12 << "12 STEPS FAILED";
    }
    void header()
    {
        QFETCH(int, count);
        QFETCH(QString, header);
        QCOMPARE(GoalFailuresModel::headerText(count), header);
    }

    void countsOnlyExactlyOpen()
    {
        auto model = makeModel();
        QVERIFY(!model->isShown());
        f->server.script("GET", path, {200, R"({"resolutions":[{"id":"a","status":"Open"},{"id":"b","status":"waived"}]})"});
        runTask(model->load());
        QCOMPARE(model->resolutions().size(), 2);
        QVERIFY(model->openOnes().isEmpty());
        QVERIFY(!model->isShown());
        f->server.script("GET", path, {200, twoOpenOneWaived});
        runTask(model->load());
        QCOMPARE(idsOf(model->openOnes()), (QStringList{"r1", "r3"}));
        QVERIFY(model->isShown());
    }

    // A reply whose resolutions could not be read keeps the list and says so.
    void unreadableReplyKeepsTheList()
    {
        auto model = makeModel();
        f->server.script("GET", path, {200, twoOpenOneWaived});
        runTask(model->load());
        f->server.script("GET", path, {200, R"({"resolutions":[{"id":"r1"},{"status":"open"}]})"});
        runTask(model->load());
        QCOMPARE(idsOf(model->openOnes()), (QStringList{"r1", "r3"}));
        QCOMPARE(model->loadNotice(), GoalFailuresModel::unreadableText);
        // Nothing readable yet: the card still takes room to say so.
        auto fresh = makeModel();
        runTask(fresh->load());
        QVERIFY(fresh->openOnes().isEmpty());
        QVERIFY(fresh->isShown());
        // A readable reply clears it.
        f->server.script("GET", path, {200, R"({"resolutions":[]})"});
        runTask(model->load());
        QCOMPARE(model->loadNotice(), QString());
        QVERIFY(!model->isShown());
    }

    void failedLoadShowsNothing()
    {
        auto model = makeModel();
        f->server.script("GET", path, {500, errorBody("Oops")});
        runTask(model->load());
        QVERIFY(!model->isShown());
        QCOMPARE(model->errorText(), QString());
    }

    void dropThenReload()
    {
        auto model = loadedWithForm();
        f->server.script("POST", path, {200, "{}"});
        f->server.script("GET", path, {200, R"({"resolutions":[{"id":"r3","status":"open"}]})"});
        runTask(model->waive(model->openOnes().first()));
        const auto requests = f->server.requests();
        const auto drop = std::find_if(requests.begin(), requests.end(), [](const auto& r) { return r.method == "POST"; });
        QVERIFY(drop != requests.end());
        QCOMPARE(QJsonDocument::fromJson(QByteArray::fromStdString(drop->body)).object(),
                 QJsonDocument::fromJson(R"({"action":"waive","failed_child_goal_id":"c1","reason":"We sell on Etsy instead"})")
                     .object());
        QCOMPARE(idsOf(model->openOnes()), QStringList{"r3"});
        QCOMPARE(model->waivingID(), QString());
        QCOMPARE(model->reason(), QString());
        QVERIFY(!model->busy());
        QCOMPARE(decided, 1);
    }

    // After a drop went through, a reload that fails or cannot be read keeps the other open
    // steps (the dropped one gone), says so, and still tells the host.
    void reloadAfterDropFails_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("notice");
        QTest::newRow("failed") << 503 << QByteArray(errorBody("Busy").c_str()) << GoalFailuresModel::reloadFailedText;
        QTest::newRow("unreadable") << 200 << QByteArray(R"({"resolutions":[{"status":"open"}]})")
                                    << GoalFailuresModel::unreadableText;
    }
    void reloadAfterDropFails()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, notice);
        auto model = loadedWithForm();
        f->server.script("POST", path, {200, "{}"});
        f->server.script("GET", path, {status, body.toStdString()});
        runTask(model->waive(model->openOnes().first()));
        QCOMPARE(idsOf(model->openOnes()), QStringList{"r3"});
        QCOMPARE(model->loadNotice(), notice);
        QCOMPARE(model->errorText(), QString());
        QCOMPARE(decided, 1);
    }

    // A refused drop keeps the form and its reason, shows why, and tells nobody.
    void refusedDrop()
    {
        auto model = loadedWithForm();
        f->server.script("POST", path, {409, errorBody("This step is already settled.")});
        runTask(model->waive(model->openOnes().first()));
        QCOMPARE(model->errorText(), QStringLiteral("This step is already settled."));
        QCOMPARE(model->waivingID(), QStringLiteral("r1"));
        QCOMPARE(model->reason(), QStringLiteral("  We sell on Etsy instead \n"));
        QVERIFY(!model->busy());
        QCOMPARE(decided, 0);
        QCOMPARE(idsOf(model->openOnes()), (QStringList{"r1", "r3"}));
    }

    void dropNeedsAReason_data()
    {
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("canDrop");
        QTest::newRow("words") << "Not needed" << true;
        QTest::newRow("spaces and tabs") << " \t " << false;
        QTest::newRow("line breaks count as written") << "\n" << true;
        QTest::newRow("empty") << "" << false;
    }
    void dropNeedsAReason()
    {
        QFETCH(QString, reason);
        QFETCH(bool, canDrop);
        auto model = makeModel();
        model->setReason(reason);
        QCOMPARE(model->canDrop(), canDrop);
    }

    // The form moves to another row with the reason typed; "Cancel" forgets both.
    void oneFormAtATime()
    {
        auto model = loadedWithForm();
        model->openForm(QStringLiteral("r3"));
        QCOMPARE(model->waivingID(), QStringLiteral("r3"));
        QCOMPARE(model->reason(), QStringLiteral("  We sell on Etsy instead \n"));
        model->closeForm();
        QCOMPARE(model->waivingID(), QString());
        QCOMPARE(model->reason(), QString());
    }

    // The reply of a load for the goal shown before is dropped.
    void replyForThePreviousGoal()
    {
        HeldReply held;
        f->server.handle("GET", path, [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.set_content(twoOpenOneWaived, "application/json");
        });
        f->server.script("GET", "/api/v2/projects/shop/goals/g2/failures",
                         {200, R"({"resolutions":[{"id":"x1","status":"open"}]})"});
        auto model = makeModel();
        bool firstEnded = false;
        auto runner = [&](QCoro::Task<void> task) -> QCoro::Task<void> {
            co_await std::move(task);
            firstEnded = true;
        };
        auto first = runner(model->load());
        model->setGoalID(QStringLiteral("g2"));
        QTRY_COMPARE(idsOf(model->openOnes()), QStringList{"x1"});
        held.release();
        QTRY_VERIFY(firstEnded);
        QCOMPARE(idsOf(model->openOnes()), QStringList{"x1"});
    }

    // A drop whose model goes (with its project's screen) before the reply ends without
    // touching it: the host is not told of a tab that is gone.
    void dropEndsAfterTheModelWent()
    {
        auto model = loadedWithForm();
        f->server.script("POST", path, {200, "{}"});
        bool ended = false;
        auto runner = [&](QCoro::Task<void> task) -> QCoro::Task<void> {
            co_await std::move(task);
            ended = true;
        };
        auto dropping = runner(model->waive(model->openOnes().first()));
        model.reset(); // before the event loop runs, so before any reply
        QTRY_VERIFY(ended);
        QCOMPARE(decided, 0);
        QCOMPARE(f->server.requests("POST", path).size(), size_t(1));
    }

    // A drop the service refuses while the list was read again meanwhile is not lost: the model
    // shows why, keeps the reason and may drop again.
    void aRefusalAfterAReadMeanwhileShows()
    {
        auto model = makeModel();
        HeldReply held;
        auto dropping =
            dropWhileTheListIsReadAgain(*model, held, 409, R"({"error":"This step was already replaced."})");
        QVERIFY(model->busy());
        held.release();
        runTask(std::move(dropping));
        QCOMPARE(model->errorText(), QStringLiteral("This step was already replaced."));
        QCOMPARE(model->reason(), QStringLiteral("We sell on Etsy instead"));
        QVERIFY(model->canDrop());
        QCOMPARE(decided, 0);
    }

    // A drop on its way keeps the form as it is, starts no second drop, and tells when it has
    // ended; the reason it sent is emptied and the form closed, while a reason typed on
    // meanwhile stays, in the open form.
    void aDropEndsAsTheOwnerLeftTheForm_data()
    {
        QTest::addColumn<bool>("typedOn");
        QTest::newRow("the reason as sent") << false;
        QTest::newRow("typed on meanwhile") << true;
    }
    void aDropEndsAsTheOwnerLeftTheForm()
    {
        QFETCH(bool, typedOn);
        auto model = makeModel();
        HeldReply held;
        auto dropping = dropWhileTheListIsReadAgain(*model, held, 200, "{}");
        QCOMPARE(model->waivingID(), QStringLiteral("r1"));
        QCOMPARE(model->reason(), QStringLiteral("We sell on Etsy instead"));
        QVERIFY(model->busy());
        QVERIFY(!model->canDrop());
        if (typedOn)
            model->setReason(QStringLiteral("We sell on Etsy instead, for now"));
        bool toldFree = false;
        connect(model.get(), &GoalFailuresModel::changed, this, [&] { toldFree = toldFree || !model->busy(); });
        f->server.script("GET", path, {200, twoOpenOneWaived});
        held.release();
        runTask(std::move(dropping));
        QCOMPARE(f->server.requests("POST", path).size(), size_t(1));
        QCOMPARE(decided, 1);
        QVERIFY(toldFree);
        QCOMPARE(model->waivingID(), typedOn ? QStringLiteral("r1") : QString());
        QCOMPARE(model->reason(), typedOn ? QStringLiteral("We sell on Etsy instead, for now") : QString());
    }
};

QTEST_GUILESS_MAIN(TestGoalFailuresModel)
#include "tst_GoalFailuresModel.moc"
