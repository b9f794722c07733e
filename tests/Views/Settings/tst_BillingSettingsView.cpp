// The billing page on a scripted service: the figures as the page writes them, the blocks
// that come and go with the plan and the history, the error line under the figures, and a
// reload that changes nothing rebuilding nothing.

#include "OffscreenScreen.h"
#include "TestSupport.h"

#include "ViewModels/Billing/EconomicsModel.h"
#include "ViewModels/Billing/WalletViewModel.h"
#include "ViewModels/Settings/PlanSettingsModel.h"
#include "Views/Settings/BillingPlanRow.h"
#include "Views/Settings/BillingSettingsView.h"
#include "Views/Settings/BillingTransactionRow.h"
#include "Views/Settings/SettingsButtonRow.h"
#include "Views/Widgets/Theme.h"

#include <QLabel>
#include <QLocale>
#include <QTest>

namespace {

// The tests key both the scripted answers and the request counts on these path strings, so they
// must match what the services request exactly.
const std::string walletPath = "/api/v2/user/wallet";
const std::string historyPath = "/api/v2/user/transactions";
const std::string planPath = "/api/v2/user/plan";
const std::string dashboardPath = "/api/v2/economics/dashboard";

const std::string wallet =
    R"({"wallet":{"balance_credits":1.5,"held_credits":0.25,"available_credits":1.25,"currency":"USD"},"recent_transactions":[]})";
// Three bookings with one edge case each: a negative amount with a description, a zero amount with
// an empty description and a date, and a type with neither description nor date. "total" equals
// the number of entries, so there is nothing earlier to fetch.
const std::string history =
    R"({"transactions":[{"id":"c","type":"llm_charge","amount_usd":-0.01,"balance_after":2,"description":"Newsletter"},)"
    R"({"id":"z","type":"platform_credit","amount_usd":0,"balance_after":2.01,"description":"","created_at":"2026-12-20T10:05:00Z"},)"
    R"({"id":"n","type":"escrow_fee","amount_usd":-1,"balance_after":3}],"total":3})";
// percent_used is 99.9 so that rounding up would show as 100%. The current plan's token_limit
// (50000) differs from the limit of the offered "pro" (500), which tells apart the figure in the
// plan block and the one in the offered row.
const std::string plan =
    R"({"plan":{"key":"pro","name":"Pro","price_usd":29.99,"token_limit":50000,"current_period_end":"2027-01-15T00:00:00Z"},)"
    R"("usage":{"spent_tokens":1234.5,"percent_used":99.9,"tokens_left":48765.5},)"
    R"("plans":[{"key":"free","name":"Free","price_usd":0,"token_limit":20},{"key":"pro","name":"Pro","price_usd":29.99,"token_limit":500},{"key":"scale","price_usd":99}]})";

// U+2212, the typographic minus sign. An ASCII hyphen in the page's text would not compare equal.
const QString minus = QString(QChar(0x2212));

} // namespace

// Each test gets its own loopback server and client from init(), scripts the answers first and
// only then calls show(), because the page starts reading once it is shown. Tests wait with QTRY
// macros for a visible sign that a load is over, then compare the rest directly. cleanup() takes
// the page down before the fixture.
class TestBillingSettingsView : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    // Declared after the fixture, so that even without cleanup() the page is destroyed first:
    // members go in reverse order of declaration.
    std::unique_ptr<BillingSettingsView> view;

    // Builds the page on three fresh models that all talk to the fixture's client, shows it and
    // returns a plain pointer. The pointer is good until cleanup(), as the unique_ptr member keeps
    // ownership.
    BillingSettingsView* show()
    {
        APIClient& api = *f->client;
        view = std::make_unique<BillingSettingsView>(
            new WalletViewModel(WalletViewModel::Services{WalletService(api)}),
            new PlanSettingsModel(PlanSettingsModel::Services{GovernanceService(api)}),
            new EconomicsModel(EconomicsModel::Services{WalletService(api)}));
        view->resize(900, 1400);
        view->show();
        return view.get();
    }

    // The answers for a signed-in user with a plan and a history. A test that needs something else
    // calls script() again for that path afterwards and counts on the later answer being served,
    // so this call has to come first.
    void scriptAll()
    {
        f->server.script("GET", walletPath, {200, wallet});
        f->server.script("GET", historyPath, {200, history});
        f->server.script("GET", planPath, {200, plan});
        f->server.script("GET", dashboardPath, {200, "{}"});
    }

