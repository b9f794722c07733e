// Opening a chat that holds one message built to freeze the window, as a misbehaving
// service could send it: 100,000 quote marks (100 KB), a 5 MB line without a space, a 10 MB
// message of words, 50,000 links, and a table of 10,000 columns. Each chat holds 30
// ordinary messages and the hostile one as its newest, opened as the transcript opens it
// (rows derived, the newest 24 drawn, the list shown at its end) with every cache cold;
// the event loop then runs for a second so that work put off past the first frame is
// measured too. What counts is the main thread's longest stall: the longest time between
// two turns of its event loop, the opening itself included.
//
// The yardstick, measured in the same run the same way, is the same chat with an ordinary
// message in the hostile one's place. After the run the program prints each stall beside
// the 50 ms goal, the yardstick and their ratio, and what the process grew by.
#include "Models/Chat/ChatMessage.h"
#include "Models/Transcript/DerivedRowsStore.h"
#include "Models/Transcript/MessageListRules.h"
#include "ViewModels/Media/SiteFaviconSource.h"
#include "ViewModels/Transcript/ChatRowCellInputs.h"
#include "Views/Transcript/ChatRowCell.h"
#include "Views/Transcript/MessageListView.h"
#include "Views/Transcript/TickScrollBarOverlay.h"
#include "Views/Widgets/AppFonts.h"
#include "support/ColdViewCaches.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <unistd.h>

