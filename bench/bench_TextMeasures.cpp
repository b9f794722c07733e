// The measures the labels share (TextMeasures), beside QFontMetrics::boundingRect on the same
// strings in the same run:
//
// - a lookup: 2,000 row texts of a list (titles and details of a few lengths) measured at the
//   width a row gives them, every answer already kept (a row coming back into view);
// - a first measuring: the same with nothing kept, which measures and keeps each answer (the
//   cost a row pays the first time its text shows);
// - a row's labels made again: a wrapped label of each text made and asked for its sizes and
//   its height at the row's width, as a list does for a row coming into view, beside a stock
//   QLabel showing the same plain text;
// - a row's clamped label drawn again with nothing changed (a list repainting the rows it
//   shows): a two-line ClampedLabel of each text, made and laid out once, drawn into a picture
//   each pass, beside a stock word-wrapped QLabel of the same text drawn the same way; and a
//   one-line PlainLabel of each text the same way, beside a stock one-line QLabel.
//
// After the run the program prints each beside its yardstick and their ratio.
#include "RatioReporter.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ClampedLabel.h"
#include "Views/Widgets/PlainLabel.h"
#include "Views/Widgets/TextMeasures.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPainter>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int rowWidth = 320;
constexpr int textCount = 2000;
const int flags = Qt::AlignLeft | Qt::TextWordWrap | Qt::TextExpandTabs;

const QStringList& rowTexts()
{
    static const QStringList texts = [] {
        QStringList out;
        const QStringList shapes{QStringLiteral("Ship order %1 to the Lisbon studio"),
                                 QStringLiteral("Wholesale buyer %1 prefers invoices in euros and samples before the "
                                                "spring fair, and asks for a call when a batch is late"),
                                 QStringLiteral("Glaze test %1"),
                                 QStringLiteral("Update the price sheet for the %1 autumn collection: mugs, bowls, "
                                                "plates and the new serving platters, with the wholesale tiers and "
                                                "what shipping to the islands costs")};
        for (int i = 0; i < textCount; ++i)
            out.append(shapes.at(i % shapes.size()).arg(i));
        return out;
    }();
    return texts;
}

QFont rowFont()
{
    return AppFonts::inter(12.5);
}

void BM_MeasuresLookup(benchmark::State& state)
{
    TextMeasures measures(4 * textCount, qint64(64) * 1024 * 1024);
    const QFont font = rowFont();
    for (const QString& text : rowTexts())
        measures.boundingRect(font, rowWidth, 2000, flags, text);
    for (auto _ : state)
        for (const QString& text : rowTexts())
            benchmark::DoNotOptimize(measures.boundingRect(font, rowWidth, 2000, flags, text));
    if (measures.misses() != textCount)
        state.SkipWithError("a lookup measured");
}

void BM_MeasuresFirstTime(benchmark::State& state)
{
    TextMeasures measures(4 * textCount, qint64(64) * 1024 * 1024);
    const QFont font = rowFont();
    for (auto _ : state) {
        state.PauseTiming();
        measures.clear();
        state.ResumeTiming();
        for (const QString& text : rowTexts())
            benchmark::DoNotOptimize(measures.boundingRect(font, rowWidth, 2000, flags, text));
    }
}

void BM_FontMetricsBoundingRect(benchmark::State& state)
{
    const QFont font = rowFont();
    for (auto _ : state) {
        // Made for each pass, as a label measuring through its font's metrics does.
        const QFontMetrics metrics(font);
        for (const QString& text : rowTexts())
            benchmark::DoNotOptimize(metrics.boundingRect(0, 0, rowWidth, 2000, flags, text));
    }
}

// What a list asks of a row's label as the row comes into view: its sizes and its height at
// the row's width. The first pass, outside the timing, shows every text once.
template <class Label>
void askRowLabels(benchmark::State& state)
{
    const QFont font = rowFont();
    const auto ask = [&](const QString& text) {
        Label label;
        label.setTextFormat(Qt::PlainText);
        label.setFont(font);
        label.setWordWrap(true);
        label.setText(text);
        benchmark::DoNotOptimize(label.sizeHint());
        benchmark::DoNotOptimize(label.minimumSizeHint());
        benchmark::DoNotOptimize(label.heightForWidth(rowWidth));
    };
    for (const QString& text : rowTexts())
        ask(text);
    for (auto _ : state)
        for (const QString& text : rowTexts())
            ask(text);
}

