// Opening a chat that holds one message built to freeze the window, as a misbehaving
// service could send it: 100,000 quote marks (100 KB), a 5 MB line without a space, a 10 MB
// message of words, 50,000 links, and a table of 10,000 columns. Each chat holds 30
// ordinary messages and the hostile one as its newest, opened as the transcript opens it
// (rows derived, the newest 24 drawn, the list shown at its end) with every cache cold;
// the event loop then runs for a second so that work put off past the first frame is
// measured too. What counts is the main thread's longest stall: the longest time between
// two turns of its event loop, the opening itself included.
//
// The yardstick, measured in the same run the same way, is the same chat with an ordinary
// message in the hostile one's place. After the run the program prints each stall beside
// the 50 ms goal, the yardstick and their ratio, and what the process grew by.
//
// The same for long texts in other screens, each beside the same screen with ordinary texts:
// a project named with 1 MB of words or 5 MB without a space and a project whose brief and
// member's note are 10 MB of words (the project's screen opened and filled by its replies,
// each coming on a later turn of the event loop as the service's do; its header, brief and
// people drawn), and an employee's memory panel opened on a 10 MB note, skill description and
// decisions log.
#include "App/Shell/MemoryWiring.h"
#include "LocalServer.h"
#include "Models/Chat/ChatMessage.h"
#include "Models/Chat/ChatStreamEvent.h"
#include "Models/Transcript/DerivedRowsStore.h"
#include "Models/Transcript/MessageListRules.h"
#include "Net/Http/APIClient.h"
#include "Net/Stream/SSEClient.h"
#include "Services/Memory/ProjectMemoryService.h"
#include "Services/Projects/ProjectService.h"
#include "ViewModels/Media/SiteFaviconSource.h"
#include "ViewModels/Memory/MemoryPanelModel.h"
#include "ViewModels/Memory/ProjectMemoryTableModel.h"
#include "ViewModels/Projects/ProjectDetailModel.h"
#include "ViewModels/Projects/ProjectReads.h"
#include "App/Shell/DirectoryWiring.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"
#include "ViewModels/Transcript/ChatRowCellInputs.h"
#include "Views/Memory/MemoryPanelView.h"
#include "Views/Memory/ProjectMemoryTableSheet.h"
#include "Views/Projects/ProjectDetailView.h"
#include "Views/Transcript/ChatRowCell.h"
#include "Views/Transcript/MessageListView.h"
#include "Views/Transcript/TickScrollBarOverlay.h"
#include "Views/Widgets/AppFonts.h"
#include "support/AnsweredReads.h"
#include "support/ColdViewCaches.h"
#include "support/MainThreadStall.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <unistd.h>
#include <memory>

