// Saving a project's settings, archiving or reactivating it and deleting it: the one guard
// over saves and status changes, the save that has nothing to send, the texts of a refused
// save, a status change that fails halfway, and a delete sent once that may take the screen
// with it.

#include "Core/Foundation/APIError.h"
#include "Gate.h"
#include "Net/Http/NextEmission.h"
#include "TestSupport.h"
#include "ViewModels/Projects/ProjectSettingsActions.h"

#include <QTest>

#include <exception>
#include <memory>

namespace {

Project projectWith(const QString& status)
{
    Project p;
    p.slug = QStringLiteral("ceramics-webshop");
    p.label = QStringLiteral("Ceramics webshop");
    p.status = status;
    return p;
}

// The screen and the service as the actions see them, with every call counted.
struct Screen {
    std::optional<Project> project = projectWith(QStringLiteral("active"));
    std::optional<ProjectUsage> usage = ProjectUsage{};
    QList<ProjectTask> tasks;
    QString error = QStringLiteral("an older failure");
    QString taskDraft = QStringLiteral("Photograph the new glazes");
    int patches = 0, statusChanges = 0, taskReads = 0, goalReads = 0, deletes = 0, feedReloads = 0;
    std::exception_ptr patchFailure, usageFailure, statusFailure, tasksFailure;
    bool deleteSucceeds = false;
    std::optional<QString> directoryError;
    Gate gate{false};
    std::function<void()> onDeleted;

    static QCoro::Task<bool> deleteStep(Screen* screen)
    {
        ++screen->deletes;
        co_await screen->gate.pass();
        const bool succeeded = screen->deleteSucceeds;
        if (succeeded && screen->onDeleted)
            screen->onDeleted();
        co_return succeeded;
    }

    ProjectSettingsActions::Steps steps()
    {
        ProjectSettingsActions::Steps s;
        s.patchSettings = [this](std::optional<QString> label, std::optional<QString>, JSONObject) -> QCoro::Task<Project> {
            ++patches;
            co_await gate.pass();
            if (patchFailure)
                std::rethrow_exception(patchFailure);
            Project saved = *project;
            saved.label = label.value_or(saved.label);
            co_return saved;
        };
        s.setStatus = [this](QString status) -> QCoro::Task<Project> {
            ++statusChanges;
            co_await gate.pass();
            if (statusFailure)
                std::rethrow_exception(statusFailure);
            co_return projectWith(status);
        };
        s.usage = [this]() -> QCoro::Task<ProjectUsage> {
            if (usageFailure)
                std::rethrow_exception(usageFailure);
            co_return ProjectUsage{};
        };
        s.tasks = [this]() -> QCoro::Task<QList<ProjectTask>> {
            ++taskReads;
            if (tasksFailure)
                std::rethrow_exception(tasksFailure);
            co_return QList<ProjectTask>{};
        };
        s.goals = [this]() -> QCoro::Task<ProjectGoalsResponse> {
            ++goalReads;
            co_return ProjectGoalsResponse{};
        };
        // Not a coroutine lambda: the delete may end the actions that hold this closure.
        s.deleteProject = [this] { return deleteStep(this); };
        s.directoryError = [this] { return directoryError; };
        s.project = [this] { return project; };
        s.takeProject = [this](const Project& p) { project = p; };
        s.takeUsage = [this](std::optional<ProjectUsage> u) { usage = u; };
        s.takeTasks = [this](QList<ProjectTask> t) { tasks = std::move(t); };
        s.takeGoals = [](ProjectGoalsResponse) {};
        s.setError = [this](QString text) { error = std::move(text); };
        s.clearTaskDraft = [this] { taskDraft.clear(); };
        s.reloadFeed = [this]() -> QCoro::Task<void> {
            ++feedReloads;
            co_return;
        };
        return s;
    }
};

const JSONObject language{{QStringLiteral("project_language"), JSONValue(QStringLiteral("de"))}};

} // namespace

Q_DECLARE_METATYPE(std::exception_ptr)
Q_DECLARE_METATYPE(std::optional<QString>)

class TestProjectSettingsActions : public QObject {
    Q_OBJECT
    std::unique_ptr<Screen> screen;
    std::unique_ptr<ProjectSettingsActions> actions;

    void make() { actions = std::make_unique<ProjectSettingsActions>(screen->steps()); }

private Q_SLOTS:
    void init() { screen = std::make_unique<Screen>(); }
    void cleanup()
    {
        endAndDrain(actions);
        screen.reset();
    }

    // One save or status change at a time: a second save is told so, a status change waits
    // for nobody and does nothing; nothing is sent for either.
    void oneAtATime()
    {
        make();
        screen->gate.closed = true;
        auto first = actions->saveSettings(QStringLiteral("Ceramics shop"), std::nullopt, {});
        QVERIFY(actions->settingsBusy());
        QCOMPARE(runTask(actions->saveSettings(std::nullopt, std::nullopt, language)),
                 std::optional(ProjectSettingsActions::alreadySavingText));
        runTask(actions->toggleArchive());
        QCOMPARE(screen->patches, 1);
        QCOMPARE(screen->statusChanges, 0);
        screen->gate.open();
        QVERIFY(!actions->settingsBusy());
        QCOMPARE(screen->project->label, QStringLiteral("Ceramics shop"));
        QVERIFY(screen->error.isEmpty());
        QCOMPARE(screen->feedReloads, 1);

        screen->gate.closed = true;
        auto archiving = actions->toggleArchive();
        QCOMPARE(runTask(actions->saveSettings(QStringLiteral("X"), std::nullopt, {})),
                 std::optional(ProjectSettingsActions::alreadySavingText));
        screen->gate.open();
        QCOMPARE(screen->patches, 1);
        QVERIFY(screen->project->isArchived());
    }