void BM_PlainLabelsAgain(benchmark::State& state)
{
    askRowLabels<PlainLabel>(state);
}

void BM_StockLabelsAgain(benchmark::State& state)
{
    askRowLabels<QLabel>(state);
}

// Every label drawn once outside the timing, then each pass draws them all again unchanged.
template <class Make>
void repaintLabels(benchmark::State& state, Make make)
{
    std::vector<std::unique_ptr<QLabel>> labels;
    labels.reserve(size_t(textCount));
    for (const QString& text : rowTexts()) {
        std::unique_ptr<QLabel> label = make(text);
        label->resize(rowWidth, label->heightForWidth(rowWidth));
        labels.push_back(std::move(label));
    }
    QImage picture(rowWidth, 80, QImage::Format_ARGB32_Premultiplied);
    const auto drawAll = [&] {
        for (const auto& label : labels) {
            QPainter painter(&picture);
            label->render(&painter, QPoint(), QRegion(), QWidget::RenderFlags());
        }
    };
    drawAll();
    for (auto _ : state)
        drawAll();
}

void BM_ClampedLabelsRepainted(benchmark::State& state)
{
    const QFont font = rowFont();
    repaintLabels(state, [&](const QString& text) -> std::unique_ptr<QLabel> {
        return std::make_unique<ClampedLabel>(text, font, Theme::textSecondary, 2);
    });
}

void BM_StockLabelsRepainted(benchmark::State& state)
{
    const QFont font = rowFont();
    repaintLabels(state, [&](const QString& text) -> std::unique_ptr<QLabel> {
        auto label = std::make_unique<QLabel>();
        label->setTextFormat(Qt::PlainText);
        label->setFont(font);
        label->setWordWrap(true);
        label->setText(text);
        return label;
    });
}

// A row's one-line label drawn again unchanged (a title, a status, a date).
void BM_PlainLinesRepainted(benchmark::State& state)
{
    const QFont font = rowFont();
    repaintLabels(state, [&](const QString& text) -> std::unique_ptr<QLabel> {
        auto label = std::make_unique<PlainLabel>(text);
        label->setFont(font);
        return label;
    });
}

void BM_StockLinesRepainted(benchmark::State& state)
{
    const QFont font = rowFont();
    repaintLabels(state, [&](const QString& text) -> std::unique_ptr<QLabel> {
        auto label = std::make_unique<QLabel>();
        label->setTextFormat(Qt::PlainText);
        label->setFont(font);
        label->setText(text);
        return label;
    });
}

BENCHMARK(BM_MeasuresLookup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeasuresFirstTime)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FontMetricsBoundingRect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainLabelsAgain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StockLabelsAgain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClampedLabelsRepainted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StockLabelsRepainted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainLinesRepainted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StockLinesRepainted)->Unit(benchmark::kMillisecond);

void print(const RatioReporter& reporter, const char* what, const std::string& ours, const std::string& yardstick,
           const char* yardstickName)
{
    const auto pair = reporter.pair(ours, yardstick);
    if (!pair)
        return;
    std::printf("  %-44s %8.3f ms | %-34s %8.3f ms | %.3fx\n", what, pair->ours, yardstickName, pair->yardstick,
                pair->ratio());
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AppFonts::registerBundled();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n%d row texts at %d points wide, same run:\n", textCount, rowWidth);
    print(reporter, "shared measures, every answer kept", "BM_MeasuresLookup", "BM_FontMetricsBoundingRect",
          "QFontMetrics::boundingRect");
    print(reporter, "shared measures, nothing kept", "BM_MeasuresFirstTime", "BM_FontMetricsBoundingRect",
          "QFontMetrics::boundingRect");
    print(reporter, "a row's PlainLabel made again and measured", "BM_PlainLabelsAgain", "BM_StockLabelsAgain",
          "a stock QLabel, the same");
    print(reporter, "a row's ClampedLabel drawn again unchanged", "BM_ClampedLabelsRepainted", "BM_StockLabelsRepainted",
          "a stock wrapped QLabel, the same");
    print(reporter, "a row's one-line PlainLabel drawn again", "BM_PlainLinesRepainted", "BM_StockLinesRepainted",
          "a stock QLabel, the same");
    return 0;
}
