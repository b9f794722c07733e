/*
 * Checks which teams and employees may still be added to one project, in what order and with which
 * hint about another project that already has them. A single call to
 * ProjectMemberCandidates::build() takes the agents, the sidebar's teams, the rosters keyed by
 * project slug, the projects and a filter from the caller. The fixtures are arranged so that
 * nearly each entry meets a different rule. The outcome is flattened by render() into short texts,
 * so one comparison covers content and order.
 */
#include "Models/Agents/ProjectMemberCandidates.h"

#include <QLocale>
#include <QTest>

namespace {

// The status defaults to active, and std::nullopt leaves it unset. The picture address ends in the
// id, which lets a test tell whose picture was taken.
Agent agent(const QString& id, const QString& name, std::optional<QString> status = QStringLiteral("active"))
{
    Agent a;
    a.id = id;
    a.name = name;
    a.setStatus(std::move(status));
    a.avatarUrl = QStringLiteral("https://img.example/") + id;
    return a;
}

ProjectMember agentMember(const QString& id)
{
    ProjectMember m;
    m.id = QStringLiteral("pm-") + id;
    m.memberKind = QStringLiteral("agent");
    m.agent = ProjectMember::AgentRef{id, id, {}, {}, {}};
    return m;
}

// The ids become employees inside the team and not participants of their own, which is how a2 ends
// up on a roster only through its team.
ProjectMember teamMember(const QString& slug, const QStringList& ids)
{
    ProjectMember m;
    m.id = QStringLiteral("pm-") + slug;
    m.memberKind = QStringLiteral("team");
    ProjectMember::TeamRef team{slug, slug, {}};
    for (const QString& id : ids)
        team.members.append({id, id, {}, {}});
    m.team = team;
    return m;
}

// The slug doubles as the id here. The label differs, so the expected texts show which of the two
// was used.
Project project(const QString& slug, const QString& label)
{
    Project p;
    p.id = slug;
    p.slug = slug;
    p.label = label;
    p.status = QStringLiteral("active");
    return p;
}

// "id|subtitle|occupiedBy" per candidate.
QStringList render(const QList<ProjectMemberCandidates::Candidate>& list)
{
    // A dash stands for no occupying project, which keeps it apart from one with an empty name.
    QStringList out;
    for (const auto& c : list)
        out.append(c.id() + QLatin1Char('|') + c.subtitle + QLatin1Char('|') + c.occupiedBy.value_or(QStringLiteral("-")));
    return out;
}

} // namespace

