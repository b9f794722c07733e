// A project's screen from the moment its first load's replies are in to its first frame: a
// project of 500 tasks (the tab bar counts them) with a full page of activity, answered at
// once, the screen built, loaded, laid out and drawn at its window's first exposure. Beside it, as a yardstick in the same run, a plain
// widget with the same texts in stock labels and buttons, built and drawn at the same size.
// After the run the program prints the screen's time, its ratio to the yardstick and whether
// it stays within its budget of 50 ms.
#include "support/AnsweredReads.h"
#include "App/Shell/DirectoryWiring.h"
#include "support/FirstFrame.h"
#include "support/ScratchSettings.h"
#include "RatioReporter.h"
#include "Net/Http/APIClient.h"
#include "ViewModels/Projects/ProjectDetailModel.h"
#include "ViewModels/Projects/ProjectReads.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"
#include "Views/Projects/ProjectDetailView.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QEvent>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int taskCount = 500;
constexpr int feedPage = 15;
const QSize windowSize(1280, 820);

// Holds the path that main fills in once its scratch directory exists. It must be set before the
// benchmarks run, since the screen's benchmark hands it to APIClient.
QString& cookieFile()
{
    static QString path;
    return path;
}

ProjectDetailResponse detail()
{
    return ProjectDetailResponse::fromJson(QJsonObject{
        {"project", QJsonObject{{"id", "p1"}, {"slug", "shop"}, {"label", "Ceramics webshop"},
                                {"brief", "Sell hand-thrown stoneware online."}, {"status", "active"}}},
        {"members", QJsonArray{}}});
}

QList<ProjectTask> tasks()
{
    QList<ProjectTask> board;
    for (int i = 0; i < taskCount; ++i) {
        ProjectTask t;
        t.id = QStringLiteral("task-%1").arg(i);
        t.text = QStringLiteral("Write the product description for mug %1").arg(i);
        // Divisibility by 5 is tested first, so task 15 is failed although it also divides by 3.
        // The 500 tasks come out as 100 failed, 133 done and 267 backlog.
        t.status = i % 5 == 0 ? QStringLiteral("failed") : i % 3 == 0 ? QStringLiteral("done") : QStringLiteral("backlog");
        t.assigneeKind = i % 2 ? QStringLiteral("agent") : QStringLiteral("none");
        t.assigneeLabel = i % 2 ? QStringLiteral("Ada") : QStringLiteral("Unassigned");
        board.append(t);
    }
    return board;
}

ProjectEventsResponse page()
{
    ProjectEventsResponse reply;
    for (int i = 0; i < feedPage; ++i) {
        ProjectEvent e;
        // Ids fall as i rises, from the base plus 15 down to the base plus 1, so the page runs
        // from the highest id to the lowest.
        e.id = Q_INT64_C(1874201338600000000) + feedPage - i;
        e.kind = i % 2 ? QStringLiteral("task_done") : QStringLiteral("material_added");
        e.actorLabel = QStringLiteral("Ada");
        e.title = QStringLiteral("Delivered the glaze story number %1 for the autumn catalogue").arg(i);
        e.detail = QStringLiteral("Two photographs and three hundred words wait for your review before it goes out.");
        // Days run from 14 down to 05 and then start again at 14 for i = 10, so the dates don't
        // follow the ids all the way down.
        e.createdAt = QStringLiteral("2025-03-%1T09:30:00Z").arg(14 - i % 10, 2, 10, QLatin1Char('0'));
        reply.events.append(e);
    }
    reply.hasMore = true;
    // The cursor is the lowest id on the page. Calling last() needs at least one event, so
    // feedPage must stay above zero.
    reply.nextBefore = reply.events.last().id;
    return reply;
}

// The canned answers, made once and reused by every iteration. The members bear the names of the
// functions that fill them, so the calls need the leading :: to reach the functions.
struct Replies {
    ProjectDetailResponse detail = ::detail();
    QList<ProjectTask> tasks = ::tasks();
    ProjectEventsResponse events = ::page();

