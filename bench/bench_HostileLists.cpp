// The project screen against a service that sends lists far past what an owner has, within
// the reply size cap: 100,000 goals (the Goals tab), 100,000 files (Materials), 100,000 facts,
// competitors and news items (the Knowledge tab), and a memory of 100,000 notes and 20,000
// tables (the Memory tab). Each is served by a loopback server and read as the app reads it
// (the project's own reads and the tab's, through the client); the screen opens on the tab,
// the loop runs until the tab lists what came (or 30 s pass), then a second more, and then a
// live refresh answered with the same replies runs to its end. What counts is the main
// thread's longest stall over all of that (the longest time between two turns of its event
// loop) and how far the process grew at most, against the replies' size.
//
// Yardsticks, in the same run: the same screen on the same tab with ten items of each list
// (measured the same way), and the same hostile bytes parsed by QJsonDocument alone on the
// main thread (the stall a screen that read its replies there could not go below, and the
// memory that document takes). After the run the program prints each case beside both, the
// goals (50 ms, 4x the reply) and whether each is met.
//
// Then typing into the Memory tab's knowledge-base search over that memory (100,000 notes and
// 20,000 tables), a key every 60 ms ("order 4217", each key keeping fewer rows): what counts
// is the main thread's longest stall from the first key until the rows of the whole query are
// listed (goal 50 ms). The yardstick, in the same run: a stock list view over the same rows'
// names behind a sort-filter proxy, filtered on the main thread by each prefix of the query,
// its longest keystroke.
#include "LocalServer.h"
#include "App/Shell/ProjectKnowledgeTabs.h"
#include "App/Shell/ProjectMaterialsTabs.h"
#include "App/Shell/ProjectMemoryTabs.h"
#include "App/Shell/ProjectWorkspaceTabs.h"
#include "Net/Http/APIClient.h"
#include "ViewModels/Market/ProjectKnowledgeModel.h"
#include "ViewModels/Media/SiteFaviconSource.h"
#include "ViewModels/Projects/ProjectDetailModel.h"
#include "ViewModels/Projects/ProjectReads.h"
#include "App/Shell/DirectoryWiring.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"
#include "Views/Projects/ProjectDetailView.h"
#include "Views/Projects/ProjectTabRegistry.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/WindowedColumn.h"
#include "support/AnsweredReads.h"
#include "support/OwnerTyping.h"
#include "support/StockFilteredList.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QSortFilterProxyModel>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTimer>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int hostileCount = 100000;
constexpr int hostileTables = 20000;
constexpr int ordinaryCount = 10;
constexpr int settleMs = 1000;
constexpr int waitLimitMs = 30000;
const QSize windowSize(1280, 820);
const std::string base = "/api/v2/projects/shop";

