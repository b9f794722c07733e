// A new project from the sidebar to its own screen, in the application's window signed in
// against the stand-in service, by pointer and keyboard as the owner would: "New project",
// the name and description, the answers, the review, the creation and "Open the project".

#include "StandInFixture.h"
#include "TestSupport.h"

#include "App/Shell/OrvaneApp.h"
#include "Services/Projects/ProjectIntakeDraftStore.h"
#include "ViewModels/Projects/CreateProjectViewModel.h"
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
#include <QLineEdit>
#include <QMainWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using Step = ProjectIntakeStep;

class TestOrvaneAppCreateProject : public QObject {
    Q_OBJECT
    QTemporaryDir settingsDir;

private Q_SLOTS:
    void initTestCase() { useScratchSettings(settingsDir.path(), QStringLiteral("tst_OrvaneAppCreateProject")); }
    void cleanup() { drainEvents(); }

    void fromTheSidebarToTheNewProject()
    {
        QSettings settings;
        ProjectIntakeDraftStore::remove(settings);
        StandInFixture f{repositoryFile(QStringLiteral("localservice/seed.json")).toStdString()};
        f.signIn();
        auto app = std::make_unique<OrvaneApp>(*f.client);
        app->mainWindow()->resize(1200, 820);
        app->show();
        QTRY_COMPARE(app->rootView()->screen(), RootView::Screen::Main);
        app->mainWindow()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(app->mainWindow()));
        auto* main = qobject_cast<MainView*>(app->rootView()->content());
        QVERIFY(main);
        main->setReduceMotion(true);
        AgentListViewModel& directory = main->agentsVM();
        QTRY_VERIFY(!directory.agents().isEmpty());
        directory.setTab(SidebarTab::Projects);

        NewProjectButton* newProject = nullptr;
        QTRY_VERIFY((newProject = main->findChild<NewProjectButton*>()) && newProject->isVisible());
        QTest::mouseClick(newProject, Qt::LeftButton);
        CreateProjectView* wizard = nullptr;
        QTRY_VERIFY((wizard = qobject_cast<CreateProjectView*>(main->detailScreen())));
        QTRY_VERIFY(wizard->isVisible());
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
        QCOMPARE(directory.selectedProjectSlug().value_or(QString()), slug);
        QCOMPARE(directory.tab(), SidebarTab::Projects);
        QVERIFY(!directory.creatingProject());
        QVERIFY(!QSettings().contains(ProjectIntakeDraftStore::settingsKey));
        app.reset();
        drainEvents();
    }
};

QTEST_MAIN(TestOrvaneAppCreateProject)
#include "tst_OrvaneAppCreateProject.moc"
