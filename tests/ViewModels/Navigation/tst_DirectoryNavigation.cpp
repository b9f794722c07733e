/*
 * Runs a DirectoryNavigation over a real AgentDirectory and checks which detail screen, selection
 * and pending project result from a series of calls. Agent lists are written as JSON text and
 * decoded into replies, then handed to the directory, so the navigation reacts to the directory
 * just as it would to decoded service data. The directory and the navigation share one loopback
 * client and one notification hub, and all of them are rebuilt for each data row. The table-driven
 * tests write their actions as short strings, which the test bodies translate into calls.
 */
#include "Models/Json/JsonDecode.h"
#include "Services/Foundation/NotificationHub.h"
#include "TestSupport.h"
#include "ViewModels/Navigation/DirectoryNavigation.h"
#include "App/Shell/DirectoryWiring.h"

#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Builds one agent as JSON text, for example {"id":"e1","name":"Eve","status":"active"}. The
// values go in unescaped, so an id or name must not contain quotes or backslashes.
QString agent(const QString& id, const QString& name, const QString& extra = {})
{
    // The object is left open here so that further members can follow. The two-argument arg()
    // fills both places in one pass, so a percent sign in the id is not expanded again.
    QString json = QStringLiteral(R"({"id":"%1","name":"%2","status":"active")").arg(id, name);
    // The extra text must be complete JSON members without a leading comma, such as
    // "is_orchestrator":true.
    if (!extra.isEmpty())
        json += QLatin1Char(',') + extra;
    return json + QLatin1Char('}');
}

// Goes through the JSON decoder instead of filling the struct by hand. An empty list gives
// {"agents":[]}, which is still a well-formed document.
AgentsListResponse reply(const QStringList& agents)
{
    const QString json = QStringLiteral(R"({"agents":[)") + agents.join(QLatin1Char(',')) + QStringLiteral("]}");
    return JsonDecode<AgentsListResponse>::decode(Json::parseDocument(json.toUtf8()));
}

// A lead, two employees and a model chat.
QStringList usualList()
{
    // The order matters: followingTheDirectory drops the model chat with removeLast, so c1 has to
    // stay at the end, and the expected fallback selections assume these rows.
    return {agent("o1", "Lead", R"("is_orchestrator":true)"), agent("e1", "Eve"), agent("e2", "Finn"),
            agent("c1", "Ask", R"("preset_kind":"model_chat")")};
}

// Turns the screen into text so that a failed comparison prints a readable name and the data
// tables can hold plain strings.
QString screenName(DirectoryNavigation::DetailScreen screen)
{
    using S = DirectoryNavigation::DetailScreen;
    switch (screen) {
    case S::CreateProject:
        return QStringLiteral("create-project");
    case S::Project:
        return QStringLiteral("project");
    case S::CreateAgent:
        return QStringLiteral("create-agent");
    case S::NewChat:
        return QStringLiteral("new-chat");
    case S::Marketplace:
        return QStringLiteral("marketplace");
    case S::Conversation:
        return QStringLiteral("conversation");
    case S::None:
        break;
    }
    return QStringLiteral("none");
}

} // namespace

// The navigation over a directory of its own, with no sidebar: what each opening shows in
// the detail area, and how the selection follows what leaves the directory.
class TestDirectoryNavigation : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    std::unique_ptr<NotificationHub> hub;
    std::unique_ptr<AgentDirectory> directory;
    std::unique_ptr<DirectoryNavigation> navigation;
    // Lasts for the whole run, unlike the members above, which init replaces for each row.
    QTemporaryDir settingsDir;

