// An employee's spend as the Metrics panel holds it: totals over every row while eight are
// listed, most expensive first with ties in the service's order; a period change that
// supersedes the running load, whose late reply or failure is dropped; the earlier reply kept
// while another period loads and under a failure; and the sign-in request on a 401.

#include "HeldReply.h"
#include "Models/Text/OutsideName.h"
#include "TestSupport.h"
#include "ViewModels/Schedule/AgentSpendModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>

#include <limits>

namespace {

std::string usage(const QList<std::pair<const char*, double>>& rows, qint64 calls = 1)
{
    QJsonArray byModel;
    for (const auto& [model, cost] : rows)
        byModel.append(QJsonObject{{"model", model}, {"calls", calls}, {"estimated_cost_usd", cost}});
    return QJsonDocument(QJsonObject{{"by_model", byModel}}).toJson(QJsonDocument::Compact).toStdString();
}

QStringList models(const QList<LlmUsageModelRow>& rows)
{
    QStringList out;
    for (const LlmUsageModelRow& row : rows)
        out << row.model;
    return out;
}

// The usage route answering by period, each reply held until its gate opens.
struct PeriodReplies {
    HeldReply month;
    HeldReply week;
    std::pair<int, std::string> monthReply{200, usage({{"m/month", 1.0}})};
    std::pair<int, std::string> weekReply{200, usage({{"m/week", 0.5}})};

    void install(LocalServer& server) const
    {
        server.handle("GET", "/api/v2/user/llm-usage", [copy = *this](const httplib::Request& req, httplib::Response& res) {
            const bool week = req.get_param_value("period") == "7d";
            (week ? copy.week : copy.month).wait();
            const auto& reply = week ? copy.weekReply : copy.monthReply;
            res.status = reply.first;
            res.set_content(reply.second, "application/json");
        });
    }
};

} // namespace

