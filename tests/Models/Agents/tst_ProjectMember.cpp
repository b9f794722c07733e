/*
 * Checks how a project's participants are decoded, compared and written back as references. The
 * helper member() turns a decoding error into an empty optional, so the rows can state acceptance
 * as a flag. Whole rosters go straight to ProjectMembersResponse, where the thrown error itself is
 * checked. ProjectMemberRef covers the other direction, from a reference to the JSON payload that
 * names an agent or a team.
 */
#include "Models/Json/JsonDecode.h"
#include "Models/Agents/ProjectMember.h"
#include "Models/Agents/ProjectMemberRef.h"
#include "Models/Agents/ProjectMembersResponse.h"

#include <QSet>
#include <QTest>

namespace {

// Only DecodeError becomes an empty result. Any other exception passes through, so it does not
// look like an ordinary refusal.
std::optional<ProjectMember> member(const QString& json)
{
    try {
        return ProjectMember::fromJson(Json::parseDocument(json.toUtf8()));
    } catch (const DecodeError&) {
        return std::nullopt;
    }
}

// The argument is the text of the members array and goes in as it stands, so a row can put a
// broken entry inside an otherwise valid team.
QString team(const QString& members)
{
    return QStringLiteral(R"({"id":"m","member_kind":"team","note":"","team":{"slug":"s","label":"S","members":%1}})")
        .arg(members);
}

} // namespace

// Lets a ProjectMemberRef be stored in a test column. The macro has to stand outside any namespace
// or class and before the first use of the type in addColumn or QFETCH.
Q_DECLARE_METATYPE(ProjectMemberRef)

class TestProjectMember : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void memberDecoding_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("decodes");
        QTest::newRow("a team with no members") << team(QStringLiteral("[]")) << true;
        // The member list may be empty but not absent.
        QTest::newRow("a team without a member list")
            << QStringLiteral(R"({"id":"m","member_kind":"team","note":"","team":{"slug":"s","label":"S"}})") << false;
        // An error in a nested team member reaches all the way up and refuses the participant.
        QTest::newRow("a team member without a name") << team(QStringLiteral(R"([{"id":"a"}])")) << false;
        QTest::newRow("a team member with a role that is not text")
            << team(QStringLiteral(R"([{"id":"a","name":"A","role":3}])")) << false;
        // The note follows the same rule: an empty text passes, a missing one does not.
        QTest::newRow("no note") << QStringLiteral(R"({"id":"m","member_kind":"agent","agent":{"id":"a","name":"A"}})") << false;
        QTest::newRow("an empty note") << QStringLiteral(R"({"id":"m","member_kind":"agent","note":"","agent":{"id":"a","name":"A"}})") << true;
        QTest::newRow("no kind") << QStringLiteral(R"({"id":"m","note":"","agent":{"id":"a","name":"A"}})") << false;
        // The kind is not checked against the data beside it, so a participant can decode as an
        // "agent" with no agent set. Code that reads the agent field has to test it first.
        QTest::newRow("a null agent and no team") << QStringLiteral(R"({"id":"m","member_kind":"agent","note":"","agent":null})") << true;
        QTest::newRow("an agent without a name") << QStringLiteral(R"({"id":"m","member_kind":"agent","note":"","agent":{"id":"a"}})") << false;
        QTest::newRow("an agent status that is not text")
            << QStringLiteral(R"({"id":"m","member_kind":"agent","note":"","agent":{"id":"a","name":"A","status":1}})") << false;
        // There is no team in this text either, but the row above shows that a participant without
        // one can decode; the type of stale is what counts here.
        QTest::newRow("stale as text") << QStringLiteral(R"({"id":"m","member_kind":"team","note":"","stale":"yes"})") << false;
        QTest::newRow("a stale team")
            << QStringLiteral(R"({"id":"m","member_kind":"team","note":"","stale":true,"team":{"slug":"s","label":"s","members":[]}})")
            << true;
    }
    void memberDecoding()
    {
        QFETCH(QString, json);
        QFETCH(bool, decodes);
        QCOMPARE(bool(member(json)), decodes);
    }

    void memberFields()
    {
        const auto agent = member(QStringLiteral(
            R"({"id":"m1","member_kind":"agent","note":"Books","agent":{"id":"a","name":"Milo","role":"Bookkeeper","avatar_url":"a.png","status":"active"}})"));
        // The first test is for the decoded participant, the second for its optional agent. Team
        // and stale stay unset because their keys are absent.
        QVERIFY(agent && agent->agent && !agent->team && !agent->stale);
        QCOMPARE(agent->agent->role, std::optional<QString>(QStringLiteral("Bookkeeper")));
        QCOMPARE(agent->agent->avatarUrl, std::optional<QString>(QStringLiteral("a.png")));
        const auto stale = member(QStringLiteral(
            R"({"id":"m","member_kind":"team","note":"","stale":true,"team":{"slug":"s","label":"s","members":[]}})"));
        QCOMPARE(stale->stale, std::optional<bool>(true));
    }

    // Two participants that differ only in a team member's role are different values.
    void equalityReachesTeamMembers()
    {
        // The role lies three levels down, in a list inside the optional team, so equality has to
        // compare the team's members and not just its slug and label.
        const ProjectMember a = *member(team(QStringLiteral(R"([{"id":"a","name":"A","role":"Writer"}])")));
        const ProjectMember same = *member(team(QStringLiteral(R"([{"id":"a","name":"A","role":"Writer"}])")));
        const ProjectMember b = *member(team(QStringLiteral(R"([{"id":"a","name":"A","role":"Editor"}])")));
        QVERIFY(a == same);
        QVERIFY(!(a == b));
        // The equal pair collapses to one entry, which leaves the Writer and the Editor.
        QCOMPARE(QSet<ProjectMember>({a, same, b}).size(), 2);
    }

    // One participant that cannot be read fails the roster.
    void rosterIsReadWhole()
    {
        // The second entry lacks its note. The error has to leave fromJson() instead of the entry
        // being dropped from the list.
        QVERIFY_THROWS_EXCEPTION(DecodeError, ProjectMembersResponse::fromJson(Json::parseDocument(
            R"({"members":[{"id":"m","member_kind":"agent","note":""},{"id":"n","member_kind":"agent"}]})")));
    }

    void refPayloads_data()
    {
        QTest::addColumn<ProjectMemberRef>("ref");
        QTest::addColumn<QByteArray>("payload");
        // The payload is compared byte for byte, so the order of keys and the absence of spaces
        // count. In both rows the keys are in alphabetical order: agent_id before member_kind, and
        // member_kind before team_slug.
        QTest::newRow("an employee") << ProjectMemberRef::agent(QStringLiteral("a1"))
                                     << QByteArray(R"({"agent_id":"a1","member_kind":"agent"})");
        QTest::newRow("a team") << ProjectMemberRef::team(QStringLiteral("content"))
                                << QByteArray(R"({"member_kind":"team","team_slug":"content"})");
    }
    void refPayloads()
    {
        QFETCH(ProjectMemberRef, ref);
        QFETCH(QByteArray, payload);
        QCOMPARE(JSONValue::serialize(ref.payload()), payload);
    }

    void refsCompareByKindAndText()
    {
        // The same text as an agent and as a team gives two references; only the repeated agent
        // collapses. A comparison by text alone would leave one.
        const QSet<ProjectMemberRef> refs{ProjectMemberRef::agent(QStringLiteral("x")),
                                          ProjectMemberRef::team(QStringLiteral("x")),
                                          ProjectMemberRef::agent(QStringLiteral("x"))};
        QCOMPARE(refs.size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestProjectMember)
#include "tst_ProjectMember.moc"