private Q_SLOTS:
    void initTestCase()
    {
        // Fixes the locale so that results do not depend on the settings of the machine running
        // the test.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        useScratchSettings(settingsDir.path(), QStringLiteral("tst_DirectoryNavigation"));
    }

    void init()
    {
        // The settings outlive a single row, so this key is cleared before the directory is built;
        // otherwise one row could start with what an earlier one stored.
        QSettings().remove(AgentDirectory::modelChatIdsKey);
        f = std::make_unique<LoopbackFixture>();
        hub = std::make_unique<NotificationHub>();
        directory = std::make_unique<AgentDirectory>(DirectoryWiring::directoryServices(*f->client, hub.get()));
        navigation = std::make_unique<DirectoryNavigation>(
            *directory, DirectoryWiring::navigationServices(*f->client, hub.get()));
        // The list arrives after the navigation exists, so the initial selection of e1 comes from
        // the navigation following the directory.
        directory->applyPrefetched(reply(usualList()));
    }

    void cleanup()
    {
        // The navigation goes first because it was built on the directory, and the directory goes
        // before the client and the hub it was wired to.
        navigation.reset();
        directory.reset();
        f.reset();
        hub.reset();
    }

    // Steps: "tab:chat|agents|projects", "close", "hire:<slug>", "create-for:<slug>",
    // "select:<id>", "project:<slug>", "market".
    void openings_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("selected"); // "" for none
        QTest::addColumn<QString>("target");   // the pending hire or creation, "" for none
        QTest::newRow("at first, the employee creation over the first employee")
            << QStringList{} << "create-agent" << "e1" << "";
        QTest::newRow("the chat tab composes a new chat") << QStringList{"tab:chat"} << "new-chat" << "e1" << "";
        QTest::newRow("the projects tab creates a project")
            << QStringList{"tab:projects"} << "create-project" << "e1" << "";
        QTest::newRow("closing the screens shows the selected conversation")
            << QStringList{"tab:chat", "close"} << "conversation" << "e1" << "";
        QTest::newRow("hiring for a project opens the marketplace for it")
            << QStringList{"hire:shop"} << "marketplace" << "e1" << "hire:shop";
        // Only the screen closes: the hire for shop is still pending after e2 is selected.
        QTest::newRow("another selection closes the marketplace")
            << QStringList{"hire:shop", "select:e2"} << "conversation" << "e2" << "hire:shop";
        QTest::newRow("the same selection keeps it open")
            << QStringList{"hire:shop", "select:e1"} << "marketplace" << "e1" << "hire:shop";
        QTest::newRow("creating for a project opens the creation bound to it")
            << QStringList{"close", "create-for:shop"} << "create-agent" << "e1" << "create:shop";
        QTest::newRow("a hire for a project replaces a creation's target")
            << QStringList{"create-for:shop", "closecreate", "hire:mugs"} << "marketplace" << "e1" << "hire:mugs";
        // The employee creation is open from the start and no step closes it, so this row checks
        // which of two open screens takes precedence.
        QTest::newRow("an open project wins over the employee creation")
            << QStringList{"project:shop"} << "project" << "e1" << "";
        QTest::newRow("a new project wins over an open one")
            << QStringList{"project:shop", "tab:projects"} << "create-project" << "e1" << "";
        QTest::newRow("nothing selected: the default conversation")
            << QStringList{"close", "select:"} << "conversation" << "" << "";
    }
    void openings()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, screen);
        QFETCH(QString, selected);
        QFETCH(QString, target);
        for (const QString& step : std::as_const(steps)) {
            // Everything after the first colon: "hire:shop" gives "shop", while "close" and
            // "select:" both give an empty string. Hire and creation steps pass the upper-cased
            // slug as the name, so a mix-up of the two would show as "SHOP" in the target.
            const QString arg = step.section(QLatin1Char(':'), 1);
            if (step == QLatin1String("tab:chat"))
                navigation->selectTab(SidebarTab::Chat);
            else if (step == QLatin1String("tab:agents"))
                navigation->selectTab(SidebarTab::Agents);
            else if (step == QLatin1String("tab:projects"))
                navigation->selectTab(SidebarTab::Projects);
            else if (step == QLatin1String("close"))
                navigation->closeDetailScreens();
            else if (step == QLatin1String("closecreate"))
                navigation->closeCreateAgent();
            else if (step.startsWith(QLatin1String("hire:")))
                navigation->startHireForProject(arg, arg.toUpper());
            else if (step.startsWith(QLatin1String("create-for:")))
                navigation->startCreateAgentForProject(arg, arg.toUpper());
            else if (step.startsWith(QLatin1String("select:")))
                navigation->setSelectedId(arg.isEmpty() ? std::nullopt : std::optional<QString>(arg));
            else if (step.startsWith(QLatin1String("project:")))
                navigation->setSelectedProjectSlug(arg);
            else
                QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
        QCOMPARE(screenName(navigation->detailScreen()), screen);
        QCOMPARE(navigation->selectedId().value_or(QString()), selected);
        QString pending;
        // A pending creation overwrites a pending hire in this text, so a row expecting
        // "hire:mugs" also proves that no creation is left pending.
        if (const auto hire = navigation->pendingHireProject())
            pending = QStringLiteral("hire:") + hire->slug;
        if (const auto create = navigation->pendingCreateProject())
            pending = QStringLiteral("create:") + create->slug;
        QCOMPARE(pending, target);
        // The creation form must be bound to the same project as the pending creation:
        // "create:shop" requires "shop", while a hire or an empty target requires no binding at
        // all.
        QCOMPARE(navigation->createFlow().projectSlug().value_or(QString()),
                 target.startsWith(QLatin1String("create:")) ? target.section(QLatin1Char(':'), 1) : QString());
        if (screen == QLatin1String("conversation"))
            QVERIFY(navigation->detailBackend().has_value());
    }

    // The selection follows the directory: it stays while what it names is listed, and moves
    // on when it goes.
    void followingTheDirectory_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("after");
        QTest::newRow("the selected chat removed: the lead") << "c1" << "deleteChat:c1" << "o1";
        QTest::newRow("another chat removed: the selection stays") << "e2" << "deleteChat:c1" << "e2";
        QTest::newRow("the selected employee gone from a reply: the first row") << "e2" << "reply:e2" << "e1";
        QTest::newRow("another employee gone from a reply: the selection stays") << "e1" << "reply:e2" << "e1";
        QTest::newRow("a project removed leaves the selection alone") << "e2" << "removeProject:shop" << "e2";
    }
    void followingTheDirectory()
    {
        QFETCH(QString, selected);
        QFETCH(QString, event);
        QFETCH(QString, after);
        QStringList withoutChat = usualList();
        withoutChat.removeLast();
        const QString listed = QStringLiteral(R"({"agents":[)") + withoutChat.join(QLatin1Char(',')) + QStringLiteral("]}");
        f->server.script("PATCH", "/api/v2/custom-agents/c1", {200, "{}"});
        // The scripted list leaves out c1, so fetching it after the deletion does not bring the
        // chat back.
        f->server.script("GET", "/api/v2/custom-agents", {200, listed.toStdString()});
        navigation->setSelectedId(selected);
        const QString arg = event.section(QLatin1Char(':'), 1);
        if (event.startsWith(QLatin1String("deleteChat:"))) {
            // The selection moves as the chat leaves the list, before the service answers.
            auto running = directory->deleteChat(arg);
            QCOMPARE(navigation->selectedId().value_or(QString()), after);
            runTask(std::move(running));
        } else if (event.startsWith(QLatin1String("reply:"))) {
            QStringList remaining = usualList();
            // The quotes around the id make the match exact, so e2 would not also remove an id
            // such as e20.
            remaining.removeIf([&arg](const QString& a) { return a.contains(QStringLiteral(R"("id":"%1")").arg(arg)); });
            directory->applyPrefetched(reply(remaining));
        } else {
            directory->removeProjectLocally(arg);
        }
        // For a deleted chat this is the second check: the selection must not move again once the
        // service has answered.
        QCOMPARE(navigation->selectedId().value_or(QString()), after);
    }

    // A project taken off the directory is closed everywhere it was open: the screen, the
    // list's expansion, a hire's or a creation's target and the creation's binding.
    void aRemovedProjectIsClosedEverywhere_data()
    {
        QTest::addColumn<QString>("removed");
        QTest::addColumn<bool>("closed");
        QTest::newRow("the open project") << "shop" << true;
        QTest::newRow("another project") << "mugs" << false;
    }
    // Everything is opened for shop, then one project is removed. Removing mugs must leave all
    // four states in place, which shows that the clearing depends on the slug.
    void aRemovedProjectIsClosedEverywhere()
    {
        QFETCH(QString, removed);
        QFETCH(bool, closed);
        const QString shop = QStringLiteral("shop");
        navigation->startCreateAgentForProject(shop, QStringLiteral("Shop"));
        navigation->expandProject(shop);
        navigation->setSelectedProjectSlug(shop);
        directory->removeProjectLocally(removed);
        QCOMPARE(navigation->selectedProjectSlug().has_value(), !closed);
        QCOMPARE(navigation->expandedProjects().contains(shop), !closed);
        QCOMPARE(navigation->pendingCreateProject().has_value(), !closed);
        QCOMPARE(navigation->createFlow().projectSlug().has_value(), !closed);
    }
};

// Runs under a QCoreApplication, so no display is needed. The moc include that follows is required
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestDirectoryNavigation)
#include "tst_DirectoryNavigation.moc"
