#include "Core/Foundation/DecodeError.h"
#include "Models/Projects/ProjectMemberTexts.h"
#include "ProjectScreenBench.h"
#include "Services/Projects/ProjectService.h"
#include "ViewModels/Projects/ProjectAddMemberSheetModel.h"
#include "ViewModels/Projects/ProjectPeopleModel.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

const QString webshop = QStringLiteral("ceramics-webshop");
const QString fair = QStringLiteral("spring-trade-fair");

std::optional<ProjectMember> named(const QList<ProjectMember>& members, const QString& title)
{
    for (const ProjectMember& m : members)
        if (ProjectMemberTexts::title(m) == title)
            return m;
    return std::nullopt;
}

QStringList titles(const QList<ProjectMember>& members)
{
    QStringList out;
    for (const ProjectMember& m : members)
        out << ProjectMemberTexts::title(m);
    return out;
}

} // namespace

// Who works in a project, over the stand-in service: taking a participant out after the
// owner confirms it, the refusals worded by their codes, one removal at a time, a change
// answered unreadably, and what the directory hears of every change, also once the screen
// has gone.
class TestProjectPeopleModel : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

private Q_SLOTS:
    void initTestCase() { useScratchSettings(m_settings.path(), QStringLiteral("tst_ProjectPeopleModel")); }
    void cleanup() { drainEvents(); }

    // The question names the participant and the project; "Remove" sends it at once, the
    // roster and the directory take the reply, and the sidebar's count follows.
    void removingAfterTheQuestion()
    {
        ProjectScreenBench b;
        QVERIFY(b.open(webshop));
        ProjectPeopleModel& people = b.screen->people();
        const ProjectMember milo = *named(people.members(), QStringLiteral("Milo"));
        QCOMPARE(people.removalTitle(), QString());
        people.askToRemove(milo);
        QCOMPARE(people.removalTitle(), QStringLiteral("Remove Milo from Ceramics webshop?"));
        people.dismissRemoval();
        QVERIFY(!people.pendingRemoval());
        QCOMPARE(b.requests("DELETE", "/api/v2/projects/ceramics-webshop/members/" + milo.id.toStdString()), size_t(0));

        b.screen->setError(QStringLiteral("An earlier failure."));
        people.askToRemove(milo);
        people.confirmRemoval();
        QVERIFY(!people.pendingRemoval()); // closed before the reply
        QVERIFY(people.isRemoving(milo.id));
        people.askToRemove(milo);
        people.confirmRemoval(); // asked again while it runs: nothing more is sent
        QTRY_VERIFY(!people.isRemoving(milo.id));
        QCOMPARE(b.requests("DELETE", "/api/v2/projects/ceramics-webshop/members/" + milo.id.toStdString()), size_t(1));
        QCOMPARE(titles(people.members()), QStringList{QStringLiteral("Content · team of 2")});
        QCOMPARE(b.screen->error(), QString());
        QCOMPARE(titles(b.directory.directory().projectRosters().value(webshop)), titles(people.members()));
        QTRY_VERIFY(!b.directory.directory().projectsLoading());
        for (const Project& p : b.directory.directory().projects())
            if (p.slug == webshop)
                QCOMPARE(p.membersCount, std::optional<qint64>(1));
    }

    // Refusals show the text for their code where the service gave no words of its own.
    void refusalsAreWorded()
    {
        ProjectScreenBench b;
        QVERIFY(b.open(webshop));
        ProjectPeopleModel& people = b.screen->people();
        const ProjectMember content = *named(people.members(), QStringLiteral("Content · team of 2"));
        runTask(people.remove(content)); // the team has a running task
        QCOMPARE(b.screen->error(),
                 QStringLiteral("This participant has a running project task. Wait for it to finish or cancel it first."));
        QCOMPARE(people.members().size(), 2);

        ProjectMember gone = content;
        gone.id = QStringLiteral("pm_gone");
        runTask(people.remove(gone));
        QCOMPARE(b.screen->error(), QStringLiteral("This participant is no longer in the project."));
        QCOMPARE(people.members().size(), 2);
    }

    // A removal made but answered unreadably keeps the roster, says so, and reads it again.
    void anUnreadableReply()
    {
        ProjectScreenBench b;
        ProjectChanges changes = ProjectChanges::over(ProjectService(*b.f.client));
        const auto realRemove = changes.removeMember;
        changes.removeMember = [realRemove](QString slug, QString id, CancellationToken cancel) -> ProjectChanges::Roster {
            co_await realRemove(slug, id, cancel);
            throw DecodeError(QStringLiteral("Could not read the project's participants after the change."));
        };
        QVERIFY(b.open(webshop, changes));
        ProjectPeopleModel& people = b.screen->people();
        const ProjectMember milo = *named(people.members(), QStringLiteral("Milo"));
        auto removing = people.remove(milo);
        QTRY_COMPARE(b.screen->error(), QStringLiteral("Could not read the project's participants after the change."));
        QTRY_COMPARE(titles(people.members()), QStringList{QStringLiteral("Content · team of 2")});
        QTRY_COMPARE(titles(b.directory.directory().projectRosters().value(webshop)), titles(people.members()));
    }

    // A roster change refused because the session is gone takes the sign-in path once, which
    // ends the screen (and the sheet); also when the screen or the sheet went while it ran.
    void aRefusedSessionSignsOut_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("goneFirst");
        QTest::newRow("a removal") << QStringLiteral("remove") << false;
        QTest::newRow("a removal whose screen went") << QStringLiteral("remove") << true;
        QTest::newRow("an add from the sheet") << QStringLiteral("add") << false;
        QTest::newRow("an add whose sheet closed") << QStringLiteral("add") << true;
    }
    void aRefusedSessionSignsOut()
    {
        QFETCH(QString, change);
        QFETCH(bool, goneFirst);
        ProjectScreenBench b;
        QTemporaryDir elsewhere;
        APIClient signedOut(b.f.baseURL(), elsewhere.filePath(QStringLiteral("cookies")));
        std::unique_ptr<ProjectAddMemberSheetModel> sheet;
        int signOuts = 0;
        b.onUnauthorized = [&] {
            ++signOuts;
            sheet.reset(); // as the main window does when it goes back to signing in
            b.screen.reset();
        };
        QVERIFY(
            b.open(change == QLatin1String("add") ? fair : webshop, ProjectChanges::over(ProjectService(signedOut))));
        ProjectPeopleModel& people = b.screen->people();
        std::optional<QCoro::Task<void>> running; // held until it ends
        if (change == QLatin1String("remove")) {
            running.emplace(people.remove(*named(people.members(), QStringLiteral("Milo"))));
        } else {
            sheet = people.makeAddMemberSheet();
            const ProjectMemberCandidates::Result all = sheet->filtered();
            QVERIFY(!all.agents.isEmpty());
            running.emplace(sheet->add(all.agents.first(), false));
            QVERIFY(sheet->isBusy());
        }
        if (goneFirst) {
            sheet.reset();
            b.screen.reset();
        }
        QTRY_COMPARE(signOuts, 1);
        QVERIFY(!b.screen);
        drainEvents();
        QCOMPARE(signOuts, 1);
    }

    // "Open chat" leaves the screen while a removal runs: the directory still takes the
    // roster, and the screen that is gone is not touched.
    void theScreenGoesWhileARemovalRuns()
    {
        ProjectScreenBench b;
        QVERIFY(b.open(webshop));
        b.directory.navigation().setSelectedProjectSlug(webshop);
        ProjectPeopleModel& people = b.screen->people();
        const ProjectMember milo = *named(people.members(), QStringLiteral("Milo"));
        const ProjectMember content = *named(people.members(), QStringLiteral("Content · team of 2"));
        auto removing = people.remove(milo);
        people.openChat(content);
        QVERIFY(!b.directory.navigation().selectedProjectSlug());
        QCOMPARE(b.directory.navigation().selectedId(), std::optional<QString>(QStringLiteral("team:content")));
        b.screen.reset();
        QTRY_COMPARE(titles(b.directory.directory().projectRosters().value(webshop)), QStringList{QStringLiteral("Content · team of 2")});
    }

    // A goal's owner: a team by its slug, anything else by its identifier.
    void openingAGoalOwnersChat_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("slug");
        QTest::addColumn<QString>("selected");
        QTest::newRow("a team") << "team" << "x" << "content" << "team:content";
        QTest::newRow("a team without a slug") << "team" << "a1" << "" << "a1";
        QTest::newRow("a kind is compared exactly") << "Team" << "a1" << "content" << "a1";
        QTest::newRow("an employee") << "agent" << "a1" << "" << "a1";
        QTest::newRow("nothing to go by") << "agent" << "" << "" << ""; // the selection stays
    }
    void openingAGoalOwnersChat()
    {
        QFETCH(QString, kind);
        QFETCH(QString, id);
        QFETCH(QString, slug);
        QFETCH(QString, selected);
        ProjectScreenBench b;
        QVERIFY(b.open(fair));
        b.directory.navigation().setSelectedProjectSlug(fair);
        const std::optional<QString> before = b.directory.navigation().selectedId();
        ProjectGoal goal;
        goal.owner = ProjectGoal::Owner{kind, id.isEmpty() ? std::nullopt : std::optional(id), {},
                                        slug.isEmpty() ? std::nullopt : std::optional(slug), {}};
        b.screen->people().openOwnerChat(goal);
        QVERIFY(!b.directory.navigation().selectedProjectSlug());
        QCOMPARE(b.directory.navigation().selectedId(), selected.isEmpty() ? before : std::optional(selected));
    }
};

QTEST_MAIN(TestProjectPeopleModel)
#include "tst_ProjectPeopleModel.moc"
