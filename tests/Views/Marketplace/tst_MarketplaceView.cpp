// The storefront page and its pieces on the stand-in: what the content shows in which state
// (a failed first load offering "Retry"), the cards ready or not, the service filters, the
// sliding top bar, and the hire sheet opened from a card: its steps, its footer, its
// suggestions and a refused hire that keeps it open.

#include "App/Shell/MarketplaceWiring.h"
#include "HeldReply.h"
#include "StandInFixture.h"
#include "TestSupport.h"

#include "Services/Marketplace/MarketplaceService.h"
#include "ViewModels/Marketplace/MarketplaceEnvironment.h"
#include "ViewModels/Foundation/ShellPreferences.h"
#include "Views/Marketplace/HireOnboardingSheet.h"
#include "Views/Marketplace/MarketplaceEmployeeCard.h"
#include "Views/Marketplace/MarketplaceFilterChip.h"
#include "Views/Marketplace/MarketplaceGridRow.h"
#include "Views/Marketplace/MarketplacePill.h"
#include "Views/Marketplace/MarketplaceView.h"
#include "Views/Marketplace/ServiceBadgeIcon.h"
#include "Views/Widgets/AlertBox.h"
#include "Views/Widgets/ComposerField.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/WindowedColumn.h"

#include <QAbstractButton>
#include <QEnterEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

class TestMarketplaceView : public QObject {
    Q_OBJECT
    QTemporaryDir settingsDir;
    // Declared before the window, so the page is destroyed first if both go down with the test
    // object.
    std::unique_ptr<StandInFixture> f;
    std::unique_ptr<QWidget> window;
    // Belongs to the window through Qt's parent link. It is never deleted here and is valid only
    // from makePage() until cleanup().
    MarketplaceView* view = nullptr;
    // How often the page asked to be closed. It separates closing the sheet, which leaves it at 0,
    // from finishing a hire, which makes it 1.
    int closes = 0;

