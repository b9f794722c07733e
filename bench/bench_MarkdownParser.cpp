// Parsing what employees write: about 1.2 MB of realistic messages (reports citing
// sources, lists with emoji and bold labels, tables, code, long prose, glued lists and goal
// markers, some in Russian), parsed by the dialect's block parser and, as a yardstick in
// the same run, by md4c (a CommonMark parser in C; another dialect, so only the pace
// compares). The summary prints both speeds and the ratio of their times.
#include "Models/Markdown/MarkdownBlockParser.h"
#include "Models/Markdown/ReportDocumentParser.h"

#include <benchmark/benchmark.h>
#include <md4c.h>

#include <QStringList>

#include <cstdio>
#include <map>

namespace {

// A small deterministic generator, so that every run parses the same corpus.
class Dice {
public:
    quint32 next()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return m_state >> 8;
    }
    int below(int n) { return int(next() % quint32(n)); }
    QString pick(const QStringList& list) { return list[below(int(list.size()))]; }

private:
    quint32 m_state = 20250304u;
};

const QStringList companies{QStringLiteral("Northwind"), QStringLiteral("Contoso"), QStringLiteral("Fabrikam"),
                            QStringLiteral("Tailspin"), QStringLiteral("Wingtip"), QStringLiteral("Adventure Works"),
                            QStringLiteral("Litware"), QStringLiteral("Proseware")};
const QStringList people{QStringLiteral("Dana"), QStringLiteral("Miguel"), QStringLiteral("Priya"),
                         QStringLiteral("Olga"), QStringLiteral("Kenji"), QStringLiteral("Amara")};
const QStringList emoji{QStringLiteral("✅"), QStringLiteral("🔥"), QStringLiteral("📌"), QStringLiteral("⚠️"),
                        QStringLiteral("💡"), QStringLiteral("📈")};
const QStringList sentences{
    QStringLiteral("I compared the offers line by line and checked the delivery terms against last quarter's orders."),
    QStringLiteral("The cheapest option looks good on paper, but its lead time would push the launch by two weeks."),
    QStringLiteral("Their support team answered within an hour, which matters for a store that runs on weekends."),
    QStringLiteral("I would keep the current supplier for the core range and test the new one on accessories."),
    QStringLiteral("Prices include shipping to the warehouse; customs fees are not in the numbers yet."),
    QStringLiteral("If you agree, I will draft the purchase order today and send it to finance for approval."),
    QStringLiteral("Two reviews mention late deliveries in December, e.g. during the holiday peak, so I asked them about capacity."),
    QStringLiteral("The contract renews automatically unless we cancel thirty days before the end of the term."),
};

QString prose(Dice& dice, int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out.append(dice.pick(sentences));
    return out.join(u' ');
}

QString url(Dice& dice)
{
    return QStringLiteral("https://www.%1.example/%2/%3")
        .arg(dice.pick(companies).toLower().remove(u' '))
        .arg(dice.below(2) ? QStringLiteral("pricing") : QStringLiteral("news"))
        .arg(dice.below(9000) + 1000);
}

QString reportWithSources(Dice& dice)
{
    QString text = QStringLiteral("## Supplier comparison\n\nHere is what I found about the offers you asked for.\n\n");
    const int n = 3 + dice.below(4);
    for (int i = 1; i <= n; ++i) {
        text += QStringLiteral("%1. **%2** — %3-day shipping, %4% off above %5 units\n")
                    .arg(i)
                    .arg(dice.pick(companies))
                    .arg(dice.below(10) + 1)
                    .arg(dice.below(15) + 3)
                    .arg((dice.below(9) + 1) * 100);
        text += QStringLiteral("   Source: [%1 price list](%2)\n").arg(dice.pick(companies), url(dice));
    }
    text += QStringLiteral("\n") + prose(dice, 2) + QStringLiteral("\n\nSources: [Market overview](%1), %2\n").arg(url(dice), url(dice));
    return text;
}

