/*
 * Checks both directions between a project's participants and the text value a picker holds.
 * ProjectAssigneeOption::of() turns a roster into values such as "agent:a1" with a label, and
 * assignee() splits such a value back into kind and id. The two have to agree on the format, so
 * the last loop feeds the expected values back through the parser.
 */
#include "Models/Agents/ProjectAssigneeOption.h"

#include <QTest>

namespace {

// The participant's own id gets a "pm-" prefix to keep it apart from the employee's id. An option
// built from the wrong one would read "agent:pm-a1" and fail the comparison.
ProjectMember employee(const QString& id, const QString& name)
{
    ProjectMember m;
    m.id = QStringLiteral("pm-") + id;
    m.memberKind = QStringLiteral("agent");
    m.agent = ProjectMember::AgentRef{id, name, {}, {}, {}};
    return m;
}

ProjectMember team(const QString& slug, const QString& label, std::optional<bool> stale)
{
    ProjectMember m;
    m.id = QStringLiteral("pm-") + slug;
    m.memberKind = QStringLiteral("team");
    m.team = ProjectMember::TeamRef{slug, label, {}};
    m.stale = stale;
    return m;
}

} // namespace

// The assignee value a picker carries, read back into an assignee, and the options a
// project's roster offers.
class TestProjectAssigneeOption : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parsing_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("assignee"); // "kind|id", empty for nobody
        QTest::newRow("an employee") << "agent:a1" << "agent|a1";
        QTest::newRow("a team") << "team:content" << "team|content";
        // The split is at the first colon only: "team:a:b:c" gives the kind "team" and the id
        // "a:b:c".
        QTest::newRow("colons after the first stay in the identifier") << "team:a:b:c" << "team|a:b:c";
        QTest::newRow("an identifier that starts with a colon") << "agent::x" << "agent|:x";
        QTest::newRow("another kind is kept as sent") << "robot:r2" << "robot|r2";
        QTest::newRow("nobody") << "" << "";
        QTest::newRow("no colon") << "agent" << "";
        // Both sides of the first colon need text; with either one empty, the value means nobody.
        QTest::newRow("nothing before the colon") << ":a1" << "";
        QTest::newRow("nothing before the first colon") << ":agent:a1" << "";
        QTest::newRow("nothing after the colon") << "agent:" << "";
        QTest::newRow("a colon alone") << ":" << "";
    }
    void parsing()
    {
        QFETCH(QString, value);
        QFETCH(QString, assignee);
        const std::optional<ProjectAssignee> read = ProjectAssigneeOption::assignee(value);
        // QString compares null and empty as equal, so an unset result matches the empty text in
        // the rows.
        QCOMPARE(read ? read->kind + QLatin1Char('|') + read->id : QString(), assignee);
    }

    // One option per participant that can take work, in roster order.
    void options()
    {
        // Says it is an agent but carries no agent data, so there is nothing to build an option
        // from.
        ProjectMember nothing;
        nothing.id = QStringLiteral("pm-x");
        nothing.memberKind = QStringLiteral("agent");
        const QList<ProjectMember> roster{
            team(QStringLiteral("content"), QStringLiteral("Content"), std::nullopt),
            employee(QStringLiteral("a1"), QStringLiteral("Milo")),
            team(QStringLiteral("photo"), QStringLiteral("Photo"), true),
            nothing,
            team(QStringLiteral("growth"), QStringLiteral("Growth"), false),
        };
        // Photo drops out because its stale flag is true. Content, with the flag unset, and
        // Growth, with it false, both stay.
        const QList<ProjectAssigneeOption> expected{
            {QStringLiteral("team:content"), QStringLiteral("Content (team)")},
            {QStringLiteral("agent:a1"), QStringLiteral("Milo")},
            {QStringLiteral("team:growth"), QStringLiteral("Growth (team)")},
        };
        QCOMPARE(ProjectAssigneeOption::of(roster), expected);
        // Every option reads back as the participant it names.
        for (const ProjectAssigneeOption& option : expected)
            QVERIFY(ProjectAssigneeOption::assignee(option.value));
    }
};

QTEST_GUILESS_MAIN(TestProjectAssigneeOption)
#include "tst_ProjectAssigneeOption.moc"
