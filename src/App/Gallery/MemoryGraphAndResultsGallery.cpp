// An employee's goal results and workspace documents as rows; the knowledge graph of the
// stand-in's employee and of sample graphs with 3 and 40 nodes; the memory panel of a
// team on one of its members.

#include "App/Shell/MemoryWiring.h"
#include "Gallery.h"
#include "GalleryStandIn.h"

#include "Models/Memory/MemGraphNode.h"
#include "Net/Http/APIClient.h"
#include "ViewModels/Memory/MemoryPanelModel.h"
#include "Views/Memory/KnowledgeGraphSection.h"
#include "Views/Memory/MemoryPanelView.h"
#include "Views/Memory/ResultFileRow.h"
#include "Views/Memory/TeamMemoryPanel.h"
#include "Views/Memory/WorkspaceDocRow.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Memory/MemGraphView.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QVBoxLayout>

namespace {

QString agentId(const QString& name)
{
    for (const QJsonValue& value : GalleryStandIn::account().value(QLatin1String("agents")).toArray())
        if (value.toObject().value(QLatin1String("name")).toString() == name)
            return value.toObject().value(QLatin1String("id")).toString();
    return {};
}

// The fixed width is what lets `page` line the columns up without stretching them. The stretch at
// the end keeps caption and content together at the top when the box is taller than both.
QWidget* captioned(const QString& title, QWidget* content, int width)
{
    auto* box = new QWidget;
    box->setFixedWidth(width);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(new ThemedLabel(title, AppFonts::inter(12, QFont::DemiBold), Theme::textSecondary));
    column->addWidget(content);
    column->addStretch(1);
    return box;
}

// Takes ownership of the columns through the layout. Each keeps its own height and sits at the
// top, and the stretch at the end takes any width left over, so the columns are not spread apart.
QWidget* page(const QList<QWidget*>& columns)
{
    auto* page = new QWidget;
    page->setAutoFillBackground(true);
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(24, 24, 24, 24);
    row->setSpacing(24);
    for (QWidget* column : columns)
        row->addWidget(column, 0, Qt::AlignTop);
    row->addStretch(1);
    return page;
}

// Lets the samples be written as one call each. `cycle` goes into `sequence`; an empty optional
// there or for the time means the value is absent, which is not the same as a cycle of 0.
ResultFileItem result(QString id, QString content, QString goal, bool reached, std::optional<qint64> cycle,
                      std::optional<QString> at)
{
    ResultFileItem item;
    item.id = std::move(id);
    item.content = std::move(content);
    item.goalLabel = std::move(goal);
    item.reached = reached;
    item.sequence = cycle;
    item.at = std::move(at);
    return item;
}

QWidget* resultsList()
{
    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(6);
    // The rows go from full to bare: a reached goal with cycle 3, an unreached one with cycle 0
    // and a goal too long for the width, then one with no text, goal, cycle or time.
    const QList<ResultFileItem> items{
        result(QStringLiteral("r1"), QStringLiteral("Wholesale price list sent \u2014 24 caf\u00e9s got the new tiers."),
               QStringLiteral("Win wholesale buyers in Lisbon"), true, 3, QStringLiteral("2026-03-03T12:00:00Z")),
        result(QStringLiteral("r2"), QStringLiteral("Outreach report for the week: 40 leads contacted, 6 replies."),
               QStringLiteral("Grow the newsletter to five thousand readers before the summer holidays begin"), false,
               0, QStringLiteral("2026-02-27T12:00:00Z")),
        result(QStringLiteral("r3"), QString(), QString(), true, std::nullopt, std::nullopt),
    };
    for (const ResultFileItem& item : items)
        rows->addWidget(new ResultFileRow(item, {}));
    rows->addSpacing(10);
    // The first text has a blank line and leading spaces, which a row has to fit into its preview;
    // the second has the long title.
    const QList<WorkspaceDoc> docs{
        {QStringLiteral("brand_voice"), QStringLiteral("Brand voice"), QStringLiteral("\U0001F3A8"),
         QStringLiteral("Warm and brief.\n\n  Never pushy; name the price early and say what is included.")},
        {QStringLiteral("offer"), QStringLiteral("What we sell and to whom, with the wholesale terms we hold to"),
         QStringLiteral("\U0001F4E6"), QStringLiteral("Handmade ceramics for caf\u00e9s and small shops.")},
    };
    for (const WorkspaceDoc& doc : docs)
        rows->addWidget(new WorkspaceDocRow(doc, {}));
    return list;
}

// A sample graph at the height the panel's graph tab gives it.
QWidget* sampleGraph(QList<MemGraphNode> nodes, QString name)
{
    auto* graph = new MemGraphView(std::move(nodes), std::move(name));
    graph->setFixedHeight(340);
    return graph;
}

// Makes the same nodes on every run. Up to three nodes use the bare labels; beyond that the seven
// labels repeat, so each gets its running number to stay distinct. For n = 40, i = 7 gives
// "Preferences 8", a memory, with 7 × 37 = 259.
QList<MemGraphNode> sampleNodes(int n)
{
    static const QStringList labels{QStringLiteral("Preferences"), QStringLiteral("Pricing"), QStringLiteral("Customers"),
                                    QStringLiteral("Shipping and delivery windows for wholesale orders"),
                                    QStringLiteral("Docs"), QStringLiteral("Links"), QStringLiteral("Notes")};
    QList<MemGraphNode> nodes;
    // Indices 2, 5, 8 and so on are knowledge, the rest memories: one of 3 nodes, 13 of 40. The
    // last value climbs by 37 and wraps at 1300, first at i = 36, where 1332 becomes 32, so large
    // and small values are mixed.
    for (int i = 0; i < n; ++i)
        nodes.append({n <= 3 ? labels.value(i) : labels.value(i % labels.size()) + u' ' + QString::number(i + 1),
                      i % 3 == 2 ? MemGraphNode::Kind::knowledge : MemGraphNode::Kind::memory, qint64(i * 37 % 1300)});
    return nodes;
}

QWidget* graphs()
{
    APIClient& api = GalleryStandIn::client();
    auto model = std::make_shared<MemoryPanelModel>(agentId(QStringLiteral("Milo")), QStringLiteral("Milo"), memoryPanelServices(api));
    // Set before the view is made, so the panel opens on the graph and has no tab to switch from.
    model->setTab(MemoryPanelModel::Tab::graph);
    auto* panel = new MemoryPanelView(model, nullptr, api.baseURL());
    panel->setFixedHeight(660);
    // A model that has loaded nothing, for an employee without a name.
    auto* unnamed = new MemoryPanelModel(QString(), QString(), memoryPanelServices(api));
    auto* empty = new KnowledgeGraphSection(*unnamed);
    // The section takes the model by reference and doesn't own it. Making the model its child ties
    // the two lifetimes together: children are deleted after the section's own destructor has run,
    // so the reference holds until then.
    unnamed->setParent(empty);
    QWidget* screen =
        page({captioned(QStringLiteral("Milo's memory"), panel, 560),
              captioned(QStringLiteral("Three nodes"), sampleGraph(sampleNodes(3), QStringLiteral("Milo")), 480),
              captioned(QStringLiteral("Forty nodes"), sampleGraph(sampleNodes(40), QStringLiteral("@nora-growth")), 560),
              captioned(QStringLiteral("Nothing to draw yet"), empty, 420)});
    // Milo's graph is drawn once the stand-in has answered, however long that takes.
    Gallery::readyWhen(*screen, [loading = std::weak_ptr<MemoryPanelModel>(model)] {
        // A weak pointer, so the check doesn't keep the model alive after its panel. If the model
        // is gone the answer is "ready", as there is nothing left to wait for. Otherwise it must
        // have loaded and have no load under way.
        const auto shown = loading.lock();
        return !shown || (shown->loaded() && !shown->isLoading());
    });
    return screen;
}

QWidget* teamPanel()
{
    APIClient& api = GalleryStandIn::client();
    QList<TeamMemorySwitcher::Entry> entries;
    // The shown name is lower-cased, "Milo" becoming "milo", but the id is looked up with the name
    // as written, because `agentId` compares case.
    for (const QString& name : {QStringLiteral("leo-growth"), QStringLiteral("Milo"), QStringLiteral("nora-growth")})
        entries.append({name.toLower(), std::nullopt, agentId(name)});
    // Called by the panel with a member's id and name, possibly after this function has returned.
    // `&api` refers to the client itself and not to the local name, so it holds as long as the
    // client does. Each call makes a new model, so the two panels share no state.
    const TeamMemoryPanel::MemberPanelMaker maker = [&api](const QString& id, const QString& name) -> QWidget* {
        return new MemoryPanelView(std::make_shared<MemoryPanelModel>(id, name, memoryPanelServices(api)), nullptr, api.baseURL());
    };
    auto* team = new TeamMemoryPanel(entries, maker);
    // Selects by id, as the entries carry it. The other panel gets no selection, which shows the
    // default choice beside this one.
    team->switcher().select(agentId(QStringLiteral("Milo")));
    team->setFixedSize(560, 660);
    auto* first = new TeamMemoryPanel(entries, maker);
    first->setFixedSize(560, 660);
    return page({captioned(QStringLiteral("As it opens: the first member"), first, 560),
                 captioned(QStringLiteral("Milo chosen"), team, 560)});
}

const Gallery::Registration memoryResults{QStringLiteral("memory-results"), {520, 520},
                                          [] { return page({captioned(QStringLiteral("Results and workspace docs"),
                                                                      resultsList(), 460)}); }};
// The width follows the columns: 560 + 480 + 560 + 420 is 2020, three gaps of 24 and two margins
// of 24 add 120, which leaves 10 of 2150. A wider column needs a wider scene.
const Gallery::Registration memoryGraph{QStringLiteral("memory-graph"), {2150, 760}, [] { return graphs(); }, 1500};
// Two columns of 560, one gap and the margins take 1192 of the 1220.
const Gallery::Registration memoryTeamPanel{QStringLiteral("memory-team-panel"), {1220, 740}, [] { return teamPanel(); },
                                            1500};

} // namespace
