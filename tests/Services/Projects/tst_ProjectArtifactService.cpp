#include "RequestTable.h"
#include "Services/Projects/FleetActivityService.h"
#include "Services/Projects/ProjectArtifactService.h"
#include "StandInFixture.h"
#include "TestSupport.h"

#include <QTest>

namespace {

// JSON written with single quotes, which moc reads safely (it takes a raw string's "//" for
// a comment).
inline QString json(const char* text)
{
    // Every single quote is replaced, so the text itself cannot contain an apostrophe. "{'a':1}"
    // becomes {"a":1}.
    return QString::fromUtf8(text).replace(QLatin1Char('\''), QLatin1Char('"'));
}

const QString webshop = QStringLiteral("ceramics-webshop");
// Rename and hide find an artifact by its address, so this has to match the seeded entry exactly.
// It is the first one on the webshop's shelf.
const QString faq = QStringLiteral("https://files.example.com/projects/ceramics-webshop/art_51c2/shipping-faq-germany.pdf");

// Reduces the shelf to its titles, so that one comparison covers content, order and length.
QStringList displayNames(const QList<ProjectArtifact>& shelf)
{
    QStringList names;
    for (const ProjectArtifact& artifact : shelf)
        names.append(artifact.displayName());
    return names;
}

} // namespace

// The requests of a project's shelf, health and activity, as they go out and as the stand-in
// answers them.
class TestProjectArtifactService : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    ProjectArtifactService service() { return ProjectArtifactService(*f->client); }
    const QString slug = QStringLiteral("a/b");
    // The space, "?", "=" and "&" make a difference between the address in a JSON body and in a
    // query visible.
    const QString url = QStringLiteral("https://f.example/x y.pdf?v=1&w=2");

    RequestTable::Operations operations()
    {
        return {
            {QStringLiteral("artifacts"), [this] { return failureOf(service().artifacts(slug)); }},
            {QStringLiteral("rename"), [this] { return failureOf(service().rename(slug, url, QStringLiteral(" FAQ "))); }},
            {QStringLiteral("hide"), [this] { return failureOf(service().hide(slug, url)); }},
            {QStringLiteral("health"), [this] { return failureOf(service().health(slug)); }},
            {QStringLiteral("site collections"), [this] { return failureOf(service().siteCollections(slug)); }},
            {QStringLiteral("activity"), [this] { return failureOf(FleetActivityService(*f->client).project(slug)); }},
        };
    }

