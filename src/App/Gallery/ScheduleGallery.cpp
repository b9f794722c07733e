// An employee's Calendar and Metrics panels, framed as the chat header shows them (520 × 620):
// the week loading, an empty week and Ada's full week from the stand-in; the spend loading,
// Ada's twelve models, an employee without spend, the sign-in text, and a failed reload with
// its error line under the figures shown before.

#include "Gallery.h"
#include "GallerySamples.h"
#include "GalleryStandIn.h"

#include "LocalServer.h"
#include "App/Shell/ScheduleWiring.h"
#include "Net/Http/APIClient.h"
#include "Services/Schedule/AgentScheduleService.h"
#include "ViewModels/Schedule/AgentScheduleModel.h"
#include "ViewModels/Schedule/AgentSpendModel.h"
#include "Views/Schedule/AgentMetricsPanel.h"
#include "Views/Schedule/AgentSchedulePanel.h"
#include "Views/Widgets/SettingsPanel.h"

#include <QDir>

namespace {

// Used for the panel and for its gallery window, so the panel fills the picture exactly.
constexpr QSize panelSize{520, 620};
const QString ada = QStringLiteral("2c7a5e18-4f90-4b3d-a6e1-9d0b8c3f5a27");
const QString iris = QStringLiteral("a7f09c3e-5d2b-4a86-8e14-b6c0d9e2f751");

// The panel shares ownership of the model, so no separate owner is needed here.
QWidget* calendar(APIClient& client, const QString& agent, const QString& name)
{
    return new SettingsPanel(
        QStringLiteral("Calendar"), QStringLiteral("calendar"), name, panelSize,
        new AgentSchedulePanel(std::make_shared<AgentScheduleModel>(agent, name, agentScheduleServices(client))));
}

// `made` is an optional way out for the model. The pointer it receives owns nothing and is good
// only while the panel keeps the model alive.
QWidget* metrics(APIClient& client, const QString& agent, const QString& name, AgentSpendModel** made = nullptr)
{
    auto model = std::make_shared<AgentSpendModel>(agent, name, agentSpendServices(client));
    if (made)
        *made = model.get();
    return new SettingsPanel(QStringLiteral("Metrics"), QStringLiteral("chart.bar"), name, panelSize,
                             new AgentMetricsPanel(model));
}

// A service whose 30-day spend reads and whose 7-day spend is refused, for as long as the
// gallery runs.
APIClient& weekRefused()
{
    // A static local, so the server and its client are made at the first call and shared by later
    // ones. Neither is deleted.
    static APIClient* const client = [] {
        auto* server = new LocalServer;
        server->handle("GET", "/api/v2/user/llm-usage", [](const httplib::Request& req, httplib::Response& res) {
            // Any period other than `7d` falls through to the 30-day figures below, so the first
            // load succeeds and only the switch to a week fails.
            if (req.get_param_value("period") == "7d") {
                res.status = 503;
                res.set_content(R"({"error": "Usage is being recounted; try again in a minute."})", "application/json");
                return;
            }
            // Three models in order of falling cost: 18.42 + 1.85 + 0.44 = 20.71 dollars over 214
            // + 402 + 880 = 1496 calls. The last one has no output tokens, which shows how a zero
            // looks.
            res.set_content(R"({"period": "30d", "by_model": [
                {"model": "anthropic/claude-sonnet-4", "calls": 214, "input_tokens": 1840200, "output_tokens": 96400,
                 "estimated_cost_usd": 18.42},
                {"model": "openai/gpt-4.1-mini", "calls": 402, "input_tokens": 903300, "output_tokens": 120500,
                 "estimated_cost_usd": 1.85},
                {"model": "openai/text-embedding-3-small", "calls": 880, "input_tokens": 2210000, "output_tokens": 0,
                 "estimated_cost_usd": 0.44}]})",
                            "application/json");
        });
        // The handler is in place before the server starts, and the address is asked for only
        // afterwards.
        server->start();
        return new APIClient(QUrl(QString::fromStdString(server->baseURL())),
                             QDir::temp().filePath(QStringLiteral("orvane-gallery-spend-cookies")));
    }();
    return *client;
}

// The bool is there so that the lambda runs during static initialization. Each Registration inside
// is a temporary that is gone at the end of its statement, so its constructor has to do all the
// registering.
const bool registered = [] {
    Gallery::Registration(QStringLiteral("schedule-loading"), panelSize, [] {
        // The waiting client needs an owner before the panel exists. Once the panel is made the
        // owner becomes its child, so the client lasts as long as the panel.
        auto* owner = new QObject;
        QWidget* panel = calendar(*GallerySamples::waitingClient(owner), ada, QStringLiteral("Ada"));
        owner->setParent(panel);
        return panel;
    });
    Gallery::Registration(QStringLiteral("schedule-empty"), panelSize,
                          [] { return calendar(GalleryStandIn::client(), iris, QStringLiteral("Iris")); }, 900);
    Gallery::Registration(QStringLiteral("schedule-week"), panelSize,
                          [] { return calendar(GalleryStandIn::client(), ada, QStringLiteral("Ada")); }, 900);
    Gallery::Registration(QStringLiteral("spend-loading"), panelSize, [] {
        auto* owner = new QObject;
        QWidget* panel = metrics(*GallerySamples::waitingClient(owner), ada, QStringLiteral("Ada"));
        owner->setParent(panel);
        return panel;
    });
    Gallery::Registration(QStringLiteral("spend-rows"), panelSize,
                          [] { return metrics(GalleryStandIn::client(), ada, QStringLiteral("Ada")); }, 700);
    Gallery::Registration(QStringLiteral("spend-empty"), panelSize,
                          [] { return metrics(GalleryStandIn::client(), iris, QStringLiteral("Iris")); }, 700);
    Gallery::Registration(QStringLiteral("spend-signed-out"), panelSize,
                          [] { return metrics(GalleryStandIn::clientFor(QString()), ada, QStringLiteral("Ada")); }, 700);
    Gallery::Registration(QStringLiteral("spend-error"), panelSize, [] {
        // Filled by metrics() through its last argument, so it is set before the connection below
        // uses it.
        AgentSpendModel* model = nullptr;
        QWidget* panel = metrics(weekRefused(), ada, QStringLiteral("Ada"), &model);
        // Once the 30 days are in, the owner asks for 7.
        auto done = std::make_shared<bool>(false);
        // The panel is the context, so the handler is dropped with it. The first signal with
        // figures in finds false, sets true and asks for 7 days; later ones find true and do
        // nothing, so the refused reload isn't repeated. The flag comes last in the test, so
        // signals during the first load don't use it up.
        QObject::connect(model, &AgentSpendModel::changed, panel, [model, done] {
            if (!model->isLoading() && model->usage() && !std::exchange(*done, true))
                model->setPeriod(QStringLiteral("7d"));
        });
        return panel;
    }, 900);
    return true;
}();

} // namespace