public:
    // QTEST_MAIN calls initMain() before it creates the application object, which is the last
    // moment at which the screen can still be chosen.
    static void initMain() { OffscreenScreen::use({1920, 1200}); }

private Q_SLOTS:
    // Thousands separators and month names follow the default locale; fixing it keeps "2,500" and
    // "Dec" the same on every machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void init() { f = std::make_unique<LoopbackFixture>(); }
    void cleanup()
    {
        // The page's services were built on the fixture's client, so the page has to be finished
        // with before the fixture is released.
        endAndDrain(view);
        f.reset();
    }

    void theFigures()
    {
        scriptAll();
        BillingSettingsView* page = show();
        QTRY_VERIFY(page->showsPlanBlock());
        QCOMPARE(page->availableLabel()->text(), QStringLiteral("◆ 2,500"));
        QCOMPARE(page->rowValue(QStringLiteral("Balance"))->text(), QStringLiteral("◆ 3,000"));
        QCOMPARE(page->rowValue(QStringLiteral("Held"))->text(), QStringLiteral("◆ 500"));

        const QList<BillingTransactionRow*> rows = page->transactionRows();
        QCOMPARE(rows.size(), 3);
        // -0.01 at 2,000 a unit is 20, and the sign is written in front of the diamond instead of
        // after it.
        QCOMPARE(rows[0]->amountLabel()->text(), minus + QStringLiteral("◆ 20"));
        QCOMPARE(rows[0]->amountLabel()->palette().color(QPalette::WindowText), Theme::textPrimary.on(rows[0]));
        QCOMPARE(rows[0]->balanceLabel()->text(), QStringLiteral("left ◆ 4,000"));
        QCOMPARE(rows[0]->secondLine()->text(), QStringLiteral("Newsletter"));
        // Zero counts as money coming in: it gets a plus sign and the success colour, while the
        // charge above keeps the ordinary text colour.
        QCOMPARE(rows[1]->amountLabel()->text(), QStringLiteral("+◆ 0"));
        QCOMPARE(rows[1]->amountLabel()->palette().color(QPalette::WindowText), Theme::success.on(rows[1]));
        QVERIFY(rows[1]->secondLine()->text().contains(QStringLiteral("Dec"))); // the date for an empty description
        // The title is made from the raw type, here "escrow_fee", with the underscore turned into
        // a space and each word capitalised.
        QCOMPARE(rows[2]->typeLabel()->text(), QStringLiteral("Escrow Fee"));
        QVERIFY(!page->earlierButton()); // all 3 of 3 held

        // The current plan priced as it is offered; the allowance and the usage at 100 a unit.
        QCOMPARE(page->rowDescription(QStringLiteral("Pro"))->text(), QStringLiteral("$29.99/mo"));
        // 50000 at 100 a unit. This comes from the plan definition, while the offered row further
        // down shows 500 at the same rate, "◆ 50,000".
        QCOMPARE(page->rowValue(QStringLiteral("Pro"))->text(), QStringLiteral("◆ 5,000,000 / mo"));
        QCOMPARE(page->rowValue(QStringLiteral("Used this period"))->text(), QStringLiteral("◆ 123,450"));
        // 99.9 is cut to 99 and not rounded, so the page does not claim the allowance is used up
        // while some is left.
        QCOMPARE(page->rowDescription(QStringLiteral("Used this period"))->text(),
                 QStringLiteral("99% of the monthly allowance"));
        QVERIFY(page->rowDescription(QStringLiteral("Left this period"))->text().startsWith(QStringLiteral("Renews ")));

        // Offered: "scale" left out; only "pro" current, its price with its cents.
        const QList<BillingPlanRow*> plans = page->planRows();
        // Missing fields alone do not drop a plan: noPlanDefinitionNoCharges() gets a row for an
        // entry that has nothing but a key.
        QCOMPARE(plans.size(), 2);
        QVERIFY(!plans[0]->isCurrent() && !plans[0]->badge());
        QVERIFY(plans[1]->isCurrent());
        QCOMPARE(plans[1]->badge()->text(), QStringLiteral("CURRENT"));
        QCOMPARE(plans[1]->priceLabel()->text(), QStringLiteral("$29.99/mo"));
        QCOMPARE(plans[1]->allowanceLabel()->text(), QStringLiteral("◆ 50,000 per month"));
        QVERIFY(page->changePlanButton()->titleLabel()->text().startsWith(QStringLiteral("Change plan on ")));
    }

    // Without a plan definition: the offered plans, none current, and no plan block; without
    // any booking: "No charges yet." only.
    void noPlanDefinitionNoCharges()
    {
        scriptAll();
        // Usage is sent without a plan on purpose: tokens_left by itself must not bring up the
        // plan block, and with no plan key there is nothing that "pro" could match as current.
        f->server.script("GET", planPath, {200, R"({"usage":{"tokens_left":4},"plans":[{"key":"pro"}]})"});
        f->server.script("GET", historyPath, {200, R"({"transactions":[],"total":0})"});
        BillingSettingsView* page = show();
        QTRY_VERIFY(page->showsPlansBlock());
        QVERIFY(!page->showsPlanBlock());
        QCOMPARE(page->planRows().size(), 1);
        QVERIFY(!page->planRows()[0]->isCurrent());
        // QVERIFY returns from the test when it fails, so the next line never reads through a null
        // label.
        QVERIFY(page->noChargesLabel());
        QCOMPARE(page->noChargesLabel()->text(), BillingSettingsView::noChargesText);
        QVERIFY(page->transactionRows().isEmpty());
    }

    // A failed wallet read: no figures, the service's words under where they would be; a
    // failed plan read: neither plan block, no words.
    void failures()
    {
        scriptAll();
        f->server.script("GET", walletPath, {500, errorBody("Database unavailable")});
        f->server.script("GET", planPath, {503, errorBody("Try again")});
        BillingSettingsView* page = show();
        QTRY_VERIFY(!page->wallet().isLoading());
        // A failed plan read leaves nothing on the page to wait for. The test waits for the
        // request to reach the server, then drains events so that the reply can be handled before
        // the absences are checked.
        QTRY_COMPARE(f->server.requests("GET", planPath).size(), size_t(1));
        drainEvents();
        QVERIFY(!page->availableLabel());
        // isVisibleTo() asks whether the label would show along with the page, so the answer does
        // not depend on the window being on screen.
        QVERIFY(page->errorLabel()->isVisibleTo(page));
        QCOMPARE(page->errorLabel()->text(), QStringLiteral("Database unavailable"));
        QVERIFY(!page->loadingCard());
        QVERIFY(!page->showsPlanBlock() && !page->showsPlansBlock());
    }

    // 401: only the sign-in card, whatever the plan says.
    void signedOut()
    {
        scriptAll();
        f->server.script("GET", walletPath, {401, errorBody("Not signed in.")});
        BillingSettingsView* page = show();
        QTRY_VERIFY(page->signInLabel());
        QCOMPARE(page->signInLabel()->text(), BillingSettingsView::signInText);
        QVERIFY(!page->availableLabel());
        // The service's words "Not signed in." are not repeated in the error line; a 401 is told
        // apart from the 500 in failures(), which does show its message.
        QVERIFY(!page->errorLabel()->isVisibleTo(page));
        // The history was scripted and could have been answered, so an empty list means that the
        // page did not ask for it.
        QVERIFY(f->server.requests("GET", historyPath).empty());
    }

    // Shown again with nothing changed, the page keeps every block it made.
    void aReloadThatChangesNothingRebuildsNothing()
    {
        scriptAll();
        BillingSettingsView* page = show();
        QTRY_VERIFY(page->showsPlanBlock());
        QTRY_VERIFY(!page->wallet().isLoading());
        // A QPointer turns null when its label is destroyed. A plain pointer could compare equal
        // by chance if a rebuilt label landed at the same address.
        QPointer<QLabel> available = page->availableLabel();
        page->hide();
        page->show();
        // Waiting for the second request comes first: right after show() isLoading() could still
        // be false from the first load, and the checks below would then run before the reload had
        // begun.
        QTRY_COMPARE(f->server.requests("GET", walletPath).size(), size_t(2));
        QTRY_VERIFY(!page->wallet().isLoading());
        drainEvents();
        QVERIFY(available);
        QCOMPARE(page->availableLabel(), available.data());
    }
};

// The moc file is included below because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_MAIN(TestBillingSettingsView)
#include "tst_BillingSettingsView.moc"
