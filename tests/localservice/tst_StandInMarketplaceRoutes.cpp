// The stand-in's storefront of ready-made employees, driven through the storefront's service
// and model: the seeded employees in storefront order with their ties, the strictness of its
// queries and of a hire's body, a hire into the account, a team and a project, a second hire
// of one employee, and the logos its services show.

#include "App/Shell/MarketplaceWiring.h"
#include "Core/Foundation/APIError.h"
#include "Models/Marketplace/ServiceCatalog.h"
#include "Models/Marketplace/StorefrontConfiguration.h"
#include "Models/Media/RemoteImageProcessor.h"
#include "Models/Teams/GroupSlug.h"
#include "Services/Marketplace/MarketplaceService.h"
#include "StandInFixture.h"
#include "TestSupport.h"
#include "ViewModels/Marketplace/MarketplaceViewModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QTest>
#include <QUrl>

namespace {

// Turns the outcome of a task into a number the data tables can hold. A null pointer means success
// and gives 200, an unauthorized APIError gives 401, and another APIError gives its own status.
// Anything else gives -1, which equals no HTTP status, so an unexpected exception fails the
// comparison and is not mistaken for a refusal.
int statusOf(std::exception_ptr failure)
{
    // Must come before the rethrow, since rethrowing a null exception_ptr is undefined behaviour.
    if (!failure)
        return 200;
    try {
        std::rethrow_exception(failure);
    } catch (const APIError& error) {
        return error.kind() == APIError::Kind::Unauthorized ? 401 : error.status();
    } catch (...) {
        return -1;
    }
}

} // namespace

class tst_StandInMarketplaceRoutes : public QObject {
    Q_OBJECT
    std::unique_ptr<StandInFixture> f;
    MarketplaceService market() { return MarketplaceService(*f->client); }

