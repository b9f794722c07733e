// The sidebar's "Who is busy" popover through the real application and the stand-in: a fresh
// snapshot each opening, the two sections and the counts, and a card that opens its employee.

#include "OffscreenScreen.h"
#include "StandInFixture.h"
#include "TestSupport.h"

#include "App/Shell/OrvaneApp.h"
#include "Services/Foundation/NotificationHub.h"
#include "Services/Foundation/NotificationNames.h"
#include "ViewModels/Projects/FleetActivityModel.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"
#include "Views/Account/AuthView.h"
#include "Views/Projects/FleetActivityPanel.h"
#include "Views/Shell/MainView.h"
#include "Views/Shell/RootView.h"
#include "Views/Sidebar/FleetActivityButton.h"
#include "Views/Tools/ToolPopover.h"
#include "Views/Widgets/PlainLabel.h"
#include "Views/Widgets/SettingsPanel.h"
#include "Views/Widgets/TokenLabel.h"
#include "Views/Widgets/ThemedSpinner.h"

#include <QAbstractButton>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Drives the real sign-in form with key events and reports whether the main screen appeared. It
// expects the app to start on the sign-in screen: if another screen stays up, the first wait gives
// up after five seconds and returns false, which the caller turns into a test failure.
bool signIn(OrvaneApp& app)
{
    app.show();
    if (!QTest::qWaitFor([&] { return app.rootView()->screen() == RootView::Screen::SignIn; }, 5000))
        return false;
    auto* auth = qobject_cast<AuthView*>(app.rootView()->content());
    if (!auth)
        return false;
    QTest::keyClicks(auth->emailField(), QStringLiteral("maya.lindqvist@example.com"));
    QTest::keyClicks(auth->passwordField(), QStringLiteral("orvane-demo-7421"));
    QTest::keyClick(auth->passwordField(), Qt::Key_Return);
    return QTest::qWaitFor([&] { return app.rootView()->screen() == RootView::Screen::Main; }, 5000);
}

// Looks the panel up afresh on each call, because every opening may have its own popover. Null
// means either that no popover is open or that it holds no such panel.
FleetActivityPanel* panelOf(FleetActivityButton* button)
{
    return button->popover() ? button->popover()->findChild<FleetActivityPanel*>() : nullptr;
}

} // namespace

class TestFleetActivityInMainWindow : public QObject {
    Q_OBJECT
public:
    // QTest calls this before it constructs the application object, so the screen setup is in
    // place when Qt starts.
    static void initMain() { OffscreenScreen::use({1440, 900}); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_settingsDir.isValid());
        useScratchSettings(m_settingsDir.path(), QStringLiteral("FleetActivityInMainWindow"),
                           QStringLiteral("FleetActivityInMainWindow"));
    }
    void init() { QSettings().clear(); }
    void cleanup() { drainEvents(); }

    void thePopover()
    {
        // Declared before the app so that it is destroyed after it; the app is built on this
        // fixture's client.
        StandInFixture f(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        OrvaneApp app(*f.client);
        QVERIFY(signIn(app));
        auto* main = app.rootView()->findChild<MainView*>();
        QVERIFY(main);
        QTRY_VERIFY(!main->agentsVM().directory().agents().isEmpty());
        main->agentsVM().navigation().setTab(SidebarTab::Agents);
        FleetActivityButton* button = nullptr;
        // The assignment sits inside the polled condition, so the search repeats until a button
        // exists and is visible, and the pointer found is kept for the rest of the test.
        QTRY_VERIFY((button = app.rootView()->findChild<FleetActivityButton*>()) && button->isVisible());

        // Two rounds show that a reopened popover fetches again: the request count must be 1 after
        // the first opening and 2 after the second. A reused snapshot would leave it at 1.
        for (int opening = 1; opening <= 2; ++opening) {
            QTest::mouseClick(button, Qt::LeftButton);
            FleetActivityPanel* panel = panelOf(button);
            QVERIFY(panel);
            auto* frame = qobject_cast<SettingsPanel*>(button->popover()->panel());
            QVERIFY(frame);
            QCOMPARE(frame->titleLabel()->text(), QStringLiteral("Who is busy"));
            QCOMPARE(frame->subtitleLabel()->text(), QStringLiteral("Across all your employees"));
            QCOMPARE(frame->size(), QSize(460, 560));
            // Every opening starts afresh, with the spinner.
            QVERIFY(panel->spinner()->isVisible());
            // This wait runs the event loop, so the spinner has to be checked before it. The
            // section, summary and row checks need the loaded data and come after.
            QTRY_VERIFY(!panel->model().loading());
            QCOMPARE(f.server.requests("GET", "/api/v2/custom-agents/activity").size(), size_t(opening));
            QCOMPARE(panel->sectionTitles(), (QStringList{QStringLiteral("WAITING FOR YOU"), QStringLiteral("IN FLIGHT")}));
            QVERIFY(panel->summaryText().startsWith(QStringLiteral("2 working   2 waiting   1 paused   1 scheduled")));
            QVERIFY2(!panel->rowTexts().first().startsWith(QStringLiteral("Employee")), qPrintable(panel->rowTexts().first()));
            QVERIFY(panel->rowTexts().join(u'\n').contains(QStringLiteral("Employee \u00B7 working \u2014 Answering a customer")));
            if (opening == 1)
                button->popover()->close();
            // The first round waits here until the popover is gone, so the next click opens a new
            // one. In the second round the condition holds at once and the popover stays open for
            // the card click below.
            QTRY_VERIFY(opening == 2 || !button->popover());
        }

        // A card of an employee closes the popover and asks for that employee.
        QSignalSpy posted(&NotificationHub::shared(), &NotificationHub::posted);
        QPointer<FleetActivityPanel> panel = panelOf(button);
        // Copied before the click, since the panel may not outlive the closing popover.
        const QString firstText = panel->rowTexts().first();
        QTest::mouseClick(panel->cards().first(), Qt::LeftButton);
        QTRY_VERIFY(!button->popover());
        QString opened;
        // The hub is shared, so other notifications can be recorded too; only the one that opens
        // an agent is read, and the last match wins.
        for (const QList<QVariant>& signal : posted)
            if (signal.at(0).toString() == NotificationNames::orvnOpenAgent)
                opened = signal.at(1).toMap().value(NotificationNames::objectKey).toString();
        QString name;
        for (const Agent& agent : main->agentsVM().directory().agents())
            if (agent.id == opened && name.isEmpty())
                name = agent.name;
        QVERIFY(!opened.isEmpty() && !name.isEmpty());
        // The separator makes the whole name count: a bare prefix test would accept "Ann" for a
        // card that reads "Anna".
        QVERIFY(firstText.startsWith(name + QStringLiteral(" \u00B7 ")));
        // The main window opens that employee's chat.
        QTRY_COMPARE(main->agentsVM().navigation().selectedId(), std::optional<QString>(opened));
        QTRY_COMPARE(main->detailKind(), MainView::DetailKind::Conversation);
        // The button is the sidebar's third creation button, with its caption.
        QCOMPARE(button->icon(), QStringLiteral("waveform.path.ecg"));
        QCOMPARE(button->text(), QStringLiteral("Who is busy"));
        f.service.shutdown();
    }

private:
    // A member, so the scratch directory lasts for the whole run and is removed with the test
    // object.
    QTemporaryDir m_settingsDir;
};

QTEST_MAIN(TestFleetActivityInMainWindow)
#include "tst_FleetActivityInMainWindow.moc"
