// The sidebar's list at 200 and 2,000 employees: filling it the first time, one unread
// count cleared (an employee opened), a directory reload that changes one unread count,
// and one step of its search both ways (narrowing, widening, clearing, clearing after a
// reload), each beside a plain QListWidget filled with the same names doing the same work
// (fill; one item's text changed; every item hidden or shown by the same query). After the
// run the program prints each case's ratio to its yardstick.
#include "Models/Agents/AgentsListResponse.h"
#include "Net/Http/APIClient.h"
#include "App/Shell/DirectoryWiring.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"
#include "Views/Sidebar/AgentSidebarView.h"
#include "Views/Sidebar/SidebarSearchField.h"
#include "support/ScratchSettings.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QListWidget>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

const char* const firstNames[] = {"Ada", "Basil", "Cora", "Dmitri", "Elif", "Farah", "Goran", "Hana",
                                  "Ines", "Jonas", "Kemal", "Lena", "Mateo", "Nadia", "Oskar", "Priya"};

QString employeeName(int i)
{
    return QStringLiteral("%1 %2").arg(QLatin1String(firstNames[i % 16])).arg(i);
}

AgentsListResponse directory(int employees, int unreadOf = -1, qint64 unread = 0)
{
    QJsonArray agents;
    for (int i = 0; i < employees; ++i)
        agents.append(QJsonObject{{"id", QStringLiteral("e-%1").arg(i)},
                                  {"name", employeeName(i)},
                                  {"agent_type", "employee"},
                                  {"status", "active"}});
    QJsonObject counts;
    if (unreadOf >= 0)
        counts.insert(QStringLiteral("e-%1").arg(unreadOf), unread);
    return AgentsListResponse::fromJson(QJsonObject{{"agents", agents}, {"unread", counts}});
}

// Where the clients keep their cookies (a scratch folder).
QString& cookieFile()
{
    static QString path;
    return path;
}

struct Sidebar {
    APIClient api{QUrl(QStringLiteral("http://127.0.0.1:9")), cookieFile()};
    AgentListViewModel vm{DirectoryWiring::sidebarServices(api)};
    std::unique_ptr<AgentSidebarView> view;

    explicit Sidebar(int employees)
        : Sidebar(directory(employees))
    {
    }
    // Over a reply already read (the first fill times the sidebar, not the reading).
    explicit Sidebar(const AgentsListResponse& reply)
    {
        vm.directory().applyPrefetched(reply);
        vm.navigation().setCreatingAgent(false);
        view = std::make_unique<AgentSidebarView>(vm);
        view->resize(280, 800);
        view->show();
        view->rebuildNow();
        QApplication::processEvents();
    }
    ~Sidebar()
    {
        view.reset();
    }
};

QListWidget* filledList(int employees)
{
    auto* list = new QListWidget;
    list->resize(280, 800);
    for (int i = 0; i < employees; ++i)
        list->addItem(employeeName(i));
    return list;
}

// ---- First fill -------------------------------------------------------------------------

