// The stand-in's goal proposals and revenue panels, driven through the services the cards
// use: what it seeds reads as the records read, a decision or an attestation shows on the
// next read, and its refusals carry their statuses and codes.
#include "Services/Goals/GoalProposalService.h"
#include "Services/Goals/GoalRevenueService.h"
#include "Services/Projects/ProjectService.h"
#include "StandInFixture.h"
#include "TestSupport.h"

#include <QJsonDocument>
#include <QTest>

namespace {

const QString webshop = QStringLiteral("ceramics-webshop");
const QString ada = QStringLiteral("2c7a5e18-4f90-4b3d-a6e1-9d0b8c3f5a27");

} // namespace

class TestStandInGoalCardsRoutes : public QObject {
    Q_OBJECT
    std::unique_ptr<StandInFixture> f;

    int status(std::optional<APIError> error) { return error ? error->status() : 0; }

    // An employee goal started at once through the set-up dialogue (its objective names a number).
    QString startEmployeeGoal(const QString& objective)
    {
        const QByteArray reply = runTask(f->client->postJSONRaw(
            QStringLiteral("api/v2/custom-agents/") + ada + QStringLiteral("/goals/auto-start"),
            JSONObject{{QStringLiteral("objective"), objective},
                       {QStringLiteral("timezone"), QStringLiteral("UTC")},
                       {QStringLiteral("client_request_id"), QStringLiteral("req-1")}}));
        return QJsonDocument::fromJson(reply).object().value("goal").toObject().value("id").toString();
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<StandInFixture>(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
    }
    void cleanup() { f.reset(); }

    void needsASession()
    {
        const auto read = apiErrorOf(GoalProposalService(*f->client).proposals(webshop));
        QVERIFY2(read && read->kind() == APIError::Kind::Unauthorized, qPrintable(describe(read)));
    }

    // The seeded proposals: two pending, one dismissed. Starting one with a new wording adds a
    // goal of the whole project at the top of the list; it is no longer on offer.
    void acceptingStartsAGoal()
    {
        f->signIn();
        const GoalProposalService service(*f->client);
        const GoalProposalsState before = runTask(service.proposals(webshop));
        QCOMPARE(before.pendingOnes().size(), 2);
        QCOMPARE(before.proposals.size(), 3);
        const QString id = before.pendingOnes().first().id;
        runTask(service.accept(webshop, id, QStringLiteral("  Reach 60 paid orders a month ")));
        const ProjectGoal first = runTask(ProjectService(*f->client).goals(webshop)).goals.first();
        QCOMPARE(first.objective, QStringLiteral("Reach 60 paid orders a month"));
        QCOMPARE(first.owner->kind, QStringLiteral("project"));
        const GoalProposalsState after = runTask(service.proposals(webshop));
        QCOMPARE(after.pendingOnes().size(), 1);
        QCOMPARE(status(apiErrorOf(service.dismiss(webshop, id))), 409);
    }

    void refusals()
    {
        f->signIn();
        QCOMPARE(status(apiErrorOf(GoalProposalService(*f->client).dismiss(webshop, QStringLiteral("nope")))), 404);
        const auto bad = apiErrorOf(f->client->postJSONRaw(
            GoalProposalService::path(webshop),
            JSONObject{{QStringLiteral("proposal_id"), QStringLiteral("x")}, {QStringLiteral("decision"), QStringLiteral("maybe")}}));
        QCOMPARE(status(bad), 400);
        QCOMPARE(status(apiErrorOf(GoalProposalService(*f->client).proposals(QStringLiteral("no-such-project")))), 404);
    }

    // A goal about selling is a revenue play; the others answer 404, which the client reads as
    // no play. An attestation adds the owner's step first; a repeated reference and a currency
    // that is not a code are refused.
    void revenuePanels()
    {
        f->signIn();
        const GoalRevenueService service(*f->client);
        const QString other = startEmployeeGoal(QStringLiteral("Shortlist 3 printers"));
        QCOMPARE(runTask(service.panel(ada, other)), std::nullopt);
        const QString selling = startEmployeeGoal(QStringLiteral("Sell 20 brand starter kits"));
        const std::optional<GoalRevenueResponse> panel = runTask(service.panel(ada, selling));
        QVERIFY(panel && panel->play);
        QCOMPARE(panel->play->currency, QStringLiteral("EUR"));
        QVERIFY(!panel->transitions.isEmpty());

        runTask(service.attest(ada, selling, QStringLiteral(" TX-77 "), 240, QStringLiteral("eur")));
        const GoalRevenueResponse after = *runTask(service.panel(ada, selling));
        QCOMPARE(after.transitions.size(), panel->transitions.size() + 1);
        QVERIFY(after.transitions.first().isAttested());
        QCOMPARE(after.transitions.first().proofRef, std::optional<QString>(QStringLiteral("TX-77")));
        QCOMPARE(status(apiErrorOf(service.attest(ada, selling, QStringLiteral("TX-77"), 240, QStringLiteral("EUR")))),
                 409);
        const auto wrongCode = apiErrorOf(f->client->postJSONRaw(
            GoalRevenueService::path(ada, selling) + QStringLiteral("/attest"),
            JSONObject{{QStringLiteral("bank_transaction_id"), QStringLiteral("TX-78")},
                       {QStringLiteral("amount"), 10},
                       {QStringLiteral("currency"), QStringLiteral("EURO")}}));
        QCOMPARE(status(wrongCode), 400);
        QCOMPARE(status(apiErrorOf(service.attest(ada, other, QStringLiteral("TX-9"), 5, QStringLiteral("USD")))), 404);
    }
};

QTEST_GUILESS_MAIN(TestStandInGoalCardsRoutes)
#include "tst_StandInGoalCardsRoutes.moc"
