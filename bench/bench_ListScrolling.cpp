// Scrolling through the project screen's lists at ten times the largest seed: the Goals tab
// (1,000 goals with two subgoals each), the Tasks tab (5,000 tasks), the People tab (300
// participants), the Overview's activity (5,000 events) and Materials (5,000 files). The
// screen opens on the tab from its replies (answered at once), settles (its scroll range stays
// the same over a few turns of the event loop), and its page is then scrolled
// down by a steady step a frame, to the end and back, 600 frames in all: each frame is the
// scroll and the turn of the event loop that lays out and draws what it exposed. What counts
// is the 99th percentile of the frames' times (goal 16 ms).
//
// Yardstick, in the same run: a QListView over the same rows' texts (word-wrapped, as the rows
// are), scrolled the same way by the same step. After the run the program prints each list's
// median, 99th percentile and longest frame beside the yardstick's, and their ratio.
//
// Then the same lists flicked back and forth over their first pages (eight frames down, eight
// back up, 600 frames in all), as someone looking for a row does: the rows leave the window
// and come back into view again and again, each made anew from a text it showed before.
#include "App/Shell/ProjectMaterialsTabs.h"
#include "App/Shell/ProjectWorkspaceTabs.h"
#include "Net/Http/APIClient.h"
#include "ViewModels/Projects/ProjectDetailModel.h"
#include "App/Shell/DirectoryWiring.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"
#include "Views/Projects/ProjectDetailView.h"
#include "Views/Projects/ProjectTabRegistry.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/TextMeasures.h"
#include "support/FirstFrame.h"
#include "support/ProjectListReplies.h"
#include "support/ScratchSettings.h"

#include <benchmark/benchmark.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringListModel>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace ProjectListReplies;

namespace {

const QSize windowSize(1280, 820);
constexpr int frames = 600;
// About a third of the page a frame: a quick flick of the wheel.
constexpr int step = 240;

QString& cookieFile()
{
    static QString path;
    return path;
}

struct Frames {
    std::vector<double> ms;

