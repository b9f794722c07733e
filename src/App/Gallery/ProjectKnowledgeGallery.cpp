// A project's Knowledge tab: the stand-in's ceramics webshop on each of its three sections
// (facts with every confidence and a dismissed one, competitors with the add form open,
// market news); a project the service knows nothing about yet (every section empty, the news
// too thin to search); one whose competitor, deep-read and news reads failed, each
// section keeping its Retry while the facts show; and one whose service sent very long
// texts (a competitor's name of letters without a space, a long positioning and a long
// reason for a failed read): each stays inside its row, cut or wrapped.

#include "Gallery.h"
#include "GalleryStandIn.h"

#include "LocalServer.h"

#include "ViewModels/Market/ProjectKnowledgeModel.h"
#include "Views/Market/ProjectKnowledgeTab.h"
#include "Views/Widgets/Theme.h"

#include <QDir>
#include <QPainter>
#include <QVBoxLayout>

namespace {

using Section = ProjectKnowledgeModel::Section;

class Page : public QWidget {
public:
    explicit Page(ProjectKnowledgeModel* model)
    {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(28, 24, 28, 24);
        column->addWidget(new ProjectKnowledgeTab(model));
        column->addStretch(1);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Theme::bg.on(this)); }
};

QWidget* standInTab(Section section, bool addForm = false)
{
    auto* model = new ProjectKnowledgeModel(QStringLiteral("ceramics-webshop"), false,
                                            ProjectKnowledgeService(GalleryStandIn::client()));
    model->setSection(section);
    if (addForm) {
        model->toggleAddCompetitor();
        model->setCompetitorName(QStringLiteral("Stoneware Supply"));
    }
    return new Page(model);
}

// A loopback service of its own that answers the knowledge reads as scripted.
struct Scripted {
    LocalServer server;
    std::unique_ptr<APIClient> client;
};

APIClient& scripted(const QString& slug, const std::map<std::string, ScriptedReply>& replies)
{
    static std::map<QString, Scripted*> made;
    Scripted*& s = made[slug];
    if (!s) {
        s = new Scripted;
        for (const auto& [suffix, reply] : replies)
            s->server.script("GET", "/api/v2/projects/" + slug.toStdString() + suffix, reply);
        s->server.start();
        s->client = std::make_unique<APIClient>(QUrl(QString::fromStdString(s->server.baseURL())),
                                                QDir::temp().filePath(QStringLiteral("orvane-gallery-knowledge-cookies")));
    }
    return *s->client;
}

QWidget* emptyTab()
{
    APIClient& api = scripted(QStringLiteral("new-shop"),
                              {{"/knowledge", {200, R"({"items": [], "counts_by_topic": {}})"}},
                               {"/competitors", {200, R"({"competitors": []})"}},
                               {"/research", {200, R"({"history": []})"}},
                               {"/news", {200, R"({"items": [], "empty_reason": "thin_profile"})"}}});
    return new Page(new ProjectKnowledgeModel(QStringLiteral("new-shop"), false, ProjectKnowledgeService(api)));
}

QWidget* failedTab(Section section)
{
    APIClient& api = scripted(
        QStringLiteral("moving-shop"),
        {{"/knowledge",
          {200, R"({"items": [{"id": "f1", "topic": "pricing", "text": "Mugs sell between €28 and €34.",
                   "confidence": "verified", "source_url": "https://www.moving-shop.example/shop",
                   "last_confirmed_at": "2026-03-02T09:30:00Z"}], "counts_by_topic": {"pricing": 1}})"}},
         {"/competitors", {503, errorBody("The knowledge store is busy. Try again in a minute.")}},
         {"/research", {502, errorBody("Bad gateway")}},
         {"/news", {200, R"({"industry": [1]})"}}});
    auto* model = new ProjectKnowledgeModel(QStringLiteral("moving-shop"), false, ProjectKnowledgeService(api));
    model->setSection(section);
    return new Page(model);
}

QWidget* longTextsTab()
{
    const std::string name(3000, 'K');
    const std::string positioning = [] {
        std::string text;
        for (int i = 0; i < 60; ++i)
            text += "Sells glazed mugs and bowls to cafes at wholesale prices, shipping across Europe. ";
        return text;
    }();
    APIClient& api = scripted(
        QStringLiteral("long-shop"),
        {{"/knowledge", {200, R"({"items": [], "counts_by_topic": {}})"}},
         {"/competitors",
          {200, R"({"competitors": [{"id": "c1", "name": ")" + name + R"(", "website_url": "https://)" + name
                    + R"(.example", "positioning": ")" + positioning + R"(", "pricing_note": ")" + positioning
                    + R"(", "watch": true}, {"id": "c2", "name": "Clay Works", "positioning": "A local studio."}]})"}},
         {"/research", {503, errorBody(positioning)}},
         {"/news", {200, R"({"items": []})"}}});
    auto* model = new ProjectKnowledgeModel(QStringLiteral("long-shop"), false, ProjectKnowledgeService(api));
    model->setSection(Section::Competitors);
    return new Page(model);
}

const Gallery::Registration facts{QStringLiteral("project-knowledge-facts"), {980, 860},
                                  [] { return standInTab(Section::Facts); }, 900};
const Gallery::Registration competitors{QStringLiteral("project-knowledge-competitors"), {980, 700},
                                        [] { return standInTab(Section::Competitors, true); }, 900};
const Gallery::Registration news{QStringLiteral("project-knowledge-news"), {980, 640},
                                 [] { return standInTab(Section::News); }, 900};
const Gallery::Registration empty{QStringLiteral("project-knowledge-empty"), {980, 420}, emptyTab, 600};
const Gallery::Registration failedCompetitors{QStringLiteral("project-knowledge-failed-competitors"), {980, 460},
                                              [] { return failedTab(Section::Competitors); }, 600};
const Gallery::Registration longTexts{QStringLiteral("project-knowledge-long-texts"), {980, 900}, longTextsTab,
                                      900};
const Gallery::Registration failedNews{QStringLiteral("project-knowledge-failed-news"), {980, 460},
                                       [] { return failedTab(Section::News); }, 600};

} // namespace
