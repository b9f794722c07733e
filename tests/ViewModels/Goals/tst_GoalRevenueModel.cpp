/*
 * Checks GoalRevenueModel in two ways: its static text and score helpers directly from data
 * tables, and its loading and attesting through a loopback HTTP fixture. A load reads the panel
 * with GET, and submit checks the form, posts it to the attest path and then reads the panel
 * again. Tests of the form start from filled(), the others from an unloaded model made by make().
 * Where the order of replies matters, a handler holds one of them until the test has looked at the
 * model or let another read overtake it.
 */
#include "Models/Goals/GoalRevenue.h"
#include "ViewModels/Goals/GoalRevenueModel.h"
#include "HeldReply.h"
#include "TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <atomic>

namespace {

const std::string path = "/api/v2/custom-agents/a1/goals/g1/revenue";
// Separate from the panel's path, so the POSTs of an attestation and the GETs around it can be
// answered and counted apart.
const std::string attestPath = "/api/v2/custom-agents/a1/goals/g1/revenue/attest";

// One play with one step. Its currency has three characters, so loading it also fills the form's
// currency field.
const char* eurPlay = R"({"play":{"ress_score":11,"offer":"Logo pack","price":250,"currency":"EUR"},
    "transitions":[{"object_key":"deal-1","to_state":"offer.presented"}]})";

// Steps are keyed by position, deal-0 to deal-(count - 1), so a test can see which ones were kept
// and in what order. A count of 0 gives an empty array beside a play that is still there.
std::string panelWithSteps(int count)
{
    QJsonArray steps;
    for (int i = 0; i < count; ++i)
        steps.append(QJsonObject{{"object_key", QStringLiteral("deal-%1").arg(i)}, {"to_state", "offer.presented"}});
    return QJsonDocument(QJsonObject{{"play", QJsonObject{{"ress_score", 8}}}, {"transitions", steps}})
        .toJson(QJsonDocument::Compact)
        .toStdString();
}

} // namespace

// The revenue card's model: readiness, the steps shown, the 404 that means no play and the
// failures that do not, and the order of a recorded attestation.
class TestGoalRevenueModel : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;

    // Does not load anything, so a test can look at the state before the first read or pass an
    // empty id.
    std::unique_ptr<GoalRevenueModel> make(const QString& agent = QStringLiteral("a1"),
                                           const QString& goal = QStringLiteral("g1"))
    {
        return std::make_unique<GoalRevenueModel>(agent, goal, GoalRevenueService(*f->client));
    }

    // A model holding the EUR play, the form filled in.
    std::unique_ptr<GoalRevenueModel> filled()
    {
        auto model = make();
        // A handler, not a script: a test may put its own handler for the reload in its place.
        f->server.handle("GET", path, [](const httplib::Request&, httplib::Response& res) {
            res.set_content(eurPlay, "application/json");
        });
        runTask(model->load());
        // The values are untidy on purpose: successOrder() expects them to be sent as "TX-4410",
        // 250.5 and "EUR". They are typed after the load because reading the play replaces the
        // currency field.
        model->setBankRef(QStringLiteral("  TX-4410 \n"));
        model->setAmount(QStringLiteral("250,50"));
        model->setCurrency(QStringLiteral(" eur"));
        return model;
    }

