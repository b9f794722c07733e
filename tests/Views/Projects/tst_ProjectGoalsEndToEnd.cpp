// A project's goals tab in the main window over the stand-in service: the owner pauses and
// resumes a goal, answers the question a goal puts to them, and turns down the employee the
// service proposes for a goal; each change ends in the tab showing the service's goals again.
// What the owner leaves in the creation form and in the forms of a goal's card stays across
// a change of tab, and a note on its way when the tab goes ends there all the same, its refusal
// included.

#include "HeldReply.h"
#include "ProjectWorkspaceWindow.h"
#include "TestSupport.h"
#include "ViewModels/Goals/ProjectGoalsModel.h"
#include "ViewModels/Foundation/ShellPreferences.h"
#include "Views/Goals/GoalFailuresCard.h"
#include "Views/Goals/GoalProposalsCard.h"
#include "Views/Goals/GoalReviewCardView.h"
#include "Views/Goals/GoalStaffingCard.h"
#include "Views/Goals/GoalWorkPlanCard.h"
#include "Views/Goals/ProjectGoalCard.h"
#include "Views/Goals/ProjectGoalDecisionCard.h"
#include "Views/Goals/ProjectGoalHeaderRow.h"
#include "Views/Goals/ProjectGoalRevisionForm.h"
#include "Views/Goals/ProjectGoalsHeaderCard.h"
#include "Views/Goals/ProjectGoalsView.h"
#include "Views/Projects/ProjectGoalsTab.h"
#include "Views/Projects/ProjectTabBar.h"
#include "Views/Projects/ProjectTabPill.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/ComposerField.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

// The goals tab of a project opened from the sidebar.
ProjectGoalsView* openGoals(ProjectWorkspaceWindow& w, const QString& slug)
{
    if (!w.openFromSidebar(slug))
        return nullptr;
    ProjectDetailView* screen = w.screen();
    if (!QTest::qWaitFor([&] { return screen->model().screen() == ProjectDetailModel::Screen::Project; }, 5000))
        return nullptr;
    QTest::mouseClick(screen->tabBar()->pill(ProjectTab::Goals), Qt::LeftButton);
    auto* tab = qobject_cast<ProjectGoalsTab*>(screen->tabView());
    if (!tab || !QTest::qWaitFor([&] { return !tab->goalsView()->cards().isEmpty(); }, 5000))
        return nullptr;
    return tab->goalsView();
}

// Waits until the page has stopped moving: the cards shown and the scroll position stay as
// they are across a turn of the event loop; whether it did.
bool settle(ProjectGoalsView* view, QScrollArea* scroll)
{
    const auto places = [&] {
        QList<QRect> out;
        for (ProjectGoalCard* card : view->cards())
            out.append(QRect(card->mapTo(scroll->viewport(), QPoint()), card->size()));
        out.append(QRect(scroll->verticalScrollBar()->value(), scroll->verticalScrollBar()->maximum(), 1, 1));
        return out;
    };
    QList<QRect> before = places();
    return QTest::qWaitFor(
        [&] {
            drainEvents();
            const QList<QRect> now = places();
            const bool same = now == before;
            before = now;
            return same;
        },
        5000);
}

const ProjectGoal* goalIn(ProjectGoalsView* view, const QString& id)
{
    ProjectGoalCard* card = view->cardOf(id);
    return card ? &card->goal() : nullptr;
}

// The forms of a goal's card that take the owner's text.
enum class GoalForm { revisionNote, reviewFeedback, staffingNote, staffingBrief, planFeedback, planStep, failureReason };

// The goal's card once what the form sits in has loaded (a card of the goal's work reads its
// own data when it is made); null when it does not come.
ProjectGoalCard* loadedCard(ProjectGoalsView* view, const QString& goal, GoalForm form)
{
    const auto ready = [&] {
        ProjectGoalCard* card = view->cardOf(goal);
        if (!card)
            return false;
        switch (form) {
        case GoalForm::revisionNote:
            return card->revisionButton() != nullptr;
        case GoalForm::reviewFeedback:
            return card->reviewCard() != nullptr;
        case GoalForm::staffingNote:
        case GoalForm::staffingBrief:
            return card->staffingCard() && card->staffingCard()->model().state().has_value();
        case GoalForm::planFeedback:
        case GoalForm::planStep:
            return card->workPlanCard() && card->workPlanCard()->model().shownPlan();
        case GoalForm::failureReason:
            return card->failuresCard() && !card->failuresCard()->rows().isEmpty();
        }
        return false;
    };
    return QTest::qWaitFor(ready, 5000) ? view->cardOf(goal) : nullptr;
}

// The form's text field while the form shows, else null.
QWidget* shownField(ProjectGoalCard* card, GoalForm form)
{
    switch (form) {
    case GoalForm::revisionNote:
        return card->revisionForm() ? card->revisionForm()->editor() : nullptr;
    case GoalForm::reviewFeedback:
        return card->reviewCard() && card->reviewCard()->mode() == GoalReviewCardView::Mode::needsWork
                 ? card->reviewCard()->feedbackEditor()
                 : nullptr;
    case GoalForm::staffingNote:
        return card->staffingCard()->dismissForm()->isVisibleTo(card) ? card->staffingCard()->noteField() : nullptr;
    case GoalForm::staffingBrief:
        return card->staffingCard()->briefField()->isVisibleTo(card) ? card->staffingCard()->briefField() : nullptr;
    case GoalForm::planFeedback:
        return card->workPlanCard()->dismissForm()->isVisibleTo(card) ? card->workPlanCard()->feedbackField() : nullptr;
    case GoalForm::planStep:
        return card->workPlanCard()->stepFields().value(1);
    case GoalForm::failureReason:
        return card->failuresCard()->rows().value(0).reason;
    }
    return nullptr;
}

