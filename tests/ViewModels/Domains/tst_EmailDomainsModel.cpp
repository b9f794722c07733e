// The sending domains page's model against the stand-in: the seeded list, the add with its
// marker held through the reload, a check in place and one whose domain went meanwhile, a
// local removal, every failure on the one line, a refused session, a draft of line breaks,
// and loads that are superseded or cancelled.

#include "HeldReply.h"
#include "IdsOf.h"
#include "Net/Http/APIClient.h"
#include "StandInFixture.h"
#include "TestSupport.h"
#include "ViewModels/Domains/EmailDomainsModel.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

namespace {

const std::string listPath = "/api/v2/user/email-domains";

const EmailDomain& domainNamed(const EmailDomainsModel& model, const QString& id)
{
    for (const EmailDomain& domain : model.domains())
        if (domain.id == id)
            return domain;
    qFatal("no such domain");
}

QJsonObject bodyOf(const RecordedRequest& request)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).object();
}

const QStringList seeded{"md-1", "md-2", "md-3"};

} // namespace

class TestEmailDomainsModel : public QObject {
    Q_OBJECT
    std::unique_ptr<StandInFixture> f;
    std::unique_ptr<EmailDomainsModel> model;

    void loaded()
    {
        runTask(model->load());
        QVERIFY(!model->isLoading());
    }

