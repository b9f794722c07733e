// The billing page: Maya's stand-in wallet, plan, earnings and charges; the first read on its
// way; signed out; without a plan (its read never answers); Jonas without charges; and an
// error under the figures a first read left. The money card alone: everything, the funnel
// only, and the tiles without refunds.

#include "Gallery.h"
#include "GallerySamples.h"
#include "GalleryStandIn.h"

#include "LocalServer.h"
#include "App/Shell/BillingWiring.h"
#include "App/Shell/SettingsWiring.h"
#include "Net/Http/APIClient.h"
#include "ViewModels/Billing/EconomicsModel.h"
#include "ViewModels/Billing/WalletViewModel.h"
#include "ViewModels/Settings/PlanSettingsModel.h"
#include "Views/Billing/EconomicsCard.h"
#include "Views/Settings/BillingSettingsView.h"
#include "Views/Widgets/Theme.h"

#include <QDir>
#include <QPainter>
#include <QVBoxLayout>

#include <atomic>
#include <map>
#include <memory>

namespace {

constexpr QSize pageSize{900, 1300};

// The wallet and the money figures read through the first client and the plan through the second,
// so a screen can hold back the plan alone while the rest fills in.
BillingSettingsView* page(APIClient& wallet, APIClient& plan)
{
    return new BillingSettingsView(new WalletViewModel(walletServices(wallet)),
                                   new PlanSettingsModel(planSettingsServices(plan)),
                                   new EconomicsModel(economicsServices(wallet)));
}

BillingSettingsView* page(APIClient& client)
{
    return page(client, client);
}

// A loopback service of its own, answering as scripted.
struct Scripted {
    LocalServer server;
    std::unique_ptr<APIClient> client;
};

// Returns the server made for this name, creating it on the first call and keeping it for the rest
// of the process. Later calls with the same name ignore their replies, so a different set of
// answers needs a name of its own.
Scripted& scripted(const QString& name, const std::map<std::string, ScriptedReply>& replies)
{
    static std::map<QString, Scripted*> made;
    // A reference to the map's own slot, which is null for a new name, so the assignment below
    // also stores the server for the next call.
    Scripted*& s = made[name];
    if (!s) {
        s = new Scripted;
        for (const auto& [path, reply] : replies)
            s->server.script("GET", path, reply);
        // The routes are scripted before the server starts, so no request can arrive ahead of its
        // answer, and the client takes its address from the server once it runs.
        s->server.start();
        s->client = std::make_unique<APIClient>(QUrl(QString::fromStdString(s->server.baseURL())),
                                                QDir::temp().filePath(QStringLiteral("orvane-gallery-billing-cookies")));
    }
    return *s;
}

// The pieces join into one JSON document, newest entry first. The figures agree with the wallet
// below: the top-up leaves 1.51, the charge of 0.01 brings it to 1.5, and that is the balance,
// made up of 0.25 held and 1.25 available.
const std::string smallHistory =
    R"({"transactions":[{"id":"a","type":"llm_charge","amount_usd":-0.01,"balance_after":1.5,"description":"Nora drafted the January newsletter","created_at":"2026-12-27T16:42:00Z"},)"
    R"({"id":"b","type":"topup","amount_usd":1,"balance_after":1.51,"description":"Card top-up","created_at":"2026-12-26T18:03:00Z"}],"total":2})";

// The wallet read once and then refused: the figures stay and the refusal stands under them.
BillingSettingsView* failedAgain()
{
    Scripted& s = scripted(
        QStringLiteral("failed-again"),
        {{"/api/v2/user/transactions", {200, smallHistory}},
         {"/api/v2/user/plan", {200, R"({"plan":{"key":"free","name":"Free","price_usd":0,"token_limit":20}})"}},
         {"/api/v2/economics/dashboard", {200, "{}"}}});
    // Each page made answers its first wallet read and refuses the next.
    auto answered = std::make_shared<std::atomic<int>>(0);
    s.server.handle("GET", "/api/v2/user/wallet", [answered](const httplib::Request&, httplib::Response& res) {
        // The counter is atomic because the handler runs on the server's threads. The first read
        // sees 0 and gets the wallet; the second sees 1 and falls through to the 503.
        if ((*answered)++ == 0) {
            res.set_content(R"({"wallet":{"balance_credits":1.5,"held_credits":0.25,"available_credits":1.25,"currency":"USD"},"recent_transactions":[]})",
                            "application/json");
            return;
        }
        res.status = 503;
        res.set_content(errorBody("The wallet is being updated. Try again in a minute."), "application/json");
    });
    BillingSettingsView* view = page(*s.client);
    WalletViewModel* wallet = &view->wallet();
    auto again = std::make_shared<bool>(true);
    // Asks for the second read once the first has delivered a wallet and is no longer loading. The
    // flag is cleared before load is called, because load can emit changed itself and would
    // otherwise come back here and start another read.
    QObject::connect(wallet, &WalletViewModel::changed, view, [wallet, again] {
        if (*again && wallet->wallet() && !wallet->isLoading()) {
            *again = false;
            auto loading = wallet->load();
            Q_UNUSED(loading);
        }
    });
    return view;
}

// The settings page's background behind a card on its own.
class Backdrop : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Theme::bg.on(this)); }
};

