// The storefront as the owner reaches it, in the application's window signed in against the
// stand-in: the chrome's storefront button, a scroll that brings the second batch, a filter,
// a hire with a first goal that selects the new employee and leaves its goal on the service,
// and a hire from a team's menu that sends the team's slug and lands the employee in the team.

#include "StandInFixture.h"
#include "TestSupport.h"

#include "App/Shell/OrvaneApp.h"
#include "Models/Agents/SidebarItem.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"
#include "Views/Marketplace/HireOnboardingSheet.h"
#include "Views/Marketplace/MarketplaceEmployeeCard.h"
#include "Views/Marketplace/MarketplaceFilterChip.h"
#include "Views/Marketplace/MarketplaceGridRow.h"
#include "Views/Marketplace/MarketplaceView.h"
#include "Views/Shell/MainView.h"
#include "Views/Shell/RootView.h"
#include "Views/Sidebar/AgentSidebarView.h"
#include "Views/Sidebar/SidebarMenus.h"
#include "Views/Widgets/ComposerField.h"
#include "Views/Widgets/WindowedColumn.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

MarketplaceEmployeeCard* cardOf(MarketplaceView* view, const QString& id)
{
    // The cast below is unchecked: it holds only while every live widget of the grid is a
    // MarketplaceGridRow.
    for (QWidget* row : view->grid()->liveWidgets())
        for (MarketplaceEmployeeCard* card : static_cast<MarketplaceGridRow*>(row)->cards())
            if (card->worker().id() == id)
                return card;
    return nullptr;
}

// Adds up the `ids` parameters over the recorded marketplace requests; a request without one adds
// zero, so other calls to the same path don't count as a batch.
size_t pageRequests(StandInFixture& f)
{
    size_t pages = 0;
    for (const RecordedRequest& request : f.server.requests("GET", "/api/v2/marketplace"))
        pages += request.params.count("ids");
    return pages;
}

} // namespace

class tst_OrvaneAppMarketplace : public QObject {
    Q_OBJECT
    QTemporaryDir settingsDir;
    // Declared before the application, which is built on this fixture's client, so even plain
    // member destruction takes the application down first.
    std::unique_ptr<StandInFixture> f;
    std::unique_ptr<OrvaneApp> app;
    // Borrowed from the application's root view and fetched again by each init(); not to be used
    // once cleanup() has reset the application.
    MainView* main = nullptr;

    QJsonObject agentRecord(const QString& id)
    {
        // A reply that isn't a JSON object gives an empty object here, so a check on one of its
        // fields fails on an empty string instead of crashing.
        return QJsonDocument::fromJson(runTask(f->client->getRaw(QStringLiteral("api/v2/custom-agents/") + id))).object();
    }

    // The identifier of the account's employee of that name on the stand-in; empty for none.
    QString hiredNamed(const QString& name)
    {
        const QJsonArray agents = QJsonDocument::fromJson(runTask(f->client->getRaw(QStringLiteral("api/v2/custom-agents"))))
                                      .object()
                                      .value(u"agents")
                                      .toArray();
        // The first match wins, so the name identifies a hire only while no other employee of the
        // account has it.
        for (const auto& agent : agents)
            if (agent.toObject().value(u"name").toString() == name)
                return agent.toObject().value(u"id").toString();
        return {};
    }

    MarketplaceView* storefront()
    {
        // The detail screen is brought up to date before it is read. The cast gives null while
        // another screen is there, which lets callers poll this under QTRY_VERIFY.
        main->syncDetailNow();
        return qobject_cast<MarketplaceView*>(main->detailScreen());
    }

    // Opens the worker's card, hires it with `goal` from step two, and waits for the page to go.
    void hire(MarketplaceView* view, const QString& id, const QString& goal)
    {
        // Turns null when the page is deleted; the raw `view` can't show that, and the last wait
        // of this method depends on it.
        QPointer<MarketplaceView> page = view;
        QTRY_VERIFY(cardOf(view, id));
        MarketplaceEmployeeCard* card = cardOf(view, id);
        // The click is sent to a point inside the card, so the card is scrolled into the visible
        // part of the grid first.
        view->scrollArea()->ensureWidgetVisible(card);
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(30, 30));
        QTRY_VERIFY(view->hireSheet() && view->hireSheet()->isVisible());
        HireOnboardingSheet* sheet = view->hireSheet();
        QTest::mouseClick(sheet->continueButton(), Qt::LeftButton);
        QTest::keyClicks(sheet->goalField(), goal);
        // Checked after the typing and before the click: the caption shows that the sheet has
        // taken in the goal.
        QCOMPARE(sheet->hireButtonText(), QStringLiteral("Hire & set goal"));
        QTest::mouseClick(sheet->hireButton(), Qt::LeftButton);
        // The wait ends when the page has been destroyed, so callers must not touch `view`
        // afterwards.
        QTRY_VERIFY(!page);
    }

