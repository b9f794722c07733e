// The hire of one ready-made employee against the stand-in: the sheet's texts, the details read
// each time the introduction shows and cleared by any failure, the hire's order (announcement,
// completion, close), a refused hire kept on the sheet, a first goal that was not saved, an
// answer without an identifier, and a hire that outlives its model.

#include "App/Shell/MarketplaceWiring.h"
#include "HeldReply.h"
#include "Net/Http/APIClient.h"
#include "Services/Foundation/NotificationHub.h"
#include "Services/Foundation/NotificationNames.h"
#include "StandInFixture.h"
#include "TestSupport.h"
#include "ViewModels/Marketplace/HireOnboardingModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

// QTest passes table cells through Qt's metatype system, and the sector, line and summary columns
// below hold optional strings.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

MarketplaceWorker plainWorker(std::optional<QString> sector = {}, std::optional<QList<MarketplaceSkill>> skills = {})
{
    MarketplaceWorker::Fields fields;
    fields.id = QStringLiteral("w1");
    fields.name = QStringLiteral("Ada Park");
    fields.sectorSlug = std::move(sector);
    fields.skills = std::move(skills);
    return MarketplaceWorker(std::move(fields));
}

// A body that is not a JSON object gives an empty object here. A lookup in it then yields an empty
// string, and the comparison in the test fails instead of the parse.
QJsonObject bodyOf(const RecordedRequest& request)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).object();
}

} // namespace

class TestHireOnboardingModel : public QObject {
    Q_OBJECT
    std::unique_ptr<StandInFixture> f;
    // The model gets this as a raw pointer, so the hub has to outlive it. The members are declared
    // in that order, and cleanup() resets them in the reverse one.
    std::unique_ptr<NotificationHub> hub;
    std::unique_ptr<HireOnboardingModel> model;
    // What a hire did, in order: "announced:<id>", "hired:<id>", "closed", "notice:<title>|<message>".
    QStringList events;

    MarketplaceWorker storefrontWorker(const QString& id)
    {
        const QList<MarketplaceWorker> page = runTask(MarketplaceService(*f->client).page({id}));
        if (page.isEmpty())
            qFatal("no such storefront employee");
        return page.first();
    }

    // Waits for the record before it builds the model, and reads no details: a test calls appear()
    // for that. A second call in the same test replaces the earlier model, whose connection goes
    // with it.
    void open(const QString& id, std::optional<HireTarget> team = {}, std::optional<HireTarget> project = {})
    {
        model = std::make_unique<HireOnboardingModel>(storefrontWorker(id), std::move(team), std::move(project),
                                                      hireOnboardingServices(*f->client), hub.get());
        connect(model.get(), &HireOnboardingModel::closeRequested, this, [this] { events << QStringLiteral("closed"); });
    }

    // The callbacks capture the test and not the model. They can therefore still write to the log
    // after model.reset(), which the two tests of a closed sheet at the end rely on.
    void hire()
    {
        model->hire([this](const QString& id) { events << QStringLiteral("hired:") + id; },
                    [this](const QString& title, const QString& message) {
                        events << QStringLiteral("notice:") + title + u'|' + message;
                    });
    }

