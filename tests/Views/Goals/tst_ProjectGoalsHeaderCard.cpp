// The goals tab's header where it lives, at the top of the tab in a window: the counts it
// shows, "New goal" and its shortcut (none in an archived project), and the creation form
// sending one request however fast it is pressed.

#include "App/Shell/GoalsWiring.h"
#include "HeldReply.h"
#include "TestSupport.h"
#include "ViewModels/Goals/ProjectGoalsModel.h"
#include "Views/Goals/ProjectGoalsHeaderCard.h"
#include "Views/Goals/ProjectGoalsView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QShortcut>
#include <QTest>
#include <QVBoxLayout>

#include <atomic>

namespace {

const std::string goalsPath = "/api/v2/projects/shop/goals";

ProjectGoal goal(const QString& id)
{
    ProjectGoal g;
    g.id = id;
    g.objective = QStringLiteral("Goal ") + id;
    g.status = QStringLiteral("active");
    return g;
}

} // namespace

class TestProjectGoalsHeaderCard : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    std::unique_ptr<QWidget> window;
    ProjectGoalsModel* model = nullptr;
    ProjectGoalsView* view = nullptr;
    int reloads = 0;

    ProjectGoalsHeaderCard* header() const { return view->headerCard(); }

    void openTab()
    {
        ProjectGoalsModel::Callbacks callbacks;
        callbacks.onChanged = [this]() -> QCoro::Task<void> {
            ++reloads;
            co_return;
        };
        model = new ProjectGoalsModel(QStringLiteral("shop"), std::move(callbacks), projectGoalsServices(*f->client));
        model->setGoals({goal(QStringLiteral("g1")), goal(QStringLiteral("g2")), goal(QStringLiteral("g3"))});
        window = std::make_unique<QWidget>();
        auto* column = new QVBoxLayout(window.get());
        view = new ProjectGoalsView(model, window.get());
        column->addWidget(view);
        window->resize(700, 700);
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<LoopbackFixture>();
        reloads = 0;
        openTab();
    }
    void cleanup()
    {
        window.reset();
        f.reset();
    }

    // The counts follow what the workspace hands in.
    void chipsFollowTheSummary()
    {
        QCOMPARE(header()->chipTexts(), QStringList{"3 goals"});
        model->setSummary(ProjectGoalsSummary::fromJson(
            QJsonDocument::fromJson(R"({"total":0,"awaiting_review":2,"access_blocked":0,"live_children":-1})").object()));
        QCOMPARE(header()->chipTexts(), (QStringList{"0 goals", "2 awaiting review"}));
    }

    // Ctrl+Shift+G opens and closes the form as "New goal" does; what was typed stays and the
    // error line goes.
    void shortcutTogglesTheForm()
    {
        QVERIFY(!header()->form()->isVisible());
        QTest::keyClick(window.get(), Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(header()->form()->isVisible());
        QCOMPARE(header()->newGoalButton()->text(), QStringLiteral("Cancel"));
        QTest::keyClicks(header()->objectiveField(), QStringLiteral("Reach 40 orders"));
        QTest::mouseClick(header()->newGoalButton(), Qt::LeftButton);
        QVERIFY(!header()->form()->isVisible());
        QTest::keyClick(window.get(), Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(header()->objectiveField()->text(), QStringLiteral("Reach 40 orders"));
        QVERIFY(!header()->errorLabel()->isVisible());
    }

    // The form opens with the keyboard in its objective, by the button as by the shortcut, so
    // what is typed next is the new goal's objective.
    void theFormOpensInItsObjective_data()
    {
        QTest::addColumn<bool>("byShortcut");
        QTest::newRow("New goal") << false;
        QTest::newRow("Ctrl+Shift+G") << true;
    }
    void theFormOpensInItsObjective()
    {
        QFETCH(bool, byShortcut);
        if (byShortcut)
            QTest::keyClick(window.get(), Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
        else
            QTest::mouseClick(header()->newGoalButton(), Qt::LeftButton);
        QVERIFY(header()->form()->isVisible());
        QCOMPARE(QApplication::focusWidget(), header()->objectiveField());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Reach 40 orders"));
        QCOMPARE(model->creation().draft(), QStringLiteral("Reach 40 orders"));
    }

    // "Start with AI" presents the auto-start sheet over the tab's window, once; closing it
    // in any way lets the button present it again.
    void startWithAIPresentsTheSheet()
    {
        QTest::mouseClick(header()->startWithAIButton(), Qt::LeftButton);
        QPointer<GoalAutoStartSheet> sheet = header()->autoStartSheet();
        QVERIFY(sheet && sheet->isVisible());
        QCOMPARE(sheet->parentWidget(), window.get());
        QTest::mouseClick(header()->startWithAIButton(), Qt::LeftButton);
        QCOMPARE(header()->autoStartSheet(), sheet.data());
        sheet->reject();
        QTRY_VERIFY(!sheet);
        QVERIFY(!header()->autoStartSheet());
        QTest::mouseClick(header()->startWithAIButton(), Qt::LeftButton);
        QVERIFY(header()->autoStartSheet());
        header()->autoStartSheet()->reject();
    }

    // An archived project shows the title and the counts but neither button, and the
    // shortcut does nothing.
    void archivedProjectOffersNothing()
    {
        model->setArchived(true);
        QVERIFY(!header()->startWithAIButton()->isVisible());
        QVERIFY(!header()->newGoalButton()->isVisible());
        QTest::keyClick(window.get(), Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!header()->form()->isVisible());
        QCOMPARE(header()->chipTexts(), QStringList{"3 goals"});
    }

    // Two quick Return presses, or clicks, make one request; the owner picked goes with it.
    void quickPressesSendOnce()
    {
        model->creation().setOptions({{QStringLiteral("team:growth"), QStringLiteral("Growth (team)")}});
        QTest::mouseClick(header()->newGoalButton(), Qt::LeftButton);
        QCOMPARE(header()->ownerPicker()->count(), 2);
        QCOMPARE(header()->ownerPicker()->itemText(0), QStringLiteral("The project \u2014 split into subgoals"));
        header()->ownerPicker()->setCurrentIndex(1);
        Q_EMIT header()->ownerPicker()->activated(1);
        QVERIFY(!header()->createButton()->isEnabled());
        HeldReply held;
        std::atomic<int> posts = 0;
        f->server.handle("POST", goalsPath, [held, &posts](const httplib::Request&, httplib::Response& res) {
            ++posts;
            held.wait();
            res.set_content(R"({"goal":{"id":"g9","objective":"Reach 40 orders","status":"active"}})", "application/json");
        });
        QTest::keyClicks(header()->objectiveField(), QStringLiteral("Reach 40 orders"));
        QVERIFY(header()->createButton()->isEnabled());
        QTest::keyClick(header()->objectiveField(), Qt::Key_Return);
        QTest::keyClick(header()->objectiveField(), Qt::Key_Return);
        QTest::mouseClick(header()->createButton(), Qt::LeftButton);
        QCOMPARE(header()->createButton()->text(), QStringLiteral("Creating\u2026"));
        QTRY_COMPARE(posts.load(), 1);
        held.release();
        QTRY_VERIFY(!header()->form()->isVisible());
        QTRY_COMPARE(reloads, 1);
        QCOMPARE(posts.load(), 1);
        const auto sent = f->server.requests("POST", goalsPath);
        QCOMPARE(QJsonDocument::fromJson(QByteArray::fromStdString(sent.front().body)).object(),
                 QJsonDocument::fromJson(R"({"objective":"Reach 40 orders","assignee_kind":"team","team_slug":"growth"})")
                     .object());
        QTest::mouseClick(header()->newGoalButton(), Qt::LeftButton);
        QCOMPARE(header()->objectiveField()->text(), QString());
        QCOMPARE(header()->ownerPicker()->currentIndex(), 1);
    }

    // A refusal shows the service's text under the picker; the next attempt removes it first.
    void failureShowsUnderThePicker()
    {
        QTest::mouseClick(header()->newGoalButton(), Qt::LeftButton);
        f->server.script("POST", goalsPath, {409, errorBody("Reactivate the project before adding goals.")});
        QTest::keyClicks(header()->objectiveField(), QStringLiteral("Reach 40 orders"));
        QTest::mouseClick(header()->createButton(), Qt::LeftButton);
        QTRY_VERIFY(header()->errorLabel()->isVisible());
        QCOMPARE(header()->errorLabel()->text(), QStringLiteral("Reactivate the project before adding goals."));
        QVERIFY(header()->form()->isVisible());
        f->server.script("POST", goalsPath, {503, errorBody("The planner is busy.")});
        QTest::mouseClick(header()->createButton(), Qt::LeftButton);
        QVERIFY(!header()->errorLabel()->isVisible());
        QTRY_COMPARE(header()->errorLabel()->text(), QStringLiteral("The planner is busy."));
        QCOMPARE(reloads, 0);
    }
};

QTEST_MAIN(TestProjectGoalsHeaderCard)
#include "tst_ProjectGoalsHeaderCard.moc"