class TestAgentSpendModel : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    std::unique_ptr<AgentSpendModel> make()
    {
        return std::make_unique<AgentSpendModel>(QStringLiteral("e"), QStringLiteral("Ada"),
                                                 AgentSpendModel::Services{AgentScheduleService(*f->client)});
    }

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void init() { f = std::make_unique<LoopbackFixture>(); }
    void cleanup()
    {
        f.reset();
        drainEvents();
    }

    // 0.10, 0.50, 0.10: the 0.50 first, the two 0.10 in the service's order; 1400 tokens in all.
    void tiesKeepTheServicesOrder()
    {
        f->server.script("GET", "/api/v2/user/llm-usage", {200, usage({{"a", 0.10}, {"b", 0.50}, {"c", 0.10}})});
        auto model = make();
        QCOMPARE(model->period(), QStringLiteral("30d"));
        QCOMPARE(model->content(), AgentSpendModel::Content::Loading);
        runTask(model->load());
        QCOMPARE(models(model->listed()), (QStringList{"b", "a", "c"}));
        QCOMPARE(AgentSpendModel::amount(model->totalCostUsd()), QStringLiteral("\u25C6 1,400"));
        QCOMPARE(AgentSpendModel::amount(0.5), QStringLiteral("\u25C6 1,000"));
        QCOMPARE(model->totalsLine(), QStringLiteral("3 model calls across 3 models"));
        QCOMPARE(model->content(), AgentSpendModel::Content::Rows);
    }

    // Twelve rows: eight listed, the totals over all twelve.
    void totalsCoverEveryRow()
    {
        QList<std::pair<const char*, double>> rows;
        static const char* const names[] = {"m1", "m2", "m3", "m4", "m5", "m6", "m7", "m8", "m9", "m10", "m11", "m12"};
        for (int i = 0; i < 12; ++i)
            rows.append({names[i], 0.01 * (i + 1)});
        f->server.script("GET", "/api/v2/user/llm-usage", {200, usage(rows, 2)});
        auto model = make();
        runTask(model->load());
        QCOMPARE(models(model->listed()), (QStringList{"m12", "m11", "m10", "m9", "m8", "m7", "m6", "m5"}));
        QCOMPARE(model->modelCount(), 12);
        QCOMPARE(model->totalCalls(), 24);
        QCOMPARE(model->totalsLine(), QStringLiteral("24 model calls across 12 models"));
        QCOMPARE(AgentSpendModel::amount(model->totalCostUsd()), QStringLiteral("\u25C6 1,560"));
    }

    // Counts from outside that add up past the 64-bit range stop at its end.
    void callCountsDoNotOverflow()
    {
        f->server.script("GET", "/api/v2/user/llm-usage",
                         {200, R"({"by_model": [{"model": "a", "calls": 9223372036854775807}, {"model": "b", "calls": 5}]})"});
        auto model = make();
        runTask(model->load());
        QCOMPARE(model->totalCalls(), std::numeric_limits<qint64>::max());
    }

    void oneRowIsStillPlural()
    {
        f->server.script("GET", "/api/v2/user/llm-usage", {200, usage({{"solo", 0.2}})});
        auto model = make();
        runTask(model->load());
        QCOMPARE(model->totalsLine(), QStringLiteral("1 model calls across 1 models"));
    }

    void noSpendNamesTheEmployee()
    {
        f->server.script("GET", "/api/v2/user/llm-usage", {200, R"({"period": "7d", "by_model": []})"});
        auto model = make();
        runTask(model->load());
        QCOMPARE(model->content(), AgentSpendModel::Content::Empty);
        QCOMPARE(model->emptyText(),
                 OutsideName::inText(QStringLiteral("Ada")) + QStringLiteral(" has not spent anything in this window."));
    }

    // Switching to 7 days keeps the 30-day figures, with the load running, until its reply comes.
    void anotherPeriodKeepsTheFiguresUntilItsReply()
    {
        PeriodReplies replies;
        replies.month.release();
        replies.install(f->server);
        auto model = make();
        runTask(model->load());
        QCOMPARE(models(model->listed()), QStringList{"m/month"});
        model->setPeriod(QStringLiteral("7d"));
        QCOMPARE(model->period(), QStringLiteral("7d"));
        QVERIFY(model->isLoading());
        QCOMPARE(model->content(), AgentSpendModel::Content::Rows);
        QCOMPARE(models(model->listed()), QStringList{"m/month"});
        replies.week.release();
        QTRY_VERIFY(!model->isLoading());
        QCOMPARE(models(model->listed()), QStringList{"m/week"});
        const auto sent = f->server.requests("GET", "/api/v2/user/llm-usage");
        QCOMPARE(QString::fromStdString(sent.back().rawQuery()), QStringLiteral("period=7d&agent_id=e"));
    }

    // A period chosen while the first load runs supersedes it: the older reply, arriving last,
    // is dropped, and so is its failure; `loading` follows the newer load.
    void aSupersededReplyArrivingLastIsDropped_data()
    {
        QTest::addColumn<int>("olderStatus");
        QTest::newRow("a reply") << 200;
        QTest::newRow("a failure") << 500;
    }
    void aSupersededReplyArrivingLastIsDropped()
    {
        QFETCH(int, olderStatus);
        PeriodReplies replies;
        replies.monthReply.first = olderStatus;
        if (olderStatus != 200)
            replies.monthReply.second = R"({"error": "The usage store is down"})";
        replies.week.release();
        replies.install(f->server);
        auto model = make();
        QSignalSpy changed(model.get(), &AgentSpendModel::changed);
        auto first = model->load();
        QTRY_COMPARE(f->server.requests("GET", "/api/v2/user/llm-usage").size(), size_t(1));
        model->setPeriod(QStringLiteral("7d"));
        QTRY_VERIFY(!model->isLoading());
        QCOMPARE(models(model->listed()), QStringList{"m/week"});
        const int changes = int(changed.count());
        replies.month.release();
        QTest::qWait(200);
        QCOMPARE(models(model->listed()), QStringList{"m/week"});
        QVERIFY(model->errorText().isEmpty());
        QVERIFY(!model->isLoading());
        QCOMPARE(changed.count(), changes);
    }

    // A failed reload keeps the reply shown with the error under it; the next load clears the
    // error as it starts.
    void aFailureLeavesTheReplyInPlace()
    {
        f->server.script("GET", "/api/v2/user/llm-usage", {200, usage({{"kept", 0.3}})});
        auto model = make();
        runTask(model->load());
        f->server.script("GET", "/api/v2/user/llm-usage", {503, R"({"error": "Usage is being recounted"})"});
        runTask(model->load());
        QCOMPARE(model->errorText(), QStringLiteral("Usage is being recounted"));
        QCOMPARE(model->content(), AgentSpendModel::Content::Rows);
        QCOMPARE(models(model->listed()), QStringList{"kept"});
        f->server.script("GET", "/api/v2/user/llm-usage", {200, usage({{"kept", 0.3}})});
        auto again = model->load();
        QVERIFY(model->errorText().isEmpty());
        runTask(std::move(again));
        QVERIFY(model->errorText().isEmpty());
    }

    // An unreadable reply fails with the client's own description, and no figures show.
    void anUnreadableReplyShowsItsDescription()
    {
        f->server.script("GET", "/api/v2/user/llm-usage", {200, "[]"});
        auto model = make();
        runTask(model->load());
        QVERIFY2(model->errorText().startsWith(QStringLiteral("Unexpected response")), qPrintable(model->errorText()));
        QCOMPARE(model->content(), AgentSpendModel::Content::Empty);
    }

    // A 401 asks to sign in, without an error line; a later success takes it back.
    void signedOutAsksToSignIn()
    {
        f->server.script("GET", "/api/v2/user/llm-usage", {401, R"({"error": "Unauthorized"})"});
        auto model = make();
        runTask(model->load());
        QVERIFY(model->needsLogin());
        QCOMPARE(model->content(), AgentSpendModel::Content::SignIn);
        QVERIFY(model->errorText().isEmpty());
        f->server.script("GET", "/api/v2/user/llm-usage", {200, usage({{"a", 0.1}})});
        runTask(model->load());
        QVERIFY(!model->needsLogin());
        QCOMPARE(model->content(), AgentSpendModel::Content::Rows);
    }

    // The same period again, or one that is not offered, asks nothing.
    void onlyANewOfferedPeriodLoads()
    {
        f->server.script("GET", "/api/v2/user/llm-usage", {200, usage({})});
        auto model = make();
        model->setPeriod(QStringLiteral("30d"));
        model->setPeriod(QStringLiteral("90d"));
        drainEvents();
        QVERIFY(f->server.requests().empty());
        QCOMPARE(model->period(), QStringLiteral("30d"));
    }
};

QTEST_GUILESS_MAIN(TestAgentSpendModel)
#include "tst_AgentSpendModel.moc"