    // The next request to `path` waits until `held` is released, then the routes answer it.
    void hold(const char* method, const std::string& path, const HeldReply& held)
    {
        LocalServer* server = &f->server;
        server->handle(method, path, [held, server](const httplib::Request& req, httplib::Response& res) {
            held.wait();
            server->answerByRoutes(req, res);
        });
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<StandInFixture>(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        f->signIn();
        model = std::make_unique<EmailDomainsModel>(EmailDomainsModel::Services{EmailDomainService(*f->client)});
    }
    void cleanup()
    {
        model.reset();
        drainEvents();
        f.reset();
    }

    void seededList()
    {
        QVERIFY(model->isLoading()); // before the first reply
        loaded();
        QCOMPARE(idsOf(model->domains()), seeded);
        const EmailDomain& pending = domainNamed(*model, QStringLiteral("md-2"));
        QCOMPARE(pending.records.size(), 3);
        QCOMPARE(pending.records[0].priority, std::optional<qint64>(10));
        QCOMPARE(pending.records[0].ttl, std::optional<QString>(QStringLiteral("3600")));
        QCOMPARE(pending.records[1].ttl, std::optional<QString>(QStringLiteral("auto")));
        QVERIFY(model->errorText().isEmpty());
        QVERIFY(!model->needsLogin());
    }

    // The draft goes out trimmed and lower-cased with no region; the form closes and the
    // marker stays "connect" until the list came again.
    void addHoldsTheMarkerThroughTheReload()
    {
        loaded();
        model->openForm();
        model->setDraft(QStringLiteral(" \t Mail.Example.COM \n"));
        QVERIFY(model->canAdd());
        f->server.clearRequests();
        HeldReply held;
        hold("GET", listPath, held);
        auto adding = model->add();
        QVERIFY(model->isAdding());
        QVERIFY(!model->canAdd());
        QTRY_VERIFY(!model->isFormOpen());
        QVERIFY(model->draft().isEmpty());
        QVERIFY(model->isLoading());
        QCOMPARE(model->busyID(), QStringLiteral("connect"));
        QCOMPARE(idsOf(model->domains()), seeded);
        held.release();
        QTRY_VERIFY(model->busyID().isEmpty());
        QCOMPARE(idsOf(model->domains()), (QStringList{"md-1", "md-2", "md-3", "md-4"}));
        const auto posted = f->server.requests("POST", listPath);
        QCOMPARE(posted.size(), size_t(1));
        QCOMPARE(bodyOf(posted.front()), (QJsonObject{{"domain", "mail.example.com"}}));
        QCOMPARE(f->server.requests("GET", listPath).size(), size_t(1));
    }

    // What "Add domain" allows: blanks only keep it disabled; line breaks count as written.
    void addButtonsDraftTest_data()
    {
        QTest::addColumn<QString>("draft");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("spaces and tabs") << " \t  " << false;
        QTest::newRow("line breaks") << "\n\n" << true;
        QTest::newRow("a name") << "  a.se " << true;
    }
    void addButtonsDraftTest()
    {
        QFETCH(QString, draft);
        QFETCH(bool, enabled);
        model->setDraft(draft);
        QCOMPARE(model->canAdd(), enabled);
    }

    // Each refused add: the service's words (or the client's) on the line, the form open with
    // the typed text.
    void refusedAdds_data()
    {
        QTest::addColumn<QString>("draft");
        QTest::addColumn<QString>("error");
        QTest::newRow("line breaks only: sent empty") << "\n\n" << "A domain is required";
        QTest::newRow("already there") << "Maya-Studio.se" << "That domain is already connected";
        QTest::newRow("not a domain") << "https://mail.example.com" << "\"https://mail.example.com\" is not a domain name";
    }
    void refusedAdds()
    {
        QFETCH(QString, draft);
        QFETCH(QString, error);
        loaded();
        model->openForm();
        model->setDraft(draft);
        f->server.clearRequests();
        runTask(model->add());
        QCOMPARE(model->errorText(), error);
        QVERIFY(model->isFormOpen());
        QCOMPARE(model->draft(), draft);
        QVERIFY(model->busyID().isEmpty());
        QCOMPARE(idsOf(model->domains()), seeded);
        const auto posted = f->server.requests("POST", listPath);
        QCOMPARE(posted.size(), size_t(1));
        QCOMPARE(bodyOf(posted.front()).value(QStringLiteral("domain")).toString(), draft.trimmed().toLower());
        QCOMPARE(f->server.requests("GET", listPath).size(), size_t(0));
    }

    // A check replaces the domain where it stands; the second check verifies the pending one.
    // Unfolded records stay unfolded through reloads.
    void checksInPlace()
    {
        loaded();
        model->toggleExpanded(QStringLiteral("md-2"));
        runTask(model->verify(domainNamed(*model, QStringLiteral("md-2"))));
        QCOMPARE(domainNamed(*model, QStringLiteral("md-2")).status, QStringLiteral("pending"));
        runTask(model->verify(domainNamed(*model, QStringLiteral("md-2"))));
        QCOMPARE(idsOf(model->domains()), seeded);
        QCOMPARE(domainNamed(*model, QStringLiteral("md-2")).statusLine(),
                 QStringLiteral("Verified \u2014 mail goes out from this domain"));
        QCOMPARE(f->server.requests("GET", listPath).size(), size_t(1));
        loaded();
        QVERIFY(model->isExpanded(QStringLiteral("md-2")));
        QVERIFY(!model->isExpanded(QStringLiteral("md-3")));
    }

    // A check whose domain left the list meanwhile (a reload without it) drops its answer.
    void aCheckOfAVanishedDomain()
    {
        loaded();
        HeldReply held;
        hold("POST", listPath + "/md-3", held);
        auto checking = model->verify(domainNamed(*model, QStringLiteral("md-3")));
        QCOMPARE(model->busyID(), QStringLiteral("md-3"));
        f->server.script("GET", listPath, {200, R"({"domains": [{"id": "md-1"}, {"id": "md-2"}]})"});
        runTask(model->load());
        const QList<EmailDomain> reloaded = model->domains();
        QCOMPARE(idsOf(reloaded), (QStringList{"md-1", "md-2"}));
        held.release();
        QTRY_VERIFY(model->busyID().isEmpty());
        QCOMPARE(model->domains(), reloaded);
        QVERIFY(model->errorText().isEmpty());
    }

    // Removal is local: no list read again, the unfolded id kept.
    void removeIsLocal()
    {
        loaded();
        model->toggleExpanded(QStringLiteral("md-2"));
        f->server.clearRequests();
        runTask(model->remove(domainNamed(*model, QStringLiteral("md-2"))));
        QCOMPARE(idsOf(model->domains()), (QStringList{"md-1", "md-3"}));
        QVERIFY(model->isExpanded(QStringLiteral("md-2")));
        QCOMPARE(f->server.requests("GET", listPath).size(), size_t(0));
        QCOMPARE(f->server.requests("DELETE", listPath + "/md-2").size(), size_t(1));
    }

    // Each operation's failure on the line: the service's words, the client's text for a
    // reply it could not read, and the operation's own sentence for an error without words.
    void failureTexts_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        const QByteArray words = R"({"error": "Mail is resting"})";
        QTest::newRow("load, the service's words") << "load" << 503 << words << "Mail is resting";
        QTest::newRow("load, an unreadable list") << "load" << 200 << QByteArray("[]") << "Unexpected response: ";
        QTest::newRow("add, the service's words") << "add" << 503 << words << "Mail is resting";
        QTest::newRow("add, an empty object") << "add" << 201 << QByteArray("{}") << "Unexpected response: ";
        QTest::newRow("check, the service's words") << "check" << 503 << words << "Mail is resting";
        QTest::newRow("check, an empty object") << "check" << 200 << QByteArray("{}") << "Could not check this domain";
        QTest::newRow("remove, the service's words") << "remove" << 503 << words << "Mail is resting";
    }
    void failureTexts()
    {
        QFETCH(QString, operation);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        loaded();
        const ScriptedReply reply{status, body.toStdString()};
        if (operation == QLatin1String("load")) {
            f->server.script("GET", listPath, reply);
            loaded();
        } else if (operation == QLatin1String("add")) {
            f->server.script("POST", listPath, reply);
            model->setDraft(QStringLiteral("a.se"));
            runTask(model->add());
        } else if (operation == QLatin1String("check")) {
            f->server.script("POST", listPath + "/md-2", reply);
            runTask(model->verify(domainNamed(*model, QStringLiteral("md-2"))));
            QCOMPARE(domainNamed(*model, QStringLiteral("md-2")).status, QStringLiteral("pending"));
        } else {
            f->server.script("DELETE", listPath + "/md-2", reply);
            runTask(model->remove(domainNamed(*model, QStringLiteral("md-2"))));
        }
        QCOMPARE(idsOf(model->domains()), seeded); // nothing blanked, nothing removed
        QVERIFY2(model->errorText().startsWith(error), qPrintable(model->errorText()));
        QVERIFY(!model->errorText().isEmpty());
        QVERIFY(model->busyID().isEmpty());
        // The next operation clears the line first.
        runTask(model->verify(domainNamed(*model, QStringLiteral("md-1"))));
        QVERIFY(model->errorText().isEmpty());
    }

