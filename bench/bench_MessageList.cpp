// The message list at chat lengths that matter, offscreen, every frame painted into an image:
//  - open: a chat of 5,000 messages (already parsed once, as a cached chat is) from nothing
//    to its first painted frame at the end of the transcript: the rows derived from every
//    message, the newest 24 of them (the render window) drawn;
//  - older pages: ten older pages of 50 put in front of an open chat, each derived again,
//    its growth step revealed above the reading position, laid out and painted (per page);
//  - scroll: 2,000 rows in the window, scrolled upwards in 120-point steps, each step laid
//    out and painted (median and 99th percentile per frame);
//  - append: one more message at the end of a 5,000-message chat, laid out and painted;
//  - resident growth with 10,000 messages held and 2,000 rows in the window after a scroll
//    through all of them.
// The yardstick, measured in the same run, is a QListWidget holding the same messages as
// plain one-line items: opened to its first frame and scrolled the same way. After the run
// the program prints each figure beside its goal and the yardstick.
#include "Models/Chat/ChatMessage.h"
#include "Models/Transcript/ChatRenderBatchPlanner.h"
#include "Models/Transcript/DerivedRowsStore.h"
#include "Models/Transcript/MessageListRules.h"
#include "ViewModels/Transcript/ChatRowCellInputs.h"
#include "ViewModels/Media/SiteFaviconSource.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Transcript/ChatRowCell.h"
#include "Views/Transcript/MessageListView.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <unistd.h>

