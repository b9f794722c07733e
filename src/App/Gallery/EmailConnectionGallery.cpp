// The Email panel of an employee's chat header, over the stand-in: Milo without a mailbox
// (370 × 285), a mailbox being made, Ada's mailbox with its reader (430 × 470), and an address
// another account holds, its refusal under the form kept as typed.

#include "Gallery.h"
#include "GallerySamples.h"
#include "GalleryStandIn.h"

#include "App/Shell/ChannelsWiring.h"
#include "Net/Http/APIClient.h"
#include "ViewModels/Channels/ChatConnectionsModel.h"
#include "Views/Channels/EmailConnectionPanel.h"

#include <memory>

namespace {

const QString ada = QStringLiteral("2c7a5e18-4f90-4b3d-a6e1-9d0b8c3f5a27");
const QString milo = QStringLiteral("b8d1f4a2-6e3c-4c07-9b5a-3a2e7f1c9d84");

std::shared_ptr<ChatConnectionsModel> connections(APIClient& client, const QString& agent, const QString& name)
{
    return std::make_shared<ChatConnectionsModel>(agent, name, chatConnectionsServices(client));
}

// The panel over a model that loads as the chat would have loaded it.
QWidget* loaded(const QString& agent, const QString& name, const std::function<void(ChatConnectionsModel&)>& then = {})
{
    auto model = connections(GalleryStandIn::client(), agent, name);
    auto* panel = new EmailConnectionPanel(model);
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
    Gallery::Registration(QStringLiteral("email-empty"), EmailConnectionPanel::emptySize,
                          [] { return loaded(milo, QStringLiteral("Milo")); }, 700);
    Gallery::Registration(QStringLiteral("email-creating"), EmailConnectionPanel::emptySize, [] {
        auto* owner = new QObject;
        auto model = connections(*GallerySamples::waitingClient(owner), milo, QStringLiteral("Milo"));
        model->setEmailLocalPart(QStringLiteral("milo.sales"));
        auto* panel = new EmailConnectionPanel(model);
        owner->setParent(panel);
        auto creating = model->provisionEmail(); // never answered
        return panel;
    });
    Gallery::Registration(QStringLiteral("email-reader"), EmailConnectionPanel::mailboxSize,
                          [] { return loaded(ada, QStringLiteral("Ada")); }, 1200);
    Gallery::Registration(QStringLiteral("email-error"), EmailConnectionPanel::emptySize, [] {
        return loaded(milo, QStringLiteral("Milo"), [](ChatConnectionsModel& model) {
            model.setEmailLocalPart(QStringLiteral("hello"));
            auto creating = model.provisionEmail();
        });
    }, 900);
    return true;
}();

} // namespace
