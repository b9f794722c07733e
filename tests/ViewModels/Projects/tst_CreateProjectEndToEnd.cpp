#include "HeldReply.h"
#include "Services/Projects/ProjectIntakeDraftStore.h"
#include "Services/Projects/ProjectService.h"
#include "StandInFixture.h"
#include "ViewModels/Projects/CreateProjectViewModel.h"
#include "App/Shell/DirectoryWiring.h"
#include "App/Shell/ProjectsWiring.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using Step = ProjectIntakeStep;

namespace {

QJsonObject seedWith(const QJsonObject& script)
{
    QFile file(repositoryFile(QStringLiteral("localservice/seed.json")));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the seed");
    QJsonObject seed = QJsonDocument::fromJson(file.readAll()).object();
    if (!script.isEmpty())
        seed.insert(QStringLiteral("project_intake"), script);
    return seed;
}

// What the preferences hold, or are about to hold: the wizard writes its draft off the main
// thread, a moment later.
bool draftStored()
{
    return ProjectIntakeDraftStore::load(QDateTime::currentDateTimeUtc()).has_value();
}

qsizetype projectsLabelled(const AgentListViewModel& directory, const QString& label)
{
    const QList<Project>& projects = directory.directory().projects();
    return std::count_if(projects.cbegin(), projects.cend(), [&](const Project& p) { return p.label == label; });
}

// The seeded stand-in, signed in, with the directory and a wizard on its client.
struct Bench {
    StandInFixture f;
    AgentListViewModel directory{DirectoryWiring::sidebarServices(*f.client)};
    int closed = 0;
    std::unique_ptr<CreateProjectViewModel> vm =
        std::make_unique<CreateProjectViewModel>(directory.navigation(), [this] { ++closed; }, createProjectServices(*f.client));

    explicit Bench(const QJsonObject& script = {}, StandInOptions options = {}) : f(seedWith(script), std::move(options))
    {
        f.signIn();
        vm->setLabel(QStringLiteral("Ceramics Studio"));
        vm->setWebsite(QStringLiteral("ceramics.example"));
        vm->setDescription(QStringLiteral("Hand-thrown mugs and bowls for cafés."));
    }
    // Every question answered with its first option.
    void answerWithFirstOptions()
    {
        for (const ProjectIntakeQuestion& q : vm->questions())
            vm->chooseOption(q, q.options.first());
    }
};

} // namespace

// The new-project wizard against the stand-in service: from what the owner typed through
// the analysis, its questions and the review to a project the directory lists.
class TestCreateProjectEndToEnd : public QObject {
    Q_OBJECT
    QTemporaryDir settingsDir;

private Q_SLOTS:
    void initTestCase() { useScratchSettings(settingsDir.path(), QStringLiteral("tst_CreateProjectEndToEnd")); }
    void init()
    {
        ProjectIntakeDraftStore::remove();
    }
    void cleanup() { drainEvents(); }

    void fromBriefToDirectory()
    {
        Bench b;
        CreateProjectViewModel& vm = *b.vm;
        runTask(vm.analyzeProject());
        QCOMPARE(vm.error(), QString());
        QCOMPARE(vm.step(), Step::Questions);
        QCOMPARE(vm.source()->canonicalUrl, QStringLiteral("https://ceramics.example/"));
        QVERIFY(!vm.source()->token.value_or(QString()).isEmpty());
        QCOMPARE(vm.questionGroupCount(), 1);
        b.answerWithFirstOptions();
        runTask(vm.advanceQuestions());
        QCOMPARE(vm.error(), QString());
        QCOMPARE(vm.step(), Step::Review);
        // The stand-in drafts from the answers it was sent.
        QCOMPARE(vm.overview().productAudience, QStringLiteral("Private customers"));
        QCOMPARE(vm.overview().desiredResult, QStringLiteral("First sales online within the first month"));
        QVERIFY(!vm.needsInput().contains(QStringLiteral("product_audience")));

        vm.setLinks(QStringLiteral("https://blog.ceramics.example\nnot-a-link, https://blog.ceramics.example"));
        runTask(vm.create());
        QCOMPARE(vm.error(), QString());
        QCOMPARE(vm.step(), Step::People);
        QVERIFY(vm.warnings().isEmpty());
        const QString slug = vm.createdProject()->slug;
        QCOMPARE(slug, QStringLiteral("ceramics-studio"));
        QCOMPARE(projectsLabelled(b.directory, QStringLiteral("Ceramics Studio")), 1);
        QVERIFY(b.directory.navigation().expandedProjects().contains(slug));
        QVERIFY(!draftStored());

        // The reading went along as site evidence: the service took its address.
        const Project listed = *std::find_if(b.directory.directory().projects().cbegin(), b.directory.directory().projects().cend(),
                                             [&](const Project& p) { return p.slug == slug; });
        QCOMPARE(listed.websiteUrl, std::optional(QStringLiteral("https://ceramics.example/")));
        QStringList links;
        for (const ProjectFile& file : runTask(ProjectService(*b.f.client).files(slug)))
            links.append(file.url);
        QCOMPARE(links, (QStringList{"https://ceramics.example/", "https://blog.ceramics.example"}));
    }

