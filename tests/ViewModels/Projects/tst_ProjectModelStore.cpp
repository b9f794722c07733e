#include "App/Shell/ProjectsWiring.h"
#include "HeldReply.h"
#include "TestSupport.h"
#include "ViewModels/Projects/ProjectChanges.h"
#include "ViewModels/Goals/GoalStaffingModel.h"
#include "ViewModels/Goals/ProjectGoalsModel.h"
#include "ViewModels/Projects/ProjectDetailModel.h"
#include "ViewModels/Projects/ProjectGoalsTabModel.h"
#include "ViewModels/Projects/ProjectModelStore.h"
#include "ViewModels/Projects/ProjectReads.h"
#include "ViewModels/Projects/ProjectSettingsActions.h"
#include "App/Shell/DirectoryWiring.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <list>
#include <memory>
#include <optional>

namespace {

QString slugOf(int i)
{
    return QStringLiteral("project-%1").arg(i);
}

} // namespace

// The session's project models: kept by slug, a small number of them, never letting go of one
// in use or with a write on its way, and telling when the last write settles.
class TestProjectModelStore : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;
    std::unique_ptr<AgentListViewModel> m_directory;
    int m_made = 0;

    std::shared_ptr<ProjectDetailModel> open(ProjectModelStore& store, const QString& slug)
    {
        return store.open(slug, [&] {
            ++m_made;
            return std::make_shared<ProjectDetailModel>(slug, m_directory->directory(), m_directory->navigation(), ProjectDetailModel::Services());
        });
    }

