// The project screen's lists at the sizes an owner reaches and ten times more, each beside a
// yardstick in the same run: a QListView over the same rows' texts, drawn at the same size.
//
// - the Tasks tab opened at 500 and 5,000 tasks, the People tab at 300 participants, and the
//   Overview with 5,000 events of activity: from the first load's replies (answered at once)
//   to the first frame;
// - a live refresh whose replies equal what shows, and one that changes a single task, with
//   5,000 tasks on the Tasks tab, and one that changes a single participant, with 300 on the
//   People tab, beside one row of the stock list changed and drawn again.
//
// After the run the program prints each case's time against its yardstick, and how the Tasks
// tab's cost and the stock list's grow from 500 to 5,000 tasks.
#include "support/AnsweredReads.h"
#include "App/Shell/DirectoryWiring.h"
#include "support/ProjectListReplies.h"
#include "support/FirstFrame.h"
#include "support/ScratchSettings.h"
#include "RatioReporter.h"
#include "Net/Http/APIClient.h"
#include "ViewModels/Projects/ProjectActivityFeedModel.h"
#include "ViewModels/Projects/ProjectDetailModel.h"
#include "ViewModels/Projects/ProjectReads.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"
#include "Views/Projects/ProjectDetailView.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListView>
#include <QStringListModel>

#include <cstdio>
#include <memory>

using namespace ProjectListReplies;

namespace {

const QSize windowSize(1280, 820);
constexpr int fewTasks = 500;
constexpr int manyTasks = 5000;
constexpr int memberCount = 300;
constexpr int eventCount = 5000;

QString& cookieFile()
{
    static QString path;
    return path;
}

struct Screen {
    APIClient api{QUrl(QStringLiteral("http://127.0.0.1:9")), cookieFile()};
    AgentListViewModel directory{DirectoryWiring::sidebarServices(api)};
    std::unique_ptr<ProjectDetailView> view;
    std::shared_ptr<Replies> replies;

    void open(const std::shared_ptr<Replies>& answers, ProjectTab tab)
    {
        replies = answers;
        ProjectDetailModel::Services environment;
        environment.reads = readsOf(replies);
        environment.sleep = asleep;
        view = std::make_unique<ProjectDetailView>(QStringLiteral("shop"), directory.navigation(),
                                                   std::move(environment));
        view->model().setTab(tab);
        showFirstFrame(*view, windowSize);
    }
    // The live refresh, as every 20 s, run to its end (its feed read answered and taken).
    void refresh()
    {
        ProjectDetailModel& model = view->model();
        model.stop();
        // The loop ends once its sleep has heard it is cancelled.
        QApplication::processEvents();
        const int before = replies->feedReads;
        model.start();
        while (replies->feedReads == before || model.feed().isLoading())
            QApplication::processEvents();
        QApplication::processEvents();
    }
    void close()
    {
        view.reset();
        QApplication::processEvents();
    }
};

std::shared_ptr<Replies> repliesFor(ProjectTab tab, int rows)
{
    if (tab == ProjectTab::Tasks)
        return std::make_shared<Replies>(rows, 0, 15);
    if (tab == ProjectTab::People)
        return std::make_shared<Replies>(0, rows, 15);
    return std::make_shared<Replies>(0, 0, rows);
}

void opened(benchmark::State& state, ProjectTab tab)
{
    const auto replies = repliesFor(tab, int(state.range(0)));
    Screen screen;
    for (auto _ : state) {
        screen.open(replies, tab);
        state.PauseTiming();
        if (screen.view->model().screen() != ProjectDetailModel::Screen::Project)
            state.SkipWithError("the load did not finish at once");
        screen.close();
        state.ResumeTiming();
    }
}

void stockList(benchmark::State& state, ProjectTab tab)
{
    const QStringList texts = repliesFor(tab, int(state.range(0)))->rowTexts(tab);
    for (auto _ : state) {
        auto view = std::make_unique<QListView>();
        auto* model = new QStringListModel(texts, view.get());
        view->setModel(model);
        view->setWordWrap(true);
        showFirstFrame(*view, windowSize);
        state.PauseTiming();
        view.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_TasksTabOpened(benchmark::State& state) { opened(state, ProjectTab::Tasks); }
void BM_PeopleTabOpened(benchmark::State& state) { opened(state, ProjectTab::People); }
void BM_ActivityOpened(benchmark::State& state) { opened(state, ProjectTab::Overview); }
void BM_StockTasks(benchmark::State& state) { stockList(state, ProjectTab::Tasks); }
void BM_StockPeople(benchmark::State& state) { stockList(state, ProjectTab::People); }
void BM_StockActivity(benchmark::State& state) { stockList(state, ProjectTab::Overview); }

// A refresh of the Tasks tab with 5,000 tasks; with `oneChanged`, each brings one task whose
// text differs from the last refresh's.
void refreshed(benchmark::State& state, bool oneChanged)
{
    const auto replies = repliesFor(ProjectTab::Tasks, manyTasks);
    Screen screen;
    screen.open(replies, ProjectTab::Tasks);
    int round = 0;
    for (auto _ : state) {
        if (oneChanged)
            replies->tasks[1].text = QStringLiteral("Write the product description for mug 1, round %1").arg(++round);
        screen.refresh();
    }
    screen.close();
}

void BM_RefreshUnchanged(benchmark::State& state) { refreshed(state, false); }
void BM_RefreshOneTaskChanged(benchmark::State& state) { refreshed(state, true); }

// A refresh of the People tab with 300 participants, each bringing one participant whose note
// differs from the last refresh's.
void BM_RefreshOneMemberChanged(benchmark::State& state)
{
    const auto replies = repliesFor(ProjectTab::People, memberCount);
    Screen screen;
    screen.open(replies, ProjectTab::People);
    int round = 0;
    for (auto _ : state) {
        replies->detail.members[1].note = QStringLiteral("Looks after the glaze orders, round %1").arg(++round);
        screen.refresh();
    }
    screen.close();
}

// One row of a stock list over the same tasks changed and drawn again, the list at its
// quickest (rows of one height).
void BM_StockOneRowChanged(benchmark::State& state)
{
    QStringList texts = repliesFor(ProjectTab::Tasks, manyTasks)->rowTexts(ProjectTab::Tasks);
    QListView view;
    auto* model = new QStringListModel(texts, &view);
    view.setModel(model);
    view.setUniformItemSizes(true);
    showFirstFrame(view, windowSize);
    int round = 0;
    for (auto _ : state) {
        model->setData(model->index(1), QStringLiteral("Write the product description for mug 1, round %1").arg(++round));
        view.repaint();
        QApplication::processEvents();
    }
}

BENCHMARK(BM_TasksTabOpened)->Arg(fewTasks)->Arg(manyTasks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StockTasks)->Arg(fewTasks)->Arg(manyTasks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeopleTabOpened)->Arg(memberCount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StockPeople)->Arg(memberCount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ActivityOpened)->Arg(eventCount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StockActivity)->Arg(eventCount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshUnchanged)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshOneTaskChanged)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshOneMemberChanged)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StockOneRowChanged)->Unit(benchmark::kMillisecond);