    // A save without a change sends nothing and answers nothing.
    void emptySave()
    {
        make();
        QCOMPARE(runTask(actions->saveSettings(std::nullopt, std::nullopt, {})), std::optional<QString>());
        QCOMPARE(screen->patches, 0);
        QVERIFY(!actions->settingsBusy());
        QCOMPARE(screen->error, QStringLiteral("an older failure"));
    }

    // A refused save answers the refusal's own text, else the fixed sentence; the project,
    // the spend and the error line stay as they were.
    void refusedSave_data()
    {
        QTest::addColumn<std::exception_ptr>("failure");
        QTest::addColumn<QString>("text");
        APICodedError coded;
        coded.status = 422;
        coded.code = QStringLiteral("invalid_website");
        coded.message = QStringLiteral("That website address is not valid.");
        QTest::newRow("coded, with a message") << std::make_exception_ptr(coded) << coded.message;
        coded.message.clear();
        QTest::newRow("coded, without one") << std::make_exception_ptr(coded) << ProjectSettingsActions::saveFailedText;
        QTest::newRow("not coded") << std::make_exception_ptr(APIError::server(500, QStringLiteral("Settings store is down")))
                                   << QStringLiteral("Settings store is down");
    }
    void refusedSave()
    {
        QFETCH(std::exception_ptr, failure);
        QFETCH(QString, text);
        screen->patchFailure = failure;
        make();
        QCOMPARE(runTask(actions->saveSettings(QStringLiteral("Renamed"), std::nullopt, {})), std::optional(text));
        QCOMPARE(screen->project->label, QStringLiteral("Ceramics webshop"));
        QVERIFY(screen->usage.has_value());
        QCOMPARE(screen->error, QStringLiteral("an older failure"));
        QVERIFY(!actions->settingsBusy());
        QCOMPARE(screen->feedReloads, 0);
    }

    // The spend that cannot be read after a save goes away; the save still counts.
    void saveWhoseSpendFails()
    {
        screen->usageFailure = std::make_exception_ptr(APIError::transport(QStringLiteral("offline")));
        make();
        QCOMPARE(runTask(actions->saveSettings(std::nullopt, QStringLiteral("https://shop.example"), {})),
                 std::optional<QString>());
        QVERIFY(!screen->usage);
        QVERIFY(screen->error.isEmpty());
    }

    // Archiving whose task read fails: the new status stays, the unsent task text is gone,
    // the goals are not read and the failure is on the error line.
    void archiveFailsHalfway()
    {
        screen->tasksFailure = std::make_exception_ptr(APIError::server(503, QStringLiteral("Tasks are unavailable")));
        make();
        runTask(actions->toggleArchive());
        QVERIFY(screen->project->isArchived());
        QVERIFY(screen->taskDraft.isEmpty());
        QCOMPARE(screen->goalReads, 0);
        QCOMPARE(screen->error, QStringLiteral("Tasks are unavailable"));
        QVERIFY(!actions->settingsBusy());
        QCOMPARE(screen->feedReloads, 0);
    }

    // Reactivating keeps the unsent task text; only "archived" exactly counts as archived.
    void reactivateKeepsTheDraft()
    {
        screen->project = projectWith(QStringLiteral("archived"));
        make();
        runTask(actions->toggleArchive());
        QCOMPARE(screen->project->status, QStringLiteral("active"));
        QCOMPARE(screen->taskDraft, QStringLiteral("Photograph the new glazes"));
        QVERIFY(screen->error.isEmpty());

        screen->project = projectWith(QStringLiteral("Archived"));
        runTask(actions->toggleArchive());
        QCOMPARE(screen->project->status, QStringLiteral("archived"));
    }

    // A confirmed delete pressed twice sends one request; a failure names the directory's
    // text, else the fixed sentence.
    void deleteOnce_data()
    {
        QTest::addColumn<std::optional<QString>>("directoryError");
        QTest::addColumn<QString>("text");
        QTest::newRow("the directory's text") << std::optional<QString>(QStringLiteral("Project not found")) << "Project not found";
        QTest::newRow("no text") << std::optional<QString>() << ProjectSettingsActions::deleteFailedText;
    }
    void deleteOnce()
    {
        QFETCH(std::optional<QString>, directoryError);
        QFETCH(QString, text);
        screen->directoryError = directoryError;
        make();
        screen->gate.closed = true;
        auto first = actions->deleteProject();
        runTask(actions->deleteProject());
        QVERIFY(actions->deleting());
        screen->gate.open();
        QCOMPARE(screen->deletes, 1);
        QVERIFY(!actions->deleting());
        QCOMPARE(screen->error, text);
    }

    // A delete that went through removes the screen and its actions before the directory
    // answers: nothing of them is touched afterwards.
    void deleteRemovesTheScreen()
    {
        screen->deleteSucceeds = true;
        screen->onDeleted = [this] { actions.reset(); };
        make();
        runTask(actions->deleteProject());
        QVERIFY(!actions);
        QCOMPARE(screen->deletes, 1);
        QCOMPARE(screen->error, QStringLiteral("an older failure"));
    }
};


QTEST_GUILESS_MAIN(TestProjectSettingsActions)
#include "tst_ProjectSettingsActions.moc"
