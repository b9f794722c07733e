/*
 * Drives the team settings model against scripted HTTP replies and checks both ends of an
 * operation: the JSON body that reached the server, and the notice, error and hub post that came
 * out of the model. Rows are fed in by the _data functions, and every rename or member action row
 * builds its own server, hub and model, so request and post counts start at zero. The slug rules
 * are tested separately through a static function that needs neither server nor hub.
 */
#include "Services/NotificationHub.h"
#include "Services/NotificationNames.h"
#include "TestSupport.h"
#include "ViewModels/TeamMenuViewModel.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

// The member operations of a team's settings model, against a loopback server.
class TestTeamMenuViewModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void renameMember_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sentName"); // "" when nothing is sent
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("announced");
        // The typed text is trimmed, lower-cased and hyphenated to seo-writer, and the team's
        // growth is appended for the request only: seo-writer-growth is sent, while the notice
        // shows the handle without the suffix.
        QTest::newRow("a handle gets the team suffix") << " SEO Writer " << "seo-writer-growth" << 200
                                                       << "Renamed to @seo-writer" << "" << true;
        // With no letter or digit left there is no handle, so the model reports the error itself.
        // The status of 0 is a filler, as no request is made to receive it.
        QTest::newRow("punctuation only is refused") << "!!! ..." << "" << 0 << "" << "Handle can't be empty" << false;
        QTest::newRow("blanks only are refused") << "   " << "" << 0 << "" << "Handle can't be empty" << false;
        // The post to the hub doesn't depend on success: a 409 leaves the notice empty, shows the
        // service's text as the error and still announces once.
        QTest::newRow("a refused rename still announces") << "Lead" << "lead-growth" << 409 << ""
                                                          << "That name is taken." << true;
    }
    void renameMember()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sentName);
        QFETCH(int, status);
        QFETCH(QString, notice);
        QFETCH(QString, error);
        QFETCH(bool, announced);
        LoopbackFixture loop;
        NotificationHub hub;
        // The spy has to be connected before the rename runs, because it records only the posts
        // made after its construction.
        QSignalSpy posted(&hub, &NotificationHub::posted);
        loop.server.script("PATCH", "/api/v2/custom-agents/a1",
                           {status, status == 200 ? "{}" : R"({"error": "That name is taken."})"});
        TeamMenuViewModel team(QStringLiteral("growth"), QStringLiteral("growth"), *loop.client, &hub);
        runTask(team.renameMember(QStringLiteral("a1"), typed));
        const auto patches = loop.server.requests("PATCH", "/api/v2/custom-agents/a1");
        if (sentName.isEmpty()) {
            QCOMPARE(patches.size(), size_t(0));
        } else {
            // This check comes before patches[0] is read: a failing QCOMPARE returns from the
            // test, so an empty list is not indexed.
            QCOMPARE(patches.size(), size_t(1));
            QCOMPARE(QJsonDocument::fromJson(QByteArray::fromStdString(patches[0].body)).object(),
                     (QJsonObject{{"name", sentName}}));
        }
        // An absent notice or error is turned into an empty string, which lets the rows write ""
        // for none.
        QCOMPARE(team.notice().value_or(QString()), notice);
        QCOMPARE(team.error().value_or(QString()), error);
        QVERIFY(!team.isBusy());
        QCOMPARE(posted.size(), announced ? 1 : 0);
        if (announced)
            QCOMPARE(posted.first().at(0).toString(), NotificationNames::orvnAgentsChanged);
    }

    void memberAction_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("error");
        QTest::newRow("remove") << "remove" << 200 << "Member removed" << "";
        QTest::newRow("another action") << "pause" << 200 << "Member paused" << "";
        QTest::newRow("a failure") << "remove" << 404 << "" << "Member not found";
    }
    void memberAction()
    {
        QFETCH(QString, action);
        QFETCH(int, status);
        QFETCH(QString, notice);
        QFETCH(QString, error);
        LoopbackFixture loop;
        NotificationHub hub;
        QSignalSpy posted(&hub, &NotificationHub::posted);
        loop.server.script("PATCH", "/api/v2/teams/growth/members/a1",
                           {status, status == 200 ? "{}" : R"({"error": "Member not found"})"});
        TeamMenuViewModel team(QStringLiteral("growth"), QStringLiteral("growth"), *loop.client, &hub);
        runTask(team.memberAction(QStringLiteral("a1"), action));
        const auto patches = loop.server.requests("PATCH", "/api/v2/teams/growth/members/a1");
        QCOMPARE(patches.size(), size_t(1));
        // Whole objects are compared, so an additional key in the body would fail as well as a
        // wrong action.
        QCOMPARE(QJsonDocument::fromJson(QByteArray::fromStdString(patches[0].body)).object(),
                 (QJsonObject{{"action", action}}));
        QCOMPARE(team.notice().value_or(QString()), notice);
        QCOMPARE(team.error().value_or(QString()), error);
        // The failure row expects the post too: a 404 announces just as a 200 does.
        QCOMPARE(posted.size(), 1);
    }

    void handleSlugs_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("slug");
        QTest::newRow("words") << "Sales Lead" << "sales-lead";
        QTest::newRow("accents fold") << QStringLiteral("Chloé") << "chloe";
        QTest::newRow("the word group itself") << "Group" << "group";
        // Dash and punctuation are all dropped, and the result is an empty string rather than a
        // lone hyphen.
        QTest::newRow("nothing to keep") << QStringLiteral("—!?") << "";
    }
    void handleSlugs()
    {
        QFETCH(QString, typed);
        QFETCH(QString, slug);
        QCOMPARE(TeamMenuViewModel::handleSlug(typed), slug);
    }
};

QTEST_GUILESS_MAIN(TestTeamMenuViewModel)
#include "tst_TeamMenuViewModel.moc"