std::string compact(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

QString stamp(int i)
{
    return QStringLiteral("2026-03-%1T09:%2:00Z").arg(1 + i % 28, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0'));
}

std::string goalsReply(int count)
{
    QJsonArray goals;
    for (int i = 0; i < count; ++i)
        goals.append(QJsonObject{{"id", QStringLiteral("goal_%1").arg(i)},
                                 {"objective", QStringLiteral("Sell %1 stoneware mugs before the fair").arg(40 + i)},
                                 {"status", i % 7 == 0 ? "paused" : "active"},
                                 {"target", 40 + i},
                                 {"current", i % 40}});
    return compact({{"goals", goals}});
}

std::string filesReply(int count)
{
    QJsonArray files;
    for (int i = 0; i < count; ++i)
        files.append(QJsonObject{{"id", QStringLiteral("file_%1").arg(i)},
                                 {"url", QStringLiteral("https://files.example/shop/photo-%1.jpg").arg(i)},
                                 {"name", QStringLiteral("photo-%1.jpg").arg(i)},
                                 {"source", "upload"},
                                 {"mime", "image/jpeg"},
                                 {"size_bytes", 20000 + i},
                                 {"created_at", stamp(i)}});
    return compact({{"files", files}});
}

std::string factsReply(int count)
{
    QJsonArray facts;
    for (int i = 0; i < count; ++i)
        facts.append(QJsonObject{{"id", QStringLiteral("fact_%1").arg(i)},
                                 {"topic", "pricing"},
                                 {"text", QStringLiteral("Mugs of series %1 sell at 240 SEK in Stockholm shops").arg(i)},
                                 {"confidence", "likely"},
                                 {"status", "active"},
                                 {"last_confirmed_at", stamp(i)}});
    return compact({{"items", facts}});
}

std::string competitorsReply(int count)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(QJsonObject{{"id", QStringLiteral("comp_%1").arg(i)},
                                {"name", QStringLiteral("Studio %1").arg(i)},
                                {"website_url", QStringLiteral("https://studio%1.example").arg(i)},
                                {"positioning", "Hand-thrown tableware for everyday use"},
                                {"watch", i % 3 == 0},
                                {"last_checked_at", stamp(i)}});
    return compact({{"competitors", list}});
}

std::string newsReply(int count)
{
    QJsonArray items;
    for (int i = 0; i < count; ++i)
        items.append(QJsonObject{{"title", QStringLiteral("Handmade tableware story number %1").arg(i)},
                                 {"url", QStringLiteral("https://news.example/story-%1").arg(i)},
                                 {"host", "news.example"},
                                 {"published_at", stamp(i)}});
    return compact({{"items", items}, {"industry", "Ceramics"}, {"has_snapshot", true}});
}

std::string memoryReply(int notes, int tables)
{
    QJsonArray noteList;
    for (int i = 0; i < notes; ++i)
        noteList.append(QJsonObject{{"id", i + 1},
                                    {"author", "Milo"},
                                    {"content", QStringLiteral("Card payouts of order %1 arrive two days later.").arg(i)},
                                    {"created_at", stamp(i)}});
    QJsonArray tableList;
    for (int i = 0; i < tables; ++i)
        tableList.append(QJsonObject{{"id", QStringLiteral("tbl_%1").arg(i)},
                                     {"name", QStringLiteral("Stockists %1").arg(i)},
                                     {"columns", QJsonArray{QJsonObject{{"id", "shop"}, {"name", "Shop"}},
                                                            QJsonObject{{"id", "city"}, {"name", "City"}}}},
                                     {"created_at", stamp(i)},
                                     {"updated_at", stamp(i)}});
    return compact({{"notes", noteList}, {"tables", tableList}});
}

// What one case serves beyond the empty project: paths below the project and their bodies.
struct Case {
    std::string name;
    ProjectTab tab;
    std::map<std::string, std::string> replies;
    // How many rows the tab's lists come to once everything arrived.
    qsizetype rows = 0;
    // What else has to have arrived: lists the tab holds without listing them yet.
    std::function<bool(ProjectDetailModel&)> alsoHeld = {};

    qsizetype bytes() const
    {
        qsizetype sum = 0;
        for (const auto& [path, body] : replies)
            sum += qsizetype(body.size());
        return sum;
    }
};

Case goalsCase(int n) { return {"goals", ProjectTab::Goals, {{"/goals", goalsReply(n)}}, n}; }
Case filesCase(int n) { return {"files", ProjectTab::Materials, {{"/files", filesReply(n)}}, n}; }
Case knowledgeCase(int n)
{
    // The facts' read asks for a page (and cuts a longer reply where it is read); the tab lists
    // its facts, and holds the competitors and the news for their sections.
    const qsizetype facts = std::min<qsizetype>(n, ProjectKnowledgeModel::factLimit);
    return {"facts, competitors and news",
            ProjectTab::Knowledge,
            {{"/knowledge", factsReply(n)}, {"/competitors", competitorsReply(n)}, {"/news", newsReply(n)}},
            facts,
            [n](ProjectDetailModel& screen) {
                const auto* tab = static_cast<const ProjectKnowledgeModel*>(screen.tabModel(ProjectTab::Knowledge));
                return tab && tab->competitors().size() == n && tab->news() && tab->news()->items &&
                       tab->news()->items->size() == n;
            }};
}
Case memoryCase(int notes, int tables)
{
    return {"memory notes and tables", ProjectTab::Memory, {{"/memory", memoryReply(notes, tables)}}, notes + tables};
}

double residentMB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

struct Figure {
    double replyMB = 0;
    double listedAfterMs = -1;  // when the tab listed what came; -1: never within the limit
    double arrivalStallMs = 0;  // the longest stall from opening the tab until it listed what came
    double refreshStallMs = 0;  // the longest stall through the live refresh
    double refreshedAfterMs = -1; // when the refresh had taken its replies; -1: never
    double peakGrowthMB = 0;    // the most the process grew, over both
    qsizetype listed = 0;       // the rows listed when the wait ended
    double longestStallMs() const { return std::max(arrivalStallMs, refreshStallMs); }
};

// Runs the event loop from `start` (called on its first turn) until `done` holds, or `limitMs`
// pass; then `settle` ms more. A timer firing on every turn measures the time between turns;
// another, every 5 ms, checks `done` and samples the process's size, so that neither the check
// nor the sample lengthens a turn it measures.
struct Watch {
    QElapsedTimer clock;
    double baseMB = 0;
    double peakMB = 0;

    Watch()
    {
        clock.start();
        baseMB = peakMB = residentMB();
    }

    struct Phase {
        double doneAtMs = -1; // from the start; -1: `done` never held
        double longestStallMs = 0;
    };

    Phase run(const std::function<void()>& start, const std::function<bool()>& done, int limitMs, int settle)
    {
        QEventLoop loop;
        Phase phase;
        qint64 last = 0;
        qint64 longest = 0;
        const qint64 began = clock.elapsed();
        QTimer turn;
        turn.setInterval(0);
        QObject::connect(&turn, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            longest = std::max(longest, now - last);
            last = now;
        });
        QTimer sample;
        sample.setInterval(5);
        QObject::connect(&sample, &QTimer::timeout, [&] {
            peakMB = std::max(peakMB, residentMB());
            if (phase.doneAtMs < 0 && done()) {
                phase.doneAtMs = double(clock.elapsed() - began);
                // The settling is watched too: rows handed over in slices may still be landing.
                QTimer::singleShot(settle, &loop, &QEventLoop::quit);
            }
        });
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
        QTimer::singleShot(0, start);
        last = clock.nsecsElapsed();
        turn.start();
        sample.start();
        limit.start(limitMs);
        loop.exec();
        peakMB = std::max(peakMB, residentMB());
        phase.longestStallMs = double(longest) / 1e6;
        return phase;
    }
};