    // The objectives of an employee's goals on the stand-in.
    QStringList goalsOf(const QString& id)
    {
        const QJsonObject reply = QJsonDocument::fromJson(
            runTask(f->client->getRaw(QStringLiteral("api/v2/custom-agents/") + id + QStringLiteral("/goals")))).object();
        QStringList out;
        for (const auto& goal : reply.value(u"goals").toArray())
            out << goal.toObject().value(u"objective").toString();
        return out;
    }

private Q_SLOTS:
    // No model is made here, since the tests differ in employee, team and project. Signing in
    // comes before any open(), which already sends a request.
    void init()
    {
        f = std::make_unique<StandInFixture>(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        f->signIn();
        hub = std::make_unique<NotificationHub>();
        // A payload without an object text is logged as "?". That keeps it apart from a present
        // but empty identifier, which gives "announced:" with nothing after the colon.
        hub->subscribe(NotificationNames::orvnAgentCreated, this, [this](const QVariantMap& payload) {
            events << QStringLiteral("announced:") + NotificationHub::objectText(payload).value_or(QStringLiteral("?"));
        });
        events.clear();
    }
    // The model goes first because it uses the hub and the fixture's client. Draining the events
    // before those two are reset lets queued work run while they still exist.
    void cleanup()
    {
        model.reset();
        drainEvents();
        hub.reset();
        f.reset();
    }

    // The expected texts wrap the name in U+2068 and U+2069, the marks that isolate its writing
    // direction from the sentence around it. They are part of the strings and have to be matched,
    // also in the upper-case heading.
    void texts()
    {
        open(QStringLiteral("mk-maps"), HireTarget{QStringLiteral("growth"), QStringLiteral("Growth")});
        QCOMPARE(model->title(), QStringLiteral("Hiring \u2068Local Review Responder\u2069"));
        QCOMPARE(model->stepText(), QStringLiteral("Step 1 of 2"));
        QCOMPARE(model->joiningText(), std::optional<QString>(QStringLiteral("Joining \u2068Growth\u2069")));
        QCOMPARE(model->whatHeading(), QStringLiteral("WHAT \u2068LOCAL REVIEW RESPONDER\u2069 DOES"));
        QCOMPARE(model->goalTitle(), QStringLiteral("Set \u2068Local Review Responder\u2069's first goal"));
        QCOMPARE(model->suggestions().size(), 8);
        model->next();
        QCOMPARE(model->stepText(), QStringLiteral("Step 2 of 2"));
        model->next(); // there is no third step
        QCOMPARE(model->step(), 2);

        // A project alone shows no chip.
        open(QStringLiteral("mk-maps"), std::nullopt, HireTarget{QStringLiteral("ceramics-webshop"), QStringLiteral("Ceramics")});
        QVERIFY(!model->joiningText());
    }

    void sectorAndSkills_data()
    {
        QTest::addColumn<std::optional<QString>>("sector");
        QTest::addColumn<std::optional<QString>>("line");
        QTest::newRow("none") << std::optional<QString>() << std::optional<QString>();
        // The optional is present but holds an empty string. It must give no line, just like an
        // absent sector, and not an empty one.
        QTest::newRow("empty") << std::optional<QString>(QString()) << std::optional<QString>();
        // Underscore and hyphen both become blanks and the words get capitals: real_estate-agents
        // turns into Real Estate Agents.
        QTest::newRow("underscores and hyphens") << std::optional<QString>(QStringLiteral("real_estate-agents"))
                                                 << std::optional<QString>(QStringLiteral("Real Estate Agents"));
    }
    void sectorAndSkills()
    {
        QFETCH(std::optional<QString>, sector);
        QFETCH(std::optional<QString>, line);
        QList<MarketplaceSkill> skills;
        for (int i = 1; i <= 7; ++i)
            skills.append({QStringLiteral("skill %1").arg(i), std::nullopt});
        // With the two insertions the list has nine entries: skill 1, skill 2, an empty name, an
        // absent name, then skill 3 to skill 7. Six names are expected, so unnamed entries must be
        // dropped before the limit is counted; taking the first six entries and then dropping
        // would leave only skill 1 to skill 4.
        skills.insert(2, {QString(), std::nullopt});
        skills.insert(3, {std::nullopt, QStringLiteral("nameless")});
        HireOnboardingModel hire(plainWorker(sector, skills), std::nullopt, std::nullopt,
                                 hireOnboardingServices(*f->client), hub.get());
        QCOMPARE(hire.sectorLine(), line);
        QCOMPARE(hire.skillNames(),
                 (QStringList{"skill 1", "skill 2", "skill 3", "skill 4", "skill 5", "skill 6"}));
        // An employee whose list of skills is absent altogether gives an empty list of names.
        HireOnboardingModel bare(plainWorker(), std::nullopt, std::nullopt, hireOnboardingServices(*f->client),
                                 hub.get());
        QVERIFY(bare.skillNames().isEmpty());
    }

    // A count of zero drops its part and the separator with it, and two zeros give no line at all
    // rather than an empty one. Singular and plural are chosen for each count by itself, as in 2
    // constraints next to 1 knowledge source.
    void summaryLine_data()
    {
        QTest::addColumn<int>("constraints");
        QTest::addColumn<int>("sources");
        QTest::addColumn<std::optional<QString>>("summary");
        QTest::newRow("neither") << 0 << 0 << std::optional<QString>();
        QTest::newRow("one constraint") << 1 << 0 << std::optional<QString>(QStringLiteral("1 constraint"));
        QTest::newRow("both") << 2 << 1 << std::optional<QString>(QStringLiteral("2 constraints \u00B7 1 knowledge source"));
        QTest::newRow("sources alone") << 0 << 3 << std::optional<QString>(QStringLiteral("3 knowledge sources"));
    }
    void summaryLine()
    {
        QFETCH(int, constraints);
        QFETCH(int, sources);
        QFETCH(std::optional<QString>, summary);
        QCOMPARE(HireOnboardingModel::summaryText(constraints, sources), summary);
    }

    void footerLabel_data()
    {
        QTest::addColumn<QString>("goal");
        QTest::addColumn<QString>("label");
        QTest::newRow("nothing") << QString() << QStringLiteral("Hire without a goal");
        QTest::newRow("blanks and tabs") << QStringLiteral("  \t ") << QStringLiteral("Hire without a goal");
        // The label takes line breaks for text, unlike blanks and tabs. The hire decides by itself
        // whether a goal is saved; aGoalOfLineBreaksIsNotSaved covers that side.
        QTest::newRow("line breaks only") << QStringLiteral("\n\n") << QStringLiteral("Hire & set goal");
        QTest::newRow("text") << QStringLiteral(" Answer every review ") << QStringLiteral("Hire & set goal");
    }
    void footerLabel()
    {
        QFETCH(QString, goal);
        QFETCH(QString, label);
        open(QStringLiteral("mk-maps"));
        model->setGoal(goal);
        QCOMPARE(model->hireLabel(), label);
    }

    void detailsLoadEachTimeTheIntroductionShows()
    {
        open(QStringLiteral("mk-maps"));
        QVERIFY(!model->detail());
        // appear() merely starts the read, so the details have to be waited for.
        model->appear();
        QTRY_VERIFY(model->detail());
        // This employee has ten steps: eight are shown and the remaining two are counted in the
        // text below.
        QCOMPARE(model->shownSteps().size(), 8);
        QCOMPARE(model->moreStepsText(), std::optional<QString>(QStringLiteral("+ 2 more steps")));
        QCOMPARE(model->summaryText(), std::optional<QString>(QStringLiteral("2 constraints \u00B7 1 knowledge source")));

        // Leaving the introduction drops the details; coming back reads them again.
        model->next();
        QVERIFY(!model->detail());
        model->back();
        QTRY_VERIFY(model->detail());
        // One request came from appear() and one from back(); next() sends none.
        QCOMPARE(f->server.requests("GET", "/api/v2/marketplace/mk-maps").size(), size_t(2));

        // A read that fails clears the details that an earlier one brought.
        model->next();
        // The failure has to be scripted before back(), because that call starts the read.
        f->server.script("GET", "/api/v2/marketplace/mk-maps", {500, R"({"error": "busy"})"});
        model->back();
        QTRY_COMPARE(f->server.requests("GET", "/api/v2/marketplace/mk-maps").size(), size_t(3));
        drainEvents();
        QVERIFY(!model->detail());
    }

    void leavingBeforeTheDetailsComeDropsThem()
    {
        // The handler gets its own copy of the gate, yet release() on the test's copy lets it go.
        // The reply thus waits on the server's side while the test goes on, and then the normal
        // route answers.
        const HeldReply held;
        LocalServer* server = &f->server;
        server->handle("GET", "/api/v2/marketplace/mk-maps", [held, server](const httplib::Request& req, httplib::Response& res) {
            held.wait();
            server->answerByRoutes(req, res);
        });
        open(QStringLiteral("mk-maps"));
        model->appear();
        // The request must have arrived before the introduction is left. Otherwise the test could
        // pass without a reply ever being on its way.
        QTRY_COMPARE(f->server.requests("GET", "/api/v2/marketplace/mk-maps").size(), size_t(1));
        model->next();
        held.release();
        drainEvents();
        // Nothing visible marks a dropped reply, so there is no condition to wait for. The pause
        // gives a late one time to land wrongly.
        QTest::qWait(50);
        QVERIFY(!model->detail());
    }

    void aDetailThatFailsShowsNone()
    {
        open(QStringLiteral("mk-etsy"));
        model->appear();
        QTRY_COMPARE(f->server.requests("GET", "/api/v2/marketplace/mk-etsy").size(), size_t(1));
        drainEvents();
        QVERIFY(!model->detail());
    }

    void hiresAnnouncesCompletesAndCloses()
    {
        open(QStringLiteral("mk-maps"), HireTarget{QStringLiteral("growth"), QStringLiteral("Growth")});
        model->next();
        model->setGoal(QStringLiteral("  Answer every new review within a day\n"));
        // Connected before the hire, so the spy sees both changes: on when it starts and off when
        // it ends.
        QSignalSpy hiring(model.get(), &HireOnboardingModel::hiringChanged);
        hire();
        QVERIFY(model->isHiring());
        QTRY_COMPARE(events.size(), 3);
        const QString id = events.at(0).section(u':', 1);
        QVERIFY(!id.isEmpty());
        QCOMPARE(events, (QStringList{QStringLiteral("announced:") + id, QStringLiteral("hired:") + id, QStringLiteral("closed")}));
        QVERIFY(!model->isHiring());
        QCOMPARE(hiring.count(), 2);
        // The team's slug went with the hire, and the goal, trimmed, to the employee itself.
        const auto clones = f->server.requests("POST", "/api/v2/custom-agents/mk-maps/clone");
        QCOMPARE(clones.size(), size_t(1));
        QCOMPARE(bodyOf(clones.front()).value(u"team_slug").toString(), QStringLiteral("growth"));
        QCOMPARE(goalsOf(id).value(0), QStringLiteral("Answer every new review within a day"));
    }

    void aGoalOfLineBreaksIsNotSaved()
    {
        open(QStringLiteral("mk-maps"));
        // Trimming leaves nothing of this goal, so the hire runs to its three usual events without
        // a PUT for the new employee. The test also hires from the first step: next() is not
        // required before hire().
        model->setGoal(QStringLiteral("\n \n"));
        hire();
        QTRY_COMPARE(events.size(), 3);
        QVERIFY(f->server.requests("PUT", "/api/v2/custom-agents/" + events.at(0).section(u':', 1).toStdString() + "/goal").empty());
    }

    void aRefusedHireStaysOnTheSheet()
    {
        open(QStringLiteral("mk-shopify"));
        model->next();
        model->setGoal(QStringLiteral("Launch the spring collection"));
        hire();
        // This wait works because hire() sets the flag before it returns; otherwise the condition
        // would hold at once and the checks below would run too early.
        QTRY_VERIFY(!model->isHiring());
        QCOMPARE(model->error(), std::optional<QString>(QStringLiteral("Connect a Shopify store before hiring Shop Launch Assistant.")));
        // A refusal while the sheet is open is told by error() alone. There is no announcement, no
        // completion, no close and no notice, and the step and the typed goal stay for another
        // try.
        QVERIFY(events.isEmpty());
        QCOMPARE(model->step(), 2);
        QCOMPARE(model->goal(), QStringLiteral("Launch the spring collection"));

        // The next attempt clears the text first.
        QSignalSpy errors(model.get(), &HireOnboardingModel::errorChanged);
        hire();
        // The old text is cleared within hire() itself, before any answer can arrive. The spy was
        // connected after the first refusal, so the one change it has counted is that clearing.
        QCOMPARE(errors.count(), 1);
        QVERIFY(!model->error());
        QTRY_VERIFY(!model->isHiring());
        QVERIFY(model->error());
    }

    void aFirstGoalThatWasNotSavedIsSaid()
    {
        open(QStringLiteral("mk-telegram"));
        model->setGoal(QStringLiteral("Welcome every new member"));
        hire();
        QTRY_COMPARE(events.size(), 4);
        const QString id = events.at(0).section(u':', 1);
        // A goal that cannot be saved does not undo the hire: completion and close come as usual,
        // and the notice follows as the fourth event.
        QCOMPARE(events.mid(1, 2), (QStringList{QStringLiteral("hired:") + id, QStringLiteral("closed")}));
        // The notice has a fixed sentence, a colon and then the reason. The name is isolated in
        // the sentence but stands bare in the reason.
        QCOMPARE(events.at(3), QStringLiteral("notice:Could not save the first goal|\u2068Telegram Community Host\u2069 was hired, "
                                              "but its first goal was not saved: Goals are paused while Telegram Community "
                                              "Host joins its groups."));
    }

    void anAnswerWithoutAnIdentifierSavesNoGoal()
    {
        f->server.script("POST", "/api/v2/custom-agents/mk-maps/clone", {201, R"({"ok": true})"});
        open(QStringLiteral("mk-maps"));
        model->setGoal(QStringLiteral("Answer every review"));
        hire();
        QTRY_COMPARE(events.size(), 4);
        // The identifier is empty but present, so the log says "announced:" and not "?". The hire
        // still completes and closes.
        QCOMPARE(events.mid(0, 3), (QStringList{QStringLiteral("announced:"), QStringLiteral("hired:"), QStringLiteral("closed")}));
        // No reason follows this time, so the sentence ends with a full stop where the test above
        // has a colon.
        QCOMPARE(events.at(3), QStringLiteral("notice:Could not save the first goal|\u2068Local Review Responder\u2069 was hired, "
                                              "but its first goal was not saved."));
        // Searches the whole request log, because a goal saved under an empty identifier would
        // have gone to a path the test cannot name in advance.
        for (const RecordedRequest& request : f->server.requests())
            QVERIFY2(request.method != "PUT", request.path.c_str());
    }

    void theHireOutlivesItsModel()
    {
        const HeldReply held;
        LocalServer* server = &f->server;
        server->handle("POST", "/api/v2/custom-agents/mk-maps/clone", [held, server](const httplib::Request& req, httplib::Response& res) {
            held.wait();
            server->answerByRoutes(req, res);
        });
        open(QStringLiteral("mk-maps"));
        model->setGoal(QStringLiteral("Answer every review"));
        hire();
        // The hire has to be under way on the server before the model goes; otherwise the test
        // would not show that a running hire survives.
        QTRY_COMPARE(f->server.requests("POST", "/api/v2/custom-agents/mk-maps/clone").size(), size_t(1));
        model.reset(); // the sheet closed by hand
        held.release();
        // Two events instead of three: "closed" is a signal of the model and went with it, while
        // the announcement and the completion do not need the model.
        QTRY_COMPARE(events.size(), 2);
        const QString id = events.at(0).section(u':', 1);
        QCOMPARE(events.at(1), QStringLiteral("hired:") + id);
        QCOMPARE(goalsOf(id).value(0), QStringLiteral("Answer every review"));
    }

    // With the sheet gone there is no error() to show the refusal on, so the same text arrives as
    // a notice instead. Compare aRefusedHireStaysOnTheSheet, where the log stays empty.
    void aRefusalAfterTheSheetClosedIsSaid()
    {
        const HeldReply held;
        LocalServer* server = &f->server;
        server->handle("POST", "/api/v2/custom-agents/mk-shopify/clone", [held, server](const httplib::Request& req, httplib::Response& res) {
            held.wait();
            server->answerByRoutes(req, res);
        });
        open(QStringLiteral("mk-shopify"));
        hire();
        QTRY_COMPARE(f->server.requests("POST", "/api/v2/custom-agents/mk-shopify/clone").size(), size_t(1));
        model.reset();
        held.release();
        QTRY_COMPARE(events.size(), 1);
        QCOMPARE(events.at(0), QStringLiteral("notice:Could not hire this employee|Connect a Shopify store before hiring Shop Launch Assistant."));
    }
};

// The tests need an event loop but no window, so this main creates a core application. The class
// is declared in a source file, which is why its moc output is included below.
QTEST_GUILESS_MAIN(TestHireOnboardingModel)
#include "tst_HireOnboardingModel.moc"
