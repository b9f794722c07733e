// A project's goals tab at the sizes an owner reaches and ten times that: 100 and 1,000
// top-level goals, each with two subgoals, handed to the tab at once and shown in a scrolled
// page of the window's size up to its first frame; then the same tab after one goal of the
// reply changed (the reply handed in, the tab following and drawing). Beside each, as a
// yardstick in the same run, a QListView over the same goals' objectives: opened the same
// way, and with one row's text changed. After the run the program prints each case against
// its yardstick and how each grows from 1x to 10x the goals. And the tab when the owner opens
// and closes a root's subgoals (its own state, the goals unchanged), beside the one-row change
// of the list view, with how many trees each toggle built.
#include "App/Shell/GoalsWiring.h"
#include "support/ProjectListReplies.h"
#include "support/ScratchSettings.h"
#include "RatioReporter.h"
#include "Net/Http/APIClient.h"
#include "ViewModels/Goals/ProjectGoalsModel.h"
#include "Views/Goals/ProjectGoalCard.h"
#include "Views/Goals/ProjectGoalsView.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QScrollArea>
#include <QStringListModel>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

namespace {

const QSize windowSize(1280, 820);
using ProjectListReplies::goals;
using ProjectListReplies::subgoalsEach;

QString& cookieFile()
{
    static QString path;
    return path;
}

APIClient& api()
{
    // Nothing answers there: the cards of a goal's work that are made read and fail on their own.
    static APIClient client{QUrl(QStringLiteral("http://127.0.0.1:9")), cookieFile()};
    return client;
}

QStringList objectives(const QList<ProjectGoal>& goals)
{
    QStringList out;
    for (const ProjectGoal& g : goals)
        if (!g.parentGoalId)
            out.append(g.objective);
    return out;
}

// The tab in a scrolled page, as the project screen puts it.
struct Tab {
    std::unique_ptr<QScrollArea> window = std::make_unique<QScrollArea>();
    ProjectGoalsModel* model = nullptr;
    ProjectGoalsView* view = nullptr;

    explicit Tab(const QList<ProjectGoal>& list)
    {
        window->setWidgetResizable(true);
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        column->setContentsMargins(28, 24, 28, 24);
        model = new ProjectGoalsModel(QStringLiteral("shop"), {}, projectGoalsServices(api()));
        model->setGoals(list);
        view = new ProjectGoalsView(model);
        column->addWidget(view);
        window->setWidget(page);
        window->resize(windowSize);
        window->show();
        // The cards land in slices: the first frame is the one that shows the first of them
        // (a loaded machine may take more than one turn of the loop to get there).
        QElapsedTimer waited;
        waited.start();
        do
            QApplication::processEvents();
        while (view->cards().isEmpty() && waited.elapsed() < 2000);
    }
};

void BM_GoalsTabOpened(benchmark::State& state)
{
    const QList<ProjectGoal> list = goals(int(state.range(0)));
    for (auto _ : state) {
        auto tab = std::make_unique<Tab>(list);
        state.PauseTiming();
        if (tab->view->cards().isEmpty())
            state.SkipWithError("no card shown");
        tab.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_ListViewOpened(benchmark::State& state)
{
    const QStringList rows = objectives(goals(int(state.range(0))));
    for (auto _ : state) {
        auto view = std::make_unique<QListView>();
        view->setUniformItemSizes(true); // one line a row: the stock list at its quickest
        view->setModel(new QStringListModel(rows, view.get()));
        view->resize(windowSize);
        view->show();
        QApplication::processEvents();
        state.PauseTiming();
        view.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_GoalsTabOneGoalChanged(benchmark::State& state)
{
    QList<ProjectGoal> list = goals(int(state.range(0)));
    Tab tab(list);
    // A goal of the cards shown, so its card draws again.
    const qsizetype changed = 3 * (1 + subgoalsEach);
    int drawingsBefore = tab.view->cardOf(list.at(changed).id) ? tab.view->cardOf(list.at(changed).id)->drawings() : -1;
    for (auto _ : state) {
        list[changed].current = *list[changed].current + 1;
        tab.model->setGoals(list);
        QApplication::processEvents();
    }
    ProjectGoalCard* card = tab.view->cardOf(list.at(changed).id);
    if (!card || card->drawings() == drawingsBefore)
        state.SkipWithError("the changed goal's card did not draw again");
}

// One root's subgoals opened, then closed again: the tab's own state, not its goals. The
// counter is how many trees each toggle built.
void BM_GoalsTabSubgoalsToggled(benchmark::State& state)
{
    const QList<ProjectGoal> list = goals(int(state.range(0)));
    Tab tab(list);
    const QString root = list.at(3 * (1 + subgoalsEach)).id;
    const qint64 buildsBefore = tab.model->treeBuilds();
    qint64 toggles = 0;
    for (auto _ : state) {
        tab.model->toggle(root);
        QApplication::processEvents();
        ++toggles;
    }
    state.counters["trees_built_per_toggle"] = double(tab.model->treeBuilds() - buildsBefore) / double(std::max<qint64>(toggles, 1));
}

void BM_ListViewOneRowChanged(benchmark::State& state)
{
    QStringList rows = objectives(goals(int(state.range(0))));
    QListView view;
    view.setUniformItemSizes(true);
    auto* model = new QStringListModel(rows, &view);
    view.setModel(model);
    view.resize(windowSize);
    view.show();
    QApplication::processEvents();
    int n = 0;
    for (auto _ : state) {
        model->setData(model->index(3), rows.at(3) + QString::number(++n));
        QApplication::processEvents();
    }
}

BENCHMARK(BM_GoalsTabOpened)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListViewOpened)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GoalsTabOneGoalChanged)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListViewOneRowChanged)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GoalsTabSubgoalsToggled)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void printAgainst(const RatioReporter& reporter, const char* what, const std::string& ours, const std::string& yardstick)
{
    for (const char* size : {"100", "1000"}) {
        if (const auto times = reporter.pair(ours + "/" + size, yardstick + "/" + size))
            std::printf("  %s, %s goals: %.3f ms vs %.3f ms  (%.1fx)\n", what, size, times->ours, times->yardstick,
                        times->ratio());
    }
    const auto ours10 = reporter.pair(ours + "/1000", ours + "/100");
    const auto yard10 = reporter.pair(yardstick + "/1000", yardstick + "/100");
    if (ours10 && yard10)
        std::printf("  %s, 1x -> 10x the goals: ours grows %.2fx, the yardstick %.2fx\n", what, ours10->ratio(),
                    yard10->ratio());
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const ScratchSettings settingsDir("bench_ProjectGoalsTab");
    cookieFile() = settingsDir.filePath(QStringLiteral("cookies"));

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\ngoals tab / QListView over the same goals, same run (each goal with %d subgoals):\n", subgoalsEach);
    printAgainst(reporter, "opened to its first frame", "BM_GoalsTabOpened", "BM_ListViewOpened");
    printAgainst(reporter, "one goal changed", "BM_GoalsTabOneGoalChanged", "BM_ListViewOneRowChanged");
    printAgainst(reporter, "a root's subgoals toggled", "BM_GoalsTabSubgoalsToggled", "BM_ListViewOneRowChanged");
    return 0;
}