private Q_SLOTS:
    void initTestCase() { useScratchSettings(settingsDir.path(), QStringLiteral("tst_OrvaneAppMarketplace")); }
    void init()
    {
        f = std::make_unique<StandInFixture>(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        // Signing in comes before the application is built, so that it starts with a session and
        // reaches the main screen by itself.
        f->signIn();
        app = std::make_unique<OrvaneApp>(*f->client);
        app->mainWindow()->resize(1280, 820);
        app->show();
        QTRY_COMPARE(app->rootView()->screen(), RootView::Screen::Main);
        main = qobject_cast<MainView*>(app->rootView()->content());
        QVERIFY(main);
        main->setReduceMotion(true);
        // The directory arrives after the main screen does. Waiting for it here means a test never
        // starts on an empty sidebar.
        QTRY_VERIFY(!main->agentsVM().directory().agents().isEmpty());
        main->agentsVM().navigation().setCreatingAgent(false);
    }
    void cleanup()
    {
        // The order matters: the application uses the fixture's client, and events still queued by
        // its teardown run while that client exists. The fixture goes last.
        app.reset();
        drainEvents();
        f.reset();
    }

    void browseFilterAndHireWithAGoal()
    {
        auto* chrome = main->findChild<QAbstractButton*>(QStringLiteral("chromeMarket"));
        QVERIFY(chrome);
        QTest::mouseClick(chrome, Qt::LeftButton);
        QTRY_VERIFY(storefront());
        MarketplaceView* view = storefront();
        QTRY_COMPARE(view->content(), MarketplaceView::Content::Storefront);
        QTRY_COMPARE(view->model().workers().size(), 9);

        // Scrolling to the end of the grid brings the next nine.
        QScrollBar* bar = view->scrollArea()->verticalScrollBar();
        // The maximum stays 0 until the grid is laid out taller than its viewport; setting the bar
        // to it before then would scroll nowhere and bring no second batch.
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        QTRY_COMPARE(view->model().workers().size(), 18);
        // At least one request for each batch of nine; more are allowed, since the number of
        // workers above is the stricter check.
        QVERIFY(pageRequests(*f) >= 2);

        // A service's filter, then back to everyone.
        MarketplaceFilterChip* yelp = nullptr;
        for (MarketplaceFilterChip* chip : view->primaryChips())
            if (chip->name() == QLatin1String("Yelp"))
                yelp = chip;
        QVERIFY(yelp);
        // Undoes the scroll to the end, so the lookups below start from the top of the grid.
        bar->setValue(0);
        QTest::mouseClick(yelp, Qt::LeftButton);
        QCOMPARE(view->model().filter(), QStringLiteral("Yelp"));
        QTRY_VERIFY(cardOf(view, QStringLiteral("mk-yelp")));
        // Absence means something only after the wait above: before the filtered cards arrive, an
        // empty grid would pass this too.
        QVERIFY(!cardOf(view, QStringLiteral("mk-ads")));
        // A second click on the selected chip clears the filter.
        QTest::mouseClick(yelp, Qt::LeftButton);
        QCOMPARE(view->model().filter(), QStringLiteral("All"));

        // The hire, with a first goal: the page goes, the new employee is selected, its goal stands.
        bar->setValue(0);
        hire(view, QStringLiteral("mk-ads"), QStringLiteral("Cut the cost per lead by a fifth"));
        QVERIFY(!main->agentsVM().navigation().showingMarketplace());
        const QString id = hiredNamed(QStringLiteral("Search Ads Manager"));
        QVERIFY(!id.isEmpty());
        // The expected id comes from the service, so this also shows that the window and the
        // service agree on who was hired. The selection may follow the page's closing, hence the
        // wait.
        QTRY_COMPARE(main->agentsVM().navigation().selectedId(), std::optional<QString>(id));
        const QJsonArray goals = QJsonDocument::fromJson(runTask(f->client->getRaw(
                                                             QStringLiteral("api/v2/custom-agents/") + id + QStringLiteral("/goals"))))
                                     .object()
                                     .value(u"goals")
                                     .toArray();
        // With no goals, first() on this const array gives an undefined value, which reads as an
        // empty string and fails the comparison.
        QCOMPARE(goals.first().toObject().value(u"objective").toString(), QStringLiteral("Cut the cost per lead by a fifth"));
    }

    void hireIntoATeamFromItsMenu()
    {
        auto* sidebar = main->findChild<AgentSidebarView*>();
        QVERIFY(sidebar);
        SidebarItem::Team growth{QStringLiteral("growth"), QStringLiteral("Growth"), {}};
        // The caller owns the menu, and the unique_ptr deletes it at the end of the test.
        std::unique_ptr<QMenu> menu(sidebar->menus().teamAddMenu(growth));
        QAction* market = nullptr;
        for (QAction* action : menu->actions())
            if (action->text() == QLatin1String("Hire from marketplace"))
                market = action;
        QVERIFY(market);
        // Triggered directly, so the menu never has to pop up and take over the input.
        market->trigger();
        QTRY_VERIFY(storefront());
        MarketplaceView* view = storefront();
        QCOMPARE(view->hireTeam(), std::optional<MarketplaceView::Target>(MarketplaceView::Target{QStringLiteral("growth"), QStringLiteral("Growth")}));
        QTRY_COMPARE(view->content(), MarketplaceView::Content::Storefront);
        hire(view, QStringLiteral("mk-linkedin"), QStringLiteral("Book three calls a week"));

        // Exactly one clone request: a second would mean a second employee from a single click.
        const auto clones = f->server.requests("POST", "/api/v2/custom-agents/mk-linkedin/clone");
        QCOMPARE(clones.size(), size_t(1));
        QCOMPARE(QJsonDocument::fromJson(QByteArray::fromStdString(clones.front().body)).object().value(u"team_slug").toString(),
                 QStringLiteral("growth"));
        // A hire into a team selects the team, as "team:" and its slug, where the plain hire above
        // selects the employee's own id.
        QTRY_COMPARE(main->agentsVM().navigation().selectedId(), std::optional<QString>(QStringLiteral("team:growth")));
        const QString hired = hiredNamed(QStringLiteral("LinkedIn Outreach Rep"));
        QVERIFY(!hired.isEmpty());
        // The request carries the slug "growth", while the employee's record holds the team's
        // name, "Growth".
        QCOMPARE(agentRecord(hired).value(u"agent_group").toString(), QStringLiteral("Growth"));
        QVERIFY(!main->agentsVM().navigation().pendingHireTeam());
    }
};

QTEST_MAIN(tst_OrvaneAppMarketplace)
#include "tst_OrvaneAppMarketplace.moc"