void BM_SidebarFirstFill(benchmark::State& state)
{
    const int n = int(state.range(0));
    const AgentsListResponse reply = directory(n);
    for (auto _ : state) {
        Sidebar sidebar(reply);
        benchmark::DoNotOptimize(sidebar.view.get());
        state.PauseTiming();
        sidebar.view.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_ListWidgetFirstFill(benchmark::State& state)
{
    const int n = int(state.range(0));
    for (auto _ : state) {
        std::unique_ptr<QListWidget> list(filledList(n));
        list->show();
        QApplication::processEvents();
        state.PauseTiming();
        list.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

// ---- One unread change ------------------------------------------------------------------

// Opening an employee with unread messages: its count is cleared.
void BM_SidebarUnreadChange(benchmark::State& state)
{
    const int n = int(state.range(0));
    Sidebar sidebar(n);
    const AgentsListResponse noisy = directory(n, n / 2, 3);
    const QString id = QStringLiteral("e-%1").arg(n / 2);
    for (auto _ : state) {
        state.PauseTiming();
        sidebar.vm.directory().applyPrefetched(noisy);
        QApplication::processEvents();
        state.ResumeTiming();
        sidebar.vm.directory().clearUnread(id);
        QApplication::processEvents();
    }
}

// A directory reload whose reply differs from the shown one in one unread count (the
// directory model's own work included).
void BM_SidebarReloadWithUnreadChange(benchmark::State& state)
{
    const int n = int(state.range(0));
    Sidebar sidebar(n);
    const AgentsListResponse quiet = directory(n);
    const AgentsListResponse noisy = directory(n, n / 2, 3);
    bool on = false;
    for (auto _ : state) {
        on = !on;
        sidebar.vm.directory().applyPrefetched(on ? noisy : quiet);
        QApplication::processEvents();
    }
}

void BM_ListWidgetReloadWithUnreadChange(benchmark::State& state)
{
    const int n = int(state.range(0));
    std::unique_ptr<QListWidget> list(filledList(n));
    list->show();
    QApplication::processEvents();
    bool on = false;
    for (auto _ : state) {
        on = !on;
        list->item(n / 2)->setText(on ? employeeName(n / 2) + QStringLiteral(" (3)") : employeeName(n / 2));
        QApplication::processEvents();
    }
}

void BM_ListWidgetUnreadChange(benchmark::State& state)
{
    const int n = int(state.range(0));
    std::unique_ptr<QListWidget> list(filledList(n));
    list->show();
    QApplication::processEvents();
    QListWidgetItem* item = list->item(n / 2);
    for (auto _ : state) {
        state.PauseTiming();
        item->setText(employeeName(n / 2) + QStringLiteral(" (3)"));
        QApplication::processEvents();
        state.ResumeTiming();
        item->setText(employeeName(n / 2));
        QApplication::processEvents();
    }
}

// ---- One search keystroke ---------------------------------------------------------------

// One step of the search from `from` to `to`, timed alone: narrowing ("a" to "ad", a list
// that shows most employees down to an eighth of them), widening (Backspace, "ad" to "a"),
// clearing ("a" to nothing), and clearing a search that matched nothing after the directory
// reloaded meanwhile (no row of the full list is at hand: each one that shows is made).
struct SearchStep {
    const char* from;
    const char* to;
    bool reloadBetween = false;
};

const SearchStep narrowing{"a", "ad"};
const SearchStep widening{"ad", "a"};
const SearchStep clearing{"a", ""};
const SearchStep clearingAfterReload{"zzz", "", true};

void sidebarSearch(benchmark::State& state, const SearchStep& step)
{
    const int n = int(state.range(0));
    Sidebar sidebar(n);
    const AgentsListResponse reply = directory(n);
    for (auto _ : state) {
        state.PauseTiming();
        sidebar.view->setSearchText(QString::fromLatin1(step.from));
        QApplication::processEvents();
        if (step.reloadBetween) {
            sidebar.vm.directory().applyPrefetched(reply);
            sidebar.view->rebuildNow();
            QApplication::processEvents();
        }
        state.ResumeTiming();
        sidebar.view->setSearchText(QString::fromLatin1(step.to));
        QApplication::processEvents();
    }
}

void listWidgetSearch(benchmark::State& state, const SearchStep& step)
{
    const int n = int(state.range(0));
    std::unique_ptr<QListWidget> list(filledList(n));
    list->show();
    QApplication::processEvents();
    const auto filter = [&list](const QString& query) {
        for (int i = 0; i < list->count(); ++i) {
            QListWidgetItem* item = list->item(i);
            item->setHidden(!item->text().toLower().contains(query));
        }
        QApplication::processEvents();
    };
    for (auto _ : state) {
        state.PauseTiming();
        filter(QString::fromLatin1(step.from));
        state.ResumeTiming();
        filter(QString::fromLatin1(step.to));
    }
}

void BM_SidebarSearchNarrowing(benchmark::State& state) { sidebarSearch(state, narrowing); }
void BM_ListWidgetSearchNarrowing(benchmark::State& state) { listWidgetSearch(state, narrowing); }
void BM_SidebarSearchWidening(benchmark::State& state) { sidebarSearch(state, widening); }
void BM_ListWidgetSearchWidening(benchmark::State& state) { listWidgetSearch(state, widening); }
void BM_SidebarSearchClearing(benchmark::State& state) { sidebarSearch(state, clearing); }
void BM_ListWidgetSearchClearing(benchmark::State& state) { listWidgetSearch(state, clearing); }
void BM_SidebarSearchClearingAfterReload(benchmark::State& state) { sidebarSearch(state, clearingAfterReload); }
void BM_ListWidgetSearchClearingAfterReload(benchmark::State& state) { listWidgetSearch(state, clearingAfterReload); }

BENCHMARK(BM_SidebarFirstFill)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListWidgetFirstFill)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SidebarUnreadChange)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListWidgetUnreadChange)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SidebarReloadWithUnreadChange)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListWidgetReloadWithUnreadChange)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SidebarSearchNarrowing)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListWidgetSearchNarrowing)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SidebarSearchWidening)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListWidgetSearchWidening)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SidebarSearchClearing)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListWidgetSearchClearing)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SidebarSearchClearingAfterReload)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListWidgetSearchClearingAfterReload)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const ScratchSettings settingsDir("bench_Sidebar");
    cookieFile() = settingsDir.filePath(QStringLiteral("cookies"));

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nsidebar / QListWidget, same names, same run:\n");
    for (const char* what : {"FirstFill", "UnreadChange", "ReloadWithUnreadChange", "SearchNarrowing", "SearchWidening",
                             "SearchClearing", "SearchClearingAfterReload"}) {
        for (int n : {200, 2000}) {
            const std::string suffix = std::string(what) + "/" + std::to_string(n);
            const auto times = reporter.pair("BM_Sidebar" + suffix, "BM_ListWidget" + suffix);
            if (!times)
                continue;
            std::printf("  %-25s %5d employees: %9.3f ms vs %8.3f ms  (%.2fx)\n", what, n, times->ours,
                        times->yardstick, times->ratio());
        }
    }
    return 0;
}
