// The long lists of an employee's memory and of a project's knowledge, from the moment their
// replies are in to their first frame. Served by a loopback stand-in and read as the app
// reads them, then the screen is built, laid out and drawn at its window's first exposure:
//
// - the employee's memory panel opened on its Memories tab, with 1,000 and 10,000 memories
//   (the owner's notes, which its Knowledge base tab lists too);
// - a project's Knowledge tab on its Competitors section, with 500 and 5,000 competitors
//   (and as many facts and articles in the replies).
//
// Beside each, as a yardstick in the same run, a stock list widget holding the same texts,
// one item per row, filled and drawn at the same size. After the run the program prints each
// screen's time, its ratio to the yardstick and how each grows from 1x to 10x the rows.
//
// Then a service that sends 100,000 memory entries (the employee's notes, a 15 MB reply): the
// panel opened on its Knowledge base tab (the notes are its rows) and on its Memories tab (they
// are the facts the owner taught), the load read over the loopback as the app reads it. What
// counts is the main thread's longest stall from the opening until the panel shows the entries,
// and one second more, beside the 50 ms goal; and what the process grew by at its most, beside
// the reply's size (the goal: under 4x). The yardstick, in the same run: the same bytes read by
// QJsonDocument alone on the main thread.
//
// And typing into the Knowledge base tab's search over those 100,000 entries, a key every
// 60 ms ("buyer 4217", each key picking fewer rows): what counts is the main thread's longest
// stall from the first key until the rows of the whole query show (goal 50 ms). The
// yardstick, in the same run: a stock list view over the same names behind a sort-filter
// proxy, filtered on the main thread by each prefix of the query, its longest keystroke.
#include "App/Shell/MemoryWiring.h"
#include "support/FirstFrame.h"
#include "support/MainThreadStall.h"
#include "support/OwnerTyping.h"
#include "support/ScratchSettings.h"
#include "support/StockFilteredList.h"
#include "RatioReporter.h"

#include "LocalServer.h"
#include "Net/Http/APIClient.h"
#include "Services/Market/ProjectKnowledgeService.h"
#include "ViewModels/Market/ProjectKnowledgeModel.h"
#include "ViewModels/Memory/MemoryPanelModel.h"
#include "Views/Market/ProjectKnowledgeTab.h"
#include "Views/Memory/KnowledgeBaseTab.h"
#include "Views/Memory/MemoriesTab.h"
#include "Views/Memory/MemoryPanelView.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/WindowedColumn.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QScrollArea>
#include <QSortFilterProxyModel>
#include <QStringListModel>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace {

const QSize panelSize(560, 660);
const QSize tabSize(900, 760);
const std::string agent = "/api/v2/custom-agents/a1";
const std::string shop = "/api/v2/projects/shop";

QString& cookieFile()
{
    static QString path;
    return path;
}