    // Each handler captures its own copy of the answer and so doesn't depend on this object's
    // lifetime. The events handler ignores its cursor: a request for an older page would get the
    // same 15 events.
    ProjectReads reads() const
    {
        ProjectReads r;
        r.detail = [d = detail](QString, CancellationToken) { return answered(d); };
        r.files = [](QString, CancellationToken) { return answered(QList<ProjectFile>()); };
        r.memory = [](QString, CancellationToken) { return answered(ProjectMemoryResponse()); };
        r.tasks = [t = tasks](QString, CancellationToken) { return answered(t); };
        r.goals = [](QString, CancellationToken) { return answered(ProjectGoalsResponse()); };
        r.usage = [](QString, CancellationToken) { return answered(ProjectUsage()); };
        r.events = [e = events](QString, std::optional<qint64>, CancellationToken) { return answered(e); };
        return r;
    }
};

void BM_ProjectScreenFirstFrame(benchmark::State& state)
{
    // Client, directory and replies are made ahead of the loop, which leaves the screen's own work
    // and the wiring of its reads on the clock. They are declared before any view and so outlive
    // each one.
    APIClient api{QUrl(QStringLiteral("http://127.0.0.1:9")), cookieFile()};
    AgentListViewModel directory{DirectoryWiring::sidebarServices(api)};
    const Replies replies;
    for (auto _ : state) {
        ProjectDetailModel::Services environment;
        environment.reads = replies.reads();
        environment.sleep = asleep;
        auto view = std::make_unique<ProjectDetailView>(QStringLiteral("shop"), directory.navigation(),
                                                        std::move(environment));
        showFirstFrame(*view, windowSize);
        state.PauseTiming();
        // A screen still loading would draw less and look faster than it is, so such a run is
        // reported as an error. The check is made with the clock stopped.
        if (view->model().screen() != ProjectDetailModel::Screen::Project)
            state.SkipWithError("the load did not finish at once");
        view.reset();
        // Handles events left over from the teardown while the clock is stopped, so they don't add
        // to the next iteration's time.
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

// Uses the same page of events and the same window size as the screen, with 12 buttons and 30
// labels, so the ratio compares like amounts of text.
void BM_StockWidgetsFirstFrame(benchmark::State& state)
{
    const ProjectEventsResponse events = page();
    for (auto _ : state) {
        auto view = std::make_unique<QWidget>();
        auto* column = new QVBoxLayout(view.get());
        // Has no parent until addLayout puts it in the column, which also gives its buttons to the
        // view. The view then owns everything made here, and view.reset() frees it all.
        auto* tabs = new QHBoxLayout;
        for (const char* title : {"Overview", "Goals", "Strategy", "Metrics", "Knowledge", "Inbox", "Contacts", "Tasks",
                                  "People", "Materials", "Memory", "Settings"})
            tabs->addWidget(new QPushButton(QString::fromLatin1(title)));
        column->addLayout(tabs);
        for (const ProjectEvent& e : events.events) {
            auto* title = new QLabel(e.title);
            // Wrapping makes a label's height depend on its width, so the layout has to measure
            // the text as it would for real paragraphs.
            title->setWordWrap(true);
            column->addWidget(title);
            auto* detail = new QLabel(e.detail);
            detail->setWordWrap(true);
            column->addWidget(detail);
        }
        showFirstFrame(*view, windowSize);
        state.PauseTiming();
        view.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_ProjectScreenFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StockWidgetsFirstFrame)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The platform plugin is chosen when QApplication is constructed, so this must come first. It
    // replaces a value already in the environment, and no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Lives until main returns, so the directory object outlasts every client that uses the cookie
    // path.
    const ScratchSettings settingsDir("bench_ProjectDetailView");
    cookieFile() = settingsDir.filePath(QStringLiteral("cookies"));

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // The names must match the registered functions exactly. Without a pair of results, the
    // summary is left out.
    if (const auto times = reporter.pair("BM_ProjectScreenFirstFrame", "BM_StockWidgetsFirstFrame")) {
        std::printf("\nproject screen's first frame (%d tasks, %d events) / stock widgets, same run:\n", taskCount,
                    feedPage);
        // Exactly 50 ms still counts as within. The verdict is only printed: the exit code is 0
        // either way, so a script has to read the text.
        std::printf("  %.3f ms vs %.3f ms  (%.1fx); budget 50 ms: %s\n", times->ours, times->yardstick,
                    times->ratio(), times->ours <= 50.0 ? "within" : "OVER");
    }
    return 0;
}
