// The header's actions on the project screen's model: when an employee or team can be added,
// what adding clears and opens, the Settings tab, and the delete's question.

#include "FakeProjectReads.h"
#include "TestSupport.h"
#include "ViewModels/Projects/ProjectActionsModel.h"
#include "ViewModels/Projects/ProjectDetailModel.h"
#include "ViewModels/Projects/ProjectPeopleModel.h"
#include "App/Shell/DirectoryWiring.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString slug = QStringLiteral("shop");

// A project of `status` with `count` participants.
ProjectDetailResponse detailWith(const QString& status, int count)
{
    QJsonArray members;
    for (int i = 0; i < count; ++i) {
        const QString n = QString::number(i);
        members.append(QJsonObject{{"id", "pm" + n},
                                   {"member_kind", "agent"},
                                   {"note", ""},
                                   {"agent", QJsonObject{{"id", "a-" + n}, {"name", "Employee " + n}}}});
    }
    return ProjectDetailResponse::fromJson(QJsonObject{
        {"project", QJsonObject{{"id", "p1"}, {"slug", slug}, {"label", "Ceramics webshop"}, {"brief", ""}, {"status", status}}},
        {"members", members}});
}

} // namespace

class TestProjectActionsModel : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;
    QTemporaryDir m_cookies;
    std::unique_ptr<ManualClock> clock;
    std::unique_ptr<FakeProjectReads> service;
    std::unique_ptr<APIClient> api;
    std::unique_ptr<AgentListViewModel> directory;
    std::unique_ptr<ProjectDetailModel> model;

    void open(const QString& status, int members)
    {
        service->detail = detailWith(status, members);
        ProjectDetailModel::Services environment;
        environment.reads = service->reads();
        environment.sleep = clock->sleep();
        model = std::make_unique<ProjectDetailModel>(slug, directory->directory(), directory->navigation(), std::move(environment));
        model->start();
        drainEvents();
    }

private Q_SLOTS:
    void initTestCase() { useScratchSettings(m_settings.path(), QStringLiteral("tst_ProjectActionsModel")); }
    void init()
    {
        clock = std::make_unique<ManualClock>();
        service = std::make_unique<FakeProjectReads>(clock.get());
        api = std::make_unique<APIClient>(QUrl(QStringLiteral("http://127.0.0.1:9")),
                                          m_cookies.filePath(QStringLiteral("cookies")));
        directory = std::make_unique<AgentListViewModel>(DirectoryWiring::sidebarServices(*api));
    }
    void cleanup()
    {
        model.reset();
        drainEvents(); // the task's sleep ends as cancelled while the clock is there
        directory.reset();
        api.reset();
        service.reset();
        clock.reset();
    }

    // Adding an existing employee or team needs a project that is not archived (exactly
    // "archived") and has room: 25 participants fill it. The other actions stay open.
    void whenAnExistingEmployeeCanBeAdded_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("members");
        QTest::addColumn<bool>("canAdd");
        QTest::newRow("active, empty") << "active" << 0 << true;
        QTest::newRow("active, 24") << "active" << 24 << true;
        QTest::newRow("active, 25") << "active" << 25 << false;
        QTest::newRow("archived") << "archived" << 3 << false;
        QTest::newRow("Archived is another status") << "Archived" << 3 << true;
    }
    void whenAnExistingEmployeeCanBeAdded()
    {
        QFETCH(QString, status);
        QFETCH(int, members);
        QFETCH(bool, canAdd);
        open(status, members);
        ProjectActionsModel& actions = model->actions();
        QCOMPARE(actions.canAddExisting(), canAdd);
        QVERIFY(actions.canDelete());

        model->setError(QStringLiteral("Could not assign the task."));
        actions.addExisting();
        QCOMPARE(model->people().addExistingVisible(), canAdd);
        // Opening the sheet clears what the screen said before; a refused add leaves it.
        QCOMPARE(model->error().isEmpty(), canAdd);
    }

    // The sidebar may know the project as archived before the screen does: the header's
    // copy decides, as it decides the "Archived" pill.
    void theSidebarsCopyDecides()
    {
        open(QStringLiteral("active"), 2);
        Project archived = *model->project();
        archived.status = QStringLiteral("archived");
        directory->directory().setProject(archived);
        QVERIFY(!model->actions().canAddExisting());
    }

    // "Project settings" only switches the tab: nothing is read again.
    void settingsSwitchesTheTab()
    {
        open(QStringLiteral("active"), 1);
        const qsizetype reads = service->calls.size();
        model->actions().openSettings();
        QCOMPARE(model->tab(), ProjectTab::Settings);
        drainEvents();
        QCOMPARE(service->calls.size(), reads);
    }

    // The delete waits for the owner: its question names the project, and any answer but
    // "Delete project" closes it with nothing sent.
    void theDeleteAsksFirst()
    {
        open(QStringLiteral("active"), 1);
        ProjectActionsModel& actions = model->actions();
        QVERIFY(!actions.confirmingDelete());
        actions.askToDelete();
        QVERIFY(actions.confirmingDelete());
        QCOMPARE(actions.deleteTitle(), QStringLiteral("Delete Ceramics webshop?"));
        actions.dismissDelete();
        QVERIFY(!actions.confirmingDelete());
        QVERIFY(actions.canDelete());
    }
};

QTEST_MAIN(TestProjectActionsModel)
#include "tst_ProjectActionsModel.moc"