    double at(double quantile) const
    {
        if (ms.empty())
            return 0;
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        const size_t index = std::min(sorted.size() - 1, size_t(quantile * double(sorted.size() - 1) + 0.5));
        return sorted[index];
    }
};

// Scrolls `bar` down by `step` a frame to its end and back up, `frames` frames in all, each
// frame timed up to its drawing.
Frames scrollThrough(QScrollBar* bar)
{
    Frames out;
    QApplication::processEvents();
    int direction = 1;
    QElapsedTimer clock;
    for (int i = 0; i < frames; ++i) {
        if (bar->value() >= bar->maximum())
            direction = -1;
        else if (bar->value() <= bar->minimum())
            direction = 1;
        clock.start();
        bar->setValue(bar->value() + direction * step);
        QApplication::processEvents();
        out.ms.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    return out;
}

// Turns the event loop until the page has settled: its scroll range stayed the same over a
// few turns (a tab may fill on a later turn than its first frame, as the goals tab does).
// Answers the range.
int settled(QScrollBar* bar)
{
    int same = 0;
    int range = bar->maximum();
    for (int turn = 0; turn < 200 && same < 3; ++turn) {
        QApplication::processEvents();
        same = bar->maximum() == range && range > 0 ? same + 1 : 0;
        range = bar->maximum();
    }
    return range;
}

// Flicks `bar` down by `step` a frame for `span` frames and back up as many, from the top,
// `frames` frames in all, each frame timed up to its drawing.
Frames scrollBackAndForth(QScrollBar* bar)
{
    constexpr int span = 8;
    Frames out;
    QApplication::processEvents();
    QElapsedTimer clock;
    for (int i = 0; i < frames; ++i) {
        const int direction = (i / span) % 2 == 0 ? 1 : -1;
        clock.start();
        bar->setValue(bar->value() + direction * step);
        QApplication::processEvents();
        out.ms.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    return out;
}

enum class Pattern { through, backAndForth };

Frames scrollBy(Pattern pattern, QScrollBar* bar)
{
    return pattern == Pattern::through ? scrollThrough(bar) : scrollBackAndForth(bar);
}

struct Measured {
    Frames ours;
    Frames stock;
    int range = 0;
    int stockRange = 0;
};
std::map<std::string, Measured> figures;

std::shared_ptr<Replies> repliesFor(ProjectTab tab)
{
    switch (tab) {
    case ProjectTab::Goals:
        return std::make_shared<Replies>(0, 0, 15, 1000);
    case ProjectTab::Tasks:
        return std::make_shared<Replies>(5000, 0, 15);
    case ProjectTab::People:
        return std::make_shared<Replies>(0, 300, 15);
    case ProjectTab::Materials:
        return std::make_shared<Replies>(0, 0, 15, 0, 5000);
    default:
        return std::make_shared<Replies>(0, 0, 5000);
    }
}

void scrollOurs(benchmark::State& state, const std::string& name, ProjectTab tab, Pattern pattern)
{
    APIClient api{QUrl(QStringLiteral("http://127.0.0.1:9")), cookieFile()};
    AgentListViewModel directory{DirectoryWiring::sidebarServices(api)};
    const auto replies = repliesFor(tab);
    // Each list from nothing measured: what a case shows of text measured before is its own.
    TextMeasures::shared().clear();
    for (auto _ : state) {
        ProjectDetailModel::Services environment;
        environment.reads = readsOf(replies);
        environment.sleep = asleep;
        ProjectTabRegistry tabs;
        ProjectWorkspaceTabs::add(tabs, api, [] {});
        addProjectMaterialsTabs(tabs, api);
        auto view = std::make_unique<ProjectDetailView>(QStringLiteral("shop"), directory.navigation(),
                                                        std::move(environment), std::move(tabs));
        view->model().setTab(tab);
        showFirstFrame(*view, windowSize);
        QScrollBar* bar = view->contentScroll()->verticalScrollBar();
        figures[name].range = settled(bar);
        figures[name].ours = scrollBy(pattern, bar);
        state.PauseTiming();
        view.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    // A page without a scroll range would time frames that move nothing.
    if (figures[name].range <= 0)
        state.SkipWithError("the page does not scroll");
    state.counters["p99_ms"] = figures[name].ours.at(0.99);
}

void scrollStock(benchmark::State& state, const std::string& name, ProjectTab tab, Pattern pattern)
{
    const QStringList texts = repliesFor(tab)->rowTexts(tab);
    for (auto _ : state) {
        auto view = std::make_unique<QListView>();
        view->setModel(new QStringListModel(texts, view.get()));
        view->setWordWrap(true);
        // Scrolled by pixels, as a page is.
        view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        showFirstFrame(*view, windowSize);
        figures[name].stockRange = settled(view->verticalScrollBar());
        figures[name].stock = scrollBy(pattern, view->verticalScrollBar());
        state.PauseTiming();
        view.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["p99_ms"] = figures[name].stock.at(0.99);
}

struct List {
    const char* name;
    ProjectTab tab;
};
const List lists[] = {
    {"goals (1,000 with subgoals)", ProjectTab::Goals},   {"tasks (5,000)", ProjectTab::Tasks},
    {"people (300)", ProjectTab::People},                  {"activity (5,000 events)", ProjectTab::Overview},
    {"materials (5,000 files)", ProjectTab::Materials},
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AppFonts::registerBundled();
    const ScratchSettings settingsDir("bench_ListScrolling");
    cookieFile() = settingsDir.filePath(QStringLiteral("cookies"));
    for (const Pattern pattern : {Pattern::through, Pattern::backAndForth}) {
        const std::string prefix = pattern == Pattern::through ? "" : "back and forth ";
        for (const List& list : lists) {
            const std::string name = prefix + list.name;
            const ProjectTab tab = list.tab;
            benchmark::RegisterBenchmark(("scroll " + name).c_str(),
                                         [name, tab, pattern](benchmark::State& s) { scrollOurs(s, name, tab, pattern); })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
            benchmark::RegisterBenchmark(("stock " + name).c_str(),
                                         [name, tab, pattern](benchmark::State& s) { scrollStock(s, name, tab, pattern); })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    for (const Pattern pattern : {Pattern::through, Pattern::backAndForth}) {
        const std::string prefix = pattern == Pattern::through ? "" : "back and forth ";
        std::printf("\nscrolling %d frames of %d points %s each list / a QListView over the same rows, same run "
                    "(goal: 99th percentile within 16 ms):\n",
                    frames, step, pattern == Pattern::through ? "through" : "back and forth (8 down, 8 up) over");
        for (const List& list : lists) {
            const Measured& m = figures[prefix + list.name];
            const double p99 = m.ours.at(0.99);
            const double stockP99 = m.stock.at(0.99);
            std::printf("  %-28s median %6.2f ms, p99 %6.2f ms, longest %6.2f ms (page %d pt) | stock median %5.2f, "
                        "p99 %5.2f, longest %5.2f (%d pt) | p99 %.1fx  %s\n",
                        list.name, m.ours.at(0.5), p99, m.ours.at(1.0), m.range, m.stock.at(0.5), stockP99,
                        m.stock.at(1.0), m.stockRange, p99 / std::max(stockP99, 1e-9), p99 <= 16.0 ? "met" : "NOT met");
        }
    }
    return 0;
}
