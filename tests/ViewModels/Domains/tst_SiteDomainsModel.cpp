// The site domains page's model against the stand-in: the seeded lists, each write and its
// refusal on the one error line, a refused session, and loads that are superseded, cancelled
// or answer with a list that cannot be read.

#include "HeldReply.h"
#include "IdsOf.h"
#include "Net/Http/APIClient.h"
#include "StandInFixture.h"
#include "TestSupport.h"
#include "ViewModels/Domains/SiteDomainsModel.h"

#include <QSignalSpy>
#include <QTest>

namespace {

const std::string listPath = "/api/v2/user/site-domains";

const SiteDomain& domainNamed(const SiteDomainsModel& model, const QString& id)
{
    for (const SiteDomain& domain : model.domains())
        if (domain.id == id)
            return domain;
    qFatal("no such domain");
}

} // namespace

class TestSiteDomainsModel : public QObject {
    Q_OBJECT
    std::unique_ptr<StandInFixture> f;
    std::unique_ptr<SiteDomainsModel> model;

    void loaded()
    {
        runTask(model->load());
        QVERIFY(!model->isLoading());
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<StandInFixture>(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        f->signIn();
        model = std::make_unique<SiteDomainsModel>(SiteDomainsModel::Services{SiteDomainService(*f->client)});
    }
    void cleanup()
    {
        model.reset();
        drainEvents();
        f.reset();
    }

    void seededLists()
    {
        QVERIFY(model->isLoading()); // before the first reply
        loaded();
        QCOMPARE(idsOf(model->domains()), (QStringList{"sd-1", "sd-2", "sd-3"}));
        QCOMPARE(model->hostsOf(QStringLiteral("sd-1")).size(), 2);
        QVERIFY(model->hostsOf(QStringLiteral("sd-2")).isEmpty());
        QCOMPARE(model->sites().size(), 3);
        QVERIFY(model->errorText().isEmpty());
        QVERIFY(!model->needsLogin());
    }

    // Each write: what the service answers, what the model shows after, and what it asked.
    void writes_data()
    {
        QTest::addColumn<QString>("write");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QStringList>("domains");
        QTest::newRow("connect") << "connect shop.example.com" << true << "" << QStringList{"sd-1", "sd-2", "sd-3", "sd-4"};
        QTest::newRow("connect one already there")
            << "connect maya-studio.se" << false << "maya-studio.se is already connected" << QStringList{"sd-1", "sd-2", "sd-3"};
        QTest::newRow("connect a malformed name") << "connect https://shop.example.com" << false
                                                  << "\"https://shop.example.com\" is not a domain name"
                                                  << QStringList{"sd-1", "sd-2", "sd-3"};
        QTest::newRow("point a host") << "attach sd-1 site-3 www.lindqvist-ceramics.com" << true << ""
                                      << QStringList{"sd-1", "sd-2", "sd-3"};
        QTest::newRow("point a host outside the domain")
            << "attach sd-1 site-3 www.example.com" << false << "\"www.example.com\" is not a host of lindqvist-ceramics.com"
            << QStringList{"sd-1", "sd-2", "sd-3"};
        QTest::newRow("remove") << "remove sd-3" << true << "" << QStringList{"sd-1", "sd-2"};
        QTest::newRow("unlink") << "detach sh-2" << true << "" << QStringList{"sd-1", "sd-2", "sd-3"};
    }
    void writes()
    {
        QFETCH(QString, write);
        QFETCH(bool, taken);
        QFETCH(QString, error);
        QFETCH(QStringList, domains);
        loaded();
        f->server.clearRequests();
        const QStringList words = write.split(QLatin1Char(' '));
        const QString& verb = words[0];
        bool answered = true;
        if (verb == QLatin1String("connect"))
            answered = runTask(model->connectDomain(words[1], QStringLiteral("base_only")));
        else if (verb == QLatin1String("attach"))
            answered = runTask(model->attach(domainNamed(*model, words[1]), words[2], words[3]));
        else if (verb == QLatin1String("remove"))
            runTask(model->remove(domainNamed(*model, words[1])));
        else
            runTask(model->detach(model->hostsOf(QStringLiteral("sd-1")).at(1)));
        QCOMPARE(answered, taken);
        QCOMPARE(model->errorText(), error);
        QCOMPARE(idsOf(model->domains()), domains);
        QVERIFY(model->busyID().isEmpty());
        // Only the sheets' writes, taken, read the lists again.
        const bool reloads = taken && (verb == QLatin1String("connect") || verb == QLatin1String("attach"));
        QCOMPARE(f->server.requests("GET", listPath).size(), size_t(reloads ? 1 : 0));
        if (verb == QLatin1String("detach")) {
            QCOMPARE(model->hostsOf(QStringLiteral("sd-1")).size(), 1);
        }
        if (verb == QLatin1String("attach") && taken) {
            const QList<SiteHostname> hosts = model->hostsOf(QStringLiteral("sd-1"));
            QCOMPARE(hosts.size(), 3);
            QCOMPARE(hosts.last().attachStatus, QStringLiteral("pending"));
        }
    }

    // A check replaces the domain where it stands; the second on the probed domain validates it.
    void checksValidateInPlace()
    {
        loaded();
        model->toggleExpanded(QStringLiteral("sd-2"));
        runTask(model->verify(domainNamed(*model, QStringLiteral("sd-2"))));
        QCOMPARE(domainNamed(*model, QStringLiteral("sd-2")).statusLine(),
                 QStringLiteral("Ownership confirmed \u00B7 route not visible yet"));
        runTask(model->verify(domainNamed(*model, QStringLiteral("sd-2"))));
        QCOMPARE(idsOf(model->domains()), (QStringList{"sd-1", "sd-2", "sd-3"}));
        QCOMPARE(domainNamed(*model, QStringLiteral("sd-2")).statusLine(),
                 QStringLiteral("Verified \u00B7 certificate on its way"));
        // The open records stay open through reloads.
        loaded();
        QVERIFY(model->isExpanded(QStringLiteral("sd-2")));
        QVERIFY(!model->isExpanded(QStringLiteral("sd-3")));
    }

    // Busy marks the one domain being checked, and every write clears the line first.
    void busyAndTheErrorLine()
    {
        loaded();
        runTask(model->connectDomain(QStringLiteral("maya-studio.se"), QStringLiteral("base_only")));
        QVERIFY(!model->errorText().isEmpty());
        HeldReply held;
        LocalServer* server = &f->server;
        server->handle("POST", "/api/v2/user/site-domains/sd-3", [held, server](const httplib::Request& req, httplib::Response& res) {
            held.wait();
            server->answerByRoutes(req, res);
        });
        auto checking = model->verify(domainNamed(*model, QStringLiteral("sd-3")));
        QCOMPARE(model->busyID(), QStringLiteral("sd-3"));
        QVERIFY(model->errorText().isEmpty());
        held.release();
        QTRY_VERIFY(model->busyID().isEmpty());
        QCOMPARE(domainNamed(*model, QStringLiteral("sd-3")).statusLine(), QStringLiteral("We see neither record yet"));
    }

    // The one line through loads and writes: a write's failure stays until the next write or
    // load; a load's goes with the next load that reads every list and stands aside for a write.
    // Steps: "load", "load partly" (one list unreadable), "remove fails" (sd-3), "check" (sd-3).
    void theLineThroughLoadsAndWrites_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("error");
        const QString refused = QStringLiteral("The domain service is resting");
        QTest::newRow("a load starts the line over") << QStringList{"remove fails", "load"} << QString();
        QTest::newRow("a write's failure") << QStringList{"load partly", "remove fails"} << refused;
        QTest::newRow("an unreadable list's line goes with the next load")
            << QStringList{"load partly", "load"} << QString();
        QTest::newRow("a write puts an unreadable list's line aside")
            << QStringList{"load partly", "check"} << QString();
        QTest::newRow("the next write puts a write's failure away") << QStringList{"remove fails", "check"} << QString();
    }
    void theLineThroughLoadsAndWrites()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, error);
        loaded();
        for (const QString& step : steps) {
            if (step == QLatin1String("load")) {
                f->server.script("GET", listPath, {200, R"({"domains": [{"id": "sd-3"}], "hostnames": [], "sites": []})"});
                loaded();
            } else if (step == QLatin1String("load partly")) {
                f->server.script("GET", listPath, {200, R"({"domains": [{"id": 9}], "hostnames": [], "sites": []})"});
                loaded();
            } else if (step == QLatin1String("remove fails")) {
                f->server.script("DELETE", listPath + "/sd-3", {503, R"({"error": "The domain service is resting"})"});
                runTask(model->remove(domainNamed(*model, QStringLiteral("sd-3"))));
            } else {
                runTask(model->verify(domainNamed(*model, QStringLiteral("sd-3"))));
            }
        }
        QCOMPARE(model->errorText(), error);
        QVERIFY(!model->domains().isEmpty());
    }

    void signedOut()
    {
        loaded();
        runTask(f->client->postJSONRaw(QStringLiteral("api/v2/auth/logout"), JSONObject{}));
        loaded();
        QVERIFY(model->needsLogin());
        QVERIFY(model->errorText().isEmpty());
        QCOMPARE(model->domains().size(), 3); // kept, the sign-in hint shows over them
        // Elsewhere a refused session is an error like any other.
        runTask(model->remove(domainNamed(*model, QStringLiteral("sd-1"))));
        QVERIFY(!model->errorText().isEmpty());
        QCOMPARE(model->domains().size(), 3);
        // The next load clears the hint.
        f->signIn();
        loaded();
        QVERIFY(!model->needsLogin());
    }

    // The first load answering last is dropped; a load cancelled by leaving shows nothing.
    void supersededAndCancelledLoads()
    {
        loaded();
        HeldReply held;
        LocalServer* server = &f->server;
        auto calls = std::make_shared<std::atomic<int>>(0);
        server->handle("GET", listPath, [held, server, calls](const httplib::Request& req, httplib::Response& res) {
            if (calls->fetch_add(1) == 0) {
                held.wait();
                res.status = 200;
                res.set_content(R"({"domains": [{"id": "stale"}]})", "application/json");
                return;
            }
            server->answerByRoutes(req, res);
        });
        auto first = model->load();
        // The first request is held at the service before the second is sent: started at once,
        // the second could reach the service first and be the one held.
        QTRY_COMPARE(calls->load(), 1);
        runTask(model->load());
        QCOMPARE(idsOf(model->domains()), (QStringList{"sd-1", "sd-2", "sd-3"}));
        held.release();
        drainEvents();
        QTRY_COMPARE(calls->load(), 2);
        QCOMPARE(idsOf(model->domains()), (QStringList{"sd-1", "sd-2", "sd-3"}));
        QVERIFY(!model->isLoading());

        HeldReply heldAgain;
        calls->store(0);
        server->handle("GET", listPath, [heldAgain](const httplib::Request&, httplib::Response& res) {
            heldAgain.wait();
            res.status = 500;
            res.set_content(R"({"error": "late"})", "application/json");
        });
        QSignalSpy changes(model.get(), &SiteDomainsModel::changed);
        auto left = model->load();
        model->leave();
        heldAgain.release();
        drainEvents();
        QVERIFY(model->errorText().isEmpty());
        QCOMPARE(idsOf(model->domains()), (QStringList{"sd-1", "sd-2", "sd-3"}));
        QCOMPARE(changes.size(), 1); // the load's start; its end changed nothing
    }

    // A list that reads empty only because an item failed keeps what it showed; the others apply.
    void anUnreadableListKeepsWhatItShowed()
    {
        loaded();
        f->server.script("GET", listPath,
                         {200, R"({"domains": [{"id": "sd-1"}, {"id": 9}], "hostnames": [], "sites": [{"id": "only"}]})"});
        loaded();
        QCOMPARE(idsOf(model->domains()), (QStringList{"sd-1", "sd-2", "sd-3"}));
        QCOMPARE(model->errorText(), QStringLiteral("Could not load domains"));
        QVERIFY(model->hostnames().isEmpty());
        QCOMPARE(model->sites().size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestSiteDomainsModel)
#include "tst_SiteDomainsModel.moc"
