// The owner's staffing choices for one goal: a hire, a catalogue hire or a build hides the
// card before the host hears of it; a dismissal reads the staffing again first; a failed
// read after it keeps the card with a Retry; a failure keeps everything with its text; a
// choice runs to its end in the model the goals tab keeps, whatever is read or typed meanwhile.

#include "HeldReply.h"
#include "TestSupport.h"
#include "ViewModels/Goals/GoalStaffingModel.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

const std::string path = "/api/v2/projects/shop/goals/g1/staffing";

const char* offered = R"({"candidate":{"listing_id":"lst_1","name":"Ines","role":"EVENTS","ready":true},
    "playbook_offer":{"available":true,"key":"fair","name":"Trade fair manager"},
    "build_offer":{"available":true,"brief":"Runs the stand"},"message":"","needs_owner":true})";
const char* nextCandidate = R"({"candidate":{"listing_id":"lst_2","name":"Tomas","ready":false}})";

QByteArray postedBody(const LocalServer& server)
{
    for (const RecordedRequest& request : server.requests())
        if (request.method == "POST")
            return QByteArray::fromStdString(request.body);
    return {};
}

} // namespace

class TestGoalStaffingModel : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    // What the model looked like each time the host was told.
    QStringList told;
    GoalStaffingModel* watched = nullptr;

    std::unique_ptr<GoalStaffingModel> makeModel(const QString& goal = QStringLiteral("g1"))
    {
        auto model = std::make_unique<GoalStaffingModel>(
            QStringLiteral("shop"), goal,
            [this]() -> QCoro::Task<void> {
                if (!watched) {
                    told.append(QStringLiteral("gone"));
                } else {
                    const auto& state = watched->state();
                    told.append(!state ? QStringLiteral("hidden")
                                       : state->candidate ? state->candidate->listingID
                                                          : QStringLiteral("no candidate"));
                }
                co_return;
            },
            GoalStaffingService(*f->client));
        watched = model.get();
        return model;
    }

    std::unique_ptr<GoalStaffingModel> loaded()
    {
        f->server.script("GET", path, {200, offered});
        auto model = makeModel();
        runTask(model->load());
        return model;
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<LoopbackFixture>();
        told.clear();
        watched = nullptr;
    }
    void cleanup() { f.reset(); }

    void failedLoadShowsNothing()
    {
        f->server.script("GET", path, {500, errorBody("Down")});
        auto model = makeModel();
        runTask(model->load());
        QVERIFY(!model->state());
        QVERIFY(!model->isShown());
        QCOMPARE(model->errorText(), QString());
        QVERIFY(!model->reloadFailed());
    }

    // Each of these hides the card, then tells the host; the card stays hidden afterwards.
    void choicesHideBeforeTelling_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("hire") << "hire" << QByteArray(R"({"listing_id":"lst_1"})");
        QTest::newRow("catalogue") << "playbook" << QByteArray(R"({"playbook_key":"fair"})");
        QTest::newRow("build with the editor closed") << "build" << QByteArray(R"({"build":true})");
    }
    void choicesHideBeforeTelling()
    {
        QFETCH(QString, choice);
        QFETCH(QByteArray, body);
        auto model = loaded();
        // A brief typed and the editor closed again is not sent.
        model->toggleBrief();
        model->setBrief(QStringLiteral("Someone who has run a stand"));
        model->toggleBrief();
        f->server.script("POST", path, {200, "{}"});
        if (choice == QLatin1String("hire"))
            runTask(model->hire());
        else if (choice == QLatin1String("playbook"))
            runTask(model->hirePlaybook());
        else
            runTask(model->build());
        QCOMPARE(told, QStringList{"hidden"});
        QVERIFY(!model->isShown());
        QCOMPARE(model->busy(), QString());
        QCOMPARE(QJsonDocument::fromJson(postedBody(f->server)), QJsonDocument::fromJson(body));
        QCOMPARE(f->server.requests("GET", path).size(), size_t(1));
    }

    void openEditorSendsItsBrief()
    {
        auto model = loaded();
        model->toggleBrief();
        model->setBrief(QStringLiteral(" Someone who has run a stand \n"));
        f->server.script("POST", path, {200, "{}"});
        runTask(model->build());
        QCOMPARE(QJsonDocument::fromJson(postedBody(f->server)),
                 QJsonDocument::fromJson(R"({"build":true,"brief":"Someone who has run a stand"})"));
        QVERIFY(model->showBrief()); // a build does not close the editor
        QCOMPARE(model->brief(), QStringLiteral(" Someone who has run a stand \n"));
    }

    // A dismissal closes the form, shows the next staffing and only then tells the host.
    void dismissReloadsThenTells()
    {
        auto model = loaded();
        model->openDismiss();
        model->setNote(QStringLiteral("  Someone local  "));
        f->server.script("POST", path, {200, "{}"});
        f->server.script("GET", path, {200, nextCandidate});
        runTask(model->dismiss());
        QCOMPARE(told, QStringList{"lst_2"});
        QVERIFY(!model->showDismiss());
        QCOMPARE(model->note(), QString());
        QCOMPARE(QJsonDocument::fromJson(postedBody(f->server)),
                 QJsonDocument::fromJson(R"({"dismiss":{"listing_id":"lst_1"},"owner_note":"Someone local"})"));
        QVERIFY(!model->canHire()); // the next one is not ready
    }

    // The read after a dismissal fails: the card stays with its Retry, the host still hears
    // of it, and Retry brings the staffing back.
    void reloadAfterDismissFails()
    {
        auto model = loaded();
        model->openDismiss();
        f->server.script("POST", path, {200, "{}"});
        f->server.script("GET", path, {503, errorBody("Busy")});
        runTask(model->dismiss());
        QCOMPARE(told, QStringList{"hidden"});
        QVERIFY(model->reloadFailed());
        QVERIFY(model->isShown());
        QCOMPARE(model->errorText(), QString());
        f->server.script("GET", path, {503, errorBody("Busy")});
        runTask(model->load());
        QVERIFY(model->reloadFailed());
        f->server.script("GET", path, {200, nextCandidate});
        runTask(model->load());
        QVERIFY(!model->reloadFailed());
        QCOMPARE(model->state()->candidate->listingID, QStringLiteral("lst_2"));
    }

    // A refused choice keeps the card as it was, with the service's text or the fallback.
    void refusal_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("text");
        QTest::newRow("hire, service text") << "hire" << QByteArray(errorBody("Not hireable").c_str()) << "Not hireable";
        QTest::newRow("dismiss, service text") << "dismiss" << QByteArray(errorBody("Gone").c_str()) << "Gone";
        QTest::newRow("catalogue without a text") << "playbook" << QByteArray("{}") << "HTTP 409";
    }
    void refusal()
    {
        QFETCH(QString, choice);
        QFETCH(QByteArray, reply);
        QFETCH(QString, text);
        auto model = loaded();
        model->openDismiss();
        model->setNote(QStringLiteral("Local"));
        f->server.script("POST", path, {409, reply.toStdString()});
        if (choice == QLatin1String("hire"))
            runTask(model->hire());
        else if (choice == QLatin1String("playbook"))
            runTask(model->hirePlaybook());
        else
            runTask(model->dismiss());
        QCOMPARE(model->errorText(), text);
        QVERIFY(told.isEmpty());
        QVERIFY(model->state() && model->state()->candidate);
        QVERIFY(model->showDismiss());
        QCOMPARE(model->note(), QStringLiteral("Local"));
        QCOMPARE(model->busy(), QString());
        // The next choice clears the text as it starts.
        f->server.script("POST", path, {200, "{}"});
        runTask(model->build());
        QCOMPARE(model->errorText(), QString());
    }

    void fallbackTexts()
    {
        QCOMPARE(GoalStaffingModel::hireFailedText, QStringLiteral("Could not hire for this goal"));
        QCOMPARE(GoalStaffingModel::dismissFailedText, QStringLiteral("Could not dismiss this candidate"));
    }

    // While one choice runs every other is refused; the form's Cancel still works.
    void oneChoiceAtATime()
    {
        auto model = loaded();
        HeldReply held;
        f->server.handle("POST", path, [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.set_content("{}", "application/json");
        });
        auto hiring = model->hire();
        QTRY_COMPARE(f->server.requests("POST", path).size(), size_t(1));
        QCOMPARE(model->busy(), QStringLiteral("hire"));
        QVERIFY(!model->canHire());
        runTask(model->build());
        model->openDismiss();
        QVERIFY(!model->showDismiss());
        held.release();
        runTask(std::move(hiring));
        QCOMPARE(f->server.requests("POST", path).size(), size_t(1));
        QCOMPARE(told, QStringList{"hidden"});
    }

    void notReadyCannotBeHired()
    {
        f->server.script("GET", path, {200, nextCandidate});
        auto model = makeModel();
        runTask(model->load());
        QVERIFY(model->isShown());
        QVERIFY(!model->canHire());
        runTask(model->hire());
        QVERIFY(f->server.requests("POST", path).empty());
        model->openDismiss();
        QVERIFY(model->showDismiss());
    }

    // The model goes (with its project's screen) while its dismissal is on its way: the request
    // is not cancelled, and its end touches nothing of the model: no host to tell, no reload.
    void aChoiceEndsQuietlyAfterTheModelWent()
    {
        auto model = loaded();
        HeldReply held;
        f->server.handle("POST", path, [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.set_content("{}", "application/json");
        });
        auto dismissing = [&] {
            model->openDismiss();
            return model->dismiss();
        }();
        QTRY_COMPARE(f->server.requests("POST", path).size(), size_t(1));
        model.reset();
        watched = nullptr;
        held.release();
        runTask(std::move(dismissing));
        QVERIFY(told.isEmpty());
        QCOMPARE(f->server.requests("GET", path).size(), size_t(1)); // no reload for a model that has gone
    }

    // The card drawn again over the kept model (the tab chosen again) shows the forms as they
    // were left, after the staffing was read again too: the dismiss form with its note, the
    // brief editor with the owner's brief. Another goal's model has forms of its own.
    void theFormsStayAsLeft()
    {
        auto model = loaded();
        model->openDismiss();
        model->setNote(QStringLiteral("Someone who has built a stand"));
        model->toggleBrief();
        model->setBrief(QStringLiteral("Books the stand"));
        f->server.script("GET", path, {200, offered});
        runTask(model->load());
        QVERIFY(model->showDismiss());
        QCOMPARE(model->note(), QStringLiteral("Someone who has built a stand"));
        QVERIFY(model->showBrief());
        QCOMPARE(model->brief(), QStringLiteral("Books the stand"));
        auto other = makeModel(QStringLiteral("g2"));
        QVERIFY(!other->showDismiss());
        QCOMPARE(other->note(), QString());
        QVERIFY(!other->showBrief());
    }

    // The dismiss form and its note were left over one candidate: once the service proposes
    // another, the form shows closed and empty, and turning that one down sends no note typed
    // for the first.
    void aDismissNoteBelongsToItsCandidate()
    {
        auto model = loaded();
        model->openDismiss();
        model->setNote(QStringLiteral("Someone who has built a stand"));
        f->server.script("GET", path, {200, nextCandidate});
        runTask(model->load());
        QVERIFY(model->state() && model->state()->candidate);
        QVERIFY(!model->showDismiss());
        QCOMPARE(model->note(), QString());

        f->server.script("POST", path, {200, "{}"});
        runTask(model->dismiss());
        const QJsonObject body = QJsonDocument::fromJson(postedBody(f->server)).object();
        QCOMPARE(body.value(QLatin1String("dismiss")).toObject().value(QLatin1String("listing_id")).toString(),
                 QStringLiteral("lst_2"));
        QCOMPARE(body.value(QLatin1String("owner_note")).toString(), QString());
    }

    // A hire the service refuses while the staffing is read again meanwhile (the card drawn
    // again) is not lost: the model shows why, and is free for the next choice.
    void aRefusalAfterAReadMeanwhileShows()
    {
        auto model = loaded();
        HeldReply held;
        f->server.handle("POST", path, [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.status = 409;
            res.set_content(R"({"error":"Nobody needs to be hired for this goal."})", "application/json");
        });
        auto hiring = model->hire();
        QTRY_COMPARE(f->server.requests("POST", path).size(), size_t(1));
        f->server.script("GET", path, {200, offered});
        runTask(model->load());
        QCOMPARE(model->errorText(), QString());
        QCOMPARE(model->busy(), QStringLiteral("hire"));
        held.release();
        runTask(std::move(hiring));
        QCOMPARE(model->errorText(), QStringLiteral("Nobody needs to be hired for this goal."));
        QVERIFY(model->busy().isEmpty());
        QVERIFY(model->canHire());
    }

    // A dismissal on its way starts no second choice; the note it sent is emptied and its form
    // closed once it went through, while a note typed on meanwhile stays, in the open form, and
    // who can do the work is read again.
    void aDismissalEndsAsTheOwnerLeftTheForm_data()
    {
        QTest::addColumn<bool>("typedOn");
        QTest::newRow("the note as sent") << false;
        QTest::newRow("typed on meanwhile") << true;
    }
    void aDismissalEndsAsTheOwnerLeftTheForm()
    {
        QFETCH(bool, typedOn);
        auto model = loaded();
        HeldReply held;
        f->server.handle("POST", path, [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.set_content("{}", "application/json");
        });
        model->openDismiss();
        model->setNote(QStringLiteral("Someone local"));
        auto dismissing = model->dismiss();
        QTRY_COMPARE(f->server.requests("POST", path).size(), size_t(1));
        QCOMPARE(model->busy(), QStringLiteral("dismiss"));
        QVERIFY(!model->canHire());
        runTask(model->hire()); // as a press that got through would
        if (typedOn)
            model->setNote(QStringLiteral("Someone local, who speaks German"));
        bool toldFree = false;
        connect(model.get(), &GoalStaffingModel::changed, this, [&] { toldFree = toldFree || model->busy().isEmpty(); });
        const std::size_t reads = f->server.requests("GET", path).size();
        f->server.script("GET", path, {200, offered});
        held.release();
        runTask(std::move(dismissing));
        QCOMPARE(f->server.requests("POST", path).size(), size_t(1));
        QVERIFY(toldFree);
        QVERIFY(f->server.requests("GET", path).size() > reads && model->state().has_value());
        QCOMPARE(model->showDismiss(), typedOn);
        QCOMPARE(model->note(), typedOn ? QStringLiteral("Someone local, who speaks German") : QString());
    }
};

QTEST_MAIN(TestGoalStaffingModel)
#include "tst_GoalStaffingModel.moc"
