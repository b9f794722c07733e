#include "HeldReply.h"
#include "TestSupport.h"
#include "ViewModels/Projects/ProjectChanges.h"
#include "ViewModels/Projects/ProjectDetailModel.h"
#include "ViewModels/Projects/ProjectModelStore.h"
#include "ViewModels/Projects/ProjectReads.h"
#include "ViewModels/Projects/ProjectSettingsActions.h"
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
            return std::make_shared<ProjectDetailModel>(slug, *m_directory, ProjectDetailModel::Environment());
        });
    }

private Q_SLOTS:
    void initTestCase()
    {
        useScratchSettings(m_settings.path(), QStringLiteral("tst_ProjectModelStore"));
        m_directory = std::make_unique<AgentListViewModel>();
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

    // A project whose settings save is on its way stays kept past the capacity, though no screen
    // shows it, and the store tells when the save has ended; then it is let go like any other.
    void aSettingsSaveKeepsItsModel_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("taken") << false;
        QTest::newRow("refused") << true;
    }
    void aSettingsSaveKeepsItsModel()
    {
        QFETCH(bool, refused);
        LoopbackFixture f;
        HeldReply held;
        const std::string path = "/api/v2/projects/" + slugOf(0).toStdString();
        f.server.handle("PATCH", path, [held, refused](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.status = refused ? 409 : 200;
            res.set_content(refused ? errorBody("Not now") : R"({"slug":"project-0","label":"Fair stand"})",
                            "application/json");
        });
        ProjectDetailModel::Environment environment;
        environment.changes = ProjectChanges::of(*f.client);
        environment.reads = ProjectReads::of(*f.client);
        ProjectModelStore store;
        QSignalSpy settled(&store, &ProjectModelStore::workSettled);
        std::optional<QCoro::Task<std::optional<QString>>> saving;
        {
            std::shared_ptr<ProjectDetailModel> saved = store.open(slugOf(0), [&] {
                return std::make_shared<ProjectDetailModel>(slugOf(0), *m_directory, environment);
            });
            saving.emplace(saved->settingsActions().saveSettings(QStringLiteral("Fair stand"), std::nullopt, {}));
            QVERIFY(saved->hasWorkInFlight());
        }
        for (int i = 1; i <= ProjectModelStore::capacity; ++i)
            open(store, slugOf(i));
        QVERIFY(store.slugs().contains(slugOf(0)));
        QTRY_COMPARE(f.server.requests("PATCH", path).size(), size_t(1));
        held.release();
        QTRY_COMPARE(settled.count(), 1);
        QVERIFY(saving->isReady());
        QVERIFY(!store.hasWorkInFlight());
        open(store, slugOf(ProjectModelStore::capacity + 1));
        QVERIFY(!store.slugs().contains(slugOf(0)));
        QCOMPARE(f.server.requests("PATCH", path).size(), size_t(1));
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
