// A project's Materials tab: the stand-in's ceramics webshop (its materials, its shelf of
// three deliveries with the type chips, and its two site forms) inside the project screen;
// and the artifact shelf on its own: twelve deliveries narrowed by name to three (the
// filter field shows from nine on), the same shelf with a type chip matching nothing
// ("0 of 12"), a shelf with nothing delivered yet, and one refused for want of a session.

#include "DirectorySamples.h"
#include "Gallery.h"
#include "GalleryStandIn.h"

#include "LocalServer.h"

#include "App/Shell/ProjectsWiring.h"
#include "Net/Http/APIClient.h"
#include "ViewModels/Projects/ProjectArtifactShelfModel.h"
#include "ViewModels/Projects/ProjectDetailModel.h"
#include "ViewModels/Projects/ProjectReads.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"
#include "Views/Projects/ProjectArtifactsPanel.h"
#include "Views/Projects/ProjectDetailView.h"
#include "App/Shell/ProjectMaterialsTabs.h"
#include "Views/Projects/ProjectSectionCard.h"
#include "Views/Widgets/Theme.h"

#include <QDir>
#include <QPainter>
#include <QVBoxLayout>

#include <map>

namespace {

QWidget* materialsTab()
{
    auto* owner = new QObject;
    AgentListViewModel* directory = DirectorySamples::directory(owner);
    ProjectDetailModel::Services environment;
    environment.reads = projectReads(GalleryStandIn::client());
    ProjectTabRegistry tabs;
    // The registry has to be filled before it is moved into the view, and the Materials tab is
    // selected after that, once the view has its tabs.
    addProjectMaterialsTabs(tabs, GalleryStandIn::client());
    auto* view = new ProjectDetailView(QStringLiteral("ceramics-webshop"), directory->navigation(),
                                       std::move(environment), std::move(tabs));
    view->model().setTab(ProjectTab::Materials);
    owner->setParent(view);
    return view;
}

// A loopback service of its own that answers the shelf's read as scripted.
APIClient& scripted(const std::string& slug, ScriptedReply reply)
{
    struct Scripted {
        LocalServer server;
        std::unique_ptr<APIClient> client;
    };
    // Entries are never removed, so the returned client reference stays valid for the rest of the
    // run. The first reply given for a slug stays in force: a later call with the same slug gets
    // the existing server and its own reply is ignored. A page that needs a different answer
    // therefore needs a different slug.
    static std::map<std::string, Scripted*> made;
    // A reference into the map: the first lookup inserts a null pointer, and assigning to s below
    // fills that entry.
    Scripted*& s = made[slug];
    if (!s) {
        s = new Scripted;
        // The reply is scripted before the server starts, so that the first request already finds
        // it. The client comes last, because it is built from the base URL of the running server.
        s->server.script("GET", "/api/v2/projects/" + slug + "/artifacts", reply);
        s->server.start();
        s->client = std::make_unique<APIClient>(QUrl(QString::fromStdString(s->server.baseURL())),
                                                QDir::temp().filePath(QStringLiteral("orvane-gallery-shelf-cookies")));
    }
    return *s->client;
}

// Joins the JSON by hand without escaping, so the sample strings must contain no quotes or
// backslashes. Three names contain "price", and the single video, "Teaser clip", is not among
// them; the filtered and no-match pages depend on both facts.
std::string twelveArtifacts()
{
    const char* items[][4] = {
        {"https://files.example.com/fair/price-list-2026.pdf", "Price list 2026", "pdf", "Vera"},
        {"https://fair.varnel.site/", "Trade fair landing page", "site", "Content"},
        {"https://files.example.com/fair/buyers.csv", "Buyers to invite", "sheet", "Ada"},
        {"https://files.example.com/fair/stand-layout.png", "Stand layout", "image", "Vera"},
        {"https://files.example.com/fair/price-list-wholesale.pdf", "Wholesale price list", "pdf", "Vera"},
        {"https://files.example.com/fair/press-release.docx", "Press release", "document", "Content"},
        {"https://files.example.com/fair/teaser.mp4", "Teaser clip", "video", "Content"},
        {"https://files.example.com/fair/follow-up.md", "Follow-up e-mail", "document", "Ada"},
        {"https://files.example.com/fair/price-list-retail.pdf", "Retail price list", "pdf", "Vera"},
        {"https://files.example.com/fair/stand-quote.pdf", "Stand quote", "pdf", "Ada"},
        {"https://files.example.com/fair/leads.xlsx", "Leads from day one", "sheet", "Ada"},
        {"https://files.example.com/fair/badge.svg", "Visitor badge", "image", "Content"},
    };
    std::string json = R"({"artifacts":[)";
    int day = 1;
    for (const auto& item : items) {
        // Day 1 is the first item, so commas go before the second item onwards and none trails at
        // the end.
        if (day > 1)
            json += ",";
        // The day doubles as the date, padded to two digits: 2026-03-01 up to 2026-03-12. Every
        // third item (days 3, 6, 9 and 12) also carries a goal id, so the list mixes deliveries
        // with and without a goal.
        json += std::string(R"({"url":")") + item[0] + R"(","name":")" + item[1] + R"(","kind":")" + item[2]
                + R"(","by":")" + item[3] + R"(","created_at":"2026-03-)" + (day < 10 ? "0" : "") + std::to_string(day)
                + R"(T09:00:00Z")" + (day % 3 == 0 ? R"(,"goal_id":"goal_9d02fa")" : "") + "}";
        ++day;
    }
    return json + "]}";
}