    // The one line through loads and writes: a load's failure goes with the next load that
    // succeeds and stands aside for a write; a write's stays until the next write or load.
    // Steps: "load", "load fails", "remove fails" (md-2), "check" (md-1).
    void theLineThroughLoadsAndWrites_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("error");
        const QString resting = QStringLiteral("Mail is resting");
        QTest::newRow("a load's failure goes with the next load") << QStringList{"load fails", "load"} << QString();
        QTest::newRow("a load's failure stays through a failed load")
            << QStringList{"load fails", "load fails"} << resting;
        QTest::newRow("a load starts the line over") << QStringList{"remove fails", "load"} << QString();
        QTest::newRow("a write puts a load's failure aside") << QStringList{"load fails", "check"} << QString();
        QTest::newRow("a load failing after a write says so")
            << QStringList{"load fails", "check", "load fails"} << resting;
    }
    void theLineThroughLoadsAndWrites()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, error);
        loaded();
        for (const QString& step : steps) {
            if (step == QLatin1String("load")) {
                f->server.script("GET", listPath, {200, R"({"domains": [{"id": "md-1"}, {"id": "md-2"}]})"});
                loaded();
            } else if (step == QLatin1String("load fails")) {
                f->server.script("GET", listPath, {503, R"({"error": "Mail is resting"})"});
                loaded();
            } else if (step == QLatin1String("remove fails")) {
                f->server.script("DELETE", listPath + "/md-2", {503, R"({"error": "Mail is resting"})"});
                runTask(model->remove(domainNamed(*model, QStringLiteral("md-2"))));
            } else {
                runTask(model->verify(domainNamed(*model, QStringLiteral("md-1"))));
            }
        }
        QCOMPARE(model->errorText(), error);
        QVERIFY(!model->domains().isEmpty());
    }

    // A 401 of the list asks to sign in and shows no error; elsewhere a refused session is
    // an error like any other; the next load that succeeds brings the content back.
    void signedOut()
    {
        loaded();
        runTask(f->client->postJSONRaw(QStringLiteral("api/v2/auth/logout"), JSONObject{}));
        loaded();
        QVERIFY(model->needsLogin());
        QVERIFY(model->errorText().isEmpty());
        runTask(model->remove(domainNamed(*model, QStringLiteral("md-1"))));
        QVERIFY(!model->errorText().isEmpty());
        QVERIFY(model->needsLogin());
        QCOMPARE(idsOf(model->domains()), seeded);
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
        QTRY_COMPARE(calls->load(), 1); // the first is at the service before the second leaves
        runTask(model->load());
        QCOMPARE(idsOf(model->domains()), seeded);
        held.release();
        QTRY_COMPARE(calls->load(), 2);
        drainEvents();
        QCOMPARE(idsOf(model->domains()), seeded);
        QVERIFY(!model->isLoading());

        HeldReply heldAgain;
        server->handle("GET", listPath, [heldAgain](const httplib::Request&, httplib::Response& res) {
            heldAgain.wait();
            res.status = 500;
            res.set_content(R"({"error": "late"})", "application/json");
        });
        QSignalSpy changes(model.get(), &EmailDomainsModel::changed);
        auto left = model->load();
        model->leave();
        heldAgain.release();
        drainEvents();
        QVERIFY(model->errorText().isEmpty());
        QCOMPARE(idsOf(model->domains()), seeded);
        QCOMPARE(changes.size(), 1); // the load's start; its end changed nothing
    }

    // An add outlives its model: it reaches the service, and nothing of the model is touched.
    void anAddOutlivesItsModel()
    {
        loaded();
        HeldReply held;
        hold("POST", listPath, held);
        model->setDraft(QStringLiteral("late.example.com"));
        auto adding = model->add();
        model.reset();
        held.release();
        QTRY_COMPARE(f->server.requests("POST", listPath).size(), size_t(1));
        EmailDomainsModel again{{EmailDomainService(*f->client)}};
        const auto listed = [&again] {
            runTask(again.load());
            return again.domains().size();
        };
        QTRY_COMPARE(listed(), qsizetype(4));
    }
};

QTEST_GUILESS_MAIN(TestEmailDomainsModel)
#include "tst_EmailDomainsModel.moc"