namespace {

constexpr QSize viewportSize(760, 900);
constexpr int settleMs = 1000;

QString quoteMarks()
{
    return QString(100000, u'>') + QStringLiteral(" the innermost words");
}

QString longLine()
{
    QString line;
    line.reserve(5 * 1024 * 1024);
    while (line.size() < 5 * 1024 * 1024)
        line += QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789");
    return line;
}

QString manyWords()
{
    QString text;
    text.reserve(10 * 1024 * 1024 + 64);
    while (text.size() < 10 * 1024 * 1024)
        text += QStringLiteral("lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod ");
    return text;
}

QString manyLinks()
{
    QString text;
    for (int i = 0; i < 50000; ++i)
        text += QStringLiteral("https://site%1.example/page ").arg(i);
    return text;
}

QString wideTable()
{
    constexpr int columns = 10000;
    QString header = QStringLiteral("|");
    QString rule = QStringLiteral("|");
    QString row = QStringLiteral("|");
    for (int c = 0; c < columns; ++c) {
        header += QStringLiteral(" column %1 |").arg(c);
        rule += QStringLiteral("---|");
        row += QStringLiteral(" value %1 |").arg(c);
    }
    return header + u'\n' + rule + u'\n' + row + u'\n' + row + u'\n' + row;
}

QString ordinary()
{
    return QStringLiteral("Here is the summary you asked for:\n\n- **Revenue** grew 12% month over month.\n- Churn "
                          "stayed flat at 2.1%.\n- Two enterprise deals moved to the contract stage.");
}

QList<ChatMessage> chatWith(const QString& newest)
{
    QList<ChatMessage> out;
    for (int i = 0; i < 30; ++i) {
        ChatMessage m;
        m.id = i + 1;
        m.role = i % 2 ? QStringLiteral("user") : QStringLiteral("assistant");
        m.content = i % 2 ? QStringLiteral("Can you look into the numbers for March? (#%1)").arg(i) : ordinary();
        m.createdAt = QStringLiteral("2026-03-01T09:%1:00Z").arg(i, 2, 10, QLatin1Char('0'));
        out.append(m);
    }
    ChatMessage last;
    last.id = 31;
    last.role = QStringLiteral("assistant");
    last.content = newest;
    last.createdAt = QStringLiteral("2026-03-01T10:00:00Z");
    out.append(last);
    return out;
}

QList<MessageListView::Row> drawnRows(const QList<ChatMessage>& messages)
{
    const DerivedRowsBox box = DerivedRowsStore::derive(messages, ChatSurface::solo);
    QList<MessageListView::Row> rows;
    for (const ChatRowItem& item : MessageListRules::drawnRows(box.rows, ChatSurface::solo, false, 24, {})) {
        auto inputs = std::make_shared<ChatRowCellInputs>();
        inputs->item = item;
        inputs->title = QStringLiteral("Mira");
        MessageListView::Row row;
        row.id = item.scrollId();
        row.inputs = inputs;
        row.make = [inputs] { return new ChatRowCell(*inputs); };
        rows.append(std::move(row));
    }
    return rows;
}



double residentMB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

struct Opening {
    double longestStallMs = 0;
    double growthMB = 0;
};

// Opens the chat from inside the event loop and lets the loop run; a timer that fires on
// every turn of the loop measures the time between turns.
Opening openChat(const QList<ChatMessage>& messages)
{
    ColdCaches::clearAll();
    const double before = residentMB();
    Opening result;
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longest = 0;
    QTimer turn;
    turn.setInterval(0);
    QObject::connect(&turn, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    auto list = std::make_unique<MessageListView>();
    // As the transcript has it: its scroll bar lies over the rows and never narrows them.
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setTrailingInset(TickScrollBarOverlay::trailingInset());
    list->resize(viewportSize);
    QTimer::singleShot(0, [&] {
        list->setRows(drawnRows(messages));
        list->scrollToBottom();
        list->show();
    });
    turn.start();
    last = clock.nsecsElapsed();
    QEventLoop loop;
    QTimer::singleShot(settleMs, &loop, &QEventLoop::quit);
    loop.exec();
    turn.stop();
    result.longestStallMs = double(longest) / 1e6;
    result.growthMB = residentMB() - before;
    list.reset();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return result;
}

std::map<std::string, Opening> figures;

void open(benchmark::State& state, const std::string& name, QString (*make)())
{
    const QList<ChatMessage> messages = chatWith(make());
    Opening worst;
    for (auto _ : state) {
        const Opening one = openChat(messages);
        worst.longestStallMs = std::max(worst.longestStallMs, one.longestStallMs);
        worst.growthMB = std::max(worst.growthMB, one.growthMB);
    }
    state.counters["longest_stall_ms"] = worst.longestStallMs;
    state.counters["growth_MB"] = worst.growthMB;
    figures[name] = worst;
}

void yardstick(benchmark::State& state) { open(state, "ordinary", ordinary); }
void quotes(benchmark::State& state) { open(state, "100,000 quote marks", quoteMarks); }
void line(benchmark::State& state) { open(state, "a 5 MB line without spaces", longLine); }
void words(benchmark::State& state) { open(state, "10 MB of words", manyWords); }
void links(benchmark::State& state) { open(state, "50,000 links", manyLinks); }
void table(benchmark::State& state) { open(state, "a table of 10,000 columns", wideTable); }

BENCHMARK(yardstick)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(quotes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(line)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(words)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(links)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(table)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AppFonts::registerBundled();
    // No favicon service: the benchmark measures the main thread, not fetching.
    SiteFaviconSource::setServiceTemplate(QUrl(QStringLiteral("data:,none")));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto found = figures.find("ordinary");
    if (found == figures.end())
        return 0;
    const Opening base = found->second;
    std::printf("opening a chat, longest main-thread stall (goal 50 ms); yardstick: the same chat with an ordinary "
                "message, %.1f ms\n",
                base.longestStallMs);
    for (const auto& [name, figure] : figures) {
        if (name == "ordinary")
            continue;
        std::printf("  %-28s %8.1f ms = %6.1f x the ordinary chat; grew %.0f MB (ordinary %.0f MB)\n", name.c_str(),
                    figure.longestStallMs, figure.longestStallMs / std::max(base.longestStallMs, 1e-9),
                    figure.growthMB, base.growthMB);
    }
    return 0;
}