std::string json(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

QString memoryText(int i)
{
    return QStringLiteral("Wholesale buyer %1 prefers invoices in euros and samples before the spring fair").arg(i);
}

QString competitorName(int i)
{
    return QStringLiteral("Kiln and Clay Studio %1").arg(i);
}

// Runs the event loop until `done`, a minute at most.
bool waitFor(const std::function<bool()>& done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 60000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    return done();
}

// An employee's memory of `count` notes, as the stand-in serves it.
void serveMemory(LocalServer& server, int count)
{
    QJsonArray notes;
    for (int i = 0; i < count; ++i)
        notes.append(QJsonObject{{"id", QStringLiteral("n%1").arg(i)},
                                 {"body", memoryText(i)},
                                 {"created_at", "2026-03-01T10:00:00Z"}});
    server.script("GET", agent, {200, R"({"id":"a1","name":"Ada"})"});
    server.script("GET", "/api/v2/notes", {200, json({{"notes", notes}})});
    server.script("GET", "/api/v2/tables", {200, R"({"tables":[]})"});
    server.script("GET", agent + "/files", {200, R"({"files":[]})"});
    server.script("GET", agent + "/skills", {200, R"({"skills":[]})"});
    server.script("GET", agent + "/memory-profile", {200, R"({"workspace_kind":"agent"})"});
    server.script("GET", agent + "/goals", {200, R"({"goals":[]})"});
}

// A project's knowledge with `count` facts, competitors and articles, as the stand-in serves it.
void serveKnowledge(LocalServer& server, int count)
{
    QJsonArray facts;
    QJsonArray competitors;
    QJsonArray news;
    for (int i = 0; i < count; ++i) {
        facts.append(QJsonObject{{"id", QStringLiteral("f%1").arg(i)},
                                 {"topic", "pricing"},
                                 {"text", QStringLiteral("Mugs from batch %1 sell at 28 euros.").arg(i)},
                                 {"confidence", "verified"}});
        competitors.append(QJsonObject{{"id", QStringLiteral("c%1").arg(i)},
                                       {"name", competitorName(i)},
                                       {"website_url", QStringLiteral("https://studio%1.example").arg(i)},
                                       {"positioning", "Hand-thrown tableware for restaurants."}});
        news.append(QJsonObject{{"title", QStringLiteral("Stoneware demand grows, report %1").arg(i)},
                                {"url", QStringLiteral("https://news.example/%1").arg(i)}});
    }
    server.script("GET", shop + "/knowledge", {200, json({{"items", facts}, {"counts_by_topic", QJsonObject{{"pricing", count}}}})});
    server.script("GET", shop + "/competitors", {200, json({{"competitors", competitors}})});
    server.script("GET", shop + "/research", {200, R"({})"});
    server.script("GET", shop + "/news", {200, json({{"industry", "Ceramics"}, {"items", news}})});
}

// The stock list of the yardstick: the same texts, filled and drawn at the same size.
void stockList(benchmark::State& state, const std::function<QString(int)>& text, QSize size)
{
    const int count = int(state.range(0));
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts.append(text(i));
    for (auto _ : state) {
        auto list = std::make_unique<QListWidget>();
        list->addItems(texts);
        showFirstFrame(*list, size);
        state.PauseTiming();
        list.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_MemoryPanelMemories(benchmark::State& state)
{
    const int count = int(state.range(0));
    LocalServer server;
    server.start();
    serveMemory(server, count);
    APIClient api{QUrl(QString::fromStdString(server.baseURL())), cookieFile()};
    auto model = std::make_shared<MemoryPanelModel>(QStringLiteral("a1"), QStringLiteral("Ada"), memoryPanelServices(api));
    model->setTab(MemoryPanelModel::Tab::memories);
    {
        auto loading = model->load();
        if (!waitFor([&] { return model->loaded() && !model->isLoading(); }) || model->memoryCount() != count) {
            state.SkipWithError("the memory did not load");
            return;
        }
    }
    for (auto _ : state) {
        auto panel = std::make_unique<MemoryPanelView>(model, nullptr, QUrl(QString::fromStdString(server.baseURL())));
        showFirstFrame(*panel, panelSize);
        state.PauseTiming();
        // The panel reads the memory again as it shows; that read ends before the next opening.
        waitFor([&] { return !model->isLoading(); });
        panel.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    model.reset();
    server.stop();
}

void BM_MemoryStockList(benchmark::State& state)
{
    stockList(state, memoryText, panelSize);
}

void BM_KnowledgeCompetitors(benchmark::State& state)
{
    const int count = int(state.range(0));
    LocalServer server;
    server.start();
    serveKnowledge(server, count);
    APIClient api{QUrl(QString::fromStdString(server.baseURL())), cookieFile()};
    for (auto _ : state) {
        state.PauseTiming();
        // The replies are read before the tab is made: the tab then shows what its model holds.
        auto* model = new ProjectKnowledgeModel(QStringLiteral("shop"), false, ProjectKnowledgeService(api));
        model->setSection(ProjectKnowledgeModel::Section::Competitors);
        model->start();
        if (!waitFor([model] { return !model->loading(); }) || model->competitors().size() != count) {
            delete model;
            state.SkipWithError("the knowledge did not load");
            break;
        }
        state.ResumeTiming();
        // In a scroll area as the project's screen puts its tabs.
        auto page = std::make_unique<QScrollArea>();
        page->setFrameShape(QFrame::NoFrame);
        page->setWidgetResizable(true);
        page->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        page->setWidget(new ProjectKnowledgeTab(model));
        showFirstFrame(*page, tabSize);
        state.PauseTiming();
        page.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    server.stop();
}

void BM_KnowledgeStockList(benchmark::State& state)
{
    stockList(state, competitorName, tabSize);
}

// ---- A service sending 100,000 entries --------------------------------------------------

constexpr int hugeCount = 100000;

std::string& hugeReply()
{
    static std::string reply = [] {
        QJsonArray notes;
        for (int i = 0; i < hugeCount; ++i)
            notes.append(QJsonObject{{"id", QStringLiteral("n%1").arg(i)},
                                     {"title", QStringLiteral("Buyer %1").arg(i)},
                                     {"body", memoryText(i)},
                                     {"created_at", "2026-03-01T10:00:00Z"}});
        return json({{"notes", notes}});
    }();
    return reply;
}

struct HugeFigures {
    double stallMs = 0;
    double peakGrowthMB = 0;
    double elapsedMs = 0;
};
HugeFigures& hugeFigures(bool memoriesTab)
{
    static HugeFigures figures[2];
    return figures[memoriesTab ? 1 : 0];
}

// Arg 0: the panel opens on its Knowledge base tab; 1: on its Memories tab.
void BM_MemoryPanelHugeReply(benchmark::State& state)
{
    const bool memoriesTab = state.range(0) == 1;
    LocalServer server;
    server.start();
    serveMemory(server, 0);
    server.script("GET", "/api/v2/notes", {200, hugeReply()});
    APIClient api{QUrl(QString::fromStdString(server.baseURL())), cookieFile()};
    HugeFigures worst;
    for (auto _ : state) {
        std::shared_ptr<MemoryPanelModel> model;
        std::unique_ptr<MemoryPanelView> panel;
        const auto shown = [&] {
            if (!model->loaded() || model->isLoading() || model->isDeriving())
                return false;
            WindowedColumn* column = memoriesTab ? panel->memoriesTab()->factsColumn() : panel->knowledgeBaseTab()->rowsColumn();
            return !column->liveWidgets().isEmpty() && column->identities().size() >= hugeCount;
        };
        const Opening one = stallWhileOpening(
            [&] {
                model = std::make_shared<MemoryPanelModel>(QStringLiteral("a1"), QStringLiteral("Ada"), memoryPanelServices(api));
                if (memoriesTab)
                    model->setTab(MemoryPanelModel::Tab::memories);
                panel = std::make_unique<MemoryPanelView>(model, nullptr, QUrl(QString::fromStdString(server.baseURL())));
                panel->resize(panelSize);
                panel->show();
            },
            [&] {
                panel.reset();
                model.reset();
            },
            1000, [&] { return model && panel && shown(); });
        if (one.elapsedMs <= 0) {
            state.SkipWithError("the entries did not show");
            break;
        }
        worst.stallMs = std::max(worst.stallMs, one.longestStallMs);
        worst.peakGrowthMB = std::max(worst.peakGrowthMB, one.peakGrowthMB);
        worst.elapsedMs = std::max(worst.elapsedMs, one.elapsedMs);
    }
    state.counters["longest_stall_ms"] = worst.stallMs;
    state.counters["peak_growth_MB"] = worst.peakGrowthMB;
    state.counters["shown_after_ms"] = worst.elapsedMs;
    hugeFigures(memoriesTab) = worst;
    server.stop();
}

// The yardstick: the same reply read whole on the main thread.
void BM_HugeReplyJsonAlone(benchmark::State& state)
{
    const QByteArray bytes = QByteArray::fromStdString(hugeReply());
    for (auto _ : state) {
        QJsonDocument document = QJsonDocument::fromJson(bytes);
        benchmark::DoNotOptimize(document);
    }
}

// ---- Typing into the search over 100,000 entries -----------------------------------------

const QString typedQuery = QStringLiteral("buyer 4217");
constexpr int keyGapMs = 60;

struct TypingFigures {
    double oursMs = 0; // the panel's longest stall
    double stockMs = 0; // the stock list's longest keystroke
    qsizetype picked = 0;
};
TypingFigures& typingFigures()
{
    static TypingFigures figures;
    return figures;
}

// How many of the notes' names hold the query (the rows the search picks at its end).
qsizetype namesHolding(const QString& query)
{
    qsizetype count = 0;
    for (int i = 0; i < hugeCount; ++i)
        count += QStringLiteral("Buyer %1").arg(i).contains(query, Qt::CaseInsensitive);
    return count;
}

void BM_MemoryPanelHugeSearch(benchmark::State& state)
{
    LocalServer server;
    server.start();
    serveMemory(server, 0);
    server.script("GET", "/api/v2/notes", {200, hugeReply()});
    APIClient api{QUrl(QString::fromStdString(server.baseURL())), cookieFile()};
    const qsizetype expected = namesHolding(typedQuery);
    double worst = 0;
    for (auto _ : state) {
        auto model = std::make_shared<MemoryPanelModel>(QStringLiteral("a1"), QStringLiteral("Ada"), memoryPanelServices(api));
        auto panel = std::make_unique<MemoryPanelView>(model, nullptr, QUrl(QString::fromStdString(server.baseURL())));
        showFirstFrame(*panel, panelSize);
        WindowedColumn* column = panel->knowledgeBaseTab()->rowsColumn();
        if (!waitFor([&] {
                return model->loaded() && !model->isLoading() && !model->isDeriving()
                    && column->identities().size() >= hugeCount;
            })) {
            state.SkipWithError("the entries did not show");
            break;
        }
        QLineEdit* field = panel->knowledgeBaseTab()->searchField();
        field->setFocus();
        OwnerTyping typing(field, typedQuery, keyGapMs);
        const Opening one = stallWhileOpening([&] { typing.start(); }, [] {}, 500, [&] {
            return typing.done() && !model->isFiltering() && model->search() == typedQuery
                && column->identities().size() == expected;
        });
        if (one.elapsedMs <= 0) {
            state.SkipWithError("the search's rows did not show");
            break;
        }
        worst = std::max(worst, one.longestStallMs);
        state.PauseTiming();
        panel.reset();
        model.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["longest_stall_ms"] = worst;
    typingFigures().oursMs = worst;
    typingFigures().picked = expected;
    server.stop();
}

// The yardstick: a stock list over the same names, filtered by each prefix on the main thread.
void BM_StockListHugeSearch(benchmark::State& state)
{
    QStringList names;
    names.reserve(hugeCount);
    for (int i = 0; i < hugeCount; ++i)
        names.append(QStringLiteral("Buyer %1").arg(i));
    double worst = 0;
    for (auto _ : state)
        worst = std::max(worst, stockFilteredListLongestKeystroke(state, names, typedQuery, panelSize));
    state.counters["longest_keystroke_ms"] = worst;
    typingFigures().stockMs = worst;
}

BENCHMARK(BM_MemoryPanelHugeSearch)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_StockListHugeSearch)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

BENCHMARK(BM_MemoryPanelHugeReply)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_HugeReplyJsonAlone)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK(BM_MemoryPanelMemories)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoryStockList)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KnowledgeCompetitors)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KnowledgeStockList)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

// One line per screen: its time at both sizes beside the yardstick's, the ratio at each, and
// how each grew from the smaller size to ten times it.
void report(const RatioReporter& reporter, const char* title, const std::string& ours, const std::string& stock,
            int small)
{
    const std::string smallArg = "/" + std::to_string(small);
    const std::string largeArg = "/" + std::to_string(small * 10);
    const auto a = reporter.pair(ours + smallArg, stock + smallArg);
    const auto b = reporter.pair(ours + largeArg, stock + largeArg);
    if (!a || !b)
        return;
    std::printf("\n%s / a stock list of the same texts, same run:\n", title);
    std::printf("  %6d rows: %9.3f ms vs %8.3f ms  (%.1fx)\n", small, a->ours, a->yardstick, a->ratio());
    std::printf("  %6d rows: %9.3f ms vs %8.3f ms  (%.1fx)\n", small * 10, b->ours, b->yardstick, b->ratio());
    std::printf("  1x -> 10x: grew %.2fx (the stock list %.2fx)\n", b->ours / a->ours, b->yardstick / a->yardstick);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AppFonts::registerBundled();
    const ScratchSettings settingsDir("bench_MemoryLists");
    cookieFile() = settingsDir.filePath(QStringLiteral("cookies"));

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    report(reporter, "memory panel's Memories tab, first frame", "BM_MemoryPanelMemories", "BM_MemoryStockList", 1000);
    report(reporter, "Knowledge tab's competitors, first frame", "BM_KnowledgeCompetitors", "BM_KnowledgeStockList", 500);

    const double replyMB = double(hugeReply().size()) / (1024.0 * 1024.0);
    const std::optional<double> json = reporter.time("BM_HugeReplyJsonAlone/iterations:3");
    std::printf("\n%d memory entries in one reply (%.1f MB), from the opening until they show and a second more:\n",
                hugeCount, replyMB);
    for (const bool memoriesTab : {false, true}) {
        const HugeFigures& f = hugeFigures(memoriesTab);
        std::printf("  %-22s longest stall %7.1f ms (goal 50 ms; the reply read by QJsonDocument alone: %.1f ms), shown "
                    "after %.0f ms; grew %.0f MB at most = %.1fx the reply (goal under 4x)\n",
                    memoriesTab ? "Memories tab:" : "Knowledge base tab:", f.stallMs, json.value_or(0), f.elapsedMs,
                    f.peakGrowthMB, f.peakGrowthMB / replyMB);
    }
    const TypingFigures& typing = typingFigures();
    if (typing.oursMs > 0 && typing.stockMs > 0)
        std::printf("\ntyping \"%s\" into the Knowledge base tab's search over %d entries (%lld picked at the end), a key "
                    "every %d ms:\n  longest stall %.1f ms (goal 50 ms) | a stock filtered list's longest keystroke "
                    "%.1f ms | %.2fx\n",
                    qPrintable(typedQuery), hugeCount, static_cast<long long>(typing.picked), keyGapMs, typing.oursMs,
                    typing.stockMs, typing.oursMs / typing.stockMs);
    return 0;
}
