// The "Sending domain" settings page: before the first reply, an account without domains and
// its add row, signed out, the seeded domains with one domain's records unfolded, the add form
// typed into, an add on its way ("Adding…") and a refused add on the failure line.

#include "Gallery.h"
#include "GallerySamples.h"
#include "GalleryStandIn.h"

#include "LocalServer.h"
#include "App/Shell/DomainsWiring.h"
#include "Net/Http/APIClient.h"
#include "ViewModels/Domains/EmailDomainsModel.h"
#include "Views/Domains/EmailDomainsSettingsView.h"

#include <QDir>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace {

constexpr QSize pageSize{880, 760};

// The page on `client`; `then` runs once, when the first list has come.
EmailDomainsSettingsView* page(APIClient& client, std::function<void(EmailDomainsModel&)> then = {})
{
    auto* model = new EmailDomainsModel(emailDomainsServices(client));
    auto* view = new EmailDomainsSettingsView(model);
    if (then) {
        auto done = std::make_shared<bool>(false);
        QObject::connect(model, &EmailDomainsModel::changed, view, [model, then, done] {
            if (!model->isLoading() && !*done) {
                *done = true;
                then(*model);
            }
        });
    }
    return view;
}

// A service that lists one pending domain and takes an add without answering it (for as long
// as the gallery runs).
APIClient& slowToAdd()
{
    static APIClient* const client = [] {
        auto* server = new LocalServer;
        server->script("GET", "/api/v2/user/email-domains",
                       {200, R"({"domains": [{"id": "md-2", "domain": "maya-studio.se", "status": "pending",
                                 "records": [{"type": "MX", "name": "", "value": "inbound-smtp.mail.varnel.test",
                                              "ttl": 3600, "priority": 10}]}]})"});
        server->handle("POST", "/api/v2/user/email-domains", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::seconds(30));
            res.status = 504;
        });
        server->start();
        return new APIClient(QUrl(QString::fromStdString(server->baseURL())),
                             QDir::temp().filePath(QStringLiteral("orvane-gallery-slow-cookies")));
    }();
    return *client;
}

void typeDraft(EmailDomainsModel& model, const QString& text)
{
    model.openForm();
    model.setDraft(text);
}

const bool registered = [] {
    Gallery::Registration(QStringLiteral("mail-domains-loading"), pageSize, [] {
        auto* owner = new QObject;
        EmailDomainsSettingsView* view = page(*GallerySamples::waitingClient(owner));
        owner->setParent(view);
        return view;
    });
    Gallery::Registration(QStringLiteral("mail-domains-empty"), pageSize,
                          [] { return page(GalleryStandIn::clientFor(QStringLiteral("jonas.berg@example.com"))); }, 600);
    Gallery::Registration(QStringLiteral("mail-domains-signed-out"), pageSize,
                          [] { return page(GalleryStandIn::clientFor(QString())); }, 600);
    Gallery::Registration(QStringLiteral("mail-domains-list"), {880, 1000}, [] {
        return page(GalleryStandIn::client(), [](EmailDomainsModel& model) {
            if (!model.isExpanded(QStringLiteral("md-2")))
                model.toggleExpanded(QStringLiteral("md-2"));
        });
    }, 800);
    Gallery::Registration(QStringLiteral("mail-domains-add-form"), pageSize, [] {
        return page(GalleryStandIn::clientFor(QStringLiteral("jonas.berg@example.com")),
                    [](EmailDomainsModel& model) { typeDraft(model, QStringLiteral("mail.lindqvist-ceramics.com")); });
    }, 600);
    Gallery::Registration(QStringLiteral("mail-domains-adding"), pageSize, [] {
        return page(slowToAdd(), [](EmailDomainsModel& model) {
            typeDraft(model, QStringLiteral("mail.maya-studio.se"));
            auto adding = model.add();
        });
    }, 600);
    Gallery::Registration(QStringLiteral("mail-domains-failed"), pageSize, [] {
        return page(GalleryStandIn::clientFor(QStringLiteral("jonas.berg@example.com")), [](EmailDomainsModel& model) {
            typeDraft(model, QStringLiteral("not a domain"));
            auto adding = model.add();
        });
    }, 800);
    return true;
}();

} // namespace