// The rows the tab's columns list. A windowed column declares no meta-object of its own, so
// findChildren<WindowedColumn*> would take every widget for one: each is asked apart.
qsizetype listedRows(QWidget* tab)
{
    qsizetype rows = 0;
    if (tab)
        for (const QWidget* widget : tab->findChildren<QWidget*>())
            if (const auto* column = dynamic_cast<const WindowedColumn*>(widget))
                rows += column->identities().size();
    return rows;
}

struct Served {
    LocalServer server;
    QTemporaryDir dir;
    std::unique_ptr<APIClient> api;

    explicit Served(const Case& c)
    {
        server.start();
        const QJsonObject project{{"id", "p1"}, {"slug", "shop"}, {"label", "Ceramics webshop"},
                                  {"brief", "Sell hand-thrown stoneware online."}, {"status", "active"}};
        std::map<std::string, std::string> replies{
            {"", compact({{"project", project}, {"members", QJsonArray()}})},
            {"/tasks", R"({"tasks":[]})"},
            {"/goals", R"({"goals":[]})"},
            {"/files", R"({"files":[]})"},
            {"/memory", R"({"notes":[],"tables":[]})"},
            {"/usage", R"({"spent_usd":1.5,"budget_usd":100,"exceeded":false,"warn":false})"},
            {"/events", R"({"events":[]})"},
            {"/knowledge", R"({"items":[]})"},
            {"/competitors", R"({"competitors":[]})"},
            {"/news", R"({"items":[]})"},
        };
        for (const auto& [path, body] : c.replies)
            replies[path] = body;
        for (const auto& [path, body] : replies)
            server.script("GET", base + path, {200, body});
        api = std::make_unique<APIClient>(QUrl(QString::fromStdString(server.baseURL()) + QLatin1Char('/')),
                                          dir.filePath(QStringLiteral("cookies")));
    }
    ~Served() { server.stop(); }
};

// The project screen on the case's tab, made as the app makes it.
std::unique_ptr<ProjectDetailView> screenOn(const Case& c, Served& served, AgentListViewModel& directory)
{
    ProjectDetailModel::Services environment;
    environment.reads = ProjectReads::over(ProjectService(*served.api), ProjectArtifactService(*served.api), FleetActivityService(*served.api));
    // The live refresh is run by hand.
    environment.sleep = asleep;
    ProjectTabRegistry tabs;
    addProjectKnowledgeTabs(tabs, *served.api);
    ProjectWorkspaceTabs::add(tabs, *served.api, [] {});
    addProjectMaterialsTabs(tabs, *served.api);
    addProjectMemoryTabs(tabs, *served.api);
    auto view = std::make_unique<ProjectDetailView>(QStringLiteral("shop"), directory.navigation(),
                                                    std::move(environment), std::move(tabs));
    view->model().setTab(c.tab);
    view->resize(windowSize);
    view->show();
    return view;
}

