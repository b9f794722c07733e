// The Phone panel of an employee's chat header (400 × 515), over the stand-in: Milo without a
// line and the form incomplete, then Telnyx's form filled; the connection on its way; Ada's
// Twilio line; and a key the provider refused, its text under the form kept as typed.

#include "Gallery.h"
#include "GallerySamples.h"
#include "GalleryStandIn.h"

#include "App/Shell/ChannelsWiring.h"
#include "Net/Http/APIClient.h"
#include "ViewModels/Channels/ChatConnectionsModel.h"
#include "Views/Channels/PhoneConnectionPanel.h"

#include <memory>

namespace {

constexpr QSize panelSize{PhoneConnectionPanel::panelWidth, PhoneConnectionPanel::panelHeight};
const QString ada = QStringLiteral("2c7a5e18-4f90-4b3d-a6e1-9d0b8c3f5a27");
const QString milo = QStringLiteral("b8d1f4a2-6e3c-4c07-9b5a-3a2e7f1c9d84");

std::shared_ptr<ChatConnectionsModel> connections(APIClient& client, const QString& agent, const QString& name)
{
    return std::make_shared<ChatConnectionsModel>(agent, name, chatConnectionsServices(client));
}

void fillTelnyx(ChatConnectionsModel& model, const QString& key)
{
    model.setPhoneProviderId(QStringLiteral("telnyx"));
    model.setPhoneField(QStringLiteral("api_key"), key);
    model.setPhoneField(QStringLiteral("phone_number"), QStringLiteral("+14155550163"));
}

// The panel over a model that loads as the chat would have loaded it.
QWidget* loaded(const QString& agent, const QString& name, const std::function<void(ChatConnectionsModel&)>& then = {})
{
    auto model = connections(GalleryStandIn::client(), agent, name);
    auto* panel = new PhoneConnectionPanel(model);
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
    Gallery::Registration(QStringLiteral("phone-empty"), panelSize,
                          [] { return loaded(milo, QStringLiteral("Milo")); }, 700);
    Gallery::Registration(QStringLiteral("phone-complete"), panelSize, [] {
        return loaded(milo, QStringLiteral("Milo"), [](ChatConnectionsModel& model) {
            fillTelnyx(model, QStringLiteral("KEY0183C4B2"));
        });
    }, 700);
    Gallery::Registration(QStringLiteral("phone-busy"), panelSize, [] {
        auto* owner = new QObject;
        auto model = connections(*GallerySamples::waitingClient(owner), milo, QStringLiteral("Milo"));
        fillTelnyx(*model, QStringLiteral("KEY0183C4B2"));
        auto* panel = new PhoneConnectionPanel(model);
        owner->setParent(panel);
        auto connecting = model->connectPhone(); // never answered
        return panel;
    });
    Gallery::Registration(QStringLiteral("phone-connected"), panelSize,
                          [] { return loaded(ada, QStringLiteral("Ada")); }, 700);
    Gallery::Registration(QStringLiteral("phone-error"), panelSize, [] {
        return loaded(milo, QStringLiteral("Milo"), [](ChatConnectionsModel& model) {
            fillTelnyx(model, QStringLiteral("KEY_invalid_0183"));
            auto connecting = model.connectPhone();
        });
    }, 900);
    return true;
}();

} // namespace
