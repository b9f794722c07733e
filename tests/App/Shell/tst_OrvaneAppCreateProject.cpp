// A new project from the sidebar to its own screen, in the application's window signed in
// against the stand-in service, by pointer and keyboard as the owner would: "New project",
// the name and description, the answers, the review, the creation and "Open the project";
// and an unfinished wizard, closed, that comes back with its draft.

#include "StandInFixture.h"
#include "TestSupport.h"

#include "App/Shell/OrvaneApp.h"
#include "Services/Projects/ProjectIntakeDraftStore.h"
#include "ViewModels/Projects/CreateProjectViewModel.h"
#include "ViewModels/Projects/ProjectDetailModel.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"
#include "Views/Widgets/ComposerField.h"
#include "Views/Projects/CreateProjectAboutStep.h"
#include "Views/Projects/CreateProjectAnswerChip.h"
#include "Views/Projects/CreateProjectPeopleStep.h"
#include "Views/Projects/CreateProjectQuestionCard.h"
#include "Views/Projects/CreateProjectQuestionsStep.h"
#include "Views/Projects/CreateProjectReviewStep.h"
#include "Views/Projects/CreateProjectView.h"
#include "Views/Projects/ProjectDetailView.h"
#include "Views/Shell/MainView.h"
#include "Views/Shell/RootView.h"
#include "Views/Sidebar/NewProjectButton.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using Step = ProjectIntakeStep;

namespace {

// The application's window shown and active, its directory loaded, on the projects tab.
MainView* signedIn(OrvaneApp& app)
{
    app.mainWindow()->resize(1200, 820);
    app.show();
    if (!QTest::qWaitFor([&app] { return app.rootView()->screen() == RootView::Screen::Main; }, 5000))
        return nullptr;
    app.mainWindow()->activateWindow();
    if (!QTest::qWaitForWindowActive(app.mainWindow()))
        return nullptr;
    auto* main = qobject_cast<MainView*>(app.rootView()->content());
    if (!main)
        return nullptr;
    main->setReduceMotion(true);
    AgentListViewModel& directory = main->agentsVM();
    if (!QTest::qWaitFor([&directory] { return !directory.directory().agents().isEmpty(); }, 5000))
        return nullptr;
    directory.navigation().setTab(SidebarTab::Projects);
    return main;
}

// The sidebar's "New project" pressed; the wizard it brings, shown.
CreateProjectView* openWizard(MainView& main)
{
    NewProjectButton* newProject = nullptr;
    if (!QTest::qWaitFor([&] { return (newProject = main.findChild<NewProjectButton*>()) && newProject->isVisible(); }, 5000))
        return nullptr;
    QTest::mouseClick(newProject, Qt::LeftButton);
    CreateProjectView* wizard = nullptr;
    if (!QTest::qWaitFor([&] { return (wizard = qobject_cast<CreateProjectView*>(main.detailScreen())) && wizard->isVisible(); }, 5000))
        return nullptr;
    return wizard;
}

// The application's window signed in against the seeded stand-in, with no draft kept, and
// the wizard that the sidebar's "New project" brought.
struct WizardWindow {
    StandInFixture f{repositoryFile(QStringLiteral("localservice/seed.json")).toStdString()};
    std::unique_ptr<OrvaneApp> app;
    MainView* main = nullptr;
    CreateProjectView* wizard = nullptr;

    WizardWindow()
    {
        ProjectIntakeDraftStore::remove();
        f.signIn();
        app = std::make_unique<OrvaneApp>(*f.client);
        main = signedIn(*app);
        if (main)
            wizard = openWizard(*main);
    }
    ~WizardWindow()
    {
        app.reset();
        drainEvents();
    }
};

} // namespace

class TestOrvaneAppCreateProject : public QObject {
    Q_OBJECT
    QTemporaryDir settingsDir;

private Q_SLOTS:
    void initTestCase() { useScratchSettings(settingsDir.path(), QStringLiteral("tst_OrvaneAppCreateProject")); }
    void cleanup() { drainEvents(); }