// Presses a button once it is laid out where the owner sees it (a card that has just shown its
// data is laid out on a later turn of the event loop, and a button without an area takes no
// press); whether it could be pressed.
bool press(QAbstractButton* button)
{
    if (!button
        || !QTest::qWaitFor([&] { return button->isVisible() && button->isEnabled() && !button->rect().isEmpty(); },
                            5000))
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

// Opens the form as the owner does; its text field (in the goal's card drawn since, when the
// tab draws its cards again).
QWidget* openForm(ProjectGoalsView* view, const QString& goal, GoalForm form)
{
    ProjectGoalCard* card = view->cardOf(goal);
    QAbstractButton* opener = nullptr;
    switch (form) {
    case GoalForm::revisionNote:
        opener = card->revisionButton();
        break;
    case GoalForm::reviewFeedback:
        opener = card->reviewCard()->needsWorkButton();
        break;
    case GoalForm::staffingNote:
        opener = card->staffingCard()->notThisButton();
        break;
    case GoalForm::staffingBrief:
        opener = card->staffingCard()->briefToggle();
        break;
    case GoalForm::planFeedback:
        opener = card->workPlanCard()->notThisButton();
        break;
    case GoalForm::planStep:
        break;
    case GoalForm::failureReason:
        opener = card->failuresCard()->rows().value(0).offer;
        break;
    }
    if (opener && !press(opener))
        return nullptr;
    QWidget* field = nullptr;
    const bool shown = QTest::qWaitFor([&] { return (card = view->cardOf(goal)) && (field = shownField(card, form)); }, 5000);
    return shown ? field : nullptr;
}

QString textOf(QWidget* field)
{
    if (auto* editor = qobject_cast<QPlainTextEdit*>(field))
        return editor->toPlainText();
    if (auto* line = qobject_cast<QLineEdit*>(field))
        return line->text();
    return {};
}

// The goals tab of the screen shown, after another tab and back.
ProjectGoalsView* chooseGoalsAgain(ProjectWorkspaceWindow& w)
{
    ProjectDetailView* screen = w.screen();
    QTest::mouseClick(screen->tabBar()->pill(ProjectTab::Overview), Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return !qobject_cast<ProjectGoalsTab*>(screen->tabView()); }, 5000))
        return nullptr;
    QTest::mouseClick(screen->tabBar()->pill(ProjectTab::Goals), Qt::LeftButton);
    auto* tab = qobject_cast<ProjectGoalsTab*>(screen->tabView());
    if (!tab || !QTest::qWaitFor([&] { return !tab->goalsView()->cards().isEmpty(); }, 5000))
        return nullptr;
    return tab->goalsView();
}

} // namespace

// A choice made in a card inside a goal's card.
enum class GoalChoice { hire, dismissCandidate, startPlan, sendPlanBack, letThemDecide, dropFailedStep };

Q_DECLARE_METATYPE(GoalForm)
Q_DECLARE_METATYPE(GoalChoice)

class TestProjectGoalsEndToEnd : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