private Q_SLOTS:
    void initTestCase()
    {
        useScratchSettings(m_settings.path(), QStringLiteral("tst_ProjectModelStore"));
        m_directory = std::make_unique<AgentListViewModel>(DirectoryWiring::sidebarServices(APIClient::shared()));
    }
    void cleanupTestCase() { m_directory.reset(); }
    void init() { m_made = 0; }

    // Opening a project again gives back its model as it was left; another project makes its own.
    void aProjectOpenedAgainIsTheModelItWasLeft()
    {
        ProjectModelStore store;
        std::shared_ptr<ProjectDetailModel> first = open(store, slugOf(1));
        first->setTab(ProjectTab::Goals);
        const ProjectDetailModel* kept = first.get();
        first.reset();
        QVERIFY(open(store, slugOf(2)) != nullptr);
        std::shared_ptr<ProjectDetailModel> again = open(store, slugOf(1));
        QCOMPARE(again.get(), kept);
        QCOMPARE(again->tab(), ProjectTab::Goals);
        QCOMPARE(m_made, 2);
        QCOMPARE(store.slugs(), (QStringList{slugOf(1), slugOf(2)}));
    }

    // Past the capacity the models opened longest ago go, except one in use (a screen holds it)
    // and one with a write on its way; while every model is one of those, the store holds more
    // than its capacity until they settle.
    void theOldestGoUnlessInUseOrWriting_data()
    {
        QTest::addColumn<QList<int>>("inUse");   // indexes opened that stay held outside the store
        QTest::addColumn<QList<int>>("writing"); // indexes opened with a write on their way
        QTest::addColumn<QStringList>("kept");
        const auto slugs = [](std::initializer_list<int> indexes) {
            QStringList out;
            for (int i : indexes)
                out << slugOf(i);
            return out;
        };
        static_assert(ProjectModelStore::capacity == 4);
        QTest::newRow("none held") << QList<int>() << QList<int>() << slugs({4, 3, 2, 1});
        QTest::newRow("the oldest in use") << QList<int>{0} << QList<int>() << slugs({4, 3, 2, 0});
        QTest::newRow("the oldest writing") << QList<int>() << QList<int>{0} << slugs({4, 3, 2, 0});
        QTest::newRow("a newer one writing") << QList<int>() << QList<int>{2} << slugs({4, 3, 2, 1});
        QTest::newRow("every one in use or writing")
            << QList<int>{0, 1, 3} << QList<int>{2, 4} << slugs({4, 3, 2, 1, 0});
    }
    void theOldestGoUnlessInUseOrWriting()
    {
        QFETCH(QList<int>, inUse);
        QFETCH(QList<int>, writing);
        QFETCH(QStringList, kept);
        ProjectModelStore store;
        QList<std::shared_ptr<ProjectDetailModel>> held;
        std::list<WorkInFlight::Hold> writes;
        for (int i = 0; i <= ProjectModelStore::capacity; ++i) {
            std::shared_ptr<ProjectDetailModel> model = open(store, slugOf(i));
            if (inUse.contains(i))
                held.append(model);
            if (writing.contains(i))
                writes.push_back(model->work().hold());
        }
        QCOMPARE(store.slugs(), kept);
    }

    // A project whose write is on its way stays kept past the capacity, though no screen shows
    // it, and the store tells when the write has ended; then it is let go like any other. The
    // writes: the settings' save, and a choice in a goal's staffing card of the Goals tab.
    void aWriteKeepsItsModel_data()
    {
        QTest::addColumn<QString>("write");
        QTest::addColumn<bool>("refused");
        for (const char* write : {"settings save", "goal hire"}) {
            QTest::addRow("%s, taken", write) << QString::fromLatin1(write) << false;
            QTest::addRow("%s, refused", write) << QString::fromLatin1(write) << true;
        }
    }
    void aWriteKeepsItsModel()
    {
        QFETCH(QString, write);
        QFETCH(bool, refused);
        const bool settings = write == QLatin1String("settings save");
        LoopbackFixture f;
        HeldReply held;
        const std::string project = "/api/v2/projects/" + slugOf(0).toStdString();
        const std::string staffing = project + "/goals/g1/staffing";
        const std::string method = settings ? "PATCH" : "POST";
        const std::string path = settings ? project : staffing;
        f.server.script("GET", staffing, {200, R"({"candidate":{"listing_id":"lst_1","name":"Ines","ready":true}})"});
        f.server.handle(method, path, [held, refused](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.status = refused ? 409 : 200;
            res.set_content(refused ? errorBody("Not now") : R"({"slug":"project-0","label":"Fair stand"})",
                            "application/json");
        });
        ProjectDetailModel::Services environment;
        environment.changes = ProjectChanges::over(ProjectService(*f.client));
        environment.reads = ProjectReads::over(ProjectService(*f.client), ProjectArtifactService(*f.client),
                                               FleetActivityService(*f.client));
        ProjectModelStore store;
        QSignalSpy settled(&store, &ProjectModelStore::workSettled);
        std::optional<QCoro::Task<std::optional<QString>>> saving;
        std::optional<QCoro::Task<void>> hiring;
        {
            std::shared_ptr<ProjectDetailModel> shown = store.open(slugOf(0), [&] {
                return std::make_shared<ProjectDetailModel>(slugOf(0), m_directory->directory(), m_directory->navigation(), environment);
            });
            if (settings) {
                saving.emplace(shown->settingsActions().saveSettings(QStringLiteral("Fair stand"), std::nullopt, {}));
            } else {
                // The Goals tab's model, as the tab registry makes it on the tab's first showing.
                auto* goals =
                    new ProjectGoalsTabModel(*shown, projectGoalsTabServices(*f.client), {}, shown.get());
                GoalStaffingModel& card = goals->goals().staffing(QStringLiteral("g1"));
                runTask(card.load());
                hiring.emplace(card.hire());
            }
            QTRY_COMPARE(f.server.requests(method, path).size(), size_t(1));
            QVERIFY(shown->hasWorkInFlight());
        }
        for (int i = 1; i <= ProjectModelStore::capacity; ++i)
            open(store, slugOf(i));
        QVERIFY(store.slugs().contains(slugOf(0)));
        QCOMPARE(settled.count(), 0);
        held.release();
        QTRY_COMPARE(settled.count(), 1);
        QVERIFY(!store.hasWorkInFlight());
        open(store, slugOf(ProjectModelStore::capacity + 1));
        QVERIFY(!store.slugs().contains(slugOf(0)));
        QCOMPARE(f.server.requests(method, path).size(), size_t(1));
    }

    // The store says when its last write has ended, which the application waits for to quit.
    void theLastWriteSettlingIsTold()
    {
        ProjectModelStore store;
        std::shared_ptr<ProjectDetailModel> a = open(store, slugOf(1));
        std::shared_ptr<ProjectDetailModel> b = open(store, slugOf(2));
        QSignalSpy settled(&store, &ProjectModelStore::workSettled);
        QVERIFY(!store.hasWorkInFlight());
        std::optional<WorkInFlight::Hold> first(a->work().hold());
        std::optional<WorkInFlight::Hold> second(b->work().hold());
        QVERIFY(store.hasWorkInFlight());
        QVERIFY(a->hasWorkInFlight());
        first.reset();
        QCOMPARE(settled.count(), 0);
        QVERIFY(store.hasWorkInFlight());
        second.reset();
        QCOMPARE(settled.count(), 1);
        QVERIFY(!store.hasWorkInFlight());
    }
};

QTEST_MAIN(TestProjectModelStore)
#include "tst_ProjectModelStore.moc"
