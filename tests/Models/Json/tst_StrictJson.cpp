/*
 * Feeds small JSON texts to the fromJson readers of five record types and compares the text of the
 * DecodeError with an exact expected sentence. Each data row names a record, failureTextAs picks
 * the reader for that name, and failureText turns both outcomes, a throw or a finished read, into
 * one string that QCOMPARE can check. A separate test reads valid input and looks at the optional
 * lists and records that come out.
 */
#include "Models/Agents/Agent.h"
#include "Models/Agents/Project.h"
#include "Models/Agents/ProjectMember.h"
#include "Models/Agents/ProjectMembersResponse.h"
#include "Models/Agents/ProjectUpdateResponse.h"
#include "Models/Json/StrictJson.h"

#include <QTest>

namespace {

// The text a reply fails with, or "<decodes>".
template <class T>
QString failureText(const QByteArray& json)
{
    // Parsing sits inside the try as well, so a DecodeError from either step becomes text. The
    // decoded record is thrown away; an exception of another type would leave the function.
    try {
        T::fromJson(Json::parseDocument(json));
    } catch (const DecodeError& e) {
        return e.text();
    }
    return QStringLiteral("<decodes>");
}

// The failure text of `json` read as the named record.
QString failureTextAs(const QString& record, const QByteArray& json)
{
    if (record == QLatin1String("project"))
        return failureText<Project>(json);
    if (record == QLatin1String("member"))
        return failureText<ProjectMember>(json);
    if (record == QLatin1String("roster"))
        return failureText<ProjectMembersResponse>(json);
    if (record == QLatin1String("update"))
        return failureText<ProjectUpdateResponse>(json);
    // Reached for "agent" and for every name not matched above, so a misspelt record name in a row
    // is read as an agent instead of being reported.
    return failureText<Agent>(json);
}
// Left without its closing brace so that a row can append further keys. Whoever uses it must close
// it: the "update" row adds "}}", the first for the project, the second for the object around it.
const QByteArray project = R"({"id":"p","slug":"s","label":"l","brief":"","status":"active")";

} // namespace

class TestStrictJson : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The records name themselves in the texts the way they always have.
    void failureTexts_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("text");
        QTest::newRow("a project without its slug")
            << "project" << QByteArray(R"({"id":"p","label":"l","brief":"","status":"active"})")
            << R"(Expected a string for key "slug" of a project.)";
        QTest::newRow("a fractional member count") << "project"
                                                   << QByteArray(project + R"(,"members_count":1.5})")
                                                   << R"(Expected a whole number for key "members_count" of a project.)";
        // A key inside the settings object is reported without "of a project", unlike the keys of
        // the project itself.
        QTest::newRow("a budget as text") << "project"
                                          << QByteArray(project + R"(,"settings":{"project_budget_usd_month":"9"}})")
                                          << R"(Expected a number for key "project_budget_usd_month".)";
        QTest::newRow("settings that are not an object") << "project"
                                                         << QByteArray(project + R"(,"settings":[]})")
                                                         << "Expected an object for project settings.";
        QTest::newRow("stale as text") << "member"
                                       << QByteArray(R"({"id":"m","note":"","stale":"yes","member_kind":"team"})")
                                       << R"(Expected a boolean for key "stale" of a project member.)";
        QTest::newRow("a team whose members are not a list")
            << "member"
            << QByteArray(R"({"id":"m","note":"","member_kind":"team","team":{"slug":"s","label":"S","members":{}}})")
            << R"(Expected an array for key "members" of a project member.)";
        // A null list fails here, while null tools and playbook of an agent read as absent.
        QTest::newRow("a roster that is not a list") << "roster"
                                                     << QByteArray(R"({"members":null})")
                                                     << R"(Expected an array for key "members" of a project member.)";
        QTest::newRow("ok as text") << "update"
                                    << QByteArray(R"({"ok":"yes","project":)" + project + "}}")
                                    << R"(Expected a boolean for key "ok".)";
        QTest::newRow("tools that are not a list") << "agent"
                                                   << QByteArray(R"({"id":"a","name":"A","tools":"x"})")
                                                   << R"(Expected an array for key "tools".)";
        // The valid step "ok" does not save the record: the number 5 makes the whole agent fail.
        QTest::newRow("one playbook step that fails fails the employee")
            << "agent" << QByteArray(R"({"id":"a","name":"A","playbook":["ok",5]})")
            << "A playbook step must be a string or an object.";
        QTest::newRow("null tools and playbook read as absent")
            << "agent" << QByteArray(R"({"id":"a","name":"A","tools":null,"playbook":null})")
            << "<decodes>";
    }
    void failureTexts()
    {
        QFETCH(QString, record);
        QFETCH(QByteArray, json);
        QFETCH(QString, text);
        QCOMPARE(failureTextAs(record, json), text);
    }

    void optionalListsAndRecords()
    {
        const Agent a = Agent::fromJson(Json::parseDocument(R"({"id":"a","name":"A","playbook":["Plan",{"name":"Ship"}]})"));
        QVERIFY(!a.tools());
        // Both forms count as a step, the plain string "Plan" and the object named "Ship".
        QCOMPARE(a.playbook()->size(), 2);
        const Project p = Project::fromJson(Json::parseDocument(project + R"(,"settings":null})"));
        // Null settings read as absent, whereas an empty array in their place is an error in the
        // rows above.
        QVERIFY(!p.settings);
        const ProjectMember m = ProjectMember::fromJson(Json::parseDocument(
            R"({"id":"m","note":"","member_kind":"team","team":{"slug":"s","label":"S","members":[{"id":"a","name":"A"}]}})"));
        QVERIFY(!m.agent);
        QCOMPARE(m.team->members.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestStrictJson)
#include "tst_StrictJson.moc"
