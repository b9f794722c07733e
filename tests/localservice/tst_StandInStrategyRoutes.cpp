// The stand-in's project strategy through the app's client: the seed reads through the app's
// records, an answer is refused as the service refuses it (signed out, a malformed body, an
// id no longer pending), accepting turns the proposal into the version in force, and a
// dismissal drops it.
#include "Services/Strategy/ProjectStrategyService.h"
#include "StandInFixture.h"
#include "TestSupport.h"

#include "Net/Http/APIClient.h"
#include <QTest>

namespace {

// Id of a seeded project that has both a version in force and a pending proposal. postStatus
// spells the same id out in its path, so the two must change together.
const QString webshop = QStringLiteral("ceramics-webshop");

// Sets the accept delay to zero and leaves every other option at its default.
StandInOptions quick()
{
    StandInOptions options;
    options.strategyAcceptDelay = std::chrono::milliseconds(0);
    return options;
}

} // namespace

// Each test runs against its own fixture, built by init and dropped by cleanup. Well-formed
// requests go through ProjectStrategyService; bodies that its methods have no way to build go
// through postStatus. Signing in is left to each test, because the signed-out one needs a client
// without a session.
class TestStandInStrategyRoutes : public QObject {
    Q_OBJECT
    std::unique_ptr<StandInFixture> f;
    // Built anew on each call around the current fixture's client, so no service is kept across
    // tests. The temporary lasts until the end of the full expression, which is why each call is
    // run inside the same statement.
    ProjectStrategyService strategy() const { return ProjectStrategyService(*f->client); }

    // The status of an answer sent with this body.
    int postStatus(JSONObject body)
    {
        const auto error = apiErrorOf(f->client->postJSONRaw(QStringLiteral("api/v2/projects/ceramics-webshop/strategy"),
                                                            std::move(body)));
        // Without an API error the result is 200, which here means only that the request was
        // accepted.
        return error ? error->status() : 200;
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<StandInFixture>(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString(),
                                             quick());
    }
    void cleanup() { f.reset(); }

    void signedOutIsRefused()
    {
        const auto read = apiErrorOf(strategy().state(webshop));
        QVERIFY(read && read->kind() == APIError::Kind::Unauthorized);
        const auto answer = apiErrorOf(strategy().accept(webshop, QStringLiteral("prop_41")));
        QVERIFY(answer && answer->kind() == APIError::Kind::Unauthorized);
    }

    void theSeedReads()
    {
        f->signIn();
        const ProjectStrategyState webshopState = runTask(strategy().state(webshop));
        QCOMPARE(webshopState.active->version, 3);
        QVERIFY(webshopState.active->fromProposal());
        QCOMPARE(webshopState.active->decisions->notDoing.size(), 2);
        // A null and an empty QString compare equal, so this holds for either.
        QCOMPARE(webshopState.active->decisions->unknowns[1].cheapTest, QString());
        QVERIFY(webshopState.active->decisions->growth->now->measured());
        QCOMPARE(webshopState.history.size(), 3);
        // The proposal is based on version 3, the one in force, so accepting it leads to version
        // 4.
        QCOMPARE(webshopState.pending->baseVersion, 3);
        const ProjectStrategyState partners = runTask(strategy().state(QStringLiteral("wholesale-partners")));
        QVERIFY(partners.pending && !partners.active);
        const ProjectStrategyState fair = runTask(strategy().state(QStringLiteral("spring-trade-fair")));
        // A known project with no strategy reads as an empty state, while an unknown project is a
        // 404.
        QVERIFY(!fair.pending && !fair.active && fair.history.isEmpty());
        const auto missing = apiErrorOf(strategy().state(QStringLiteral("no-such-project")));
        QVERIFY(missing && missing->status() == 404);
    }

    void answersAreCheckedAsTheServiceChecksThem()
    {
        f->signIn();
        const auto stale = apiErrorOf(strategy().dismiss(webshop, QStringLiteral("prop_1")));
        QVERIFY(stale);
        QCOMPARE(stale->status(), 400);
        QCOMPARE(stale->errorDescription(), std::optional<QString>(QStringLiteral("That proposal is no longer pending.")));
        const QString action = QStringLiteral("action");
        const QString id = QStringLiteral("proposal_id");
        // The four bodies fail in turn for a missing id, an unknown action, an id sent as a number
        // and an extra key. Where an id is given it is the pending one, so a stale id can't be the
        // cause of the 400.
        QCOMPARE(postStatus({{action, QStringLiteral("accept")}}), 400);
        QCOMPARE(postStatus({{action, QStringLiteral("approve")}, {id, QStringLiteral("prop_41")}}), 400);
        QCOMPARE(postStatus({{action, QStringLiteral("accept")}, {id, 41}}), 400);
        QCOMPARE(postStatus({{action, QStringLiteral("accept")}, {id, QStringLiteral("prop_41")}, {QStringLiteral("note"), QStringLiteral("x")}}), 400);
        QVERIFY(runTask(strategy().state(webshop)).pending);
    }

    void acceptingAndDismissing()
    {
        f->signIn();
        const ProjectStrategyState accepted = runTask(strategy().accept(webshop, QStringLiteral("prop_41")));
        QVERIFY(!accepted.pending);
        QCOMPARE(accepted.active->version, 4);
        QVERIFY(accepted.active->fromProposal());
        QCOMPARE(accepted.history.size(), 4);
        // History runs newest first: the accepted version joins the three seeded ones at the
        // front.
        QCOMPARE(accepted.history.first().id, QStringLiteral("str_v4"));
        QVERIFY(apiErrorOf(strategy().accept(webshop, QStringLiteral("prop_41"))));
        // This project had a proposal but no version in force, so dismissing leaves it with
        // neither.
        const ProjectStrategyState dismissed =
            runTask(strategy().dismiss(QStringLiteral("wholesale-partners"), QStringLiteral("prop_7")));
        QVERIFY(!dismissed.pending && !dismissed.active);
    }
};

QTEST_GUILESS_MAIN(TestStandInStrategyRoutes)
#include "tst_StandInStrategyRoutes.moc"
