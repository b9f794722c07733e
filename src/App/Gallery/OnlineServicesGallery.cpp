// The Services panel of an employee's chat header (410 × 570), over the stand-in: Ada's
// services in every state (Telegram signed in, LinkedIn half-way, X not signed in); LinkedIn's
// sign-in being opened; a search that finds nothing, with the trail of visited pages under it;
// a search for "shop" with the trail; a failure in the strip at the bottom; and the question
// asked before the cloud browser changes engines.

#include "Gallery.h"
#include "GallerySamples.h"
#include "GalleryStandIn.h"

#include "App/Shell/ChannelsWiring.h"
#include "Models/Channels/BrowserServiceCatalog.h"
#include "Net/Http/APIClient.h"
#include "ViewModels/Channels/ChatConnectionsModel.h"
#include "Views/Channels/OnlineServicesPanel.h"
#include "Views/Widgets/AlertBox.h"

#include <memory>

namespace {

constexpr QSize panelSize{OnlineServicesPanel::panelWidth, OnlineServicesPanel::panelHeight};
const QString ada = QStringLiteral("2c7a5e18-4f90-4b3d-a6e1-9d0b8c3f5a27");

std::shared_ptr<ChatConnectionsModel> connections(APIClient& client, const QString& agent, const QString& name)
{
    return std::make_shared<ChatConnectionsModel>(agent, name, chatConnectionsServices(client));
}

// Ada's panel over a model that loads as the chat would have loaded it.
QWidget* loaded(const std::function<void(ChatConnectionsModel&)>& then = {})
{
    auto model = connections(GalleryStandIn::client(), ada, QStringLiteral("Ada"));
    auto* panel = new OnlineServicesPanel(model);
    // The task holds the model until the load is in.
    auto loading = [](std::shared_ptr<ChatConnectionsModel> model,
                      std::function<void(ChatConnectionsModel&)> then) -> QCoro::Task<void> {
        co_await model->load();
        if (then)
            then(*model);
    }(model, then);
    return panel;
}

const bool registered = [] {
    Gallery::Registration(QStringLiteral("services-states"), panelSize, [] {
        return loaded([](ChatConnectionsModel& model) {
            // What the live viewer reported of Telegram's site.
            model.applyBrowserAuth(QStringLiteral("web.telegram.org"), true);
        });
    }, 900);
    Gallery::Registration(QStringLiteral("services-busy"), panelSize, [] {
        auto* owner = new QObject;
        auto model = connections(*GallerySamples::waitingClient(owner), ada, QStringLiteral("Ada"));
        auto* panel = new OnlineServicesPanel(model);
        owner->setParent(panel);
        auto opening = model->openBrowserLogin(BrowserServiceCatalog::primary().at(2), false); // never answered
        return panel;
    });
    Gallery::Registration(QStringLiteral("services-no-match"), panelSize, [] {
        return loaded([](ChatConnectionsModel& model) { model.setServiceQuery(QStringLiteral("myspace")); });
    }, 1200);
    Gallery::Registration(QStringLiteral("services-trail"), panelSize, [] {
        return loaded([](ChatConnectionsModel& model) { model.setServiceQuery(QStringLiteral("shop")); });
    }, 1200);
    Gallery::Registration(QStringLiteral("services-error"), panelSize, [] {
        return loaded([](ChatConnectionsModel& model) {
            // A key the phone provider refused, from the Phone panel: every panel shows it.
            model.setPhoneProviderId(QStringLiteral("telnyx"));
            model.setPhoneField(QStringLiteral("api_key"), QStringLiteral("KEY_invalid_0183"));
            model.setPhoneField(QStringLiteral("phone_number"), QStringLiteral("+14155550163"));
            auto connecting = model.connectPhone();
        });
    }, 1200);
    Gallery::Registration(QStringLiteral("services-switch-question"), {480, 170}, [] {
        return static_cast<QWidget*>(OnlineServicesPanel::makeSwitchQuestion(nullptr));
    });
    return true;
}();

} // namespace
