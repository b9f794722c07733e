// The sidebar's list at 200 and 2,000 employees: filling it the first time, one unread
// count cleared (an employee opened), a directory reload that changes one unread count,
// and one keystroke in its search field, each beside a plain QListWidget filled with the
// same names doing the same work (fill; one item's text changed; every item hidden or
// shown by the same query). After the run the program prints each case's ratio to its
// yardstick.
#include "Models/Agents/AgentsListResponse.h"
#include "Net/Http/APIClient.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"
#include "Views/Sidebar/AgentSidebarView.h"
#include "Views/Sidebar/SidebarSearchField.h"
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
    AgentListViewModel vm{api};
    std::unique_ptr<AgentSidebarView> view;

    explicit Sidebar(int employees)
    {
        vm.applyPrefetched(directory(employees));
        vm.setCreatingAgent(false);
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
    for (auto _ : state) {
        Sidebar sidebar(n);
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
        sidebar.vm.applyPrefetched(noisy);
        QApplication::processEvents();
        state.ResumeTiming();
        sidebar.vm.clearUnread(id);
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
        sidebar.vm.applyPrefetched(on ? noisy : quiet);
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

// "a" then "ad", then back: the second keystroke of a query, which narrows a list that
// shows most employees to an eighth of them, and its backspace.
void BM_SidebarSearchKeystroke(benchmark::State& state)
{
    const int n = int(state.range(0));
    Sidebar sidebar(n);
    sidebar.view->setSearchText(QStringLiteral("a"));
    QApplication::processEvents();
    bool longer = false;
    for (auto _ : state) {
        longer = !longer;
        sidebar.view->setSearchText(longer ? QStringLiteral("ad") : QStringLiteral("a"));
        QApplication::processEvents();
    }
}

void BM_ListWidgetSearchKeystroke(benchmark::State& state)
{
    const int n = int(state.range(0));
    std::unique_ptr<QListWidget> list(filledList(n));
    list->show();
    QApplication::processEvents();
    bool longer = false;
    for (auto _ : state) {
        longer = !longer;
        const QString query = longer ? QStringLiteral("ad") : QStringLiteral("a");
        for (int i = 0; i < list->count(); ++i) {
            QListWidgetItem* item = list->item(i);
            item->setHidden(!item->text().toLower().contains(query));
        }
        QApplication::processEvents();
    }
}

BENCHMARK(BM_SidebarFirstFill)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListWidgetFirstFill)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SidebarUnreadChange)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListWidgetUnreadChange)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SidebarReloadWithUnreadChange)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListWidgetReloadWithUnreadChange)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SidebarSearchKeystroke)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListWidgetSearchKeystroke)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir settingsDir;
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    QCoreApplication::setOrganizationName(QStringLiteral("bench_Sidebar"));
    cookieFile() = settingsDir.filePath(QStringLiteral("cookies"));

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nsidebar / QListWidget, same names, same run:\n");
    for (const char* what : {"FirstFill", "UnreadChange", "ReloadWithUnreadChange", "SearchKeystroke"}) {
        for (int n : {200, 2000}) {
            const std::string suffix = std::string(what) + "/" + std::to_string(n);
            const auto times = reporter.pair("BM_Sidebar" + suffix, "BM_ListWidget" + suffix);
            if (!times)
                continue;
            std::printf("  %-22s %5d employees: %9.3f ms vs %8.3f ms  (%.1fx)\n", what, n, times->ours,
                        times->yardstick, times->ratio());
        }
    }
    return 0;
}
