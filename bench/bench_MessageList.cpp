// The message list at chat lengths that matter, holding what employees write (reports with
// sources, tables, code, long prose, Russian, steps and cards: support/RealisticChat),
// offscreen, every frame painted into an image, the rows derived and windowed as the
// transcript does it (TranscriptWindow, in Transcript below):
//  - open cold: a chat of 5,000 messages opened for the first time in the process (every
//    cache the process keeps per message cleared before each pass: classifications, parsed
//    Markdown, decorated runs, laid-out heights) to its first painted frame at its end;
//  - open warm: the same chat opened again, the caches kept;
//  - derive cold and warm: the part of opening that chooses the rows, alone;
//  - older pages: ten older pages of 50 put in front of an open chat whose reader is at its
//    top, each derived with the rest, a growth step revealed, laid out and painted;
//  - scroll: 2,000 rows in a shown window, scrolled upwards in 120-point steps, each step
//    laid out and drawn as the event loop draws it (what is drawn moves, what came into view
//    is drawn; median and 99th percentile per frame);
//  - scroll while pages load: the reader scrolls up from the end of a chat whose older
//    pages arrive as the top comes near (a page of 50 whenever at most 12 rows are hidden,
//    a growth step revealed on every frame near the top), until 2,000 rows are shown; every
//    frame counts, those with a page or a reveal in them included;
//  - a frame is timed to the end of its paint (what the reader then sees); what it leaves for
//    idle time (rows made ahead, in slices of a few milliseconds) runs between frames, timed
//    apart: the longest slice is printed beside the frames (a step arriving during a slice
//    waits for its end);
//  - in the older pages and both scrolls the messages are warmed as the chat model warms
//    them off the main thread when history and pages arrive (classified, answers parsed),
//    and that warming is not counted in the frames;
//  - append: one more message at the end of a 5,000-message chat, laid out and painted;
//  - resident memory: the peak of a fresh process that opens 10,000 messages and scrolls
//    through 2,000 rows of them, beside the peak of a fresh process that shows the same
//    messages in a QListWidget (VmHWM, the whole process).
// The yardstick, measured in the same run, is a QListWidget holding the same messages as
// plain one-line items: opened to its first frame, scrolled the same way, its process's peak.
// Qt's own font set-up is warmed before the run (a real process has drawn its windows
// before a chat opens): cold means cold for what the transcript keeps, not for Qt.
// Times are wall-clock per pass; the summary also gives the CPU time of the open passes,
// which a loaded machine spoils less.
#include "Models/Chat/ChatMessage.h"
#include "Models/Transcript/ChatRenderBatchPlanner.h"
#include "Models/Transcript/DerivedRowsStore.h"
#include "Models/Markdown/MarkdownRenderCache.h"
#include "Models/Transcript/MessageRenderCache.h"
#include "Models/Transcript/MessagePresentationResolver.h"
#include "Models/Transcript/MessageListRules.h"
#include "Models/Transcript/TranscriptWindow.h"
#include "ViewModels/Media/SiteFaviconSource.h"
#include "ViewModels/Transcript/ChatRowCellInputs.h"
#include "ViewModels/Transcript/ChatRowCells.h"
#include "Views/Transcript/ChatRowCell.h"
#include "Views/Transcript/ChatTranscriptView.h"
#include "Views/Transcript/MessageListView.h"
#include "Views/Widgets/AppFonts.h"
#include "support/ColdViewCaches.h"
#include "support/RealisticChat.h"
#include "support/ThreadClock.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QProcess>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

constexpr QSize viewportSize(760, 900);
constexpr int openLength = 5000;
const QString partner = QStringLiteral("agent-1");
const QString partnerName = QStringLiteral("Mira");

const QList<ChatMessage>& chat(int count)
{
    static std::map<int, QList<ChatMessage>> made;
    auto it = made.find(count);
    if (it == made.end())
        it = made.emplace(count, RealisticChat::realisticChat(count)).first;
    return it->second;
}

// The transcript of one chat as the message list model keeps it: the store, the render
// window, the drawn rows and each row's cell inputs (ChatRowCells: kept while the row's item
// and state are unchanged, so that the list keeps the row's widget and height).
class Transcript {
public:
    explicit Transcript(int window = 24) : m_window(window) {}