Figure openOn(const Case& c)
{
    Served served(c);
    AgentListViewModel directory{DirectoryWiring::sidebarServices(*served.api)};
    std::unique_ptr<ProjectDetailView> view;
    malloc_trim(0);
    Watch watch;
    Figure figure;
    figure.replyMB = double(c.bytes()) / (1024.0 * 1024.0);
    const Watch::Phase arrival = watch.run(
        [&] { view = screenOn(c, served, directory); },
        [&] {
            return view && listedRows(view->tabView()) >= c.rows && (!c.alsoHeld || c.alsoHeld(view->model()));
        },
        waitLimitMs, settleMs);
    figure.listedAfterMs = arrival.doneAtMs;
    figure.arrivalStallMs = arrival.longestStallMs;
    figure.listed = view ? listedRows(view->tabView()) : 0;
    if (view) {
        // A live refresh answered with the same replies: the project, its tasks, goals and spend
        // go out again, and the activity feed's newest page once they were taken.
        const std::vector<std::string> reads{"", "/tasks", "/goals", "/usage", "/events"};
        std::map<std::string, size_t> before;
        for (const std::string& path : reads)
            before[path] = served.server.requestCount("GET", base + path);
        const Watch::Phase refresh = watch.run(
            [&] {
                view->model().stop();
                // The task ends once its sleep has heard it is cancelled.
                QTimer::singleShot(10, view.get(), [&] { view->model().start(); });
            },
            [&] {
                return std::all_of(reads.cbegin(), reads.cend(), [&](const std::string& path) {
                    return served.server.requestCount("GET", base + path) > before[path];
                });
            },
            waitLimitMs, settleMs);
        figure.refreshedAfterMs = refresh.doneAtMs;
        figure.refreshStallMs = refresh.longestStallMs;
    }
    figure.peakGrowthMB = watch.peakMB - watch.baseMB;
    view.reset();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return figure;
}

// The same bytes parsed by QJsonDocument on the main thread, and the memory the documents take.
Figure parsedAlone(const Case& c)
{
    std::vector<QByteArray> bodies;
    for (const auto& [path, body] : c.replies)
        bodies.emplace_back(QByteArray::fromStdString(body));
    malloc_trim(0);
    const double before = residentMB();
    QElapsedTimer clock;
    clock.start();
    std::vector<QJsonDocument> documents;
    for (const QByteArray& body : bodies)
        documents.push_back(QJsonDocument::fromJson(body));
    Figure figure;
    figure.arrivalStallMs = double(clock.nsecsElapsed()) / 1e6;
    figure.peakGrowthMB = residentMB() - before;
    figure.replyMB = double(c.bytes()) / (1024.0 * 1024.0);
    return figure;
}

// ---- Typing a search over the hostile memory ---------------------------------------------

const QString typedQuery = QStringLiteral("order 4217");
constexpr int keyGapMs = 60;

// The names the memory's rows show: its notes', then its tables'.
QStringList memoryNames(int notes, int tables)
{
    QStringList names;
    names.reserve(notes + tables);
    for (int i = 0; i < notes; ++i)
        names.append(QStringLiteral("Card payouts of order %1 arrive two days later.").arg(i));
    for (int i = 0; i < tables; ++i)
        names.append(QStringLiteral("Stockists %1").arg(i));
    return names;
}

qsizetype namesHolding(const QStringList& names, const QString& query)
{
    return std::count_if(names.cbegin(), names.cend(),
                         [&](const QString& name) { return name.contains(query, Qt::CaseInsensitive); });
}

struct Typing {
    double stallMs = 0;     // the longest stall from the first key until the query's rows listed
    double listedAfterMs = -1; // -1: never within the limit
    qsizetype picked = 0;
};
Typing typing;
double stockTypingMs = 0;