private Q_SLOTS:
    void init() { f = std::make_unique<LoopbackFixture>(); }
    void cleanup() { f.reset(); }

    void readiness_data()
    {
        QTest::addColumn<int>("score");
        QTest::addColumn<QString>("word");
        // Tones travel as int, a type QTest can store and print without help.
        QTest::addColumn<int>("tone");
        QTest::addColumn<double>("bar");
        QTest::addColumn<QString>("scoreText");
        // The rows stand on both sides of each limit: 13 and 14, 9 and 10, 5 and 6. The bar is the
        // score divided by 16 and kept between 0 and 1, while the text shows the raw score: -3
        // gives an empty bar with "-3/16", and 20 a full bar with "20/16".
        QTest::newRow("14") << 14 << "production-ready" << int(GoalTone::success) << 14 / 16.0 << "14/16";
        QTest::newRow("13") << 13 << "executable" << int(GoalTone::accent) << 13 / 16.0 << "13/16";
        QTest::newRow("10") << 10 << "executable" << int(GoalTone::accent) << 10 / 16.0 << "10/16";
        QTest::newRow("9") << 9 << "hypothesis" << int(GoalTone::warning) << 9 / 16.0 << "9/16";
        QTest::newRow("8 fills half") << 8 << "hypothesis" << int(GoalTone::warning) << 0.5 << "8/16";
        QTest::newRow("6") << 6 << "hypothesis" << int(GoalTone::warning) << 6 / 16.0 << "6/16";
        QTest::newRow("5") << 5 << "incomplete" << int(GoalTone::danger) << 5 / 16.0 << "5/16";
        QTest::newRow("-3") << -3 << "incomplete" << int(GoalTone::danger) << 0.0 << "-3/16";
        QTest::newRow("20 fills it") << 20 << "production-ready" << int(GoalTone::success) << 1.0 << "20/16";
    }
    void readiness()
    {
        QFETCH(int, score);
        QFETCH(QString, word);
        QFETCH(int, tone);
        QFETCH(double, bar);
        QFETCH(QString, scoreText);
        QCOMPARE(GoalRevenueModel::readiness(score).word, word);
        QCOMPARE(int(GoalRevenueModel::readiness(score).tone), tone);
        // Doubles are compared with a relative tolerance, which leaves no slack around zero, so
        // the -3 row needs a bar of exactly 0.0.
        QCOMPARE(GoalRevenueModel::barFraction(score), bar);
        QCOMPARE(GoalRevenueModel::scoreText(score), scoreText);
    }

    // Eight steps at most, in the order received, and a line for the rest.
    void stepsCut_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("earlier");
        QTest::newRow("ten") << 10 << 8 << "+ 2 earlier";
        QTest::newRow("nine") << 9 << 8 << "+ 1 earlier";
        QTest::newRow("eight") << 8 << 8 << "";
        QTest::newRow("none") << 0 << 0 << "";
    }
    void stepsCut()
    {
        QFETCH(int, count);
        QFETCH(int, shown);
        QFETCH(QString, earlier);
        auto model = make();
        f->server.script("GET", path, {200, panelWithSteps(count)});
        runTask(model->load());
        const auto steps = model->shownTransitions();
        // Checked before the loop, which indexes as many steps as the row expects.
        QCOMPARE(steps.size(), shown);
        // With ten steps the ones kept are deal-0 to deal-7, so the cut takes the end of the
        // received list.
        for (int i = 0; i < shown; ++i)
            QCOMPARE(steps[i].objectKey, std::optional<QString>(QStringLiteral("deal-%1").arg(i)));
        // Takes the number of all steps received, not of those left out: 10 gives "+ 2 earlier",
        // and 8 gives an empty text.
        QCOMPARE(GoalRevenueModel::earlierText(model->transitions().size()), earlier);
    }

    // Only a 404 means the goal is no revenue play; any other failure keeps the play shown
    // and says the revenue could not be loaded.
    void notFoundIsNoPlayOtherFailuresKeepIt()
    {
        auto model = make();
        QVERIFY(!model->loaded());
        f->server.script("GET", path, {200, eurPlay});
        runTask(model->load());
        QVERIFY(model->play());
        // The order of the three replies matters: the 500 needs a play to keep, and the 404 after
        // it needs both a play and a failure mark to clear.
        f->server.script("GET", path, {500, errorBody("Oops")});
        runTask(model->load());
        QVERIFY(model->play());
        QCOMPARE(model->transitions().size(), 1);
        QVERIFY(model->loadFailed());
        f->server.script("GET", path, {404, errorBody("No revenue record")});
        runTask(model->load());
        QVERIFY(!model->play());
        QVERIFY(model->transitions().isEmpty());
        // A 404 is a finished read with an answer, so the model counts as loaded although it holds
        // no play.
        QVERIFY(model->loaded());
        QVERIFY(!model->loadFailed());
    }

    // The same distinction one layer down: the service returns nullopt for a 404 and throws an
    // APIError for a 500, so its caller can tell "no play" from "could not read".
    void serviceSplitsNotFound()
    {
        GoalRevenueService service(*f->client);
        f->server.script("GET", path, {404, errorBody("No revenue record")});
        QCOMPARE(runTask(service.panel(QStringLiteral("a1"), QStringLiteral("g1"))), std::nullopt);
        f->server.script("GET", path, {500, errorBody("Oops")});
        const std::optional<APIError> error = apiErrorOf(service.panel(QStringLiteral("a1"), QStringLiteral("g1")));
        // Ends the slot before the empty optional would be dereferenced.
        QVERIFY(error);
        QCOMPARE(error->status(), 500);
    }

    void withoutIdsNothingIsAsked()
    {
        // The agent id is empty and the goal id is not, so one missing id is enough to stop the
        // request. The load still ends normally, and loaded() stays false because no answer came.
        auto model = make(QString(), QStringLiteral("g1"));
        runTask(model->load());
        QVERIFY(!model->loaded());
        QVERIFY(f->server.requests().empty());
    }

    // The play's currency replaces the field only when it is a three-character code.
    void currencyPreset_data()
    {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("field");
        QTest::newRow("EUR") << "EUR" << "EUR";
        // "USD" is what the field holds before any play has filled it; codes of two or four
        // characters leave it standing.
        QTest::newRow("two") << "EU" << "USD";
        QTest::newRow("four") << "EURO" << "USD";
    }
    void currencyPreset()
    {
        QFETCH(QString, currency);
        QFETCH(QString, field);
        auto model = make();
        const QByteArray body = QJsonDocument(QJsonObject{{"play", QJsonObject{{"currency", currency}}}}).toJson();
        f->server.script("GET", path, {200, body.toStdString()});
        runTask(model->load());
        QCOMPARE(model->currency(), field);
    }

    // Of two overlapping reads the newer one decides.
    void newerReadWins()
    {
        auto model = make();
        HeldReply first;
        std::atomic<int> calls = 0;
        f->server.handle("GET", path, [first, &calls](const httplib::Request&, httplib::Response& res) {
            // The atomic increment gives each request its own number, so the first read alone is
            // held and later ones are answered at once.
            if (calls++ == 0) {
                first.wait();
                res.set_content(R"({"play":{"offer":"Old"}})", "application/json");
                return;
            }
            res.set_content(R"({"play":{"offer":"New"}})", "application/json");
        });
        auto older = model->load();
        // The older read must be the one that takes number 0. If the second load started earlier,
        // the two could arrive in either order and the wrong one might be held.
        QTRY_COMPARE(calls.load(), 1);
        runTask(model->load());
        // The old reply is let go only after the newer read has ended, so it arrives last and
        // would overwrite "New" if the model simply took whatever came in.
        first.release();
        drainEvents();
        QCOMPARE(model->play()->offer, QStringLiteral("New"));
    }

    void checkFailsSendsNothing()
    {
        auto model = filled();
        // Blank once trimmed. Amount and currency from filled() are still valid, so the reference
        // is the one thing that can stop this submit.
        model->setBankRef(QStringLiteral(" \n"));
        runTask(model->submit());
        QCOMPARE(model->problem(), GoalRevenue::bankRefProblem);
        QVERIFY(!model->busy());
        QVERIFY(f->server.requests("POST", attestPath).empty());
    }

    // A recorded attestation sends the cleaned-up form, empties reference and amount, says so,
    // and reads the panel again before the form is free.
    void successOrder()
    {
        auto model = filled();
        f->server.script("POST", attestPath, {200, "{}"});
        HeldReply reload;
        std::atomic<int> reads = 0;
        // Takes the place of the handler from filled(), whose read is already over, so the reload
        // after the attestation is the first read counted here.
        f->server.handle("GET", path, [reload, &reads](const httplib::Request&, httplib::Response& res) {
            ++reads;
            reload.wait();
            res.set_content(R"({"play":{"currency":"EUR"},"transitions":[{"to_state":"cash.received","source":"owner_attestation"}]})",
                            "application/json");
        });
        auto submitting = model->submit();
        // A counted read means the POST has been answered and the reload has begun, which is the
        // moment the checks below are about.
        QTRY_COMPARE(reads.load(), 1);
        // The reload is on its way: the fields are empty, the notice is up, the form still busy.
        QVERIFY(model->busy());
        QCOMPARE(model->bankRef(), QString());
        QCOMPARE(model->amount(), QString());
        QCOMPARE(model->notice(), GoalRevenueModel::recordedText);
        reload.release();
        QTRY_VERIFY(!model->busy());
        QCOMPARE(model->transitions().size(), 1);
        // The play from filled() also had one step, so the count alone would not show that the
        // list was replaced; the attested step exists only in the reloaded panel.
        QVERIFY(model->transitions().first().isAttested());
        QCOMPARE(model->currency(), QStringLiteral("EUR"));
        // Looked up after the form is free again, so a second POST sent along the way would show
        // in the count.
        const auto posts = f->server.requests("POST", attestPath);
        QCOMPARE(posts.size(), size_t(1));
        // Surrounding whitespace is gone from the reference, the comma in "250,50" was read as a
        // decimal point and sent as the number 250.5, and " eur" became "EUR".
        QCOMPARE(QJsonDocument::fromJson(QByteArray::fromStdString(posts.front().body)).object(),
                 QJsonDocument::fromJson(R"({"bank_transaction_id":"TX-4410","amount":250.5,"currency":"EUR"})").object());
    }

    // A reload that fails after a recorded attestation keeps the play, the steps and the notice.
    void failedReloadAfterSuccess()
    {
        auto model = filled();
        f->server.script("POST", attestPath, {200, "{}"});
        // Set after filled() has made its own read, so the 503 meets the reload and not the first
        // load.
        f->server.script("GET", path, {503, errorBody("Busy")});
        runTask(model->submit());
        QVERIFY(model->play());
        // This is still deal-1 from the first read, as the failed reload brought no steps.
        QCOMPARE(model->transitions().size(), 1);
        QCOMPARE(model->notice(), GoalRevenueModel::recordedText);
        QVERIFY(model->loadFailed());
        QVERIFY(!model->busy());
    }

    // A refused attestation shows why, keeps what was typed and clears an earlier success.
    void refusedAttestation()
    {
        auto model = filled();
        f->server.script("POST", attestPath, {200, "{}"});
        // This first submit succeeds and leaves its notice up, which the refusal must then clear.
        // It also empties reference and amount, so both are typed again below, while the currency
        // stays filled.
        runTask(model->submit());
        model->setBankRef(QStringLiteral("TX-1"));
        model->setAmount(QStringLiteral("90"));
        f->server.script("POST", attestPath, {409, errorBody("This reference is already recorded.")});
        runTask(model->submit());
        QCOMPARE(model->problem(), QStringLiteral("This reference is already recorded."));
        QCOMPARE(model->notice(), QString());
        // Fields are emptied only on success, so the owner can correct a refused entry without
        // typing it all again.
        QCOMPARE(model->bankRef(), QStringLiteral("TX-1"));
        QCOMPARE(model->amount(), QStringLiteral("90"));
        QVERIFY(!model->busy());
    }
};

QTEST_GUILESS_MAIN(TestGoalRevenueModel)
#include "tst_GoalRevenueModel.moc"