    // Opens the page in a window of its own. Signing in and scripting replies must come before it,
    // since the page starts loading by itself. A team is given only where a hire should join one.
    void makePage(std::optional<MarketplaceView::Target> team = {})
    {
        window = std::make_unique<QWidget>();
        window->resize(1100, 820);
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        // The page is wired to the shared sidebar preference, which lets
        // topBarSlidesWithTheSidebar() move its top bar from outside.
        view = new MarketplaceView(MarketplaceEnvironment::on(marketplaceServices(*f->client), ShellPreferences::sidebarCollapsed()),
                                   [this] { ++closes; }, std::move(team), std::nullopt, {}, window.get());
        layout->addWidget(view);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    // Fetches one employee by id straight from the service, past the page, for tests that need a
    // worker without clicking a card. The callers sign in first.
    MarketplaceWorker storefrontWorker(const QString& id)
    {
        const QList<MarketplaceWorker> page = runTask(MarketplaceService(*f->client).page({id}));
        if (page.isEmpty())
            qFatal("no such storefront employee");
        return page.first();
    }

    // Looks through the primary row and then the secondary one. Null means that neither has a chip
    // of that name.
    MarketplaceFilterChip* chip(const QString& name)
    {
        for (const auto& chips : {view->primaryChips(), view->secondaryChips()})
            for (MarketplaceFilterChip* c : chips)
                if (c->name() == name)
                    return c;
        return nullptr;
    }

    // Searches only the rows that have widgets at the moment, so null can also mean that the
    // card's row is not made yet. Callers wait for it with QTRY_VERIFY.
    MarketplaceEmployeeCard* card(const QString& id)
    {
        // The grid hands out its rows as plain widgets. The static cast relies on every row in it
        // being a MarketplaceGridRow.
        for (QWidget* row : view->grid()->liveWidgets())
            for (MarketplaceEmployeeCard* c : static_cast<MarketplaceGridRow*>(row)->cards())
                if (c->worker().id() == id)
                    return c;
        return nullptr;
    }

private Q_SLOTS:
    // Runs once, before the first test. The sidebar preference that the tests change is kept in a
    // temporary directory, away from the user's own settings.
    void initTestCase() { useScratchSettings(settingsDir.path(), QStringLiteral("tst_MarketplaceView")); }
    void init()
    {
        closes = 0;
        f = std::make_unique<StandInFixture>(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
    }
    void cleanup()
    {
        // The order matters: the window takes the page with it, the drain then handles what the
        // page left behind, and only after that do the server and client go.
        window.reset();
        view = nullptr;
        drainEvents();
        f.reset();
        // The preference is shared by the whole process, so a value left by one test would change
        // where the next page puts its top bar.
        ShellPreferences::sidebarCollapsed().reset();
    }

    // Each row names a state of the service and the content it must lead to. The content travels
    // as an int, and an empty text means that the wording is not checked.
    void contentFollowsTheStorefront_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<int>("summaryStatus"); // 0: the stand-in's own answer
        QTest::addColumn<QByteArray>("summaryBody");
        QTest::addColumn<int>("content");
        QTest::addColumn<QString>("text");
        using C = MarketplaceView::Content;
        QTest::newRow("signed out") << false << 0 << QByteArray() << int(C::SignIn)
                                    << QStringLiteral("Sign in from the main window first.");
        QTest::newRow("a failed first load says why")
            << true << 500 << QByteArray(R"({"error": "The storefront is being restocked."})") << int(C::Failed)
            << QStringLiteral("The storefront is being restocked.");
        QTest::newRow("a readable empty storefront") << true << 200 << QByteArray(R"({"agents": []})") << int(C::Empty)
                                                     << QStringLiteral("No public employees yet.");
        // The id is a number where an id should be text. One unreadable employee makes the load
        // fail, so the page does not pass it off as an empty storefront.
        QTest::newRow("an unreadable one is a failure")
            << true << 200 << QByteArray(R"({"agents": [{"id": 1}]})") << int(C::Failed) << QString();
        QTest::newRow("loaded") << true << 0 << QByteArray() << int(C::Storefront) << QString();
    }
    void contentFollowsTheStorefront()
    {
        QFETCH(bool, signedIn);
        QFETCH(int, summaryStatus);
        QFETCH(QByteArray, summaryBody);
        QFETCH(int, content);
        QFETCH(QString, text);
        if (signedIn)
            f->signIn();
        if (summaryStatus)
            f->server.script("GET", "/api/v2/marketplace", {summaryStatus, summaryBody.toStdString()});
        makePage();
        // Waits for the load to end first, so the content is judged on its result and not on the
        // loading state.
        QTRY_VERIFY(!view->model().isLoading());
        QTRY_COMPARE(int(view->content()), content);
        // A failure has its own text and a Retry button, while the sign-in and empty states share
        // the message text. The branch picks the accessor to match.
        if (content == int(MarketplaceView::Content::Failed)) {
            QVERIFY(view->retryButton()->isVisible());
            if (!text.isEmpty())
                QCOMPARE(view->failureText(), text);
        } else if (!text.isEmpty()) {
            QCOMPARE(view->messageText(), text);
        }
        // The way back is there in each of the states above, so no outcome traps the user on the
        // page.
        QVERIFY(view->backButton()->isVisible());
    }

    // Holds the first reply back so that the loading state can be seen for certain, then fails it,
    // then lets the Retry succeed.
    void spinsWhileTheFirstLoadRunsAndRetries()
    {
        f->signIn();
        // The handler below captures a copy, and release() is called on this one. It works because
        // the copies share one state.
        const HeldReply held;
        // The handler runs on the server's side while the test goes on, so the counter is atomic,
        // and shared so that it lives as long as the handler does.
        auto calls = std::make_shared<std::atomic<int>>(0);
        LocalServer* server = &f->server;
        server->handle("GET", "/api/v2/marketplace", [held, server, calls](const httplib::Request& req, httplib::Response& res) {
            // The order of the two conditions matters: requests without "summary" stop at the
            // first and are not counted. The first summary request sees 0 and is held and failed;
            // the Retry sees 1 and passes on.
            if (req.has_param("summary") && (*calls)++ == 0) {
                held.wait();
                res.status = 503;
                res.set_content(R"({"error": "Try again in a moment."})", "application/json");
                return;
            }
            server->answerByRoutes(req, res);
        });
        makePage();
        // Steady while the reply is held, so a plain compare is enough. After release() the result
        // arrives later and has to be waited for.
        QCOMPARE(view->content(), MarketplaceView::Content::Loading);
        held.release();
        QTRY_COMPARE(view->content(), MarketplaceView::Content::Failed);
        QCOMPARE(view->failureText(), QStringLiteral("Try again in a moment."));
        QTest::mouseClick(view->retryButton(), Qt::LeftButton);
        QTRY_COMPARE(view->content(), MarketplaceView::Content::Storefront);
        QVERIFY(!view->errorLine()->isVisible()); // the load that worked cleared it
    }

    void cards_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("ready");
        QTest::addColumn<QString>("accessibleName");
        QTest::addColumn<QString>("action");
        QTest::newRow("ready") << QStringLiteral("mk-maps") << true
                               << QStringLiteral("Local Review Responder, Review Responder. View profile")
                               << QStringLiteral("View profile");
        QTest::newRow("coming soon") << QStringLiteral("mk-meta") << false << QStringLiteral("Meta Ads Buyer, Ads Buyer, coming soon")
                                     << QStringLiteral("Coming soon");
    }
    // Puts one card on a bare host, without the page, so that clicks, hover and texts can be
    // checked alone. Whether it is ready is passed in by the test.
    void cards()
    {
        QFETCH(QString, id);
        QFETCH(bool, ready);
        QFETCH(QString, accessibleName);
        QFETCH(QString, action);
        f->signIn();
        const MarketplaceWorker worker = storefrontWorker(id);
        int opened = 0;
        QWidget host;
        auto* card = new MarketplaceEmployeeCard(worker, ready, [&opened] { ++opened; }, &host);
        host.resize(360, 480);
        // The card's height depends on its width, so it is asked for at 360 and then set by hand,
        // as no layout does it here.
        card->setGeometry(0, 0, 360, card->heightForWidth(360));
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));

        QCOMPARE(card->accessibleName().left(worker.name().size()), worker.name());
        // For a ready card this gives "Local Review Responder, Review Responder. View profile".
        // The name tells a screen reader what a click does, or that the employee is still to come.
        QCOMPARE(card->accessibleName(), worker.name() + QStringLiteral(", ") + worker.specialtyLabel()
                                             + (ready ? QStringLiteral(". View profile") : QStringLiteral(", coming soon")));
        Q_UNUSED(accessibleName);
        QCOMPARE(card->accessibleDescription(), ready ? QStringLiteral("Opens hiring details") : QString());
        QCOMPARE(card->actionPill()->text(), action);
        // The tag exists exactly when the card is not ready. It is not merely hidden on a ready
        // one.
        QCOMPARE(card->soonTag() != nullptr, !ready);
        QVERIFY(card->height() >= MarketplaceEmployeeCard::minimumCardHeight);
        // A worker without a badge address gets no badge widget, so no empty space is kept for it.
        QCOMPARE(card->badge() != nullptr, worker.serviceBadgeURL().has_value());

        // The pointer over it: a ring on a ready card alone, eased in.
        QEnterEvent enter(QPointF(40, 40), QPointF(40, 40), card->mapToGlobal(QPointF(40, 40)));
        // The event is sent straight to the card, so the result does not depend on where the real
        // pointer is.
        QCoreApplication::sendEvent(card, &enter);
        QVERIFY(card->isHovered());
        // The target changes at once and is compared directly. The opacity eases towards it, so
        // the next line waits. A card that is not ready takes the hover but keeps its target at 0.
        QCOMPARE(card->ringTarget(), ready ? 1.0 : 0.0);
        QTRY_COMPARE(card->ringOpacity(), ready ? 1.0 : 0.0);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(card, &leave);
        QTRY_COMPARE(card->ringOpacity(), 0.0);

        // A click anywhere, and the menu's one item.
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() / 2, card->height() - 8));
        // The click lands 8 pixels above the bottom edge, away from the texts, so the whole card
        // must react. A card that is not ready swallows it.
        QCOMPARE(opened, ready ? 1 : 0);
        // The test owns the menu it is given. For a card that is not ready there is none, so a
        // right click offers nothing.
        std::unique_ptr<QMenu> menu(card->makeContextMenu(&host));
        QCOMPARE(menu != nullptr, ready);
        if (menu) {
            QCOMPARE(menu->actions().size(), 1);
            QCOMPARE(menu->actions().first()->text(), QStringLiteral("View profile"));
            menu->actions().first()->trigger();
            // One from the click and one from the menu: both ways lead to the same callback.
            QCOMPARE(opened, 2);
        }
    }

    // Covers how the chips look, how they behave as one exclusive choice, and what the page shows
    // once a filter is on.
    void filterChips()
    {
        f->signIn();
        makePage();
        QTRY_COMPARE(view->content(), MarketplaceView::Content::Storefront);
        MarketplaceFilterChip* all = chip(QStringLiteral("All"));
        MarketplaceFilterChip* yelp = chip(QStringLiteral("Yelp"));
        QVERIFY(all && yelp);
        QCOMPARE(view->primaryChips().first(), all);
        QVERIFY(!all->badge());
        // A chip without a badge has a padding of 10, one with a badge has 7, so the icon does not
        // have to make the chip taller.
        QCOMPARE(all->verticalPadding(), 10);
        QVERIFY(yelp->badge());
        QCOMPARE(yelp->verticalPadding(), 7);
        // The seed's ready newsletter writer brings the one secondary name.
        QCOMPARE(view->secondaryChips().size(), 1);
        QVERIFY(view->secondaryRow()->isVisible());

        struct Click {
            MarketplaceFilterChip* chip;
            QString filter;
        };
        // The steps cover each kind of click: Yelp turns on, a second click on it falls back to
        // All, a click on All while it is active changes nothing, and All also clears Yelp.
        for (const Click& click : {Click{yelp, QStringLiteral("Yelp")}, Click{yelp, QStringLiteral("All")},
                                   Click{all, QStringLiteral("All")}, Click{yelp, QStringLiteral("Yelp")},
                                   Click{all, QStringLiteral("All")}}) {
            QTest::mouseClick(click.chip, Qt::LeftButton);
            QCOMPARE(view->model().filter(), click.filter);
            // Looks at both rows after each click, so exactly the chip named by the filter is
            // checked and no earlier one stays lit.
            for (const auto& chips : {view->primaryChips(), view->secondaryChips()})
                for (MarketplaceFilterChip* c : chips)
                    QCOMPARE(c->isChecked(), c->name() == click.filter);
        }

        // A filter shows only its service and asks for no further batch.
        QTest::mouseClick(yelp, Qt::LeftButton);
        // With a filter on, the sentinel at the end of the list goes away, and with it the request
        // for more employees.
        QTRY_VERIFY(!view->sentinel()->isVisible());
        for (const MarketplaceWorker& worker : view->model().filtered())
            QCOMPARE(worker.service(), QStringLiteral("Yelp"));
        // Set through the model, because no chip leads to a filter without employees. Only the
        // grid gives way to the message; the title above it stays.
        view->model().setFilter(QStringLiteral("Nobody's service"));
        QVERIFY(view->emptyFilterBlock()->isVisible());
        QVERIFY(!view->grid()->isVisible());
        QVERIFY(view->heroTitle()->isVisible());
    }

    // Loading more must not disturb what is already on screen, so the first row has to be the same
    // widget before and after.
    void aBatchRebuildsNoRowItLeavesAlone()
    {
        f->signIn();
        makePage();
        // The first batch holds 9 employees, and the next one brings the total to 18.
        QTRY_COMPARE(view->model().workers().size(), 9);
        QTRY_VERIFY(!view->grid()->liveWidgets().isEmpty());
        const QString first = view->grid()->identities().first();
        // A QPointer, so a row that was deleted and made again cannot pass for the old one.
        QPointer<QWidget> row = view->grid()->widgetFor(first);
        QVERIFY(row);
        // A running total, so the difference at the end is the work caused by the second batch.
        const qint64 made = view->grid()->widgetsMade();
        runTask(view->model().loadNextBatch());
        QCOMPARE(view->model().workers().size(), 18);
        drainEvents();
        QCOMPARE(view->grid()->identities().first(), first);
        QCOMPARE(view->grid()->widgetFor(first), row.data());
        // Only rows of the new batch (and the last row it completed) are made.
        QVERIFY(view->grid()->widgetsMade() - made <= 4);
    }

    void topBarSlidesWithTheSidebar()
    {
        // Set before the page is made, so the page opens with the collapsed inset and has nothing
        // to slide yet.
        ShellPreferences::sidebarCollapsed().set(true);
        f->signIn();
        makePage();
        QCOMPARE(view->topBarInset(), MarketplaceView::collapsedLeadingInset);
        // The bar slides rather than jumps: it starts where it stood, and gets there in the end.
        QList<int> insets;
        ShellPreferences::sidebarCollapsed().set(false);
        // Read straight after the change, before the event loop can move the animation on. A bar
        // that jumped would already have the new inset here.
        insets << view->topBarInset();
        QTRY_COMPARE(view->topBarInset(), MarketplaceView::leadingInset);
        QCOMPARE(insets.first(), MarketplaceView::collapsedLeadingInset);
    }

    // Walks through the sheet's two steps from a real click on a card and ends by closing it
    // without a hire.
    void theHireSheetFromACard()
    {
        f->signIn();
        // The team is given so that the first step can show which one the employee joins, which
        // the check for "hireJoining" looks for.
        makePage(MarketplaceView::Target{QStringLiteral("growth"), QStringLiteral("Growth")});
        QTRY_COMPARE(view->content(), MarketplaceView::Content::Storefront);
        // Rows are made as the grid needs them, so the card is waited for before it is clicked.
        QTRY_VERIFY(card(QStringLiteral("mk-maps")));
        QTest::mouseClick(card(QStringLiteral("mk-maps")), Qt::LeftButton, {}, QPoint(30, 30));
        QTRY_VERIFY(view->hireSheet() && view->hireSheet()->isVisible());
        HireOnboardingSheet* sheet = view->hireSheet();
        QCOMPARE(sheet->size(), HireOnboardingSheet::sheetSize);
        // The two invisible marks around the name are Unicode's isolate characters. They keep a
        // name written right to left from disturbing the order of the words around it.
        QCOMPARE(sheet->titleLabel()->text(), QStringLiteral("Hiring \u2068Local Review Responder\u2069"));
        QCOMPARE(sheet->stepLabel()->text(), QStringLiteral("Step 1 of 2"));
        QVERIFY(sheet->stepContent()->findChild<QWidget*>(QStringLiteral("hireJoining")));
        // This part appears some time after the sheet does, so it is waited for.
        QTRY_VERIFY(sheet->howItWorks());
        QCOMPARE(sheet->howItWorks()->findChild<ThemedLabel*>(QStringLiteral("hireMoreSteps"))->text(),
                 QStringLiteral("+ 2 more steps"));
        // One button has two roles: it reads "Cancel" on the first step and "Back" on the second.
        QCOMPARE(sheet->backButton()->text(), QStringLiteral("Cancel"));
        QVERIFY(sheet->hireLaterButton()->isVisible() && sheet->continueButton()->isVisible());
        QVERIFY(!sheet->hireButton()->isVisible());

        QTest::mouseClick(sheet->continueButton(), Qt::LeftButton);
        QCOMPARE(sheet->stepLabel()->text(), QStringLiteral("Step 2 of 2"));
        QVERIFY(!sheet->howItWorks());
        QCOMPARE(sheet->backButton()->text(), QStringLiteral("\u2190 Back"));
        QCOMPARE(sheet->hireButtonText(), QStringLiteral("Hire without a goal"));
        // Spaces alone are not a goal, so the button keeps offering a hire without one. Its text
        // changes only once there is something to set.
        QTest::keyClicks(sheet->goalField(), QStringLiteral("  "));
        QCOMPARE(sheet->hireButtonText(), QStringLiteral("Hire without a goal"));
        QTest::keyClicks(sheet->goalField(), QStringLiteral("Reply within the hour"));
        QCOMPARE(sheet->hireButtonText(), QStringLiteral("Hire & set goal"));
        // A suggestion replaces what was typed.
        QVERIFY(!sheet->suggestionButtons().isEmpty());
        QAbstractButton* suggestion = sheet->suggestionButtons().first();
        QTest::mouseClick(suggestion, Qt::LeftButton);
        QCOMPARE(sheet->goalField()->toPlainText(), suggestion->text());
        // The field and the model are both checked, because a suggestion that changed only the
        // field would show one goal and send another.
        QCOMPARE(sheet->model().goal(), suggestion->text());

        // Back, then closed by hand: the page stays as it was.
        QTest::mouseClick(sheet->backButton(), Qt::LeftButton);
        QCOMPARE(sheet->stepLabel()->text(), QStringLiteral("Step 1 of 2"));
        QTest::mouseClick(sheet->closeButton(), Qt::LeftButton);
        QTRY_VERIFY(!view->hireSheet());
        // Closing the sheet is not closing the page, so the close callback has not run.
        QCOMPARE(closes, 0);
        QCOMPARE(view->content(), MarketplaceView::Content::Storefront);
    }

    // The seed's refusal comes from the service, so this runs the full way from the button to the
    // error line.
    void aRefusedHireKeepsTheSheetOpen()
    {
        f->signIn();
        makePage();
        QTRY_COMPARE(view->content(), MarketplaceView::Content::Storefront);
        // Opens the sheet directly, because the card's click is covered by the test above.
        view->openHire(storefrontWorker(QStringLiteral("mk-shopify")));
        QTRY_VERIFY(view->hireSheet() && view->hireSheet()->isVisible());
        HireOnboardingSheet* sheet = view->hireSheet();
        QVERIFY(!sheet->errorLine()->isVisible());
        QTest::mouseClick(sheet->hireLaterButton(), Qt::LeftButton);
        QTRY_VERIFY(sheet->errorLine()->isVisible());
        QCOMPARE(sheet->errorLine()->text(), QStringLiteral("Connect a Shopify store before hiring Shop Launch Assistant."));
        // The button works again after the refusal, so the user can try once more without opening
        // the sheet anew.
        QVERIFY(sheet->hireLaterButton()->isEnabled());
        QVERIFY(view->hireSheet());
        // A refusal must not count as a finished hire, which would close the page under the user.
        QCOMPARE(closes, 0);
    }

    // The counterpart of the refusal: the same button, and an employee who can be hired. The page
    // asks to be closed once, and the sheet goes too.
    void aFinishedHireClosesThePage()
    {
        f->signIn();
        makePage();
        QTRY_COMPARE(view->content(), MarketplaceView::Content::Storefront);
        view->openHire(storefrontWorker(QStringLiteral("mk-maps")));
        QTRY_VERIFY(view->hireSheet() && view->hireSheet()->isVisible());
        QTest::mouseClick(view->hireSheet()->hireLaterButton(), Qt::LeftButton);
        QTRY_COMPARE(closes, 1);
        QTRY_VERIFY(!view->hireSheet());
    }

    void aLaterSignInFailureReplacesTheStorefront()
    {
        f->signIn();
        makePage();
        QTRY_COMPARE(view->model().workers().size(), 9);
        // The first batch is already loaded when the service starts to answer 401, so the failure
        // meets a page full of cards.
        f->server.script("GET", "/api/v2/marketplace", {401, R"({"error": "Session expired"})"});
        runTask(view->model().loadNextBatch());
        // A session that has ended replaces the cards with the sign-in message. Another failed
        // batch could leave them up, but without a session none of them could be hired.
        QTRY_COMPARE(view->content(), MarketplaceView::Content::SignIn);
        QCOMPARE(view->messageText(), QStringLiteral("Sign in from the main window first."));
        QVERIFY(view->backButton()->isVisible());
    }

    // The hire and its goal can succeed or fail apart. The employee is hired here, so the page
    // closes, and the lost goal is told in a box that outlives the sheet.
    void aGoalThatWasNotSavedIsToldAfterTheHire()
    {
        f->signIn();
        makePage();
        QTRY_COMPARE(view->content(), MarketplaceView::Content::Storefront);
        view->openHire(storefrontWorker(QStringLiteral("mk-telegram")));
        QTRY_VERIFY(view->hireSheet() && view->hireSheet()->isVisible());
        HireOnboardingSheet* sheet = view->hireSheet();
        QTest::mouseClick(sheet->continueButton(), Qt::LeftButton);
        QTest::keyClicks(sheet->goalField(), QStringLiteral("Welcome every new member"));
        QTest::mouseClick(sheet->hireButton(), Qt::LeftButton);
        // The close comes although the goal failed, since staying open would suggest that the hire
        // had failed as well.
        QTRY_COMPARE(closes, 1);
        AlertBox* box = nullptr;
        // The box is looked for under the window and not the sheet, because it is shown after the
        // hire is over. The extra parentheses mark the assignment inside the check as intended.
        QTRY_VERIFY((box = window->findChild<AlertBox*>()));
        QCOMPARE(box->titleLabel()->text(), QStringLiteral("Could not save the first goal"));
        // The message says first that the hire went through and then gives the service's own
        // reason for the goal.
        QCOMPARE(box->message(), QStringLiteral("\u2068Telegram Community Host\u2069 was hired, but its first goal was not "
                                                "saved: Goals are paused while Telegram Community Host joins its groups."));
        // Closes the box, so it is not still open when cleanup() destroys the window.
        box->accept();
    }

    // Checks the image request a badge makes, without loading any image.
    void theBadgeAsksForItsExactPixels()
    {
        ServiceBadgeIcon empty(QString(), 15);
        // No address means no request at all, not a request for an empty one.
        QVERIFY(!empty.request());
        const auto relative = ServiceBadgeIcon::requestFor(QStringLiteral("/svc-email.svg"), 15, 2);
        QVERIFY(relative);
        // The width is in real pixels: a badge of size 15 at a scale of 2 asks for 30, and below
        // one of 16 at a scale of 1 asks for 16.
        QCOMPARE(relative->variant.width, 30);
        QCOMPARE(relative->variant.kind, RemoteImageRequest::Variant::Kind::ServiceBadge);
        // A path without a host is completed with a base address. Only its end is compared, so the
        // test does not depend on which base is used.
        QVERIFY(relative->url.toString().endsWith(QStringLiteral("/svc-email.svg")));
        const auto absolute = ServiceBadgeIcon::requestFor(QStringLiteral("https://logos.example/x.png"), 16, 1);
        // An address that is already complete is kept exactly as it is.
        QCOMPARE(absolute->url, QUrl(QStringLiteral("https://logos.example/x.png")));
        QCOMPARE(absolute->variant.width, 16);
        // An address whose scheme cannot name an image to fetch gives no request, just as an empty
        // one does.
        QVERIFY(!ServiceBadgeIcon::requestFor(QStringLiteral("javascript:alert(1)"), 15, 2));
    }
};

// Creates the application object and runs the slots, each between init() and cleanup(). The moc
// output must be included in this file because the class is declared here.
QTEST_MAIN(TestMarketplaceView)
#include "tst_MarketplaceView.moc"