private Q_SLOTS:
    void cleanup() { f.reset(); }

    // The slug is one encoded segment; the address goes as sent, in the body or the query.
    void requests_data()
    {
        RequestTable::addColumns();
        QTest::newRow("the shelf") << "artifacts" << "GET" << "/api/v2/projects/a%2Fb/artifacts" << QByteArray();
        // The blanks around FAQ stay, so the service does not trim; the server decides what a
        // valid title is.
        QTest::newRow("a rename sends the title as given")
            << "rename" << "PATCH" << "/api/v2/projects/a%2Fb/artifacts"
            << json("{'title':' FAQ ','url':'https://f.example/x y.pdf?v=1&w=2'}").toUtf8();
        // The whole address becomes one query value. If its "&" were not sent as %26, "w=2" would
        // be read as a second parameter and the address would end at "v=1".
        QTest::newRow("hiding names the address in the query")
            << "hide" << "DELETE" << "/api/v2/projects/a%2Fb/artifacts?url=https%3A%2F%2Ff.example%2Fx%20y.pdf%3Fv%3D1%26w%3D2"
            << QByteArray();
        QTest::newRow("health") << "health" << "GET" << "/api/v2/projects/a%2Fb/health" << QByteArray();
        QTest::newRow("site collections")
            << "site collections" << "GET" << "/api/v2/projects/a%2Fb/site-collections" << QByteArray();
        QTest::newRow("activity") << "activity" << "GET" << "/api/v2/projects/a%2Fb/activity" << QByteArray();
    }
    void requests()
    {
        f = std::make_unique<LoopbackFixture>();
        // The decoded slug "a/b" looks like two segments here, so only the rows, with a%2Fb, prove
        // the encoding.
        f->server.script("GET", "/api/v2/projects/a/b/artifacts", {200, R"({"artifacts":[]})"});
        f->server.script("PATCH", "/api/v2/projects/a/b/artifacts", {200, ""});
        f->server.script("DELETE", "/api/v2/projects/a/b/artifacts", {204, ""});
        f->server.script("GET", "/api/v2/projects/a/b/health", {200, "{}"});
        f->server.script("GET", "/api/v2/projects/a/b/activity", {200, R"({"agents":[]})"});
        f->server.script("GET", "/api/v2/projects/a/b/site-collections", {200, R"({"collections":[]})"});
        RequestTable::check(f->server, operations());
    }

    // A reply that is not an object is the client's decoding error; an empty success body
    // of a rename or a hide is success.
    void replies()
    {
        f = std::make_unique<LoopbackFixture>();
        // The array holds a plausible object, but the reader must not unwrap it. Both this and the
        // string below are valid JSON, so the decoding error comes from the outer type.
        f->server.script("GET", "/api/v2/projects/a/b/health", {200, R"([{"goals":{}}])"});
        f->server.script("GET", "/api/v2/projects/a/b/artifacts", {200, R"("none")"});
        f->server.script("PATCH", "/api/v2/projects/a/b/artifacts", {200, ""});
        // A 401 gets its own error kind, which sets a lost session apart from an unreadable reply.
        f->server.script("DELETE", "/api/v2/projects/a/b/artifacts", {401, R"({"error":"Not signed in"})"});
        const auto health = apiErrorOf(service().health(slug));
        QVERIFY2(health && health->kind() == APIError::Kind::Decoding, qPrintable(describe(health)));
        const auto shelf = apiErrorOf(service().artifacts(slug));
        QVERIFY2(shelf && shelf->kind() == APIError::Kind::Decoding, qPrintable(describe(shelf)));
        QVERIFY(!failureOf(service().rename(slug, url, QStringLiteral("FAQ"))));
        const auto hidden = apiErrorOf(service().hide(slug, url));
        QVERIFY2(hidden && hidden->kind() == APIError::Kind::Unauthorized, qPrintable(describe(hidden)));
    }

    // The stand-in's shelf: listed in order, renamed, hidden; strict about what it is sent.
    void theStandInsShelf()
    {
        auto standIn = std::make_unique<StandInFixture>(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        ProjectArtifactService shelf(*standIn->client);
        // Asked before signIn(), so the refusal must come as Unauthorized and not as an empty
        // shelf.
        const auto signedOut = apiErrorOf(shelf.artifacts(webshop));
        QVERIFY2(signedOut && signedOut->kind() == APIError::Kind::Unauthorized, qPrintable(describe(signedOut)));
        standIn->signIn();
        QCOMPARE(displayNames(runTask(shelf.artifacts(webshop))),
                 (QStringList{"Shipping FAQ for Germany", "Ceramics webshop landing page", "payouts-march.csv"}));
        // A known project without artifacts gives an empty list, whereas an unknown one gives the
        // 404 checked at the end.
        QVERIFY(runTask(shelf.artifacts(QStringLiteral("pottery-classes"))).isEmpty());

        runTask(shelf.rename(webshop, faq, QStringLiteral("Shipping to Germany")));
        // Reads the shelf again, which shows that the server kept the new name and that renaming
        // left the artifact in first place.
        QCOMPARE(runTask(shelf.artifacts(webshop)).first().name, QStringLiteral("Shipping to Germany"));
        // The blank title reaches the server, which refuses it with 400. The address is valid
        // here, so the title alone is the cause.
        const auto blank = apiErrorOf(shelf.rename(webshop, faq, QStringLiteral("  ")));
        QVERIFY2(blank && blank->status() == 400, qPrintable(describe(blank)));
        const auto unknown = apiErrorOf(shelf.rename(webshop, QStringLiteral("https://nowhere.example/x"), QStringLiteral("X")));
        QVERIFY2(unknown && unknown->status() == 404, qPrintable(describe(unknown)));

        runTask(shelf.hide(webshop, faq));
        QCOMPARE(runTask(shelf.artifacts(webshop)).size(), 2);
        // Hiding is not repeatable: the shelf went from three entries to two, and a hidden address
        // is now answered like an unknown one.
        const auto again = apiErrorOf(shelf.hide(webshop, faq));
        QVERIFY2(again && again->status() == 404, qPrintable(describe(again)));
        const auto missing = apiErrorOf(shelf.artifacts(QStringLiteral("no-such-project")));
        QVERIFY2(missing && missing->status() == 404, qPrintable(describe(missing)));
        standIn->service.shutdown();
    }

    // The stand-in's site collections: the webshop's two forms (one collecting, one switched off
    // without a table), none for another project.
    void theStandInsSiteCollections()
    {
        auto standIn = std::make_unique<StandInFixture>(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        ProjectArtifactService shelf(*standIn->client);
        const auto signedOut = apiErrorOf(shelf.siteCollections(webshop));
        QVERIFY2(signedOut && signedOut->kind() == APIError::Kind::Unauthorized, qPrintable(describe(signedOut)));
        standIn->signIn();
        const QList<SiteCollection> forms = runTask(shelf.siteCollections(webshop));
        // Has to come before the at() calls, which need both entries to exist.
        QCOMPARE(forms.size(), 2);
        QCOMPARE(forms.at(0).collection, QStringLiteral("Wholesale inquiries"));
        QCOMPARE(forms.at(0).columns.size(), 3);
        QCOMPARE(forms.at(1).receivedCount, 1);
        QCOMPARE(forms.at(1).status, QStringLiteral("inactive"));
        // A form without a table is still listed and keeps its count of one received entry, so
        // readers must allow for a missing table name.
        QCOMPARE(forms.at(1).tableName, std::nullopt);
        QVERIFY(runTask(shelf.siteCollections(QStringLiteral("pottery-classes"))).isEmpty());
        const auto missing = apiErrorOf(shelf.siteCollections(QStringLiteral("no-such-project")));
        QVERIFY2(missing && missing->status() == 404, qPrintable(describe(missing)));
        standIn->service.shutdown();
    }

    // The stand-in's health and activity as the overview reads them.
    void theStandInsSummary()
    {
        auto standIn = std::make_unique<StandInFixture>(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        standIn->signIn();
        const ProjectHealth health = runTask(ProjectArtifactService(*standIn->client).health(webshop));
        // Comparing the whole optional also fails when the goals are missing. The braces fill the
        // members by position, so reordering them in the struct changes what is checked.
        QCOMPARE(health.goals, std::optional(ProjectHealth::Goals{4, 1}));
        QCOMPARE(health.tasks, std::optional(ProjectHealth::Tasks{4, 0}));
        QCOMPARE(health.spend->spentUsd, 97.4);
        QCOMPARE(health.spend->budgetUsd, 120.0);
        // 97.4 of 120 is about 81 percent: enough for the warning, but neither over the budget nor
        // blocked.
        QVERIFY(health.spend->warn && !health.spend->exceeded && !health.spend->blocked);
        QVERIFY(health.lastResult->text.startsWith(QLatin1String("Reconciled")));
        // The counterpart project has no last result, which must read as absent and not as an
        // empty text.
        const ProjectHealth stuck = runTask(ProjectArtifactService(*standIn->client).health(QStringLiteral("autumn-catalogue")));
        QCOMPARE(stuck.tasks, std::optional(ProjectHealth::Tasks{2, 1}));
        QVERIFY(!stuck.lastResult);

        const FleetActivityState busy = runTask(FleetActivityService(*standIn->client).project(webshop));
        QVERIFY(!busy.busy().isEmpty());
        // A project without activity answers with no rows and without an error.
        QVERIFY(runTask(FleetActivityService(*standIn->client).project(QStringLiteral("pottery-classes"))).rows.isEmpty());
        standIn->service.shutdown();
    }
};

QTEST_GUILESS_MAIN(TestProjectArtifactService)
#include "tst_ProjectArtifactService.moc"
