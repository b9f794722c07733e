/*
 * Checks the map from employee identifier to display name that is built from a roster. The rows
 * put the same identifier, "ada", under two names and vary which comes first, so the expected name
 * shows which entry won. Participants come from shared fixtures, and a local helper adds the case
 * of one participant with both references.
 */
#include "Models/Projects/ProjectMemberNames.h"
#include "ProjectMemberFixtures.h"

#include <QTest>

namespace {

using ProjectMemberFixtures::Person;
using ProjectMemberFixtures::employee;
using ProjectMemberFixtures::team;

// A participant that names an employee and a team at once.
ProjectMember both(const Person& direct, const QString& slug, const QList<Person>& people)
{
    // Starts from a complete team participant and then sets the employee reference as well; the
    // fixtures used here make one or the other.
    ProjectMember m = team(slug, people);
    m.agent = ProjectMember::AgentRef{direct.first, direct.second, std::nullopt, std::nullopt, std::nullopt};
    return m;
}

} // namespace

Q_DECLARE_METATYPE(QList<ProjectMember>)
using Names = QMap<QString, QString>;
// The alias is needed because the comma in QMap<QString, QString> would split the macro's argument
// in two.
Q_DECLARE_METATYPE(Names)

// The names of the who-is-busy panel: one per employee identifier, the first given in roster
// order winning.
class TestProjectMemberNames : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void byAgentID_data()
    {
        QTest::addColumn<QList<ProjectMember>>("members");
        QTest::addColumn<Names>("names");
        // Same identifier, different name from the next entry: the difference is what makes the
        // winner visible.
        const Person ada{QStringLiteral("ada"), QStringLiteral("Ada")};
        const Person adaInTeam{QStringLiteral("ada"), QStringLiteral("Ada (content)")};
        const Person vera{QStringLiteral("vera"), QStringLiteral("Vera")};
        QTest::newRow("nobody") << QList<ProjectMember>() << Names();
        QTest::newRow("the employee before the team keeps the employee's name")
            << QList<ProjectMember>{employee(ada.first, ada.second), team(QStringLiteral("content"), {adaInTeam, vera})}
            << Names{{QStringLiteral("ada"), QStringLiteral("Ada")}, {QStringLiteral("vera"), QStringLiteral("Vera")}};
        QTest::newRow("the team before the employee keeps the team's name")
            << QList<ProjectMember>{team(QStringLiteral("content"), {adaInTeam, vera}), employee(ada.first, ada.second)}
            << Names{{QStringLiteral("ada"), QStringLiteral("Ada (content)")}, {QStringLiteral("vera"), QStringLiteral("Vera")}};
        // Within one participant the employee reference is read before the team's people, so "Ada"
        // wins over "Ada (content)" while Vera still comes from the team.
        QTest::newRow("a participant with both names its employee first")
            << QList<ProjectMember>{both(ada, QStringLiteral("content"), {adaInTeam, vera})}
            << Names{{QStringLiteral("ada"), QStringLiteral("Ada")}, {QStringLiteral("vera"), QStringLiteral("Vera")}};
        // The stale flag does not filter anyone out: Vera comes from a stale team and Ada from a
        // stale employee entry.
        QTest::newRow("stale participants name their people too")
            << QList<ProjectMember>{team(QStringLiteral("gone"), {vera}, true), employee(ada.first, ada.second, true)}
            << Names{{QStringLiteral("ada"), QStringLiteral("Ada")}, {QStringLiteral("vera"), QStringLiteral("Vera")}};
    }
    void byAgentID()
    {
        QFETCH(QList<ProjectMember>, members);
        QFETCH(Names, names);
        // Whole maps are compared, so an extra identifier fails the row as surely as a wrong name.
        QCOMPARE(ProjectMemberNames::byAgentID(members), names);
    }
};

QTEST_MAIN(TestProjectMemberNames)
#include "tst_ProjectMemberNames.moc"