    // Reads an employee as raw JSON, so a test can tell an absent member from an empty one. A
    // reply that is not an object yields an empty QJsonObject, in which every member is absent;
    // check a member that must exist before relying on an absence.
    QJsonObject agentRecord(const QString& id)
    {
        return QJsonDocument::fromJson(runTask(f->client->getRaw(QStringLiteral("api/v2/custom-agents/") + id))).object();
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<StandInFixture>(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        // Signing in comes last because it needs the fixture made above. The signed-out test
        // builds a second fixture for itself.
        f->signIn();
    }
    void cleanup() { f.reset(); }

    // The seed's ready employees are exactly the configured ones.
    void seedsTheConfiguredReadyEmployees()
    {
        const QList<MarketplaceSummaryWorker> summary = runTask(market().summary());
        // The summary is expected to cover far more than the ready employees, so the filter below
        // has something to leave out.
        QVERIFY(summary.size() >= 20);
        // A set, because neither the order nor a repeated name matters here.
        QSet<QString> ready;
        for (const MarketplaceSummaryWorker& worker : summary)
            if (MarketplaceViewModel::isReady(worker.name))
                ready.insert(GroupSlug::slugify(worker.name));
        // Equality works both ways: a configured employee missing from the seed fails, and so does
        // a ready one in the seed that is not configured.
        QCOMPARE(ready, StorefrontConfiguration::readyEmployeeSlugs());
    }

    void loadsTheWholeStorefrontInOrder()
    {
        // Takes the storefront from the same wiring function the app's shell provides, so the
        // wiring is tested along with the model.
        MarketplaceViewModel model(marketplaceServices(*f->client).storefront);
        runTask(model.load());
        // The first load brings nine employees; the others come through loadNextBatch below.
        QCOMPARE(model.workers().size(), 9);
        QStringList first;
        for (const MarketplaceWorker& worker : model.workers())
            first.append(worker.name());
        QCOMPARE(first, (QStringList{QStringLiteral("Search Ads Manager"), QStringLiteral("LinkedIn Outreach Rep"),
                                     QStringLiteral("Telegram Community Host"), QStringLiteral("Amazon Listing Optimizer"),
                                     QStringLiteral("Shop Launch Assistant"), QStringLiteral("Handmade Shop Seller"),
                                     QStringLiteral("Newsletter Writer"), QStringLiteral("Local Review Responder"),
                                     QStringLiteral("Yelp Reputation Keeper")}));
        // Loads until the model reports no more, so the positions checked below are those of the
        // complete list. A batch that never cleared hasMore would keep the test here.
        while (model.hasMore())
            runTask(model.loadNextBatch());
        QStringList ids;
        for (const MarketplaceWorker& worker : model.workers())
            ids.append(worker.id());
        // Index 9 is the tenth employee, the first one after the nine loaded at the start.
        QCOMPARE(ids.at(9), QStringLiteral("mk-support")); // ready, of an unlisted service
        // Yelp's five that are not ready: installs, then the slug, then the reply's order.
        const qsizetype ava = ids.indexOf(QStringLiteral("mk-ava"));
        // Taking five in a row from mk-ava checks their order and also that no other employee
        // stands between them.
        QCOMPARE(ids.mid(ava, 5), (QStringList{QStringLiteral("mk-ava"), QStringLiteral("mk-ava2"), QStringLiteral("mk-ben"),
                                               QStringLiteral("mk-cleo"), QStringLiteral("mk-dara")}));
        QCOMPARE(ids.last(), QStringLiteral("mk-general")); // no service, no installs
        // Read after the last batch. The order counts as well, with "All" in front.
        QCOMPARE(model.primaryFilters(),
                 (QStringList{QStringLiteral("All"), QStringLiteral("Google Maps"), QStringLiteral("Yelp"), QStringLiteral("Amazon"),
                              QStringLiteral("Google Ads"), QStringLiteral("LinkedIn"), QStringLiteral("Telegram"),
                              QStringLiteral("Shopify"), QStringLiteral("Etsy")}));
        QCOMPARE(model.secondaryFilters(), QStringList{QStringLiteral("Email Marketing")});
        QVERIFY(!model.error());
    }

    void answersItsQueriesStrictly_data()
    {
        QTest::addColumn<QString>("query"); // name=value pairs after "?"
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("count");
        // The count is compared only when the request succeeds, so the 0 in the refused rows is
        // never looked at.
        QTest::newRow("neither") << QString() << 400 << 0;
        // The two parameters exclude each other: a request is either for the summary or for named
        // employees.
        QTest::newRow("both") << QStringLiteral("summary=1&ids=mk-ads") << 400 << 0;
        QTest::newRow("a summary other than 1") << QStringLiteral("summary=true") << 400 << 0;
        // An ids parameter that is present but empty is refused like a missing one; it does not
        // mean an empty selection.
        QTest::newRow("no ids") << QStringLiteral("ids=") << 400 << 0;
        // Two ids are asked for and one is known, so the reply is 200 with one employee. Unlike
        // the detail of an unknown id, this is not a 404.
        QTest::newRow("unknown ids are left out") << QStringLiteral("ids=nope,mk-ads") << 200 << 1;
    }
    void answersItsQueriesStrictly()
    {
        QFETCH(QString, query);
        QFETCH(int, status);
        QFETCH(int, count);
        QueryItems items;
        // Skipping empty parts matters for the "neither" row: splitting an empty string would
        // otherwise give one empty pair, and the request would carry a nameless parameter.
        for (const QString& pair : query.split(u'&', Qt::SkipEmptyParts))
            items.append({pair.section(u'=', 0, 0), pair.section(u'=', 1)});
        QByteArray body;
        // The lambda is a coroutine that is called on the spot. It reaches body and items through
        // the closure, which lives until the end of this statement, so failureOf has to finish the
        // task within it. The body is filled only if the request succeeds.
        const std::exception_ptr failure = failureOf([&]() -> QCoro::Task<void> {
            body = co_await f->client->getRaw(QStringLiteral("api/v2/marketplace"), items);
        }());
        QCOMPARE(statusOf(failure), status);
        if (!failure) {
            const QJsonArray agents = QJsonDocument::fromJson(body).object().value(u"agents").toArray();
            QCOMPARE(agents.size(), count);
            // The one row that succeeds has a count of 1, so there is a first element to look
            // into.
            QVERIFY(!agents.at(0).toObject().contains(u"playbook")); // the detail's alone
        }
    }

    void givesTheDetails()
    {
        const MarketplaceDetail detail = runTask(market().detail(QStringLiteral("mk-ads")));
        QCOMPARE(detail.playbookSteps.size(), 4);
        QCOMPARE(detail.constraints.size(), 2);
        QCOMPARE(detail.knowledgeSources, 1);
        // An unknown id is an error and does not come back as an empty detail.
        QCOMPARE(statusOf(failureOf(market().detail(QStringLiteral("nope")))), 404);
    }

    void hiresOnceIntoTheAccount()
    {
        // No team and no project: the copy belongs to the account alone. The returned id is the
        // copy's, under which the account's employees are read.
        const QString id = runTask(market().hire(QStringLiteral("mk-ads"), std::nullopt, std::nullopt));
        QVERIFY(!id.isEmpty());
        const QJsonObject agent = agentRecord(id);
        // The name is checked first, which also shows that the record was really read; the absence
        // checked next would hold for an empty object too.
        QCOMPARE(agent.value(u"name").toString(), QStringLiteral("Search Ads Manager"));
        QVERIFY(!agent.contains(u"agent_group"));
        // A second hire, into a team this time, names the first copy and adds nothing.
        QCOMPARE(runTask(market().hire(QStringLiteral("mk-ads"), QStringLiteral("growth"), std::nullopt)), id);
        // The team named in the second hire is not applied to the existing copy either.
        QVERIFY(!agentRecord(id).contains(u"agent_group"));
    }

    void hiresIntoATeamAndAProject()
    {
        // Another employee than in the test above, hired with both slugs at once.
        const QString id =
            runTask(market().hire(QStringLiteral("mk-reels"), QStringLiteral("growth"), QStringLiteral("ceramics-webshop")));
        // The hire names the team by its slug, "growth", but the record carries its display name,
        // "Growth".
        QCOMPARE(agentRecord(id).value(u"agent_group").toString(), QStringLiteral("Growth"));
        const QJsonArray members = QJsonDocument::fromJson(runTask(f->client->getRaw(
                                                               QStringLiteral("api/v2/projects/ceramics-webshop/members"))))
                                       .object()
                                       .value(u"members")
                                       .toArray();
        bool joined = false;
        // The id sits one level down, under "agent". A level that is missing reads as an empty
        // value, so a member of another shape counts as no match and does not stop the loop.
        for (const auto& member : members)
            joined = joined || member.toObject().value(u"agent").toObject().value(u"id").toString() == id;
        QVERIFY(joined);
    }

    void refusesHires_data()
    {
        QTest::addColumn<QString>("worker");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        // Every row with mk-ads breaks one thing only, so the expected status can be put down to
        // that one member.
        QTest::newRow("another trigger") << QStringLiteral("mk-ads") << QByteArray(R"({"trigger_type":"schedule","intent":"hire"})") << 400;
        QTest::newRow("no intent") << QStringLiteral("mk-ads") << QByteArray(R"({"trigger_type":"manual"})") << 400;
        QTest::newRow("an unknown member")
            << QStringLiteral("mk-ads") << QByteArray(R"({"trigger_type":"manual","intent":"hire","goal":"x"})") << 400;
        // An empty slug is malformed and gives 400, while a well-formed slug that names nothing
        // gives 404 in the rows below.
        QTest::newRow("an empty slug")
            << QStringLiteral("mk-ads") << QByteArray("{\"trigger_type\":\"manual\",\"intent\":\"hire\",\"project_slug\":\"\"}")
            << 400;
        // Null is not the same as leaving the slug out. A client that hires without a team has to
        // omit the member.
        QTest::newRow("a null slug")
            << QStringLiteral("mk-ads") << QByteArray(R"({"trigger_type":"manual","intent":"hire","team_slug":null})") << 400;
        // The body is valid here; it is the employee in the path that does not exist.
        QTest::newRow("an unknown employee") << QStringLiteral("nope") << QByteArray(R"({"trigger_type":"manual","intent":"hire"})") << 404;
        QTest::newRow("an unknown team")
            << QStringLiteral("mk-ads") << QByteArray(R"({"trigger_type":"manual","intent":"hire","team_slug":"ops"})") << 404;
        QTest::newRow("an unknown project")
            << QStringLiteral("mk-ads") << QByteArray(R"({"trigger_type":"manual","intent":"hire","project_slug":"nope"})") << 404;
    }
    void refusesHires()
    {
        QFETCH(QString, worker);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        // Each body in the table must be a JSON object, since the parsed result is dereferenced
        // without a check.
        const JSONObject object = *JSONValue::parse(body).objectValue();
        // Posted straight to the clone route, so that the body arrives as the table writes it and
        // is not built by MarketplaceService.
        QCOMPARE(statusOf(failureOf(f->client->postJSONRaw(QStringLiteral("api/v2/custom-agents/") + worker + QStringLiteral("/clone"),
                                                            object))),
                 status);
        // Nothing was hired: a proper hire afterwards makes the first copy.
        const qsizetype before = QJsonDocument::fromJson(runTask(f->client->getRaw(QStringLiteral("api/v2/custom-agents"))))
                                     .object().value(u"agents").toArray().size();
        // A second hire of an employee adds nothing, and the count relies on that. Had the refused
        // request for an unknown team still made a copy of mk-ads, that copy would be in the count
        // before, this hire would only name it, and the count after would be the same.
        QVERIFY(!runTask(market().hire(QStringLiteral("mk-ads"), std::nullopt, std::nullopt)).isEmpty());
        const qsizetype after = QJsonDocument::fromJson(runTask(f->client->getRaw(QStringLiteral("api/v2/custom-agents"))))
                                    .object().value(u"agents").toArray().size();
        QCOMPARE(after, before + 1);
    }

    void signedOutIsRefused()
    {
        // The fixture from init is signed in, so this test needs one of its own that never is.
        StandInFixture signedOut(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        const MarketplaceService service(*signedOut.client);
        QCOMPARE(statusOf(failureOf(service.summary())), 401);
        QCOMPARE(statusOf(failureOf(service.page({QStringLiteral("mk-ads")}))), 401);
        QCOMPARE(statusOf(failureOf(service.detail(QStringLiteral("mk-ads")))), 401);
        // The hire is refused just as the reads are, before anything is copied into an account.
        QCOMPARE(statusOf(failureOf(service.hire(QStringLiteral("mk-ads"), std::nullopt, std::nullopt))), 401);
    }

    // Every logo the catalogue names is there, as a picture that draws from its own bytes.
    void servesEveryServiceLogo()
    {
        for (const QString& address : ServiceCatalog::badges()) {
            const QUrl url(address);
            QueryItems query;
            // The client takes path and query apart, so the address from the catalogue is split
            // into name and value pairs again.
            for (const QString& pair : url.query().split(u'&', Qt::SkipEmptyParts))
                query.append({pair.section(u'=', 0, 0), pair.section(u'=', 1)});
            QByteArray bytes;
            const std::exception_ptr failure = failureOf([&]() -> QCoro::Task<void> {
                // The path of a URL begins with a slash, while the client is given paths without
                // one; mid(1) drops it.
                bytes = co_await f->client->getRaw(url.path().mid(1), query);
            }());
            // The messages carry the address, so a failure inside the loop shows which logo it
            // was.
            QVERIFY2(!failure, qPrintable(address));
            // Being self-contained is checked before drawing, since a picture that refers to
            // outside resources could still draw in part.
            QVERIFY2(RemoteImageProcessor::isSelfContainedSvg(bytes), qPrintable(address));
            QVERIFY2(RemoteImageProcessor::image(bytes, RemoteImageRequest::Variant::serviceBadge(30)), qPrintable(address));
        }
    }
};

// Runs under QTEST_MAIN, unlike the tests that use the guiless form, because the logos are turned
// into pictures here.
QTEST_MAIN(tst_StandInMarketplaceRoutes)
#include "tst_StandInMarketplaceRoutes.moc"
