// Parsing what employees write: about 1.2 MB of realistic messages (reports citing
// sources, lists with emoji and bold labels, tables, code, long prose, glued lists and goal
// markers, some in Russian), parsed by the dialect's block parser and, as a yardstick in
// the same run, by md4c (a CommonMark parser in C; another dialect, so only the pace
// compares). The summary prints both speeds and the ratio of their times.
#include "Models/Markdown/MarkdownBlockParser.h"
#include "Models/Markdown/ReportDocumentParser.h"
#include "support/RealisticChat.h"

#include <benchmark/benchmark.h>
#include <md4c.h>

#include <QStringList>

#include <cstdio>
#include <map>

namespace {

using RealisticChat::Dice;
namespace RealisticText = RealisticChat::RealisticText;

struct Corpus {
    QStringList texts;
    QList<QByteArray> utf8;
    qint64 bytes = 0;
};

const Corpus& corpus()
{
    static const Corpus c = [] {
        Corpus out;
        Dice dice;
        while (out.bytes < 1200 * 1000) {
            const QString text = RealisticText::any(dice);
            out.texts.append(text);
            out.utf8.append(text.toUtf8());
            out.bytes += out.utf8.last().size();
        }
        return out;
    }();
    return c;
}

void dialectParser(benchmark::State& state)
{
    const Corpus& c = corpus();
    for (auto _ : state)
        for (const QString& text : c.texts)
            benchmark::DoNotOptimize(MarkdownBlockParser::parse(text));
    state.SetBytesProcessed(int64_t(state.iterations()) * c.bytes);
}
BENCHMARK(dialectParser)->Unit(benchmark::kMillisecond);

int md4cBlock(MD_BLOCKTYPE, void*, void*) { return 0; }
int md4cSpan(MD_SPANTYPE, void*, void*) { return 0; }
int md4cText(MD_TEXTTYPE, const MD_CHAR*, MD_SIZE size, void* sink)
{
    *static_cast<size_t*>(sink) += size;
    return 0;
}

void md4cYardstick(benchmark::State& state)
{
    const Corpus& c = corpus();
    MD_PARSER parser{};
    parser.flags = MD_DIALECT_GITHUB;
    parser.enter_block = md4cBlock;
    parser.leave_block = md4cBlock;
    parser.enter_span = md4cSpan;
    parser.leave_span = md4cSpan;
    parser.text = md4cText;
    size_t sink = 0;
    for (auto _ : state)
        for (const QByteArray& text : c.utf8)
            benchmark::DoNotOptimize(md_parse(text.constData(), MD_SIZE(text.size()), &parser, &sink));
    benchmark::DoNotOptimize(sink);
    state.SetBytesProcessed(int64_t(state.iterations()) * c.bytes);
}
BENCHMARK(md4cYardstick)->Unit(benchmark::kMillisecond);

// What a cold chat pays per message: report style with readable prose, as the bubble asks.
void reportDocument(benchmark::State& state)
{
    const Corpus& c = corpus();
    for (auto _ : state)
        for (const QString& text : c.texts)
            benchmark::DoNotOptimize(ReportDocumentParser::blocks(text, MarkdownPresentationStyle::report, true));
    state.SetBytesProcessed(int64_t(state.iterations()) * c.bytes);
}
BENCHMARK(reportDocument)->Unit(benchmark::kMillisecond);

// The console report, remembering each benchmark's time per pass over the corpus.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0)
                seconds[run.benchmark_name()] = run.real_accumulated_time / double(run.iterations);
    }
    std::map<std::string, double> seconds;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const Corpus& c = corpus();
    const double megabytes = double(c.bytes) / 1e6;
    std::printf("\nCorpus: %lld messages, %.2f MB of UTF-8\n", (long long)c.texts.size(), megabytes);
    for (const auto& [name, seconds] : reporter.seconds)
        std::printf("  %-16s %8.1f MB/s\n", name.c_str(), megabytes / seconds);
    const auto dialect = reporter.seconds.find("dialectParser");
    const auto md4c = reporter.seconds.find("md4cYardstick");
    if (dialect != reporter.seconds.end() && md4c != reporter.seconds.end())
        std::printf("Dialect parser time / md4c time: %.2f (goal: 3 or less)\n", dialect->second / md4c->second);
    return 0;
}