QString dailyList(Dice& dice)
{
    QString text = QStringLiteral("Here's what I did today:\n\n");
    const int n = 4 + dice.below(5);
    for (int i = 0; i < n; ++i) {
        text += QStringLiteral("- %1 **%2** — %3\n").arg(dice.pick(emoji), dice.pick(companies), dice.pick(sentences));
        if (dice.below(3) == 0)
            text += QStringLiteral("  - follow-up with %1 on %2\n").arg(dice.pick(people), QStringLiteral("Tuesday"));
    }
    text += QStringLiteral("\nNext: call %1 about the **renewal** and send the *summary*.").arg(dice.pick(people));
    return text;
}

QString table(Dice& dice)
{
    QString text = QStringLiteral("Prices for the **%1** range:\n\n| Supplier | Unit price | Lead time | Rating |\n|---|---:|:---:|---|\n")
                       .arg(dice.pick(companies));
    const int n = 5 + dice.below(8);
    for (int i = 0; i < n; ++i)
        text += QStringLiteral("| %1 | $%2.%3 | %4 days | %5 |\n")
                    .arg(dice.pick(companies))
                    .arg(dice.below(20) + 1)
                    .arg(dice.below(90) + 10)
                    .arg(dice.below(14) + 1)
                    .arg(QString(dice.below(5) + 1, u'★'));
    text += QStringLiteral("\nThe cheapest is not the fastest; see the notes below.");
    return text;
}

QString codeAnswer(Dice& dice)
{
    QString text = QStringLiteral("I wrote a small script that merges the two exports:\n\n```python\nimport csv\n\n");
    const int n = 8 + dice.below(10);
    for (int i = 0; i < n; ++i)
        text += QStringLiteral("rows_%1 = [r for r in csv.DictReader(open('export_%1.csv')) if r['status'] == 'paid']\n").arg(i);
    text += QStringLiteral("```\n\nRun it with `python merge.py` in the folder with the exports. ") + prose(dice, 1);
    return text;
}

QString longProse(Dice& dice)
{
    QString text;
    const int paragraphs = 2 + dice.below(4);
    for (int i = 0; i < paragraphs; ++i)
        text += prose(dice, 3 + dice.below(6)) + QStringLiteral("\n\n");
    return text + prose(dice, 6);
}

QString gluedAndGoals(Dice& dice)
{
    QString text = QStringLiteral("GOAL_OUTPUT_COUNT: 3\nGOAL_ITEM 1: Call %1 about the quote\nGOAL_ITEM 2: Send the %2 contract\n"
                                  "GOAL_ITEM 3: Book the venue\n\n")
                       .arg(dice.pick(people), dice.pick(companies));
    text += QStringLiteral("Plan for tomorrow: 1. Call %1 2) Send the quote to %2 3. Review the ** draft ** together\n\n")
                .arg(dice.pick(people), dice.pick(companies));
    text += QStringLiteral("**1.** First point\n🔥 2. Second point\n3.   Third point\n");
    return text;
}

QString russianReport(Dice& dice)
{
    QString text = QStringLiteral("### Итоги недели\n\n");
    const int n = 3 + dice.below(3);
    for (int i = 1; i <= n; ++i)
        text += QStringLiteral("%1. **Продажи %2** — рост на %3%, в т.ч. новые клиенты\nИсточник: [CRM](%4)\n\n")
                    .arg(i)
                    .arg(dice.pick(companies))
                    .arg(dice.below(30) + 1)
                    .arg(url(dice));
    text += QStringLiteral("> Важно: цены растут с 1 июля.\n\nИсточники: %1 — %2").arg(dice.pick(companies), url(dice));
    return text;
}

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
        QString (*const makers[])(Dice&) = {reportWithSources, dailyList, table, codeAnswer, longProse, gluedAndGoals,
                                            russianReport};
        while (out.bytes < 1200 * 1000) {
            const QString text = makers[dice.below(int(std::size(makers)))](dice);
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