namespace {

constexpr QSize viewportSize(760, 900);

QList<ChatMessage> conversation(int count)
{
    static const QStringList texts = {
        QStringLiteral("Sure, I'll look into it and get back to you shortly."),
        QStringLiteral("Here is the summary you asked for:\n\n- **Revenue** grew 12% month over month.\n- Churn stayed "
                       "flat at 2.1%.\n- Two enterprise deals moved to the contract stage."),
        QStringLiteral("Can you draft the follow-up e-mail to the design partners and keep it short?"),
        QStringLiteral("I checked the landing page: the hero text wraps badly on narrow screens, the pricing table "
                       "hides the annual toggle, and the sign-up button has too little contrast in dark mode. I can "
                       "fix all three today if you want."),
    };
    QList<ChatMessage> out;
    out.reserve(count);
    for (int i = 0; i < count; ++i) {
        ChatMessage m;
        m.id = i + 1;
        m.role = i % 3 == 2 ? QStringLiteral("user") : QStringLiteral("assistant");
        m.content = texts.at(i % texts.size()) + QStringLiteral(" (#%1)").arg(i + 1);
        m.createdAt = QStringLiteral("2026-03-01T09:%1:00Z").arg(i % 60, 2, 10, QLatin1Char('0'));
        out.append(m);
    }
    return out;
}

QList<MessageListView::Row> listRows(const QList<ChatRowItem>& items)
{
    QList<MessageListView::Row> rows;
    rows.reserve(items.size());
    for (const ChatRowItem& item : items) {
        auto inputs = std::make_shared<ChatRowCellInputs>();
        inputs->item = item;
        inputs->title = QStringLiteral("Mira");
        MessageListView::Row row;
        row.id = item.scrollId();
        row.inputs = inputs;
        row.estimate = 40 + 22 * int(item.message() ? item.message()->content.size() / 90 + 1 : 1);
        row.make = [inputs] { return new ChatRowCell(*inputs); };
        rows.append(std::move(row));
    }
    return rows;
}

QList<MessageListView::Row> listRows(const QList<ChatMessage>& messages)
{
    return listRows(DerivedRowsStore::derive(messages, ChatSurface::solo).rows);
}

// The rows the transcript draws: every message derived, the newest `window` rows kept.
QList<MessageListView::Row> windowedRows(const QList<ChatMessage>& messages, int window,
                                         QList<ChatRowItem>* unwindowed = nullptr)
{
    DerivedRowsBox box = DerivedRowsStore::derive(messages, ChatSurface::solo);
    QList<MessageListView::Row> rows =
        listRows(MessageListRules::drawnRows(box.rows, ChatSurface::solo, false, window, {}));
    if (unwindowed)
        *unwindowed = std::move(box.rows);
    return rows;
}

void paint(QWidget& widget, QImage& frame)
{
    widget.render(&frame);
}

struct Percentiles {
    double median = 0;
    double p99 = 0;
};

Percentiles percentiles(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    if (samples.empty())
        return {};
    return {samples[samples.size() / 2], samples[std::min(samples.size() - 1, size_t(samples.size() * 0.99))]};
}

std::map<std::string, double> figures;

void openYardstick(benchmark::State& state)
{
    const QList<ChatMessage> messages = conversation(5000);
    QImage frame(viewportSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QListWidget list;
        list.resize(viewportSize);
        list.show();
        for (const ChatMessage& m : messages)
            list.addItem(m.content.section(QLatin1Char('\n'), 0, 0));
        list.scrollToBottom();
        paint(list, frame);
    }
}

void open(benchmark::State& state)
{
    const QList<ChatMessage> messages = conversation(5000);
    QImage frame(viewportSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        MessageListView list;
        list.resize(viewportSize);
        list.setRows(windowedRows(messages, 24));
        list.scrollToBottom();
        paint(list, frame);
    }
}

// Deriving the rows of 5,000 messages alone: the part of opening that precedes the window.
void derive(benchmark::State& state)
{
    const QList<ChatMessage> messages = conversation(5000);
    for (auto _ : state)
        benchmark::DoNotOptimize(DerivedRowsStore::derive(messages, ChatSurface::solo));
}

// Ten older pages of 50 arrive in an open chat while the reader is at its top: each is
// derived with the rest, a growth step of it revealed, laid out and painted.
void olderPages(benchmark::State& state)
{
    const QList<ChatMessage> all = conversation(550);
    QImage frame(viewportSize, QImage::Format_ARGB32_Premultiplied);
    std::vector<double> pages;
    for (auto _ : state) {
        state.PauseTiming();
        QList<ChatMessage> messages = all.mid(all.size() - 50);
        int window = 24;
        MessageListView list;
        list.resize(viewportSize);
        QList<ChatRowItem> unwindowed;
        list.setRows(windowedRows(messages, window, &unwindowed));
        list.verticalScrollBar()->setValue(0);
        paint(list, frame);
        window = int(unwindowed.size()); // every loaded row shown: the next reveal needs a page
        list.setRows(windowedRows(messages, window));
        list.verticalScrollBar()->setValue(0);
        state.ResumeTiming();
        QElapsedTimer timer;
        for (int page = 0; page < 10; ++page) {
            timer.start();
            messages = all.mid(all.size() - 50 * (page + 2), 50) + messages;
            const DerivedRowsBox box = DerivedRowsStore::derive(messages, ChatSurface::solo);
            window += ChatRenderBatchPlanner::earlierBatchCount(box.rows, window);
            list.setRows(listRows(MessageListRules::drawnRows(box.rows, ChatSurface::solo, false, window, {})));
            paint(list, frame);
            pages.push_back(timer.nsecsElapsed() / 1e6);
            window = int(box.rows.size());
            list.verticalScrollBar()->setValue(0);
        }
    }
    const Percentiles p = percentiles(pages);
    state.counters["median_ms"] = p.median;
    state.counters["p99_ms"] = p.p99;
    figures["olderPages.median"] = p.median;
    figures["olderPages.max"] = *std::max_element(pages.begin(), pages.end());
}

void scrollFrames(benchmark::State& state, QAbstractScrollArea& list, const char* name)
{
    QImage frame(viewportSize, QImage::Format_ARGB32_Premultiplied);
    QScrollBar* bar = list.verticalScrollBar();
    std::vector<double> frames;
    for (auto _ : state) {
        bar->setValue(bar->maximum());
        paint(list, frame);
        QElapsedTimer timer;
        while (bar->value() > 0) {
            timer.start();
            bar->setValue(bar->value() - 120);
            paint(list, frame);
            frames.push_back(timer.nsecsElapsed() / 1e6);
        }
    }
    const Percentiles p = percentiles(frames);
    state.counters["median_ms"] = p.median;
    state.counters["p99_ms"] = p.p99;
    state.counters["frames"] = double(frames.size());
    figures[std::string(name) + ".median"] = p.median;
    figures[std::string(name) + ".p99"] = p.p99;
}

void scrollYardstick(benchmark::State& state)
{
    QListWidget list;
    list.resize(viewportSize);
    list.show();
    list.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    for (const ChatMessage& m : conversation(2000))
        list.addItem(m.content.section(QLatin1Char('\n'), 0, 0));
    QCoreApplication::processEvents(); // the view lays its items out later
    scrollFrames(state, list, "scrollYardstick");
}

void scroll(benchmark::State& state)
{
    MessageListView list;
    list.resize(viewportSize);
    list.setRows(listRows(conversation(2000)));
    scrollFrames(state, list, "scroll");
}

// The list as the transcript shows it at rest: no native scroll bar (the transcript's tick
// bar overlay shows only while it scrolls), so a frame at the end paints rows alone.
void likeTheTranscript(MessageListView& list)
{
    list.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// As the transcript does it: the store derives the appended message alone, the newest 24
// rows are drawn, and the rows that stay keep their inputs (compared by pointer).
void append(benchmark::State& state)
{
    QList<ChatMessage> messages = conversation(5000);
    DerivedRowsStore store;
    qint64 version = 0;
    QHash<qint64, MessageListView::Row> made;
    const auto drawn = [&] {
        const auto box = store.derivedRows(QStringLiteral("a1"), QStringLiteral("Mira"), ChatSurface::solo, messages,
                                           ++version);
        QList<MessageListView::Row> rows;
        for (const ChatRowItem& item : MessageListRules::drawnRows(box->rows, ChatSurface::solo, false, 24, {})) {
            auto it = made.find(item.scrollId());
            if (it == made.end())
                it = made.insert(item.scrollId(), listRows(QList<ChatRowItem>{item}).constFirst());
            rows.append(*it);
        }
        return rows;
    };
    MessageListView list;
    likeTheTranscript(list);
    list.resize(viewportSize);
    list.setRows(drawn());
    list.scrollToBottom();
    QImage frame(viewportSize, QImage::Format_ARGB32_Premultiplied);
    paint(list, frame);
    qint64 next = messages.size() + 1;
    // Where each append's time goes: deriving and choosing the drawn rows, placing them
    // (the new row made and measured), painting the frame.
    std::vector<double> deriving, placing, painting;
    QElapsedTimer timer;
    for (auto _ : state) {
        ChatMessage m = messages.at(int(next % 4));
        m.id = next++;
        messages.append(m);
        timer.start();
        QList<MessageListView::Row> rows = drawn();
        deriving.push_back(timer.nsecsElapsed() / 1e6);
        timer.start();
        list.setRows(std::move(rows));
        placing.push_back(timer.nsecsElapsed() / 1e6);
        timer.start();
        paint(list, frame);
        painting.push_back(timer.nsecsElapsed() / 1e6);
    }
    state.counters["derive_ms"] = percentiles(deriving).median;
    state.counters["place_ms"] = percentiles(placing).median;
    state.counters["paint_ms"] = percentiles(painting).median;
}

double residentMB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

void residentGrowth()
{
    const double before = residentMB();
    {
        const QList<ChatMessage> messages = conversation(10000);
        QList<MessageListView::Row> rows = listRows(messages);
        MessageListView list;
        list.resize(viewportSize);
        list.setRows(rows.mid(rows.size() - 2000));
        QImage frame(viewportSize, QImage::Format_ARGB32_Premultiplied);
        QScrollBar* bar = list.verticalScrollBar();
        while (bar->value() > 0) {
            bar->setValue(bar->value() - 900);
            paint(list, frame);
        }
        figures["resident"] = residentMB() - before;
    }
}

BENCHMARK(openYardstick)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(open)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(derive)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(olderPages)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(scrollYardstick)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(scroll)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(append)->Unit(benchmark::kMillisecond)->Iterations(50);

// The frame alone, nothing changed: what painting the end of the chat costs.
void repaint(benchmark::State& state)
{
    MessageListView list;
    likeTheTranscript(list);
    list.resize(viewportSize);
    list.setRows(listRows(conversation(5000)));
    list.scrollToBottom();
    QImage frame(viewportSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        paint(list, frame);
}
BENCHMARK(repaint)->Unit(benchmark::kMillisecond)->Iterations(50);

class TimesReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> times; // milliseconds per iteration
    void ReportRuns(const std::vector<Run>& reports) override
    {
        for (const Run& run : reports)
            times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(reports);
    }
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AppFonts::registerBundled();
    // No favicon service: the benchmark measures layout and painting, not fetching.
    SiteFaviconSource::setServiceTemplate(QUrl(QStringLiteral("data:,none")));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Parse every message once, as a cached chat has been.
    {
        MessageListView warm;
        warm.resize(viewportSize);
        warm.setRows(listRows(conversation(4)));
    }
    TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    residentGrowth();

    const auto time = [&](const char* name) {
        for (const auto& [key, value] : reporter.times)
            if (key.rfind(name, 0) == 0 && (key.size() == std::strlen(name) || key[std::strlen(name)] == '/'))
                return value;
        return 0.0;
    };
    std::printf("open 5,000 messages to the first frame: %.2f ms (goal 50 ms), %.1f x the plain list; "
                "of which deriving the rows %.2f ms\n",
                time("open"), time("open") / std::max(time("openYardstick"), 1e-9), time("derive"));
    std::printf("older page of 50 applied to an open chat: median %.2f ms, slowest %.2f ms (goal 16 ms)\n",
                figures["olderPages.median"], figures["olderPages.max"]);
    std::printf("scroll 2,000 rows by 120 points: median %.2f ms (goal 8 ms), 99th percentile %.2f ms (goal 16 ms); "
                "plain list median %.2f ms, p99 %.2f ms\n",
                figures["scroll.median"], figures["scroll.p99"], figures["scrollYardstick.median"],
                figures["scrollYardstick.p99"]);
    std::printf("append one message to 5,000: %.3f ms (goal 2 ms), of which painting the unchanged frame %.3f ms\n",
                time("append"), time("repaint"));
    std::printf("resident growth, 10,000 messages, 2,000 rows in the window: %.1f MB (goal 150 MB)\n", figures["resident"]);
    return 0;
}