Typing typeOn(const Case& c, const QStringList& names)
{
    Served served(c);
    AgentListViewModel directory{DirectoryWiring::sidebarServices(*served.api)};
    std::unique_ptr<ProjectDetailView> view;
    Watch watch;
    watch.run([&] { view = screenOn(c, served, directory); },
              [&] { return view && listedRows(view->tabView()) >= c.rows; }, waitLimitMs, settleMs);
    Typing figure;
    auto* field = view ? view->tabView()->findChild<QLineEdit*>(QStringLiteral("projectKbSearch")) : nullptr;
    if (!field)
        return figure;
    // What the tab lists beside the knowledge base's rows (the memories' documents).
    const qsizetype others = listedRows(view->tabView()) - c.rows;
    figure.picked = namesHolding(names, typedQuery);
    field->setFocus();
    OwnerTyping typing(field, typedQuery, keyGapMs);
    const Watch::Phase phase = watch.run([&] { typing.start(); },
                                         [&] {
                                             return typing.done()
                                                 && listedRows(view->tabView()) == others + figure.picked;
                                         },
                                         waitLimitMs, 500);
    figure.stallMs = phase.longestStallMs;
    figure.listedAfterMs = phase.doneAtMs;
    view.reset();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return figure;
}

void typedOverMemory(benchmark::State& state)
{
    const Case c = memoryCase(hostileCount, hostileTables);
    const QStringList names = memoryNames(hostileCount, hostileTables);
    for (auto _ : state) {
        const Typing one = typeOn(c, names);
        typing.picked = one.picked;
        typing.stallMs = std::max(typing.stallMs, one.stallMs);
        typing.listedAfterMs = typing.listedAfterMs < 0 || one.listedAfterMs < 0
            ? one.listedAfterMs
            : std::max(typing.listedAfterMs, one.listedAfterMs);
    }
    state.counters["longest_stall_ms"] = typing.stallMs;
}

// The yardstick: a stock list over the same names, filtered by each prefix on the main thread.
void typedOverStockList(benchmark::State& state)
{
    const QStringList names = memoryNames(hostileCount, hostileTables);
    for (auto _ : state)
        stockTypingMs =
            std::max(stockTypingMs, stockFilteredListLongestKeystroke(state, names, typedQuery, windowSize));
    state.counters["longest_keystroke_ms"] = stockTypingMs;
}

struct Row {
    qsizetype rows = 0; // what the hostile case lists once everything arrived
    Figure hostile;
    Figure ordinary;
    Figure parsed;
};
std::map<std::string, Row> figures;

Figure worstOf(benchmark::State& state, const std::function<Figure()>& measure)
{
    Figure worst;
    bool first = true;
    const auto later = [](double kept, double one) { return kept < 0 || one < 0 ? -1.0 : std::max(kept, one); };
    for (auto _ : state) {
        const Figure one = measure();
        worst.replyMB = one.replyMB;
        worst.arrivalStallMs = std::max(worst.arrivalStallMs, one.arrivalStallMs);
        worst.refreshStallMs = std::max(worst.refreshStallMs, one.refreshStallMs);
        worst.peakGrowthMB = std::max(worst.peakGrowthMB, one.peakGrowthMB);
        worst.listedAfterMs = first ? one.listedAfterMs : later(worst.listedAfterMs, one.listedAfterMs);
        worst.refreshedAfterMs = first ? one.refreshedAfterMs : later(worst.refreshedAfterMs, one.refreshedAfterMs);
        worst.listed = first ? one.listed : std::min(worst.listed, one.listed);
        first = false;
    }
    state.counters["listed_after_ms"] = worst.listedAfterMs;
    state.counters["arrival_stall_ms"] = worst.arrivalStallMs;
    state.counters["refresh_stall_ms"] = worst.refreshStallMs;
    state.counters["peak_growth_MB"] = worst.peakGrowthMB;
    return worst;
}

void hostile(benchmark::State& state, const Case& c)
{
    figures[c.name].rows = c.rows;
    figures[c.name].hostile = worstOf(state, [&] { return openOn(c); });
}
void ordinary(benchmark::State& state, const Case& c)
{
    figures[c.name].ordinary = worstOf(state, [&] { return openOn(c); });
}
void parsed(benchmark::State& state, const Case& c)
{
    figures[c.name].parsed = worstOf(state, [&] { return parsedAlone(c); });
}