    int window() const { return m_window; }
    void setWindow(int window) { m_window = window; }
    qsizetype unwindowed() const { return m_unwindowed; }
    int growthStep() const { return ChatRenderBatchPlanner::earlierBatchCount(m_derived.unwindowed, m_window); }

    // The rows the list draws for the messages (the newest `window` rows). As the chat model
    // counts them, the messages have a new version only when they changed (a reveal alone
    // keeps it).
    QList<MessageListView::Row> rows(const QList<ChatMessage>& messages)
    {
        if (messages.constData() != m_messages.constData() || messages.size() != m_messages.size()) {
            m_messages = messages;
            ++m_version;
        }
        // As the model does, the last build's rows are let go first (the store then changes
        // its lists in place).
        m_derived = {};
        m_box.reset();
        m_derived = TranscriptWindow::rows(m_store, partner, partnerName, ChatSurface::solo, messages, m_version,
                                           m_window, false);
        m_box = m_derived.box;
        m_unwindowed = m_derived.unwindowed.size();
        const QList<ChatRowItem> drawn =
            MessageListRules::drawnRows(m_derived.unwindowed, ChatSurface::solo, false, m_window, {});
        ChatRowCellInputs shared;
        shared.title = partnerName;
        m_cells.update(drawn, shared, [this](const QList<ChatRowItem>& rows, qsizetype index) {
            ChatRowState state;
            if (const ChatMessage* message = rows.at(index).message())
                if (const auto spend = m_box->spendByMessageId.constFind(message->id);
                    spend != m_box->spendByMessageId.constEnd())
                    state.spendLabel = *spend;
            return state;
        });
        QList<MessageListView::Row> rows;
        rows.reserve(drawn.size());
        for (qsizetype i = 0; i < drawn.size(); ++i) {
            const std::shared_ptr<const ChatRowCellInputs>& cell = m_cells.cells().at(i);
            MessageListView::Row row;
            row.id = drawn.at(i).scrollId();
            row.inputs = cell;
            row.estimate = ChatTranscriptView::estimateFor(drawn.at(i));
            row.make = [cell] { return new ChatRowCell(*cell); };
            rows.append(std::move(row));
        }
        return rows;
    }

private:
    DerivedRowsStore m_store;
    TranscriptWindow::Rows m_derived;
    std::shared_ptr<const DerivedRowsBox> m_box;
    ChatRowCells m_cells;
    QList<ChatMessage> m_messages;
    qint64 m_version = 0;
    int m_window;
    qsizetype m_unwindowed = 0;
};