    void fromTheSidebarToTheNewProject()
    {
        ProjectIntakeDraftStore::remove();
        StandInFixture f{repositoryFile(QStringLiteral("localservice/seed.json")).toStdString()};
        f.signIn();
        auto app = std::make_unique<OrvaneApp>(*f.client);
        MainView* main = signedIn(*app);
        QVERIFY(main);
        AgentListViewModel& directory = main->agentsVM();
        CreateProjectView* wizard = openWizard(*main);
        QVERIFY(wizard);
        CreateProjectViewModel& vm = wizard->wizard();

        // Describe: the name and a description of two lines, then Return from the name.
        CreateProjectAboutStep* about = wizard->aboutStep();
        QTest::mouseClick(about->nameField(), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), about->nameField());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Harbour Bakery"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), about->descriptionEditor());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Sourdough for the harbour cafes."));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Delivered before seven."));
        QCOMPARE(vm.description(), QStringLiteral("Sourdough for the harbour cafes.\nDelivered before seven."));
        QCOMPARE(vm.step(), Step::About);
        QTest::mouseClick(about->nameField(), Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(vm.step(), Step::Questions);

        // Answer: a chip for each question, one in the owner's words; Return builds.
        const QList<CreateProjectQuestionCard*> cards = wizard->questionsStep()->cards();
        QVERIFY(!cards.isEmpty());
        for (CreateProjectQuestionCard* card : cards)
            QTest::mouseClick(card->chips().first(), Qt::LeftButton);
        QTest::mouseClick(cards.last()->answerField(), Qt::LeftButton);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Other bakeries nearby"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(vm.step(), Step::Review);

        // Review: the drafted profile, edited a little; Return from the name creates.
        CreateProjectReviewStep* review = wizard->reviewStep();
        QVERIFY(review);
        QCOMPARE(review->shownAddressHint(), QStringLiteral("Address: /project/harbour-bakery"));
        ComposerField* links = review->linksEditor();
        QTest::mouseClick(links->viewport(), Qt::LeftButton);
        QTest::keyClicks(links, QStringLiteral("https://harbour.example/menu"));
        // The drafted sections the owner reviewed, as they go out.
        const ProjectOverview reviewed = vm.overview();
        QVERIFY(!reviewed.productAudience.trimmed().isEmpty());
        QVERIFY(!reviewed.desiredResult.trimmed().isEmpty());
        QVERIFY(!reviewed.competitors.trimmed().isEmpty());
        QTest::mouseClick(review->nameField(), Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(vm.step(), Step::People);
        const QString slug = vm.createdProject()->slug;
        QCOMPARE(slug, QStringLiteral("harbour-bakery"));
        QVERIFY(wizard->peopleStep()->warningLines().isEmpty());

        // Open: Return on the people step hands over to the project's own screen. The step that
        // held the keyboard is gone; the card takes it back on the next turn of the loop.
        QTRY_VERIFY(wizard->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(qobject_cast<ProjectDetailView*>(main->detailScreen()));
        QCOMPARE(directory.navigation().selectedProjectSlug().value_or(QString()), slug);
        // The new project's Overview holds the profile the owner confirmed.
        ProjectDetailModel& project = qobject_cast<ProjectDetailView*>(main->detailScreen())->model();
        QTRY_VERIFY(project.overviewReady());
        QCOMPARE(project.overview().description, reviewed.description.trimmed());
        QCOMPARE(project.overview().productAudience, reviewed.productAudience.trimmed());
        QCOMPARE(project.overview().desiredResult, reviewed.desiredResult.trimmed());
        QCOMPARE(project.overview().competitors, reviewed.competitors.trimmed());
        QCOMPARE(project.overview().constraints, reviewed.constraints.trimmed());
        QCOMPARE(directory.navigation().tab(), SidebarTab::Projects);
        QVERIFY(!directory.navigation().creatingProject());
        QVERIFY(!ProjectIntakeDraftStore::load(QDateTime::currentDateTimeUtc()));
        QTRY_VERIFY(!QSettings().contains(ProjectIntakeDraftStore::settingsKey)); // on disk, a moment later
        app.reset();
        drainEvents();
    }

    // A burst of typing in the wizard is written once, off the main thread, and is on disk
    // a moment later (were the application killed then, nothing typed would be lost).
    void aBurstOfTypingIsOneWrite()
    {
        WizardWindow window;
        CreateProjectView* wizard = window.wizard;
        QVERIFY(wizard);
        QSettings settings;
        QTest::mouseClick(wizard->aboutStep()->nameField(), Qt::LeftButton);
        const int before = ProjectIntakeDraftStore::backgroundWrites();
        const QString typed = QStringLiteral("Harbour Bakery Guild"); // 19 keystrokes after the first
        QTest::keyClicks(QApplication::focusWidget(), typed);
        QCOMPARE(wizard->wizard().label(), typed);

        const auto onDisk = [&settings] {
            QFile file(settings.fileName());
            return file.open(QIODevice::ReadOnly) && file.readAll().contains("Harbour Bakery Guild");
        };
        // The count goes up once the write is through, just after the file has it.
        QTRY_COMPARE_WITH_TIMEOUT(ProjectIntakeDraftStore::backgroundWrites(), before + 1, 1500);
        QVERIFY(onDisk());
        // Read back as the next launch reads it.
        const std::optional<ProjectIntakeDraft> draft = ProjectIntakeDraftStore::load(QDateTime::currentDateTimeUtc());
        QVERIFY(draft);
        QCOMPARE(draft->label, typed);
    }

    // An unfinished wizard closed from the window comes back with its draft when "New
    // project" is pressed again, for seven days from its last save; an older one does not.
    void anUnfinishedWizardComesBack_data()
    {
        QTest::addColumn<qint64>("ageSeconds");
        QTest::addColumn<bool>("restored");
        QTest::newRow("closed just now") << qint64(0) << true;
        QTest::newRow("six days and a half") << qint64(6 * 86400 + 43200) << true;
        QTest::newRow("seven days and a minute") << qint64(ProjectIntakeDraftStore::maxAgeSeconds + 60) << false;
    }
    void anUnfinishedWizardComesBack()
    {
        QFETCH(qint64, ageSeconds);
        QFETCH(bool, restored);
        WizardWindow window;
        MainView* main = window.main;
        CreateProjectView* wizard = window.wizard;
        QVERIFY(wizard);
        QTest::mouseClick(wizard->aboutStep()->nameField(), Qt::LeftButton);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Harbour Bakery"));
        QTest::mouseClick(wizard->closeButton(), Qt::LeftButton);
        QTRY_VERIFY(!qobject_cast<CreateProjectView*>(main->detailScreen()));
        QVERIFY(!main->agentsVM().navigation().creatingProject());
        if (ageSeconds > 0) {
            // The same draft, last saved that long ago.
            std::optional<ProjectIntakeDraft> draft = ProjectIntakeDraftStore::load(QDateTime::currentDateTimeUtc());
            QVERIFY(draft);
            ProjectIntakeDraftStore::save(*draft, QDateTime::currentDateTimeUtc().addSecs(-ageSeconds));
        }

        wizard = openWizard(*main);
        QVERIFY(wizard);
        QCOMPARE(wizard->aboutStep()->nameField()->text(), restored ? QStringLiteral("Harbour Bakery") : QString());
        QCOMPARE(wizard->wizard().label(), restored ? QStringLiteral("Harbour Bakery") : QString());
    }
};

QTEST_MAIN(TestOrvaneAppCreateProject)
#include "tst_OrvaneAppCreateProject.moc"