void registerCase(const Case& hostileCase, const Case& ordinaryCase)
{
    const std::string& name = hostileCase.name;
    benchmark::RegisterBenchmark(("ordinary " + name).c_str(), [ordinaryCase](benchmark::State& s) { ordinary(s, ordinaryCase); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2);
    benchmark::RegisterBenchmark(("100,000 " + name).c_str(), [hostileCase](benchmark::State& s) { hostile(s, hostileCase); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2);
    benchmark::RegisterBenchmark(("QJsonDocument " + name).c_str(), [hostileCase](benchmark::State& s) { parsed(s, hostileCase); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AppFonts::registerBundled();
    // No favicon service: the benchmark measures the main thread, not fetching.
    SiteFaviconSource::setServiceTemplate(QUrl(QStringLiteral("data:,none")));
    registerCase(goalsCase(hostileCount), goalsCase(ordinaryCount));
    registerCase(filesCase(hostileCount), filesCase(ordinaryCount));
    registerCase(knowledgeCase(hostileCount), knowledgeCase(ordinaryCount));
    registerCase(memoryCase(hostileCount, hostileTables), memoryCase(ordinaryCount, ordinaryCount));
    benchmark::RegisterBenchmark("typing a search over the 100,000 memory", typedOverMemory)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2);
    benchmark::RegisterBenchmark("typing a search over a stock filtered list", typedOverStockList)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // A screen opened once before anything is measured: what the first screen of a process
    // loads once (fonts, styles, plugins) is no part of any case's growth.
    openOn(goalsCase(ordinaryCount));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\nthe project screen against hostile lists: when the tab listed what came, the longest "
                "main-thread stall while it arrived and through a refresh (goal 50 ms) beside the same bytes parsed "
                "by QJsonDocument alone on the main thread, and the most the process grew against the replies "
                "(goal under 4x) beside what QJsonDocument alone takes:\n");
    for (const auto& [name, row] : figures) {
        const Figure& h = row.hostile;
        const Figure& q = row.parsed;
        const double parsedMs = std::max(q.arrivalStallMs, 1e-9);
        std::printf("  %s (%.1f MB of replies; ordinary listed after %.0f ms, stall %.1f ms, grew %.1f MB)\n",
                    name.c_str(), h.replyMB, row.ordinary.listedAfterMs, row.ordinary.longestStallMs(),
                    row.ordinary.peakGrowthMB);
        if (h.listedAfterMs < 0)
            std::printf("    NOT listed within %d ms: %lld of %lld rows\n", waitLimitMs, (long long)h.listed,
                        (long long)row.rows);
        else
            std::printf("    listed after %.0f ms; refreshed after %.0f ms\n", h.listedAfterMs, h.refreshedAfterMs);
        std::printf("    stall arriving %6.1f ms, refreshing %6.1f ms; QJsonDocument alone %6.1f ms (%.2fx, %.2fx)  %s\n",
                    h.arrivalStallMs, h.refreshStallMs, q.arrivalStallMs, h.arrivalStallMs / parsedMs,
                    h.refreshStallMs / parsedMs, h.longestStallMs() <= 50.0 ? "met" : "NOT met");
        std::printf("    grew %7.1f MB, %.1fx the replies; QJsonDocument alone %.1f MB, %.1fx the replies (%.2fx)  %s\n",
                    h.peakGrowthMB, h.peakGrowthMB / std::max(h.replyMB, 1e-9), q.peakGrowthMB,
                    q.peakGrowthMB / std::max(h.replyMB, 1e-9), h.peakGrowthMB / std::max(q.peakGrowthMB, 1e-9),
                    h.peakGrowthMB <= 4 * h.replyMB ? "met" : "NOT met");
    }
    if (typing.picked > 0) {
        std::printf("\ntyping \"%s\" into the Memory tab's search over %d notes and %d tables (%lld kept at the end), "
                    "a key every %d ms:\n",
                    qPrintable(typedQuery), hostileCount, hostileTables, static_cast<long long>(typing.picked), keyGapMs);
        if (typing.listedAfterMs < 0)
            std::printf("  NOT listed within %d ms\n", waitLimitMs);
        std::printf("  longest stall %.1f ms (goal 50 ms), listed %.0f ms after the first key | a stock filtered "
                    "list's longest keystroke %.1f ms | %.2fx  %s\n",
                    typing.stallMs, typing.listedAfterMs, stockTypingMs, typing.stallMs / std::max(stockTypingMs, 1e-9),
                    typing.stallMs <= 50.0 && typing.listedAfterMs >= 0 ? "met" : "NOT met");
    }
    return 0;
}