void printPair(const RatioReporter& reporter, const char* what, const std::string& ours, const std::string& stock)
{
    if (const auto times = reporter.pair(ours, stock))
        std::printf("  %-44s %9.3f ms vs %8.3f ms  (%.1fx)\n", what, times->ours, times->yardstick, times->ratio());
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const ScratchSettings settingsDir("bench_ProjectLists");
    cookieFile() = settingsDir.filePath(QStringLiteral("cookies"));

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const std::string few = "/" + std::to_string(fewTasks);
    const std::string many = "/" + std::to_string(manyTasks);
    std::printf("\nproject lists / a QListView over the same rows, same run:\n");
    printPair(reporter, "Tasks tab opened, 500 tasks", "BM_TasksTabOpened" + few, "BM_StockTasks" + few);
    printPair(reporter, "Tasks tab opened, 5,000 tasks", "BM_TasksTabOpened" + many, "BM_StockTasks" + many);
    printPair(reporter, "People tab opened, 300 participants", "BM_PeopleTabOpened/300", "BM_StockPeople/300");
    printPair(reporter, "Overview opened, 5,000 events", "BM_ActivityOpened/5000", "BM_StockActivity/5000");
    printPair(reporter, "refresh that changes nothing (5,000 tasks)", "BM_RefreshUnchanged", "BM_StockOneRowChanged");
    printPair(reporter, "refresh that changes one task (5,000 tasks)", "BM_RefreshOneTaskChanged",
              "BM_StockOneRowChanged");
    printPair(reporter, "refresh that changes one participant (300)", "BM_RefreshOneMemberChanged",
              "BM_StockOneRowChanged");
    const auto ours = reporter.pair("BM_TasksTabOpened" + many, "BM_TasksTabOpened" + few);
    const auto stock = reporter.pair("BM_StockTasks" + many, "BM_StockTasks" + few);
    if (ours && stock)
        std::printf("growth from 500 to 5,000 tasks: the Tasks tab %.2fx, the stock list %.2fx; first frame at 500 "
                    "within 50 ms: %s; 5,000 within 1.5x of 500: %s\n",
                    ours->ratio(), stock->ratio(), ours->yardstick <= 50.0 ? "yes" : "NO",
                    ours->ratio() <= 1.5 ? "yes" : "NO");
    return 0;
}