class TestProjectMemberCandidates : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before the other slots and fixes the default locale, so anything in the result that
    // depends on it does not vary with the machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void candidatesForOneProject()
    {
        // Neither the orchestrator nor the model_chat agent appears in the result, although both
        // are active and on no roster.
        Agent orchestrator = agent(QStringLiteral("o1"), QStringLiteral("Lead"));
        orchestrator.setIsOrchestrator(true);
        Agent modelChat = agent(QStringLiteral("m1"), QStringLiteral("Ask"));
        modelChat.setPresetKind(QStringLiteral("model_chat"));
        Agent described = agent(QStringLiteral("a4"), QStringLiteral("eve"));
        described.description = QStringLiteral("Writes offers");
        const QList<Agent> agents{
            agent(QStringLiteral("a1"), QStringLiteral("bob")),          // in a team item
            agent(QStringLiteral("a2"), QStringLiteral("Carl")),         // inside a rostered team
            agent(QStringLiteral("a3"), QStringLiteral("Dora")),         // already in the target
            described,                                                   // in another project
            agent(QStringLiteral("a5"), QStringLiteral("Fay")),          // on a roster of an unknown project
            orchestrator,
            modelChat,
            agent(QStringLiteral("l1"), QStringLiteral("Local chat")),   // refused by the caller's test
            agent(QStringLiteral("d1"), QStringLiteral("Draft"), QStringLiteral("draft")),
            agent(QStringLiteral("n1"), QStringLiteral("alice"), std::nullopt), // no status: active
            agent(QStringLiteral("p1"), QStringLiteral("ada")),
            agent(QStringLiteral("p2"), QStringLiteral("Ada")),
            agent(QStringLiteral("g1"), QStringLiteral("gil-growth")),
        };
        // Growth is left out as a whole because its member g2 is already in the target. Its other
        // member g1 still counts as belonging to a team, so it is not offered alone either.
        const QList<SidebarItem> teams{
            SidebarItem::team(QStringLiteral("sales"), QStringLiteral("Sales"), {agents.at(0)}),
            SidebarItem::team(QStringLiteral("growth"), QStringLiteral("Growth"),
                              {agent(QStringLiteral("g1"), QStringLiteral("gil-growth")),
                               agent(QStringLiteral("g2"), QStringLiteral("gus-growth"))}),
            SidebarItem::team(QStringLiteral("ops"), QStringLiteral("Ops"), {agent(QStringLiteral("x1"), QStringLiteral("xi-ops"))}),
            SidebarItem::team(QStringLiteral("empty"), QStringLiteral("Empty"), {}),
            SidebarItem::team(QStringLiteral("design"), QStringLiteral("Design"),
                              {agent(QStringLiteral("y1"), QStringLiteral("y")), agent(QStringLiteral("y2"), QStringLiteral("y")),
                               agent(QStringLiteral("y3"), QStringLiteral("y"))}),
            SidebarItem::agent(agents.at(2)), // not a team: skipped
        };
        // The design team is listed on the other project by its slug with no members, so it is
        // matched by slug. Ops is not listed there, but its member x1 is, and that marks Ops as
        // occupied too.
        const QMap<QString, QList<ProjectMember>> rosters{
            {QStringLiteral("target"), {agentMember(QStringLiteral("a3")), agentMember(QStringLiteral("g2"))}},
            {QStringLiteral("other"),
             {teamMember(QStringLiteral("crew"), {QStringLiteral("a2")}), agentMember(QStringLiteral("a4")),
              agentMember(QStringLiteral("x1")), teamMember(QStringLiteral("design"), {})}},
            {QStringLiteral("ghost"), {agentMember(QStringLiteral("a5"))}},
        };
        // There is no project with the slug "ghost", so the hint for a5 falls back to the slug
        // itself, while a4 gets the label "Other project".
        const QList<Project> projects{project(QStringLiteral("target"), QStringLiteral("Target")),
                                      project(QStringLiteral("other"), QStringLiteral("Other project"))};

        // The filter's answer is final: l1 is active and free but refused here, so it is not
        // offered.
        const auto result = ProjectMemberCandidates::build(QStringLiteral("target"), agents, teams, rosters, projects,
                                                           [](const Agent& a) { return a.id != QLatin1String("l1"); });
        // Sorted by name and not in sidebar order, where Sales came first. The count takes the
        // singular for one employee and the plural for zero and three.
        QCOMPARE(render(result.teams), (QStringList{
                                           "team:design|3 employees|Other project",
                                           "team:empty|0 employees|-",
                                           "team:ops|1 employee|Other project",
                                           "team:sales|1 employee|-",
                                       }));
        // Case does not decide the order: a plain comparison of character codes would put "Ada"
        // and "Fay" ahead of "ada" and "alice". An employee in another project stays on offer with
        // a hint, but one in a team, such as a1 or a2, does not.
        QCOMPARE(render(result.agents), (QStringList{
                                            "agent:p1||-",
                                            "agent:p2||-",
                                            "agent:n1||-",
                                            "agent:a4|Writes offers|Other project",
                                            "agent:a5||ghost",
                                        }));
        // The indexes rely on the order checked above: 1 is the team without members, which has no
        // picture to show, and 2 is Ops, which uses the picture of its member x1.
        QVERIFY(!result.teams.at(1).avatarUrl);
        QCOMPARE(result.teams.at(2).avatarUrl, std::optional<QString>(QStringLiteral("https://img.example/x1")));
    }
};

QTEST_GUILESS_MAIN(TestProjectMemberCandidates)
#include "tst_ProjectMemberCandidates.moc"