// What the chat model does off the main thread when history or an older page arrives:
// every message classified, the employee's answers parsed into the Markdown cache.
void warmAsTheChatModelDoes(const QList<ChatMessage>& messages)
{
    for (const ChatMessage& message : messages)
        MessagePresentationResolver::cachedResolve(message, ChatSurface::solo);
    MessageRenderCache::prewarm(MarkdownRenderCache::shared(), messages, ChatSurface::solo);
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

void listWidgetOf(QListWidget& list, const QList<ChatMessage>& messages)
{
    list.resize(viewportSize);
    list.show();
    for (const ChatMessage& m : messages)
        list.addItem(m.content.section(QLatin1Char('\n'), 0, 0));
}

void openYardstick(benchmark::State& state)
{
    const QList<ChatMessage>& messages = chat(openLength);
    QImage frame(viewportSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QListWidget list;
        listWidgetOf(list, messages);
        list.scrollToBottom();
        paint(list, frame);
    }
}

// Opening as the transcript opens: a fresh model's rows, the list set to them and shown at
// its end, the first frame painted.
void openOnce(const QList<ChatMessage>& messages, QImage& frame)
{
    Transcript transcript;
    MessageListView list;
    list.resize(viewportSize);
    list.setRows(transcript.rows(messages));
    list.scrollToBottom();
    paint(list, frame);
}

void openCold(benchmark::State& state)
{
    const QList<ChatMessage>& messages = chat(openLength);
    QImage frame(viewportSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        state.PauseTiming();
        ColdCaches::clearAll();
        state.ResumeTiming();
        openOnce(messages, frame);
    }
}

void openWarm(benchmark::State& state)
{
    const QList<ChatMessage>& messages = chat(openLength);
    QImage frame(viewportSize, QImage::Format_ARGB32_Premultiplied);
    openOnce(messages, frame);
    for (auto _ : state)
        openOnce(messages, frame);
}

// Choosing the rows of 5,000 messages alone: the part of opening that precedes the list.
void deriveCold(benchmark::State& state)
{
    const QList<ChatMessage>& messages = chat(openLength);
    for (auto _ : state) {
        state.PauseTiming();
        ColdCaches::clearModelCaches();
        state.ResumeTiming();
        Transcript transcript;
        benchmark::DoNotOptimize(transcript.rows(messages));
    }
}

void deriveWarm(benchmark::State& state)
{
    const QList<ChatMessage>& messages = chat(openLength);
    Transcript(24).rows(messages);
    for (auto _ : state) {
        Transcript transcript;
        benchmark::DoNotOptimize(transcript.rows(messages));
    }
}

void nextFrame();
void settle();
void idleGap(const MessageListView& list, std::vector<double>& slices, std::vector<double>& processor);

// Ten older pages of 50 arrive in an open chat shown in a window while the reader is at its
// top: each is derived with the rest, a growth step of it revealed and laid out, and the
// next frame drawn as the event loop draws it; then the event loop is idle for a frame's
// time, in which the rows made ahead are made in slices (timed apart from the page). Where
// a page's time goes: deriving and choosing the drawn rows (twice: the page, the reveal),
// placing them, the frame.
void olderPages(benchmark::State& state)
{
    const QList<ChatMessage>& all = chat(550);
    std::vector<double> pages, deriving, placing, painting, ranPages, slices, slicesRan;
    for (auto _ : state) {
        state.PauseTiming();
        QList<ChatMessage> messages = all.mid(all.size() - 50);
        warmAsTheChatModelDoes(messages);
        Transcript transcript;
        MessageListView list;
        list.resize(viewportSize);
        list.setRows(transcript.rows(messages));
        transcript.setWindow(int(transcript.unwindowed())); // every loaded row shown: the next reveal needs a page
        list.setRows(transcript.rows(messages));
        list.show();
        list.verticalScrollBar()->setValue(0);
        settle();
        state.ResumeTiming();
        QElapsedTimer timer;
        QElapsedTimer part;
        for (int page = 0; page < 10; ++page) {
            // The chat model warms a page off the main thread as it arrives.
            const QList<ChatMessage> arrived = all.mid(all.size() - 50 * (page + 2), 50);
            state.PauseTiming();
            warmAsTheChatModelDoes(arrived);
            state.ResumeTiming();
            timer.start();
            const double ran = threadProcessorMs();
            part.start();
            messages = arrived + messages;
            QList<MessageListView::Row> rows = transcript.rows(messages);
            double derived = part.nsecsElapsed() / 1e6;
            part.start();
            list.setRows(std::move(rows));
            double placed = part.nsecsElapsed() / 1e6;
            part.start();
            transcript.setWindow(transcript.window() + transcript.growthStep());
            rows = transcript.rows(messages);
            derived += part.nsecsElapsed() / 1e6;
            part.start();
            list.setRows(std::move(rows));
            placed += part.nsecsElapsed() / 1e6;
            part.start();
            nextFrame();
            painting.push_back(part.nsecsElapsed() / 1e6);
            pages.push_back(timer.nsecsElapsed() / 1e6);
            ranPages.push_back(threadProcessorMs() - ran);
            deriving.push_back(derived);
            placing.push_back(placed);
            state.PauseTiming();
            idleGap(list, slices, slicesRan);
            transcript.setWindow(int(transcript.unwindowed()));
            list.setRows(transcript.rows(messages));
            list.verticalScrollBar()->setValue(0);
            settle();
            state.ResumeTiming();
        }
    }
    const Percentiles p = percentiles(pages);
    state.counters["median_ms"] = p.median;
    state.counters["p99_ms"] = p.p99;
    state.counters["derive_ms"] = percentiles(deriving).median;
    state.counters["place_ms"] = percentiles(placing).median;
    state.counters["paint_ms"] = percentiles(painting).median;
    figures["olderPages.median"] = p.median;
    figures["olderPages.max"] = *std::max_element(pages.begin(), pages.end());
    figures["olderPages.ranMedian"] = percentiles(ranPages).median;
    figures["olderPages.ranMax"] = *std::max_element(ranPages.begin(), ranPages.end());
    figures["olderPages.longestSlice"] = slices.empty() ? 0 : *std::max_element(slices.begin(), slices.end());
    figures["olderPages.longestSliceRan"] =
        slicesRan.empty() ? 0 : *std::max_element(slicesRan.begin(), slicesRan.end());
}

void recordFrames(benchmark::State& state, const std::vector<double>& frames, const std::string& name)
{
    const Percentiles p = percentiles(frames);
    state.counters["median_ms"] = p.median;
    state.counters["p99_ms"] = p.p99;
    state.counters["frames"] = double(frames.size());
    figures[name + ".median"] = p.median;
    figures[name + ".p99"] = p.p99;
}

// One frame of a shown window, as the event loop makes it, to the end of its paint: the
// events waiting now are handled, among them the paint of what changed, drawn into the
// window's backing store (a scroll moves what is drawn and draws what came into view); the
// reader sees the frame then. What the frame set going for idle time (rows made ahead, on a
// zero timer) runs in the event loop's next pass, between frames: idleGap.
void nextFrame()
{
    QCoreApplication::sendPostedEvents();
}

// A window shown (or changed) before the timing starts, drawn as a pass of the event loop
// draws it: a window's first showing reaches it from the window system, which only the
// event loop's pass delivers.
void settle()
{
    QCoreApplication::processEvents();
}

// Between two steps the event loop is idle (idleGap, not counted in the frames); for a plain
// list that is one pass of the event loop.
void scrollFrames(benchmark::State& state, QAbstractScrollArea& list, const std::string& name)
{
    list.show();
    QScrollBar* bar = list.verticalScrollBar();
    auto* rows = qobject_cast<MessageListView*>(&list);
    std::vector<double> frames, slices, slicesRan;
    for (auto _ : state) {
        bar->setValue(bar->maximum());
        settle();
        QElapsedTimer timer;
        while (bar->value() > 0) {
            timer.start();
            bar->setValue(bar->value() - 120);
            nextFrame();
            frames.push_back(timer.nsecsElapsed() / 1e6);
            state.PauseTiming();
            if (rows)
                idleGap(*rows, slices, slicesRan);
            else
                QCoreApplication::processEvents();
            state.ResumeTiming();
        }
    }
    recordFrames(state, frames, name);
    figures[name + ".longestSlice"] = slices.empty() ? 0 : *std::max_element(slices.begin(), slices.end());
}

// The newest messages of the chat that make 2,000 rows.
QList<ChatMessage> messagesForRows(qsizetype wanted)
{
    const QList<ChatMessage>& all = chat(10000);
    qsizetype from = all.size();
    qsizetype step = 1000;
    while (from > 0) {
        from = std::max<qsizetype>(0, from - step);
        if (DerivedRowsStore::derive(all.mid(from), ChatSurface::solo).rows.size() >= wanted)
            break;
    }
    return all.mid(from);
}

void scrollYardstick(benchmark::State& state)
{
    QListWidget list;
    list.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    listWidgetOf(list, messagesForRows(2000));
    QCoreApplication::processEvents(); // the view lays its items out later
    scrollFrames(state, list, "scrollYardstick");
}

void scroll(benchmark::State& state)
{
    const QList<ChatMessage> messages = messagesForRows(2000);
    warmAsTheChatModelDoes(messages);
    Transcript transcript(2000);
    MessageListView list;
    list.resize(viewportSize);
    list.setRows(transcript.rows(messages));
    scrollFrames(state, list, "scroll");
}

// Between two of a reader's scroll steps the event loop is idle for a while: a reader
// scrolling on by wheel or keys gives at least a frame's time (16 ms) between steps. The
// list's idle slices (rows made ahead) run then, as many as fit in one frame's time, each
// timed: the longest is what a step arriving during a slice may wait.
// Each slice's time on the processor is kept beside its wall time (a loaded machine
// stretches the wall time by what it keeps the thread waiting).
void idleGap(const MessageListView& list, std::vector<double>& slices, std::vector<double>& processor)
{
    QElapsedTimer gap;
    gap.start();
    QElapsedTimer slice;
    while (list.rowsAhead() > 0 && gap.nsecsElapsed() < 16'000'000) {
        slice.start();
        const double ran = threadProcessorMs();
        QCoreApplication::processEvents();
        slices.push_back(slice.nsecsElapsed() / 1e6);
        processor.push_back(threadProcessorMs() - ran);
    }
}

// The reader scrolls up while older pages arrive, as the transcript fetches and reveals
// them: a page of 50 when the top is within 2,400 points and at most 12 rows are hidden, a
// growth step revealed on every frame whose viewport is within 1,200 points of the top;
// between two frames an idle gap (idleGap, not counted in the frames).
void scrollWhilePagesLoad(benchmark::State& state)
{
    const QList<ChatMessage>& all = chat(10000);
    std::vector<double> frames;
    std::vector<double> loading;
    std::vector<double> slices;
    std::vector<double> slicesRan;
    std::vector<double> loadingRan; // the processor time of the frames with a page or a reveal
    for (auto _ : state) {
        state.PauseTiming();
        qsizetype loaded = 50;
        QList<ChatMessage> messages = all.mid(all.size() - loaded);
        warmAsTheChatModelDoes(messages);
        Transcript transcript;
        MessageListView list;
        list.resize(viewportSize);
        list.setRows(transcript.rows(messages));
        list.scrollToBottom();
        list.show();
        settle();
        QScrollBar* bar = list.verticalScrollBar();
        state.ResumeTiming();
        QElapsedTimer timer;
        while (transcript.window() < 2000 && loaded < all.size()) {
            timer.start();
            const double ran = threadProcessorMs();
            double ms = 0;
            double warming = 0;
            bool busy = false;
            bar->setValue(bar->value() - 120);
            const qsizetype hidden = transcript.unwindowed() - transcript.window();
            if (bar->value() <= 2400 && hidden <= 12) {
                loaded += 50;
                const QList<ChatMessage> page = all.mid(all.size() - loaded, 50);
                // The chat model warms a page off the main thread as it arrives.
                ms += timer.nsecsElapsed() / 1e6;
                const double warmingFrom = threadProcessorMs();
                warmAsTheChatModelDoes(page);
                warming = threadProcessorMs() - warmingFrom;
                timer.start();
                messages = page + messages;
                list.setRows(transcript.rows(messages));
                busy = true;
            }
            if (bar->value() <= 1200 && transcript.growthStep() > 0) {
                transcript.setWindow(transcript.window() + transcript.growthStep());
                list.setRows(transcript.rows(messages));
                busy = true;
            }
            nextFrame();
            ms += timer.nsecsElapsed() / 1e6;
            frames.push_back(ms);
            if (busy) {
                loading.push_back(ms);
                loadingRan.push_back(threadProcessorMs() - ran - warming);
            }
            state.PauseTiming();
            idleGap(list, slices, slicesRan);
            state.ResumeTiming();
        }
    }
    recordFrames(state, frames, "scrollLoading");
    figures["scrollLoading.longestSlice"] = slices.empty() ? 0 : *std::max_element(slices.begin(), slices.end());
    figures["scrollLoading.slices"] = double(slices.size());
    figures["scrollLoading.longestSliceRan"] =
        slicesRan.empty() ? 0 : *std::max_element(slicesRan.begin(), slicesRan.end());
    figures["scrollLoading.busyRanP99"] = percentiles(loadingRan).p99;
    figures["scrollLoading.busyP99"] = percentiles(loading).p99;
    figures["scrollLoading.busyFrames"] = double(loading.size());
}

// The list as the transcript shows it at rest: no native scroll bar (the transcript's tick
// bar overlay shows only while it scrolls), so a frame at the end paints rows alone.
void likeTheTranscript(MessageListView& list)
{
    list.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// As the transcript does it: the store derives the appended message, the newest 24 rows are
// drawn, and the rows that stay keep their inputs; the list is shown and its next frame is
// drawn as the event loop draws it (what changed, into the window's backing store).
void append(benchmark::State& state)
{
    QList<ChatMessage> messages = chat(openLength);
    Transcript transcript;
    MessageListView list;
    likeTheTranscript(list);
    list.resize(viewportSize);
    list.setRows(transcript.rows(messages));
    list.scrollToBottom();
    list.show();
    settle();
    qint64 next = messages.constLast().id + 1;
    const QList<ChatMessage>& arrivals = chat(40);
    // Where each append's time goes: deriving and choosing the drawn rows, placing them
    // (the new row made and measured), drawing the frame.
    std::vector<double> deriving, placing, painting, appending;
    QElapsedTimer timer;
    QElapsedTimer whole;
    for (auto _ : state) {
        ChatMessage m = arrivals.at(int(next % arrivals.size()));
        m.id = next++;
        messages.append(m);
        whole.start();
        timer.start();
        QList<MessageListView::Row> rows = transcript.rows(messages);
        deriving.push_back(timer.nsecsElapsed() / 1e6);
        timer.start();
        list.setRows(std::move(rows));
        placing.push_back(timer.nsecsElapsed() / 1e6);
        timer.start();
        nextFrame();
        painting.push_back(timer.nsecsElapsed() / 1e6);
        appending.push_back(whole.nsecsElapsed() / 1e6);
    }
    state.counters["derive_ms"] = percentiles(deriving).median;
    state.counters["place_ms"] = percentiles(placing).median;
    state.counters["paint_ms"] = percentiles(painting).median;
    figures["append.median"] = percentiles(appending).median;
}

// The frame alone, drawn whole though nothing changed: what painting the end of the chat
// afresh costs (what an append would cost if it drew everything again).
void repaint(benchmark::State& state)
{
    Transcript transcript;
    MessageListView list;
    likeTheTranscript(list);
    list.resize(viewportSize);
    list.setRows(transcript.rows(chat(openLength)));
    list.scrollToBottom();
    QImage frame(viewportSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        paint(list, frame);
}

BENCHMARK(openYardstick)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(openCold)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(openWarm)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(deriveCold)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(deriveWarm)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(olderPages)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(scrollYardstick)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(scroll)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(scrollWhilePagesLoad)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(append)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(repaint)->Unit(benchmark::kMillisecond)->Iterations(50);

// ---- Resident memory, each in a process of its own ----------------------------------------

double peakResidentMB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').constFirst().toDouble() / 1024.0;
    return 0;
}

// What the child process does: hold 10,000 messages and show them, then print its peak.
int residentChild(const QByteArray& what)
{
    const QList<ChatMessage>& messages = chat(10000);
    QImage frame(viewportSize, QImage::Format_ARGB32_Premultiplied);
    if (what == "list") {
        Transcript transcript(2000);
        MessageListView list;
        list.resize(viewportSize);
        list.setRows(transcript.rows(messages));
        list.scrollToBottom();
        QScrollBar* bar = list.verticalScrollBar();
        while (bar->value() > 0) {
            bar->setValue(bar->value() - 900);
            paint(list, frame);
        }
    } else {
        QListWidget list;
        listWidgetOf(list, messages);
        list.scrollToBottom();
        paint(list, frame);
    }
    std::printf("%.1f\n", peakResidentMB());
    return 0;
}

double residentOf(const char* what)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--resident-child=") + QLatin1String(what)});
    if (!child.waitForFinished(600000))
        return 0;
    return child.readAllStandardOutput().trimmed().toDouble();
}

class TimesReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> times; // milliseconds per iteration, wall clock
    std::map<std::string, double> cpu;   // the same, CPU time of the process
    void ReportRuns(const std::vector<Run>& reports) override
    {
        for (const Run& run : reports) {
            times[run.benchmark_name()] = run.GetAdjustedRealTime();
            cpu[run.benchmark_name()] = run.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(reports);
    }
};

// Qt's fonts and glyphs, and the widgets' styles, once: a chat of another partner drawn.
void warmQt()
{
    const QList<ChatMessage> other = RealisticChat::realisticChat(60, 7u, 900000);
    MessageListView warm;
    warm.resize(viewportSize);
    Transcript transcript(60);
    warm.setRows(transcript.rows(other));
    QImage frame(viewportSize, QImage::Format_ARGB32_Premultiplied);
    QScrollBar* bar = warm.verticalScrollBar();
    for (bar->setValue(0); bar->value() < bar->maximum(); bar->setValue(bar->value() + 600))
        paint(warm, frame);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AppFonts::registerBundled();
    // No favicon service: the benchmark measures layout and painting, not fetching.
    SiteFaviconSource::setServiceTemplate(QUrl(QStringLiteral("data:,none")));
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--resident-child=", 17) == 0)
            return residentChild(QByteArray(argv[i] + 17));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    warmQt();
    TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto value = [](const std::map<std::string, double>& from, const char* name) {
        for (const auto& [key, v] : from)
            if (key.rfind(name, 0) == 0 && (key.size() == std::strlen(name) || key[std::strlen(name)] == '/'))
                return v;
        return 0.0;
    };
    const auto time = [&](const char* name) { return value(reporter.times, name); };
    const auto cpu = [&](const char* name) { return value(reporter.cpu, name); };
    const double yardstick = std::max(time("openYardstick"), 1e-9);
    std::printf("open 5,000 messages to the first frame, cold: %.2f ms (goal 50 ms), %.2f x the plain list (%.2f ms); "
                "CPU %.2f ms vs %.2f ms\n",
                time("openCold"), time("openCold") / yardstick, yardstick, cpu("openCold"), cpu("openYardstick"));
    std::printf("open 5,000 messages to the first frame, warm: %.2f ms, %.2f x the plain list; CPU %.2f ms\n",
                time("openWarm"), time("openWarm") / yardstick, cpu("openWarm"));
    std::printf("  of which choosing the rows: %.2f ms cold, %.2f ms warm\n", time("deriveCold"), time("deriveWarm"));
    std::printf("older page of 50 applied to an open chat: median %.2f ms, slowest %.2f ms (goal 16 ms); on the "
                "processor median %.2f ms, slowest %.2f ms; the idle slices after them, the longest %.2f ms (on the "
                "processor %.2f ms)\n",
                figures["olderPages.median"], figures["olderPages.max"], figures["olderPages.ranMedian"],
                figures["olderPages.ranMax"], figures["olderPages.longestSlice"], figures["olderPages.longestSliceRan"]);
    std::printf("scroll 2,000 rows by 120 points: median %.2f ms (goal 8 ms), 99th percentile %.2f ms (goal 16 ms), "
                "the longest idle slice between steps %.2f ms; plain list median %.2f ms, p99 %.2f ms\n",
                figures["scroll.median"], figures["scroll.p99"], figures["scroll.longestSlice"],
                figures["scrollYardstick.median"], figures["scrollYardstick.p99"]);
    std::printf("scroll up while older pages load, to 2,000 rows: median %.2f ms, 99th percentile %.2f ms (goal 16 ms); "
                "the %.0f frames with a page or a reveal: p99 %.2f ms (on the processor %.2f ms); between frames %.0f "
                "idle slices, the longest %.2f ms (on the processor %.2f ms)\n",
                figures["scrollLoading.median"], figures["scrollLoading.p99"], figures["scrollLoading.busyFrames"],
                figures["scrollLoading.busyP99"], figures["scrollLoading.busyRanP99"], figures["scrollLoading.slices"],
                figures["scrollLoading.longestSlice"], figures["scrollLoading.longestSliceRan"]);
    std::printf("append one message to 5,000: median %.3f ms, mean %.3f ms (goal 2 ms); the whole frame drawn afresh "
                "%.3f ms\n",
                figures["append.median"], time("append"), time("repaint"));
    const double list = residentOf("list");
    const double plain = residentOf("yardstick");
    std::printf("resident peak of a fresh process, 10,000 messages, 2,000 rows scrolled through: %.1f MB "
                "(goal 150 MB); the plain list's process %.1f MB (%.2f x)\n",
                list, plain, list / std::max(plain, 1e-9));
    return 0;
}