    void aReplyWithoutQuestions()
    {
        Bench b({{"no_questions", true}});
        runTask(b.vm->analyzeProject());
        QCOMPARE(b.vm->step(), Step::About);
        QCOMPARE(b.vm->error(), CreateProjectViewModel::noQuestionsText);
        QVERIFY(!b.vm->source());
        QVERIFY(!b.vm->busy());
        QVERIFY(!b.vm->workingPhase());
    }

    // A failed stage says why and keeps the step; pressing again goes on.
    void aStageThatFailsOnce_data()
    {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<int>("stays");
        QTest::addColumn<int>("next");
        QTest::newRow("the reading") << "questions" << int(Step::About) << int(Step::Questions);
        QTest::newRow("the draft") << "overview" << int(Step::Questions) << int(Step::Review);
    }
    void aStageThatFailsOnce()
    {
        QFETCH(QString, stage);
        QFETCH(int, stays);
        QFETCH(int, next);
        Bench b({{"fail_once", QJsonArray{stage}}});
        CreateProjectViewModel& vm = *b.vm;
        const auto press = [&] {
            if (vm.step() == Step::About)
                return runTask(vm.analyzeProject());
            b.answerWithFirstOptions();
            runTask(vm.advanceQuestions());
        };
        if (stage == QLatin1String("overview"))
            press();
        QCOMPARE(int(vm.step()), stays);
        press();
        QCOMPARE(int(vm.step()), stays);
        QCOMPARE(vm.error(), QStringLiteral("The service is busy right now \u2014 try again in a moment."));
        QVERIFY(!vm.busy());
        press();
        QCOMPARE(int(vm.step()), next);
        QCOMPARE(vm.error(), QString());
    }

    // The reply of the first attempt is lost after the service made the project: the
    // retry carries the same id, so the service answers with that project, not a second.
    void aLostCreationReply()
    {
        Bench b({{"fail_once", QJsonArray{"create"}}});
        CreateProjectViewModel& vm = *b.vm;
        vm.startManual();
        const QString id = vm.creationRequestID();
        runTask(vm.create());
        QCOMPARE(vm.step(), Step::Review);
        QCOMPARE(vm.error(), QStringLiteral("The service is busy right now \u2014 try again in a moment."));
        QCOMPARE(vm.creationRequestID(), id);
        QVERIFY(draftStored());
        runTask(vm.create());
        QCOMPARE(vm.step(), Step::People);
        QVERIFY(vm.creationRequestID() != id);
        QCOMPARE(projectsLabelled(b.directory, QStringLiteral("Ceramics Studio")), 1);
        QCOMPARE(vm.createdProject()->slug, QStringLiteral("ceramics-studio"));
    }

    // The owner closes the wizard while the service still holds the creation's reply: the
    // project still lands in the directory, open, with its links, and no draft remains.
    void closedWhileCreating()
    {
        HeldReply held;
        StandInOptions options;
        options.beforeProjectCreation = [held] { held.wait(); };
        Bench b({}, std::move(options));
        b.vm->setLinks(QStringLiteral("https://blog.ceramics.example"));
        b.vm->startManual();
        b.vm->trigger(CreateProjectFooterItem::Action::Create);
        QVERIFY(b.vm->busy());
        b.vm->close();
        QCOMPARE(b.closed, 1);
        b.vm.reset();
        QVERIFY(draftStored()); // what the close kept, until the project exists

        QSignalSpy expanded(&b.directory.navigation(), &DirectoryNavigation::expandedProjectsChanged);
        held.release();
        QVERIFY(expanded.wait());
        QVERIFY(b.directory.navigation().expandedProjects().contains(QStringLiteral("ceramics-studio")));
        QCOMPARE(projectsLabelled(b.directory, QStringLiteral("Ceramics Studio")), 1);
        QVERIFY(!draftStored());
        QStringList links;
        for (const ProjectFile& file : runTask(ProjectService(*b.f.client).files(QStringLiteral("ceramics-studio"))))
            links.append(file.url);
        QCOMPARE(links, (QStringList{"https://ceramics.example", "https://blog.ceramics.example"}));
    }
};

QTEST_GUILESS_MAIN(TestCreateProjectEndToEnd)
#include "tst_CreateProjectEndToEnd.moc"