namespace {

constexpr QSize viewportSize(760, 900);
constexpr int settleMs = 1000;

QString quoteMarks()
{
    return QString(100000, u'>') + QStringLiteral(" the innermost words");
}

QString longLine()
{
    QString line;
    line.reserve(5 * 1024 * 1024);
    while (line.size() < 5 * 1024 * 1024)
        line += QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789");
    return line;
}

QString manyWords()
{
    QString text;
    text.reserve(10 * 1024 * 1024 + 64);
    while (text.size() < 10 * 1024 * 1024)
        text += QStringLiteral("lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod ");
    return text;
}

QString manyLinks()
{
    QString text;
    for (int i = 0; i < 50000; ++i)
        text += QStringLiteral("https://site%1.example/page ").arg(i);
    return text;
}

QString wideTable()
{
    constexpr int columns = 10000;
    QString header = QStringLiteral("|");
    QString rule = QStringLiteral("|");
    QString row = QStringLiteral("|");
    for (int c = 0; c < columns; ++c) {
        header += QStringLiteral(" column %1 |").arg(c);
        rule += QStringLiteral("---|");
        row += QStringLiteral(" value %1 |").arg(c);
    }
    return header + u'\n' + rule + u'\n' + row + u'\n' + row + u'\n' + row;
}

QString ordinary()
{
    return QStringLiteral("Here is the summary you asked for:\n\n- **Revenue** grew 12% month over month.\n- Churn "
                          "stayed flat at 2.1%.\n- Two enterprise deals moved to the contract stage.");
}

QList<ChatMessage> chatWith(const QString& newest)
{
    QList<ChatMessage> out;
    for (int i = 0; i < 30; ++i) {
        ChatMessage m;
        m.id = i + 1;
        m.role = i % 2 ? QStringLiteral("user") : QStringLiteral("assistant");
        m.content = i % 2 ? QStringLiteral("Can you look into the numbers for March? (#%1)").arg(i) : ordinary();
        m.createdAt = QStringLiteral("2026-03-01T09:%1:00Z").arg(i, 2, 10, QLatin1Char('0'));
        out.append(m);
    }
    ChatMessage last;
    last.id = 31;
    last.role = QStringLiteral("assistant");
    last.content = newest;
    last.createdAt = QStringLiteral("2026-03-01T10:00:00Z");
    out.append(last);
    return out;
}

QList<MessageListView::Row> drawnRows(const QList<ChatMessage>& messages)
{
    const DerivedRowsBox box = DerivedRowsStore::derive(messages, ChatSurface::solo);
    QList<MessageListView::Row> rows;
    for (const ChatRowItem& item : MessageListRules::drawnRows(box.rows, ChatSurface::solo, false, 24, {})) {
        auto inputs = std::make_shared<ChatRowCellInputs>();
        inputs->item = item;
        inputs->title = QStringLiteral("Mira");
        MessageListView::Row row;
        row.id = item.scrollId();
        row.inputs = inputs;
        row.make = [inputs] { return new ChatRowCell(*inputs); };
        rows.append(std::move(row));
    }
    return rows;
}



// Opens a screen with every cache cold and measures its opening (support/MainThreadStall.h).
Opening coldOpening(const std::function<void()>& open, const std::function<void()>& close, int settle = settleMs)
{
    ColdCaches::clearAll();
    return stallWhileOpening(open, close, settle);
}

// Opens the chat as the transcript opens it.
Opening openChat(const QList<ChatMessage>& messages)
{
    std::unique_ptr<MessageListView> list;
    return coldOpening(
        [&] {
            list = std::make_unique<MessageListView>();
            // As the transcript has it: its scroll bar lies over the rows and never narrows them.
            list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            list->setTrailingInset(TickScrollBarOverlay::trailingInset());
            list->resize(viewportSize);
            list->setRows(drawnRows(messages));
            list->scrollToBottom();
            list->show();
        },
        [&] { list.reset(); });
}

std::map<std::string, Opening> figures;

void open(benchmark::State& state, const std::string& name, QString (*make)())
{
    const QList<ChatMessage> messages = chatWith(make());
    Opening worst;
    for (auto _ : state) {
        const Opening one = openChat(messages);
        worst.longestStallMs = std::max(worst.longestStallMs, one.longestStallMs);
        worst.growthMB = std::max(worst.growthMB, one.growthMB);
    }
    state.counters["longest_stall_ms"] = worst.longestStallMs;
    state.counters["growth_MB"] = worst.growthMB;
    figures[name] = worst;
}

void yardstick(benchmark::State& state) { open(state, "ordinary", ordinary); }
void quotes(benchmark::State& state) { open(state, "100,000 quote marks", quoteMarks); }
void line(benchmark::State& state) { open(state, "a 5 MB line without spaces", longLine); }
void words(benchmark::State& state) { open(state, "10 MB of words", manyWords); }
void links(benchmark::State& state) { open(state, "50,000 links", manyLinks); }
void table(benchmark::State& state) { open(state, "a table of 10,000 columns", wideTable); }

BENCHMARK(yardstick)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(quotes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(line)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(words)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(links)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(table)->Unit(benchmark::kMillisecond)->Iterations(3);


// ---- Long texts on other screens -------------------------------------------------------

QString& scratchFile()
{
    static QString path;
    return path;
}

// Opens a screen a first time (fonts, styles: left out of every figure), then once for each
// iteration, and keeps the worst of those under `name`.
void measureOpenings(benchmark::State& state, const std::string& name, const std::function<void()>& open,
                     const std::function<void()>& close)
{
    coldOpening(open, close);
    Opening worst;
    for (auto _ : state) {
        const Opening one = coldOpening(open, close);
        worst.longestStallMs = std::max(worst.longestStallMs, one.longestStallMs);
        worst.growthMB = std::max(worst.growthMB, one.growthMB);
    }
    state.counters["longest_stall_ms"] = worst.longestStallMs;
    figures[name] = worst;
}

QString oneMegabyteOfWords()
{
    QString text = manyWords();
    text.truncate(1024 * 1024);
    return text;
}

struct ProjectTexts {
    QString label = QStringLiteral("Ceramics webshop");
    QString brief = QStringLiteral("Sell hand-thrown stoneware online.");
    QString note = QStringLiteral("Writes the product pages.");
};

ProjectReads projectReads(const ProjectTexts& texts)
{
    const ProjectDetailResponse detail = ProjectDetailResponse::fromJson(QJsonObject{
        {"project", QJsonObject{{"id", "p1"}, {"slug", "shop"}, {"label", texts.label}, {"brief", texts.brief},
                                {"status", "active"}}},
        {"members", QJsonArray{QJsonObject{{"id", "m1"},
                                           {"member_kind", "agent"},
                                           {"note", texts.note},
                                           {"agent", QJsonObject{{"id", "a1"}, {"name", "Ada"}}}}}}});
    // Each reply comes on a later turn, as the service's do: the screen shows, then fills.
    ProjectReads r;
    r.detail = [detail](QString, CancellationToken) { return answeredLater(detail); };
    r.files = [](QString, CancellationToken) { return answeredLater(QList<ProjectFile>()); };
    r.memory = [](QString, CancellationToken) { return answeredLater(ProjectMemoryResponse()); };
    r.tasks = [](QString, CancellationToken) { return answeredLater(QList<ProjectTask>()); };
    r.goals = [](QString, CancellationToken) { return answeredLater(ProjectGoalsResponse()); };
    r.usage = [](QString, CancellationToken) { return answeredLater(ProjectUsage()); };
    r.events = [](QString, std::optional<qint64>, CancellationToken) { return answeredLater(ProjectEventsResponse()); };
    return r;
}

void openProject(benchmark::State& state, const std::string& name, const ProjectTexts& texts)
{
    APIClient api{QUrl(QStringLiteral("http://127.0.0.1:9")), scratchFile()};
    AgentListViewModel directory{DirectoryWiring::sidebarServices(api)};
    // The replies are read once: the opening is what is measured.
    const ProjectReads reads = projectReads(texts);
    std::unique_ptr<ProjectDetailView> view;
    measureOpenings(
        state, name,
        [&] {
            ProjectDetailModel::Services environment;
            environment.reads = reads;
            environment.sleep = asleep;
            view = std::make_unique<ProjectDetailView>(QStringLiteral("shop"), directory.navigation(),
                                                       std::move(environment));
            view->resize(1280, 820);
            view->show();
        },
        [&] { view.reset(); });
}

void ordinaryProject(benchmark::State& state) { openProject(state, "project: ordinary", {}); }
void projectNamedWithWords(benchmark::State& state)
{
    ProjectTexts texts;
    texts.label = oneMegabyteOfWords();
    openProject(state, "project: a 1 MB name of words", texts);
}
void projectNamedWithoutSpaces(benchmark::State& state)
{
    ProjectTexts texts;
    texts.label = longLine();
    openProject(state, "project: a 5 MB name without spaces", texts);
}
void projectWithLongBrief(benchmark::State& state)
{
    ProjectTexts texts;
    texts.brief = manyWords();
    texts.note = manyWords();
    openProject(state, "project: a 10 MB brief and note", texts);
}

// An employee's memory, served by a loopback stand-in and loaded before the panel opens.
struct MemoryTexts {
    QString note = QStringLiteral("Tiers: bronze, silver, gold.");
    QString skill = QStringLiteral("Writes invoices from the price sheet.");
    QString decisions = QStringLiteral("We bill in euros.");
};

std::string json(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

void openMemory(benchmark::State& state, const std::string& name, const MemoryTexts& texts)
{
    LocalServer server;
    server.start();
    const std::string agent = "/api/v2/custom-agents/a1";
    server.script("GET", agent,
                  {200, json({{"id", "a1"}, {"name", "Ada"}, {"user_metadata_md", "Preference: Short answers"}})});
    server.script("GET", "/api/v2/notes",
                  {200, json({{"notes", QJsonArray{QJsonObject{
                                            {"id", "n1"}, {"title", "Price sheet"}, {"body", texts.note}}}}})});
    server.script("GET", "/api/v2/tables", {200, R"({"tables":[{"id":"t1","name":"PRICE LIST"}]})"});
    server.script("GET", agent + "/files", {200, R"({"files":[]})"});
    server.script("GET", agent + "/skills",
                  {200, json({{"skills", QJsonArray{QJsonObject{
                                             {"id", "s1"}, {"name", "Invoices"}, {"description", texts.skill}}}}})});
    server.script("GET", agent + "/memory-profile",
                  {200, json({{"workspace_kind", "agent"}, {"decisions_md", texts.decisions}})});
    server.script("GET", agent + "/goals", {200, R"({"goals":[]})"});
    APIClient api{QUrl(QString::fromStdString(server.baseURL())), scratchFile()};
    auto model = std::make_shared<MemoryPanelModel>(QStringLiteral("a1"), QStringLiteral("Ada"), memoryPanelServices(api));
    {
        auto loading = model->load();
        QElapsedTimer waited;
        waited.start();
        while (!model->loaded() && waited.elapsed() < 60000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        if (!model->loaded()) {
            state.SkipWithError("the memory did not load");
            return;
        }
    }
    std::unique_ptr<MemoryPanelView> view;
    measureOpenings(
        state, name,
        [&] {
            view = std::make_unique<MemoryPanelView>(model, nullptr, QUrl(QString::fromStdString(server.baseURL())));
            view->resize(420, 760);
            view->show();
        },
        [&] { view.reset(); });
    model.reset();
    server.stop();
}

void ordinaryMemory(benchmark::State& state) { openMemory(state, "memory: ordinary", {}); }
void longMemory(benchmark::State& state)
{
    MemoryTexts texts;
    texts.note = manyWords();
    texts.skill = manyWords();
    texts.decisions = manyWords();
    openMemory(state, "memory: a 10 MB note, skill and decisions log", texts);
}

BENCHMARK(ordinaryProject)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(projectNamedWithWords)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(projectNamedWithoutSpaces)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(projectWithLongBrief)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ordinaryMemory)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(longMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- Replies with more than was asked for, and floods of events ---------------------------
//
// Served by a loopback server, read as the app reads them: the knowledge table sheet opened
// on a table whose rows read answers 100,000 rows for the 200 it asks for (beside the same
// sheet answered 200), and the chat's event stream flooded with one-byte events (beside the
// same stream carrying ordinary messages at a lively pace), each handed to the chat's reader.
// The sheet settles for a second after opening, the stream runs for two.

struct Loopback {
    LocalServer server;
    QTemporaryDir dir;
    std::unique_ptr<APIClient> api;

    Loopback()
    {
        server.start();
        api = std::make_unique<APIClient>(QUrl(QString::fromStdString(server.baseURL()) + QLatin1Char('/')),
                                          dir.filePath(QStringLiteral("cookies")));
    }
    ~Loopback() { server.stop(); }
};

std::string tableRowsReply(int rows)
{
    QJsonArray columns;
    for (int c = 0; c < 6; ++c)
        columns.append(QJsonObject{{QStringLiteral("id"), QStringLiteral("c%1").arg(c)},
                                   {QStringLiteral("name"), QStringLiteral("Column %1").arg(c)}});
    QJsonArray list;
    for (int r = 0; r < rows; ++r) {
        QJsonObject cells;
        for (int c = 0; c < 6; ++c)
            cells.insert(QStringLiteral("c%1").arg(c), c % 2 ? QJsonValue(r * 7 + c) : QJsonValue(QStringLiteral("Shop %1").arg(r)));
        list.append(QJsonObject{{QStringLiteral("id"), QStringLiteral("row_%1").arg(r)}, {QStringLiteral("data"), cells}});
    }
    const QJsonObject table{{QStringLiteral("id"), QStringLiteral("tbl")},
                            {QStringLiteral("name"), QStringLiteral("Stockists")},
                            {QStringLiteral("columns"), columns},
                            {QStringLiteral("created_at"), QStringLiteral("2026-03-01T09:00:00Z")},
                            {QStringLiteral("updated_at"), QStringLiteral("2026-03-01T09:00:00Z")}};
    return QJsonDocument(QJsonObject{{QStringLiteral("table"), table},
                                     {QStringLiteral("rows"), list},
                                     {QStringLiteral("total"), rows},
                                     {QStringLiteral("limit"), rows}})
        .toJson(QJsonDocument::Compact)
        .toStdString();
}

void tableSheet(benchmark::State& state, const std::string& name, int rows)
{
    Loopback loopback;
    loopback.server.script("GET", "/api/v2/projects/shop/tables/tbl/rows", {200, tableRowsReply(rows)});
    ProjectKnowledgeTable table;
    table.id = QStringLiteral("tbl");
    table.name = QStringLiteral("Stockists");
    Opening worst;
    for (auto _ : state) {
        auto model = std::make_unique<ProjectMemoryTableModel>(
            ProjectMemoryTableModel::Services{ProjectMemoryService(*loopback.api)}, QStringLiteral("shop"), table);
        auto sheet = std::make_unique<ProjectMemoryTableSheet>(*model);
        sheet->resize(1100, 720);
        const Opening one = coldOpening(
            [&] {
                sheet->show();
                auto loading = model->load();
            },
            [] {});
        if (!model->preview() || model->grid()->rowCount() > ProjectMemoryService::tableRowsLimit)
            state.SkipWithError("the rows did not arrive, or arrived uncut");
        worst.longestStallMs = std::max(worst.longestStallMs, one.longestStallMs);
        worst.growthMB = std::max(worst.growthMB, one.growthMB);
        sheet.reset();
        model.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["longest_stall_ms"] = worst.longestStallMs;
    figures[name] = worst;
}

// A stream of ordinary message events, one every 25 ms, or of one-byte events as fast as
// the connection takes them; both until the client goes.
void serveStream(LocalServer& server, bool flood)
{
    server.handle("GET", "/api/v2/custom-agents/a1/chat/stream", [&server, flood](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/event-stream", [&server, flood, sent = std::make_shared<int>(0)](size_t, httplib::DataSink& sink) {
            if ((*sent)++ == 0) {
                static const std::string ready = "event: ready\ndata: {}\n\n";
                return sink.write(ready.data(), ready.size());
            }
            if (flood) {
                static const std::string events = [] {
                    std::string text;
                    while (text.size() < 16384)
                        text += "data:x\n\n";
                    return text;
                }();
                return sink.write(events.data(), events.size());
            }
            if (!server.pause(std::chrono::milliseconds(25)))
                return false;
            const std::string event = "event: message-insert\ndata: {\"id\":" + std::to_string(1000 + *sent)
                + ",\"role\":\"assistant\",\"content\":\"Two enterprise deals moved to the contract stage; churn stayed "
                  "flat at 2.1%.\",\"created_at\":\"2026-03-01T10:00:00Z\"}\n\n";
            return sink.write(event.data(), event.size());
        });
    });
}

void stream(benchmark::State& state, const std::string& name, bool flood)
{
    Loopback loopback;
    serveStream(loopback.server, flood);
    Opening worst;
    qint64 handed = 0;
    for (auto _ : state) {
        SSEClient client(*loopback.api);
        client.onEvent = [&handed](const SSERawEvent& event) {
            // As the chat reads each event.
            if (ChatStreamEvent::insertedMessage(event) || !event.data.isEmpty())
                ++handed;
        };
        const Opening one = coldOpening([&] { client.start(QStringLiteral("api/v2/custom-agents/a1/chat/stream")); }, [] {}, 2000);
        client.stop();
        worst.longestStallMs = std::max(worst.longestStallMs, one.longestStallMs);
        worst.growthMB = std::max(worst.growthMB, one.growthMB);
    }
    if (handed == 0)
        state.SkipWithError("no event arrived");
    state.counters["longest_stall_ms"] = worst.longestStallMs;
    state.counters["events"] = double(handed) / double(state.iterations());
    figures[name] = worst;
}

void sheetOrdinary(benchmark::State& state) { tableSheet(state, "sheet: ordinary", 200); }
void sheetFlooded(benchmark::State& state) { tableSheet(state, "sheet: 100,000 rows for 200", 100000); }
void streamOrdinary(benchmark::State& state) { stream(state, "stream: ordinary", false); }
void streamFlooded(benchmark::State& state) { stream(state, "stream: one-byte events", true); }

BENCHMARK(sheetOrdinary)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(sheetFlooded)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(streamOrdinary)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(streamFlooded)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AppFonts::registerBundled();
    // No favicon service: the benchmark measures the main thread, not fetching.
    SiteFaviconSource::setServiceTemplate(QUrl(QStringLiteral("data:,none")));
    QTemporaryDir scratch;
    scratchFile() = scratch.filePath(QStringLiteral("cookies"));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Each screen beside its ordinary self: "<screen>: ordinary" for a screen, "ordinary" for the chat.
    const auto yardstickOf = [](const std::string& name) {
        const std::size_t colon = name.find(": ");
        return colon == std::string::npos ? std::string("ordinary") : name.substr(0, colon) + ": ordinary";
    };
    std::printf("opening a screen, longest main-thread stall (goal 50 ms and 1.5 x the same screen with ordinary "
                "texts):\n");
    for (const auto& [name, figure] : figures) {
        const std::string base = yardstickOf(name);
        if (name == base || !figures.count(base))
            continue;
        const Opening ordinaryFigure = figures.at(base);
        std::printf("  %-46s %8.1f ms = %6.1f x %s (%.1f ms); grew %.0f MB (ordinary %.0f MB)\n", name.c_str(),
                    figure.longestStallMs, figure.longestStallMs / std::max(ordinaryFigure.longestStallMs, 1e-9),
                    base.c_str(), ordinaryFigure.longestStallMs, figure.growthMB, ordinaryFigure.growthMB);
    }
    return 0;
}