// Puts the panel in a titled card at the top of the page; the stretch below takes the spare
// height, so the card is not pulled taller.
class ShelfPage : public QWidget {
public:
    explicit ShelfPage(ProjectArtifactsPanel* panel)
    {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(28, 24, 28, 24);
        auto* card = new ProjectSectionCard(QStringLiteral("Delivered by the project"));
        card->addContent(panel);
        column->addWidget(card);
        column->addStretch(1);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Theme::bg.on(this)); }
};

QWidget* shelf(const std::string& slug, ScriptedReply reply, const QString& filter = {}, const QString& type = {})
{
    // The last argument is a callback taking a URL, and here it does nothing, so a click on a
    // delivery opens nothing from the gallery.
    auto model = std::make_unique<ProjectArtifactShelfModel>(QString::fromStdString(slug), ProjectArtifactService(scripted(slug, std::move(reply))),
                                                             [](const QUrl&) {});
    model->setFilter(filter);
    model->setTypeFilter(type);
    auto* panel = new ProjectArtifactsPanel(*model);
    // The panel works on the model by reference, so the model becomes its child. QObject deletes
    // children in its base destructor, after the panel's own destructor has run.
    model.release()->setParent(panel);
    return new ShelfPage(panel);
}

const Gallery::Registration tab{QStringLiteral("project-materials-tab"), {1040, 1180}, materialsTab, 800};
const Gallery::Registration filtered{
    QStringLiteral("project-shelf-filtered"), {760, 520},
    [] { return shelf("spring-fair", {200, twelveArtifacts()}, QStringLiteral("price")); }, 600};
// Name and type filter apply together: "price" alone leaves three deliveries and "video" alone
// leaves one, but no delivery passes both.
const Gallery::Registration noMatch{
    QStringLiteral("project-shelf-no-match"), {760, 360},
    [] { return shelf("spring-fair-video", {200, twelveArtifacts()}, QStringLiteral("price"), QStringLiteral("video")); },
    600};
const Gallery::Registration empty{QStringLiteral("project-shelf-empty"), {760, 240},
                                  [] { return shelf("new-shop", {200, R"({"artifacts":[]})"}); }, 600};
// The 401 arrives as a real HTTP answer, so the shelf shows its own handling of a refused read.
const Gallery::Registration signIn{QStringLiteral("project-shelf-sign-in"), {760, 240},
                                   [] { return shelf("signed-out-shop", {401, errorBody("Not signed in")}); }, 600};

} // namespace