QWidget* economics(APIClient& api)
{
    auto* backdrop = new Backdrop;
    auto* layout = new QVBoxLayout(backdrop);
    layout->setContentsMargins(24, 24, 24, 24);
    // The card takes the model by reference, so the model is made a child of the backdrop and
    // lives as long as the screen does.
    auto* model = new EconomicsModel(economicsServices(api), backdrop);
    layout->addWidget(new EconomicsCard(*model));
    layout->addStretch(1);
    return backdrop;
}

// The Registration objects here are temporaries, so what counts is what their constructors do; the
// returned value only gives the lambda a reason to run at static initialisation.
const bool registered = [] {
    Gallery::Registration(QStringLiteral("billing-full"), pageSize, [] { return page(GalleryStandIn::client()); }, 900);
    Gallery::Registration(QStringLiteral("billing-loading"), pageSize, [] {
        // The client is needed before the view exists, so it cannot be given the view as its
        // owner. A plain object owns it first and is then handed to the view, which takes both
        // down with it.
        auto* owner = new QObject;
        BillingSettingsView* view = page(*GallerySamples::waitingClient(owner));
        owner->setParent(view);
        return view;
    });
    Gallery::Registration(QStringLiteral("billing-signed-out"), pageSize,
                          [] { return page(GalleryStandIn::clientFor(QString())); }, 600);
    Gallery::Registration(QStringLiteral("billing-without-plan"), pageSize, [] {
        auto* owner = new QObject;
        BillingSettingsView* view = page(GalleryStandIn::client(), *GallerySamples::waitingClient(owner));
        owner->setParent(view);
        return view;
    }, 900);
    Gallery::Registration(QStringLiteral("billing-without-charges"), pageSize,
                          [] { return page(GalleryStandIn::clientFor(QStringLiteral("jonas.berg@example.com"))); }, 900);
    Gallery::Registration(QStringLiteral("billing-error"), pageSize, [] { return failedAgain(); }, 900);
    Gallery::Registration(QStringLiteral("economics-card"), {720, 200}, [] { return economics(GalleryStandIn::client()); },
                          600);
    Gallery::Registration(QStringLiteral("economics-card-funnel-only"), {720, 160}, [] {
        // The reply has a funnel but no money block, which is what leaves the card with the funnel
        // only.
        return economics(*scripted(QStringLiteral("funnel-only"),
                                   {{"/api/v2/economics/dashboard",
                                     {200, R"({"funnel":{"lead.qualified":5,"payment.captured":2,"refund.issued":1}})"}}})
                              .client);
    }, 600);
    Gallery::Registration(QStringLiteral("economics-card-no-refunds"), {720, 160}, [] {
        // The reverse case: money without a funnel, where refunds are 0 while the week's cash is
        // also 0 and stays in the reply, so the two zeros can be compared.
        return economics(*scripted(QStringLiteral("no-refunds"),
                                   {{"/api/v2/economics/dashboard",
                                     {200, R"({"money":{"cash_in_7d":0,"cash_in_30d":1500,"refunds_30d":0},"data":{"money_events_30d":3}})"}}})
                              .client);
    }, 600);
    return true;
}();

} // namespace
