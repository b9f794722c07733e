// Laying out a 20 KB report in the Markdown view at a fixed width: cold (nothing cached: the
// text is parsed, every inline run decorated, every text laid out), warm (a new view of the
// same message at the same width, as the transcript makes when a row comes back on screen:
// blocks, runs and heights come from the caches, texts are made when painted) and a
// relayout of an existing view at a width never laid out before (every text laid out). The
// yardstick, measured in the same run, is a plain QTextDocument holding the same text as
// plain text, laid out at the same width. After the run the program prints the warm figure
// against one 16 ms frame. `coldBesidePlain` runs the yardstick and a cold view back to back in
// each iteration, so that both meet the same load on a shared machine: its ratios (of the
// processor time on this thread and of wall time, summed over the run, and the median of the
// iterations' own ratios) are the figures to compare between runs.
#include "ViewModels/Media/SiteFaviconSource.h"
#include "Views/Markdown/MarkdownText.h"
#include "Views/Widgets/AppFonts.h"
#include "support/ColdViewCaches.h"
#include "support/ThreadClock.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QTextDocument>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>
#include <map>
#include <string>

namespace {

constexpr int layoutWidth = 640;

// About 20 KB of report: vendor items with titles, bodies, sources, and some prose between.
QString report()
{
    QString text = QStringLiteral("# Vendor review\n\nHere is what I found across the vendors we discussed. "
                                  "Each entry lists what stands out and where it comes from.\n\n");
    int n = 0;
    while (text.toUtf8().size() < 20 * 1024) {
        ++n;
        text += QStringLiteral("%1. **Vendor %1 Analytics** — A strong fit for the *reporting* needs, with dashboards "
                               "that cover every metric on the list and pricing per workspace. Exports go to "
                               "`CSV` and `Parquet`; single sign-on costs extra.\n"
                               "   Onboarding takes about two weeks with a dedicated manager.\n"
                               "   Source: [Pricing page](https://vendor%1.example/pricing)\n"
                               "   Source: [Case study](https://blog.example/vendor-%1)\n")
                    .arg(n);
        if (n % 6 == 0)
            text += QStringLiteral("\nA short note between the groups, written as running prose that wraps over "
                                   "a couple of lines at the width of a chat bubble.\n\n");
    }
    return text;
}

const QString& sample()
{
    static const QString text = report();
    return text;
}

// One pass of the yardstick and of the cold view each, kept out of line so that a profiler
// can tell the passes apart.
[[gnu::noinline]] void plainOnce(const QString& plain)
{
    QTextDocument doc;
    doc.setDefaultFont(AppFonts::inter(15));
    doc.setPlainText(plain);
    doc.setTextWidth(layoutWidth);
    benchmark::DoNotOptimize(doc.size().height());
}

[[gnu::noinline]] void coldOnce()
{
    MarkdownText view(sample(), MarkdownPresentationStyle::report);
    benchmark::DoNotOptimize(view.heightForWidth(layoutWidth));
}

QString copiedText()
{
    // The text the view shows, as the user would copy it.
    MarkdownText view(sample(), MarkdownPresentationStyle::report);
    view.resize(layoutWidth, view.heightForWidth(layoutWidth));
    view.selectAll();
    return view.selectedText();
}

void plainDocumentYardstick(benchmark::State& state)
{
    const QString plain = copiedText();
    for (auto _ : state)
        plainOnce(plain);
}

void cold(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        ColdCaches::clearAll();
        state.ResumeTiming();
        coldOnce();
    }
}

void coldBesidePlain(benchmark::State& state)
{
    const QString plain = copiedText();
    using Wall = std::chrono::steady_clock;
    double plainProcessor = 0;
    double coldProcessor = 0;
    double plainWall = 0;
    double coldWall = 0;
    std::vector<double> ratios;
    for (auto _ : state) {
        const double p0 = threadProcessorMs();
        const auto w0 = Wall::now();
        plainOnce(plain);
        const double p1 = threadProcessorMs();
        const auto w1 = Wall::now();
        state.PauseTiming();
        ColdCaches::clearAll();
        state.ResumeTiming();
        const double p2 = threadProcessorMs();
        const auto w2 = Wall::now();
        coldOnce();
        const double p3 = threadProcessorMs();
        const auto w3 = Wall::now();
        plainProcessor += p1 - p0;
        coldProcessor += p3 - p2;
        plainWall += std::chrono::duration<double, std::milli>(w1 - w0).count();
        coldWall += std::chrono::duration<double, std::milli>(w3 - w2).count();
        if (p1 > p0)
            ratios.push_back((p3 - p2) / (p1 - p0));
    }
    if (plainProcessor > 0 && plainWall > 0 && !ratios.empty()) {
        std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
        state.counters["processorRatio"] = coldProcessor / plainProcessor;
        state.counters["wallRatio"] = coldWall / plainWall;
        state.counters["medianRatio"] = ratios[ratios.size() / 2];
    }
}

void warm(benchmark::State& state)
{
    MarkdownText first(sample(), MarkdownPresentationStyle::report);
    benchmark::DoNotOptimize(first.heightForWidth(layoutWidth));
    for (auto _ : state) {
        MarkdownText view(sample(), MarkdownPresentationStyle::report);
        benchmark::DoNotOptimize(view.heightForWidth(layoutWidth));
    }
}

// Warm, and the first screenful painted: what a row that comes back on screen costs.
void warmPainted(benchmark::State& state)
{
    MarkdownText first(sample(), MarkdownPresentationStyle::report);
    benchmark::DoNotOptimize(first.heightForWidth(layoutWidth));
    QImage screen(layoutWidth, 900, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        MarkdownText view(sample(), MarkdownPresentationStyle::report);
        view.resize(layoutWidth, view.heightForWidth(layoutWidth));
        view.render(&screen, QPoint(), QRegion(0, 0, layoutWidth, 900));
    }
}

void relayout(benchmark::State& state)
{
    MarkdownText view(sample(), MarkdownPresentationStyle::report);
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        MarkdownText::clearLayoutCache();
        state.ResumeTiming();
        // Sixteen widths in turn: more than the view remembers, so every call lays out.
        benchmark::DoNotOptimize(view.heightForWidth(layoutWidth + (step++ % 16)));
    }
}

BENCHMARK(plainDocumentYardstick)->Unit(benchmark::kMillisecond);
BENCHMARK(cold)->Unit(benchmark::kMillisecond);
BENCHMARK(coldBesidePlain)->Unit(benchmark::kMillisecond);
BENCHMARK(warm)->Unit(benchmark::kMillisecond);
BENCHMARK(warmPainted)->Unit(benchmark::kMillisecond);
BENCHMARK(relayout)->Unit(benchmark::kMillisecond);

class FrameReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& reports) override
    {
        for (const Run& run : reports)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(reports);
    }
    std::map<std::string, double> times; // milliseconds
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AppFonts::registerBundled();
    // No favicon service: the benchmark measures layout, not fetching.
    SiteFaviconSource::setServiceTemplate(QUrl(QStringLiteral("data:,none")));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    FrameReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto yardstick = reporter.times.find("plainDocumentYardstick");
    for (const char* name : {"cold", "warm", "warmPainted", "relayout"}) {
        const auto found = reporter.times.find(name);
        if (found == reporter.times.end() || yardstick == reporter.times.end())
            continue;
        std::printf("%s: %.2f ms for %lld bytes = %.0f %% of a 16 ms frame, %.1f x the plain document\n", name,
                    found->second, qlonglong(sample().toUtf8().size()), 100 * found->second / 16.0,
                    found->second / yardstick->second);
    }
    return 0;
}