private Q_SLOTS:
    void initTestCase() { useScratchSettings(m_settings.path(), QStringLiteral("tst_ProjectGoalsEndToEnd")); }
    void init() { ShellPreferences::sidebarCollapsed().set(false); }
    void cleanup() { drainEvents(); }

    void pauseAndResume()
    {
        ProjectWorkspaceWindow w;
        QTRY_VERIFY(w.main());
        ProjectGoalsView* view = openGoals(w, QStringLiteral("ceramics-webshop"));
        QVERIFY(view);
        const QString id = QStringLiteral("goal_7f3a21");
        QVERIFY(view->cardOf(id)->pauseButton());
        QVERIFY(!view->cardOf(id)->resumeButton());
        const size_t reads = w.requests("GET", "/api/v2/projects/ceramics-webshop/goals");
        view->cardOf(id)->pauseButton()->click();
        QTRY_VERIFY(goalIn(view, id) && goalIn(view, id)->status == QLatin1String("paused"));
        QTRY_VERIFY(view->model()->busyId().isEmpty());
        QCOMPARE(w.requests("GET", "/api/v2/projects/ceramics-webshop/goals"), reads + 1);
        // The cards drawn while the action ran stand disabled; the tab draws again once it ends.
        QTRY_VERIFY(view->cardOf(id)->resumeButton() && view->cardOf(id)->resumeButton()->isEnabled());
        QVERIFY(!view->cardOf(id)->pauseButton());
        QCOMPARE(view->cardOf(id)->resumeButton()->text(), QStringLiteral("Resume"));

        view->cardOf(id)->resumeButton()->click();
        QTRY_VERIFY(goalIn(view, id) && goalIn(view, id)->status.toLower() != QLatin1String("paused"));
        QTRY_VERIFY(view->model()->busyId().isEmpty());
        QTRY_VERIFY(view->cardOf(id)->pauseButton() && view->cardOf(id)->pauseButton()->isEnabled());
        QCOMPARE(w.requests("PATCH", "/api/v2/projects/ceramics-webshop/goals/goal_7f3a21"), size_t(2));
    }

    void answerAnOwnerDecision()
    {
        ProjectWorkspaceWindow w;
        QTRY_VERIFY(w.main());
        ProjectGoalsView* view = openGoals(w, QStringLiteral("ceramics-webshop"));
        QVERIFY(view);
        const QString id = QStringLiteral("goal_3c6b58");
        QCOMPARE(view->sectionTitles().value(0), QStringLiteral("WAITING FOR YOU"));
        ProjectGoalDecisionCard* decision = view->cardOf(id)->decisionCard();
        QVERIFY(decision);
        QVERIFY(!goalIn(view, id)->ownerDecision->chosenId);
        decision->rows().at(0)->click();
        QTRY_VERIFY(goalIn(view, id) && goalIn(view, id)->ownerDecision
                    && goalIn(view, id)->ownerDecision->chosenId == QStringLiteral("newsletter"));
        QTRY_VERIFY(view->model()->busyId().isEmpty());
        QCOMPARE(w.requests("POST", "/api/v2/projects/ceramics-webshop/goals/goal_3c6b58/decision"), size_t(1));
        QVERIFY(!view->cardOf(id)->errorLabel());
    }

    // A refresh keeps the cards by goal: one whose goal is as it was is left as it is, with the
    // keyboard, the caret in its note and the page's place; one whose goal changed draws again
    // in its place; one gone goes and one new comes. A reply equal to what shows tells nobody.
    void aRefreshKeepsTheCardsItDidNotChange_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QStringList>("redrawn"); // cards drawn again, of those there before
        QTest::addColumn<QStringList>("goals");   // the top-level cards after the refresh
        const QString waiting = QStringLiteral("goal_3c6b58");
        const QString shown = QStringLiteral("goal_7f3a21");
        const QString finished = QStringLiteral("goal_1a9f73");
        QTest::newRow("unchanged reply") << QString() << QStringList{} << QStringList{waiting, shown, finished};
        QTest::newRow("one goal changed") << QStringLiteral("change") << QStringList{finished}
                                          << QStringList{waiting, shown, finished};
        QTest::newRow("one goal removed") << QStringLiteral("remove") << QStringList{} << QStringList{waiting, shown};
        QTest::newRow("one goal added") << QStringLiteral("add") << QStringList{}
                                        << QStringList{waiting, shown, QStringLiteral("goal_0a0a0a"), finished};
    }
    void aRefreshKeepsTheCardsItDidNotChange()
    {
        QFETCH(QString, edit);
        QFETCH(QStringList, redrawn);
        QFETCH(QStringList, goals);
        ProjectWorkspaceWindow w;
        QTRY_VERIFY(w.main());
        QApplication::setActiveWindow(w.root.get());
        ProjectGoalsView* view = openGoals(w, QStringLiteral("ceramics-webshop"));
        QVERIFY(view);
        const QString id = QStringLiteral("goal_7f3a21");
        QVERIFY(press(view->cardOf(id)->revisionButton()));
        QTRY_VERIFY(view->cardOf(id)->revisionForm());
        QPlainTextEdit* note = view->cardOf(id)->revisionForm()->editor();
        QScrollArea* scroll = w.screen()->contentScroll();
        QTRY_VERIFY(note->isVisible());
        note->setFocus();
        QTest::keyClicks(note, QStringLiteral("Tea"));
        QTest::keyClick(note, Qt::Key_Left);
        QVERIFY(settle(view, scroll));
        scroll->ensureWidgetVisible(note);
        QVERIFY(settle(view, scroll));
        QScrollBar* bar = scroll->verticalScrollBar();
        const int offset = bar->value();
        const auto cardTop = [&] { return view->cardOf(id)->mapTo(scroll->viewport(), QPoint()).y(); };
        const int top = cardTop();
        QHash<QString, QPointer<ProjectGoalCard>> before;
        QHash<QString, int> drawings;
        for (ProjectGoalCard* card : view->cards()) {
            before.insert(card->goal().id, card);
            drawings.insert(card->goal().id, card->drawings());
        }
        QCOMPARE(before.size(), 3);

        // The service's reply, edited as the table says.
        LocalServer* server = &w.f.server;
        server->handle("GET", "/api/v2/projects/ceramics-webshop/goals", [server, edit](const httplib::Request& req,
                                                                                          httplib::Response& res) {
            server->answerByRoutes(req, res);
            QJsonObject reply = QJsonDocument::fromJson(QByteArray::fromStdString(res.body)).object();
            QJsonArray list = reply.value(QLatin1String("goals")).toArray();
            for (qsizetype i = 0; i < list.size(); ++i) {
                QJsonObject goal = list.at(i).toObject();
                if (goal.value(QLatin1String("id")).toString() != QLatin1String("goal_1a9f73"))
                    continue;
                if (edit == QLatin1String("change")) {
                    goal.insert(QLatin1String("objective"), QStringLiteral("Ship the spring collection to 12 shops"));
                    list.replace(i, goal);
                } else if (edit == QLatin1String("remove")) {
                    list.removeAt(i);
                } else if (edit == QLatin1String("add")) {
                    goal.insert(QLatin1String("id"), QStringLiteral("goal_0a0a0a"));
                    goal.insert(QLatin1String("status"), QStringLiteral("active"));
                    goal.remove(QLatin1String("stop_reason"));
                    list.insert(i, goal);
                }
                break;
            }
            reply.insert(QLatin1String("goals"), list);
            res.set_content(QJsonDocument(reply).toJson(QJsonDocument::Compact).toStdString(), "application/json");
        });
        QSignalSpy announced(view->model(), &ProjectGoalsModel::changed);
        const size_t reads = w.requests("GET", "/api/v2/projects/ceramics-webshop/goals");
        runTask(w.screen()->model().reloadGoals());
        QCOMPARE(w.requests("GET", "/api/v2/projects/ceramics-webshop/goals"), reads + 1);
        QTRY_COMPARE(view->cardGoals(), goals);
        QVERIFY(settle(view, scroll));

        QCOMPARE(announced.isEmpty(), edit.isEmpty());
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            if (!goals.contains(it.key()))
                continue;
            // Kept by goal, whether drawn again or not.
            QCOMPARE(view->cardOf(it.key()), it.value().data());
            QCOMPARE(it.value()->drawings() != drawings.value(it.key()), redrawn.contains(it.key()));
        }
        QCOMPARE(view->cardOf(id)->revisionForm()->editor(), note);
        QCOMPARE(QApplication::focusWidget(), note);
        QCOMPARE(note->toPlainText(), QStringLiteral("Tea"));
        QCOMPARE(note->textCursor().position(), 2);
        QCOMPARE(bar->value(), offset);
        QCOMPARE(cardTop(), top);
    }

    // An action taken from the keyboard leaves the keyboard and the page on the goal's card: the
    // tab does not jump to its top and nothing typed next lands in a suggested goal.
    void anActionKeepsFocusAndPlaceOnItsCard_data()
    {
        QTest::addColumn<QString>("goal");
        QTest::addColumn<bool>("decision"); // answering the goal's question, else pausing it
        QTest::newRow("pause") << QStringLiteral("goal_7f3a21") << false;
        QTest::newRow("decision answer") << QStringLiteral("goal_3c6b58") << true;
    }
    void anActionKeepsFocusAndPlaceOnItsCard()
    {
        QFETCH(QString, goal);
        QFETCH(bool, decision);
        ProjectWorkspaceWindow w;
        QTRY_VERIFY(w.main());
        // The keyboard goes to the window the owner works in.
        QApplication::setActiveWindow(w.root.get());
        QCOMPARE(QApplication::activeWindow(), w.root.get());
        ProjectGoalsView* view = openGoals(w, QStringLiteral("ceramics-webshop"));
        QVERIFY(view);
        auto* tab = qobject_cast<ProjectGoalsTab*>(w.screen()->tabView());
        QTRY_VERIFY(!tab->proposalsCard()->rows().isEmpty());
        QStringList suggested;
        for (const GoalProposalsCard::Row& row : tab->proposalsCard()->rows())
            suggested.append(row.objective->text());

        ProjectGoalCard* card = view->cardOf(goal);
        QAbstractButton* control = decision ? static_cast<QAbstractButton*>(card->decisionCard()->rows().at(0))
                                            : card->pauseButton();
        QTRY_VERIFY(control->isVisible() && !control->rect().isEmpty());
        QScrollArea* scroll = w.screen()->contentScroll();
        QScrollBar* bar = scroll->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0); // the tab laid out
        bar->setValue(bar->maximum());
        scroll->ensureWidgetVisible(control);
        // The cards above have their true heights before the card's place is taken.
        QVERIFY(settle(view, scroll));
        QVERIFY(bar->value() > 0);
        const int offset = bar->value();
        const auto cardTop = [&] { return view->cardOf(goal)->mapTo(scroll->viewport(), QPoint()).y(); };
        const int top = cardTop();
        control->setFocus();
        QCOMPARE(QApplication::focusWidget(), control);
        QTest::keyClick(control, Qt::Key_Space);
        if (decision)
            QTRY_VERIFY(goalIn(view, goal) && goalIn(view, goal)->ownerDecision
                        && goalIn(view, goal)->ownerDecision->chosenId);
        else
            QTRY_VERIFY(view->cardOf(goal) && view->cardOf(goal)->resumeButton()
                        && view->cardOf(goal)->resumeButton()->isEnabled());
        QTRY_VERIFY(view->model()->busyId().isEmpty());
        QVERIFY(settle(view, scroll));

        QCOMPARE(view->cardOf(goal), card); // kept, drawn again in place
        QCOMPARE(bar->value(), offset);
        QCOMPARE(cardTop(), top);
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused);
        QVERIFY2(focused == card || card->isAncestorOf(focused), focused->metaObject()->className());
        QTest::keyClicks(focused, QStringLiteral("Tea"));
        QStringList after;
        for (const GoalProposalsCard::Row& row : tab->proposalsCard()->rows())
            after.append(row.objective->text());
        QCOMPARE(after, suggested);
    }

    // The stand-in proposes two employees in turn: turning the first down brings the second,
    // which is not hireable yet; hiring from the catalogue closes the goal's staffing.
    void staffAGoal()
    {
        ProjectWorkspaceWindow w;
        QTRY_VERIFY(w.main());
        ProjectGoalsView* view = openGoals(w, QStringLiteral("spring-trade-fair"));
        QVERIFY(view);
        const QString id = QStringLiteral("goal_9d02fa");
        GoalStaffingCard* staffing = view->cardOf(id)->staffingCard();
        QVERIFY(staffing);
        QTRY_VERIFY(staffing->isVisible());
        QVERIFY(staffing->hireButton()->isEnabled());
        QTest::mouseClick(staffing->notThisButton(), Qt::LeftButton);
        QTest::keyClicks(staffing->noteField(), QStringLiteral("Someone who has built a stand"));
        staffing->lookElsewhereButton()->click();
        QTRY_VERIFY(staffing->notReadyLabel()->isVisible());
        QVERIFY(!staffing->hireButton()->isEnabled());
        // The dismissal ended in the tab's reload; the same card is kept through it.
        QTRY_VERIFY(view->cardOf(id) && view->cardOf(id)->staffingCard() == staffing);
        QTRY_VERIFY(staffing->playbookButton()->isEnabled());
        staffing->playbookButton()->click();
        QTRY_VERIFY(goalIn(view, id) && !goalIn(view, id)->operational->staffingOpen);
        QTRY_VERIFY(!view->cardOf(id)->staffingCard());
    }

    // A suggested goal started just before the owner opens another project runs to its end in
    // the project's kept model: the card's re-read of the suggestions ends after the screen has
    // gone, the decision's reload of the goals follows once, the other project stays on screen,
    // and going back shows the suggestion decided, on the tab the owner left.
    void aDecisionThatEndsAfterTheScreenWent()
    {
        ProjectWorkspaceWindow w;
        QTRY_VERIFY(w.main());
        QVERIFY(openGoals(w, QStringLiteral("ceramics-webshop")));
        auto* tab = qobject_cast<ProjectGoalsTab*>(w.screen()->tabView());
        QVERIFY(tab);
        GoalProposalsCard* card = tab->proposalsCard();
        QTRY_VERIFY(!card->rows().isEmpty());
        const QPointer<ProjectDetailView> screen = w.screen();

        HeldReply held;
        const std::string proposals = "/api/v2/projects/ceramics-webshop/goals/proposals";
        w.f.server.handle("GET", proposals, [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.status = 200;
            res.set_content(R"({"proposals":[]})", "application/json");
        });
        const size_t reads = w.requests("GET", proposals);
        // Pressed once it is laid out where the owner sees it (a button not yet laid out has no
        // area to press).
        QAbstractButton* start = card->rows()[0].start;
        QTRY_VERIFY(start->isEnabled() && start->isVisible() && !start->rect().isEmpty());
        QTest::mouseClick(start, Qt::LeftButton);
        QTRY_COMPARE(w.requests("POST", proposals), size_t(1));
        QTRY_COMPARE(w.requests("GET", proposals), reads + 1); // the decision went through; its re-read waits

        const std::string goals = "/api/v2/projects/ceramics-webshop/goals";
        const size_t goalReads = w.requests("GET", goals);
        QVERIFY(w.openFromSidebar(QStringLiteral("autumn-catalogue")));
        QTRY_VERIFY(!screen);
        held.release();
        QTRY_COMPARE(w.requests("GET", goals), goalReads + 1);
        drainEvents();
        QCOMPARE(w.screen()->slug(), QStringLiteral("autumn-catalogue"));

        QVERIFY(w.openFromSidebar(QStringLiteral("ceramics-webshop")));
        tab = qobject_cast<ProjectGoalsTab*>(w.screen()->tabView());
        QVERIFY(tab);
        QTRY_VERIFY(tab->proposalsCard()->rows().isEmpty());
        QCOMPARE(w.requests("POST", proposals), size_t(1));
    }

    // What the owner left in the goal creation form (open, the objective typed, the owner
    // chosen) is there again after another tab and back; nothing is created meanwhile.
    void theCreationFormOutlivesAChangeOfTab()
    {
        ProjectWorkspaceWindow w;
        QTRY_VERIFY(w.main());
        ProjectGoalsView* view = openGoals(w, QStringLiteral("ceramics-webshop"));
        QVERIFY(view);
        ProjectGoalsHeaderCard* header = view->headerCard();
        QTest::mouseClick(header->newGoalButton(), Qt::LeftButton);
        QVERIFY(header->form()->isVisibleTo(header));
        const QString objective = QStringLiteral("Reach 40 orders a week");
        QTest::keyClicks(header->objectiveField(), objective);
        QVERIFY(header->ownerPicker()->count() > 1);
        QTest::keyClick(header->ownerPicker(), Qt::Key_Down);
        const QString owner = header->ownerPicker()->currentData().toString();
        QVERIFY(owner != ProjectGoalCreateModel::projectValue);
        QCOMPARE(view->model()->creation().assignee(), owner);

        ProjectDetailView* screen = w.screen();
        QTest::mouseClick(screen->tabBar()->pill(ProjectTab::Overview), Qt::LeftButton);
        QTRY_VERIFY(!qobject_cast<ProjectGoalsTab*>(screen->tabView()));
        QTest::mouseClick(screen->tabBar()->pill(ProjectTab::Goals), Qt::LeftButton);
        auto* tab = qobject_cast<ProjectGoalsTab*>(screen->tabView());
        QVERIFY(tab);
        header = tab->goalsView()->headerCard();
        QVERIFY(header->form()->isVisibleTo(header));
        QCOMPARE(header->newGoalButton()->text(), QStringLiteral("Cancel"));
        QCOMPARE(header->objectiveField()->text(), objective);
        QCOMPARE(header->ownerPicker()->currentData().toString(), owner);
        QVERIFY(header->createButton()->isEnabled());
        QCOMPARE(w.requests("POST", "/api/v2/projects/ceramics-webshop/goals"), size_t(0));
    }

    // What the owner typed into a form of a goal's card is there again, in its open form,
    // after another tab and back (the tab's views and their models are made anew); nothing
    // is sent meanwhile.
    void aGoalFormOutlivesAChangeOfTab_data()
    {
        QTest::addColumn<QString>("slug");
        QTest::addColumn<QString>("parent"); // whose subgoals the owner opens first; empty for none
        QTest::addColumn<QString>("goal");
        QTest::addColumn<GoalForm>("form");
        QTest::addColumn<QByteArray>("sendPath");
        const QByteArray webshop = "/api/v2/projects/ceramics-webshop/goals/goal_7f3a21";
        const QByteArray fair = "/api/v2/projects/spring-trade-fair/goals/goal_9d02fa";
        const QString none;
        QTest::newRow("revision note") << QStringLiteral("ceramics-webshop") << none << QStringLiteral("goal_7f3a21")
                                       << GoalForm::revisionNote << webshop + "/revise";
        QTest::newRow("asking a result for a revision")
            << QStringLiteral("ceramics-webshop") << QStringLiteral("goal_7f3a21") << QStringLiteral("goal_b41c09")
            << GoalForm::reviewFeedback << QByteArray("/api/v2/projects/ceramics-webshop/goals/goal_b41c09/runs/run_5d81e2/review");
        QTest::newRow("turning the candidate down") << QStringLiteral("spring-trade-fair") << none
                                                    << QStringLiteral("goal_9d02fa") << GoalForm::staffingNote
                                                    << fair + "/staffing";
        QTest::newRow("own brief") << QStringLiteral("spring-trade-fair") << none << QStringLiteral("goal_9d02fa")
                                   << GoalForm::staffingBrief << fair + "/staffing";
        QTest::newRow("sending the plan back") << QStringLiteral("ceramics-webshop") << none
                                               << QStringLiteral("goal_7f3a21") << GoalForm::planFeedback
                                               << webshop + "/work-plan";
        QTest::newRow("rewording a step") << QStringLiteral("ceramics-webshop") << none << QStringLiteral("goal_7f3a21")
                                          << GoalForm::planStep << webshop + "/work-plan";
        QTest::newRow("dropping a failed step")
            << QStringLiteral("wholesale-partners") << none << QStringLiteral("goal_5e7b10") << GoalForm::failureReason
            << QByteArray("/api/v2/projects/wholesale-partners/goals/goal_5e7b10/failures");
    }
    void aGoalFormOutlivesAChangeOfTab()
    {
        QFETCH(QString, slug);
        QFETCH(QString, parent);
        QFETCH(QString, goal);
        QFETCH(GoalForm, form);
        QFETCH(QByteArray, sendPath);
        ProjectWorkspaceWindow w;
        QTRY_VERIFY(w.main());
        ProjectGoalsView* view = openGoals(w, slug);
        QVERIFY(view);
        if (!parent.isEmpty()) {
            QVERIFY(view->cardOf(parent) && press(view->cardOf(parent)->header()->toggleButton()));
        }
        ProjectGoalCard* card = loadedCard(view, goal, form);
        QVERIFY(card);
        QWidget* field = openForm(view, goal, form);
        QVERIFY(field);
        const QString typed = QStringLiteral("Only partners who stock stoneware");
        field->setFocus();
        QTest::keyClicks(field, typed);
        // Typing redraws nothing that takes the field away.
        card = view->cardOf(goal);
        QVERIFY(card && shownField(card, form));
        QCOMPARE(textOf(shownField(card, form)), typed);

        view = chooseGoalsAgain(w);
        QVERIFY(view);
        card = loadedCard(view, goal, form);
        QVERIFY(card);
        QTRY_VERIFY(shownField(card, form));
        QCOMPARE(textOf(shownField(card, form)), typed);
        QCOMPARE(w.requests("POST", sendPath.toStdString()), size_t(0));
    }

    // The owner's wording of a suggested goal is there again after another tab and back;
    // nothing is started meanwhile.
    void aSuggestedGoalsWordingOutlivesAChangeOfTab()
    {
        ProjectWorkspaceWindow w;
        QTRY_VERIFY(w.main());
        QVERIFY(openGoals(w, QStringLiteral("ceramics-webshop")));
        auto* tab = qobject_cast<ProjectGoalsTab*>(w.screen()->tabView());
        QVERIFY(tab);
        QTRY_VERIFY(!tab->proposalsCard()->rows().isEmpty());
        const GoalProposalsCard::Row row = tab->proposalsCard()->rows().at(0);
        const QString wording = QStringLiteral("Sell 30 tea sets before the fair");
        row.objective->setFocus();
        row.objective->selectAll();
        QTest::keyClicks(row.objective, wording);
        QCOMPARE(row.objective->text(), wording);

        QVERIFY(chooseGoalsAgain(w));
        tab = qobject_cast<ProjectGoalsTab*>(w.screen()->tabView());
        QVERIFY(tab);
        QTRY_VERIFY(!tab->proposalsCard()->rows().isEmpty());
        QCOMPARE(tab->proposalsCard()->rows().at(0).id, row.id);
        QCOMPARE(tab->proposalsCard()->rows().at(0).objective->text(), wording);
        QCOMPARE(w.requests("POST", "/api/v2/projects/ceramics-webshop/goals/proposals"), size_t(0));
    }

    // A revision note on its way when the owner leaves the tab is not called back: the
    // service takes it once, the tab made meanwhile offers no second sending of it, and once
    // it went through the tab shows the form closed and the note gone.
    void aNoteOnItsWayWhenTheTabGoesEndsInTheTabMadeNext()
    {
        ProjectWorkspaceWindow w;
        QTRY_VERIFY(w.main());
        ProjectGoalsView* view = openGoals(w, QStringLiteral("ceramics-webshop"));
        QVERIFY(view);
        const QString goal = QStringLiteral("goal_7f3a21");
        ProjectGoalCard* card = loadedCard(view, goal, GoalForm::revisionNote);
        QVERIFY(card);
        QWidget* field = openForm(view, goal, GoalForm::revisionNote);
        QVERIFY(field);
        QTest::keyClicks(field, QStringLiteral("Shorter posts, please."));

        HeldReply held;
        const std::string path = "/api/v2/projects/ceramics-webshop/goals/goal_7f3a21/revise";
        w.f.server.handle("POST", path, [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.status = 200;
            res.set_content(R"({"ok":true,"route":"next_cycle"})", "application/json");
        });
        QVERIFY(press(view->cardOf(goal)->revisionForm()->sendButton()));
        QTRY_COMPARE(w.requests("POST", path), size_t(1));

        view = chooseGoalsAgain(w);
        QVERIFY(view);
        card = view->cardOf(goal);
        QVERIFY(card && card->revisionForm());
        QCOMPARE(card->revisionForm()->editor()->toPlainText(), QStringLiteral("Shorter posts, please."));
        QVERIFY(!card->revisionForm()->sendButton()->isEnabled());
        const size_t reads = w.requests("GET", "/api/v2/projects/ceramics-webshop/goals");

        held.release();
        QTRY_VERIFY(view->cardOf(goal) && !view->cardOf(goal)->revisionForm());
        QTRY_VERIFY(w.requests("GET", "/api/v2/projects/ceramics-webshop/goals") > reads);
        QCOMPARE(view->model()->reviseText(), QString());
        QCOMPARE(w.requests("POST", path), size_t(1));
    }
    // A note the service refuses keeps its text and its open form, and the refusal shows under
    // the goal's card: in the tab that sent it, and just as well in the tab made while it was on
    // its way; it stays across another change of tab, and the next sending clears it.
    void aRefusedNoteShowsItsRefusalInTheTabShownWhenItEnds_data()
    {
        QTest::addColumn<bool>("leaveWhileSending");
        QTest::newRow("the tab that sent it") << false;
        QTest::newRow("the tab made meanwhile") << true;
    }
    void aRefusedNoteShowsItsRefusalInTheTabShownWhenItEnds()
    {
        QFETCH(bool, leaveWhileSending);
        ProjectWorkspaceWindow w;
        QTRY_VERIFY(w.main());
        ProjectGoalsView* view = openGoals(w, QStringLiteral("ceramics-webshop"));
        QVERIFY(view);
        const QString goal = QStringLiteral("goal_7f3a21");
        QVERIFY(loadedCard(view, goal, GoalForm::revisionNote));
        auto* field = qobject_cast<QPlainTextEdit*>(openForm(view, goal, GoalForm::revisionNote));
        QVERIFY(field);
        // Pasted: longer than the service takes, which it refuses with its own words.
        const QString note = QStringLiteral("Shorter posts. ").repeated(140);
        field->insertPlainText(note);

        HeldReply held;
        LocalServer* server = &w.f.server;
        const std::string path = "/api/v2/projects/ceramics-webshop/goals/goal_7f3a21/revise";
        server->handle("POST", path, [held, server](const httplib::Request& req, httplib::Response& res) {
            held.wait();
            server->answerByRoutes(req, res);
        });
        QVERIFY(press(view->cardOf(goal)->revisionForm()->sendButton()));
        QTRY_COMPARE(w.requests("POST", path), size_t(1));
        if (leaveWhileSending) {
            view = chooseGoalsAgain(w);
            QVERIFY(view);
        }
        held.release();

        const QString refusal = QStringLiteral("Keep the note to 2,000 characters.");
        const auto refused = [&] {
            ProjectGoalCard* card = view->cardOf(goal);
            return card && card->errorLabel() && card->errorLabel()->text() == refusal && card->revisionForm()
                && card->revisionForm()->sendButton()->isEnabled();
        };
        QTRY_VERIFY(refused());
        QCOMPARE(view->cardOf(goal)->revisionForm()->editor()->toPlainText(), note);

        view = chooseGoalsAgain(w);
        QVERIFY(view);
        QVERIFY(refused());
        QCOMPARE(view->cardOf(goal)->revisionForm()->editor()->toPlainText(), note);

        // A shorter note goes through: the line goes with the form.
        field = view->cardOf(goal)->revisionForm()->editor();
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("Shorter posts, please."));
        QVERIFY(press(view->cardOf(goal)->revisionForm()->sendButton()));
        QTRY_COMPARE(w.requests("POST", path), size_t(2));
        QTRY_VERIFY(view->cardOf(goal) && !view->cardOf(goal)->revisionForm());
        QVERIFY(!view->cardOf(goal)->errorLabel());
    }
    // A choice on its way when the owner leaves the tab ends in the goal's kept model, which the
    // tab shown again draws: once the service has taken it, the screen reads the goals again and
    // the card of that goal no longer offers what was just done (nor the plan's wording typed
    // over the answered plan); the service hears of it once.
    void aChoiceOnItsWayWhenTheTabGoesEndsInTheCardMadeNext_data()
    {
        QTest::addColumn<QString>("slug");
        QTest::addColumn<QString>("goal");
        QTest::addColumn<GoalChoice>("choice");
        QTest::addColumn<QString>("path"); // under the goal's path
        const QString fair = QStringLiteral("spring-trade-fair");
        const QString webshop = QStringLiteral("ceramics-webshop");
        QTest::newRow("hire") << fair << QStringLiteral("goal_9d02fa") << GoalChoice::hire << QStringLiteral("/staffing");
        QTest::newRow("turning the candidate down")
            << fair << QStringLiteral("goal_9d02fa") << GoalChoice::dismissCandidate << QStringLiteral("/staffing");
        QTest::newRow("starting the plan")
            << webshop << QStringLiteral("goal_7f3a21") << GoalChoice::startPlan << QStringLiteral("/work-plan");
        QTest::newRow("sending the plan back")
            << webshop << QStringLiteral("goal_7f3a21") << GoalChoice::sendPlanBack << QStringLiteral("/work-plan");
        QTest::newRow("letting them decide")
            << webshop << QStringLiteral("goal_7f3a21") << GoalChoice::letThemDecide << QStringLiteral("/work-plan");
        QTest::newRow("dropping a failed step") << QStringLiteral("wholesale-partners") << QStringLiteral("goal_5e7b10")
                                                << GoalChoice::dropFailedStep << QStringLiteral("/failures");
    }
    void aChoiceOnItsWayWhenTheTabGoesEndsInTheCardMadeNext()
    {
        QFETCH(QString, slug);
        QFETCH(QString, goal);
        QFETCH(GoalChoice, choice);
        QFETCH(QString, path);
        const std::string goals = "/api/v2/projects/" + slug.toStdString() + "/goals";
        const std::string sendPath = goals + "/" + goal.toStdString() + path.toStdString();
        ProjectWorkspaceWindow w;
        QTRY_VERIFY(w.main());
        ProjectGoalsView* view = openGoals(w, slug);
        QVERIFY(view);
        // The service takes the choice as it would, once the test lets the reply go.
        HeldReply held;
        LocalServer* server = &w.f.server;
        server->handle("POST", sendPath, [held, server](const httplib::Request& req, httplib::Response& res) {
            held.wait();
            server->answerByRoutes(req, res);
        });

        const bool staffing = choice == GoalChoice::hire || choice == GoalChoice::dismissCandidate;
        const bool failures = choice == GoalChoice::dropFailedStep;
        const GoalForm form = staffing ? GoalForm::staffingNote : failures ? GoalForm::failureReason : GoalForm::planStep;
        ProjectGoalCard* card = loadedCard(view, goal, form);
        QVERIFY(card);
        QString dropped;
        QAbstractButton* button = nullptr;
        switch (choice) {
        case GoalChoice::hire:
            button = card->staffingCard()->hireButton();
            break;
        case GoalChoice::dismissCandidate:
            QTest::keyClicks(openForm(view, goal, form), QStringLiteral("Someone who has built a stand"));
            button = view->cardOf(goal)->staffingCard()->lookElsewhereButton();
            break;
        case GoalChoice::startPlan:
            QTest::keyClicks(shownField(card, form), QStringLiteral("Run a catalogue of mugs"));
            button = view->cardOf(goal)->workPlanCard()->startButton();
            break;
        case GoalChoice::sendPlanBack:
            QTest::keyClicks(openForm(view, goal, GoalForm::planFeedback), QStringLiteral("Not before the fair"));
            button = view->cardOf(goal)->workPlanCard()->sendBackButton();
            break;
        case GoalChoice::letThemDecide:
            button = card->workPlanCard()->letThemDecideButton();
            break;
        case GoalChoice::dropFailedStep:
            QTest::keyClicks(openForm(view, goal, form), QStringLiteral("We sell on Etsy instead"));
            dropped = view->cardOf(goal)->failuresCard()->rows().value(0).id;
            button = view->cardOf(goal)->failuresCard()->rows().value(0).drop;
            break;
        }
        QVERIFY(press(button));
        QTRY_COMPARE(w.requests("POST", sendPath), size_t(1));

        view = chooseGoalsAgain(w);
        QVERIFY(view);
        QVERIFY(loadedCard(view, goal, form));
        const size_t goalReads = w.requests("GET", goals);
        const size_t cardReads = w.requests("GET", sendPath);
        held.release();

        // What the card made meanwhile offers once the choice has ended.
        const auto settled = [&] {
            ProjectGoalCard* shown = view->cardOf(goal);
            if (!shown)
                return false;
            // A card still there shows the data read since the choice ended.
            const bool readAgain = w.requests("GET", sendPath) > cardReads;
            if (staffing) {
                GoalStaffingCard* c = shown->staffingCard();
                return !c
                    || (readAgain && c->model().state() && c->model().busy().isEmpty()
                        && !(c->model().state()->candidate
                             && c->model().state()->candidate->listingID == QStringLiteral("lst_events-coordinator")));
            }
            if (failures) {
                GoalFailuresCard* c = shown->failuresCard();
                return !c
                    || (readAgain && !c->model().busy()
                        && std::none_of(c->rows().cbegin(), c->rows().cend(),
                                        [&](const GoalFailuresCard::Row& row) { return row.id == dropped; }));
            }
            // The goal's kept work plan: a plan sent back is read again at once; an answered one
            // offers nothing and the card stands empty until it is read again.
            GoalWorkPlanCard* c = shown->workPlanCard();
            return !c
                || (!c->model().isBusy() && !c->model().shownPlan()
                    && (c->model().state() ? readAgain : !c->panel()->isVisible()));
        };
        QTRY_VERIFY(settled());
        QTRY_VERIFY(w.requests("GET", goals) > goalReads);
        QCOMPARE(w.requests("POST", sendPath), size_t(1));
    }
};

QTEST_MAIN(TestProjectGoalsEndToEnd)
#include "tst_ProjectGoalsEndToEnd.moc"
