// The done step over a flow that hired on a scripted loopback service: the title by the
// hired name, the member count taken from the team draft, and the "Added to" line only for
// a project, even an unnamed one. (The flow takes no team draft without members, so the
// count 0 shows only in the wording table of the wizard's test.)

#include "CreateAgentViewModelTestSupport.h"

#include "Views/Creation/CreateDoneStepView.h"

#include <QJsonArray>
#include <QTest>

using namespace CreateFlowTest;
using Step = CreateAgentViewModel::Step;
using Kind = CreateAgentViewModel::Kind;

namespace {

// Marks an absent project in the table, both as input and as the expected line. An empty string
// can't do that, because it is a row of its own: a project whose name is blank.
const QString noProject = QStringLiteral("<none>");

// Replaces the member list of the ready draft with handles numbered from 1, so 2 gives @member1
// and @member2. The count in the expected detail line comes from this list.
QJsonObject teamWith(int members)
{
    QJsonObject team = readyTeam(QStringLiteral("Content Studio"));
    QJsonArray list;
    for (int i = 1; i <= members; ++i)
        list.append(QJsonObject{{"handle", QStringLiteral("@member%1").arg(i)}});
    team.insert("members", list);
    return team;
}

} // namespace

class tst_CreateDoneStepView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { drainEvents(); }

    void afterHiring_data()
    {
        QTest::addColumn<bool>("team");
        QTest::addColumn<int>("members");
        QTest::addColumn<QString>("project");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("added");
        const QString teamLine = QStringLiteral(" joined the group chat. The team is live in your sidebar.");
        // The name sits between the invisible Unicode marks U+2068 and U+2069, which isolate its
        // text direction. The comparison is exact, so the expected title must carry them too.
        const QString studio = QStringLiteral("\u2068Content Studio\u2069 is ready");
        QTest::newRow("employee, no project")
            << false << 0 << noProject << QStringLiteral("\u2068Ines\u2069 is ready")
            << "The employee is live in your sidebar and ready for a first conversation." << noProject;
        QTest::newRow("team of 4 in a project") << true << 4 << "Spring launch" << studio << "4 employees" + teamLine
                                                << "Added to Spring launch";
        // One member takes the singular "employee".
        QTest::newRow("team of 1") << true << 1 << noProject << studio << "1 employee" + teamLine << noProject;
        // The blank name still yields a line, which ends in the space after "to".
        QTest::newRow("team of 2, unnamed project")
            << true << 2 << "" << studio << "2 employees" + teamLine << "Added to ";
    }
    void afterHiring()
    {
        QFETCH(bool, team);
        QFETCH(int, members);
        QFETCH(QString, project);
        QFETCH(QString, title);
        QFETCH(QString, detail);
        QFETCH(QString, added);
        FlowBench bench(team ? Kind::Team : Kind::Solo);
        bench.loop.server.handle("POST", "/api/v2/teams", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"group_slug":"content-studio"})", "application/json");
        });
        bench.loop.server.handle("POST", "/api/v2/custom-agents", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"id":"agent-1"})", "application/json");
        });
        // The view is built before the flow has a draft, so the checks below pass only if it shows
        // what the flow holds after hiring.
        auto done = std::make_unique<CreateDoneStepView>(
            *bench.vm, project == noProject ? std::nullopt : std::optional<QString>(project));
        // The answer is set before generate() runs, since that call asks for the draft.
        bench.generation.answerAtOnce(team ? teamWith(members) : readyDraft());
        runTask(bench.vm->generate(false));
        QCOMPARE(bench.vm->step(), Step::Review);
        if (team)
            runTask(bench.vm->createTeam());
        else
            runTask(bench.vm->create());
        QCOMPARE(bench.vm->step(), Step::Done);
        QCOMPARE(done->title(), title);
        QCOMPARE(done->detail(), detail);
        // A missing line becomes the marker, so it can't pass for an empty one.
        QCOMPARE(done->addedLine().value_or(noProject), added);
        // The view was built on a reference to the flow, so it is destroyed before the flow ends.
        done.reset();
        endAndDrain(bench.vm);
    }
};

QTEST_MAIN(tst_CreateDoneStepView)
#include "tst_CreateDoneStepView.moc"
