// A directory of 394,315 agents (about 30 MB of JSON, under the reply cap) arriving from a
// loopback server and given to the directory model, the way the window loads it. Reported:
// the main thread's longest stall while the list arrives, is read and is taken by the model
// (a 1 ms timer on the main thread notes every gap between its ticks), beside two
// yardsticks from the same run: the same timer over an idle event loop, and the stall of
// reading the same bytes with QJsonDocument::fromJson on the main thread. Then what the
// decoded reply costs in memory, against the size of its body.
//
// Also: `bench_DirectoryLoad --agents=N` changes the size of the list.
#include "support/ScratchSettings.h"
#include "LocalServer.h"
#include "Models/Agents/AgentsListResponse.h"
#include "Net/Http/APIClient.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

int& agentCount()
{
    static int count = 394315;
    return count;
}

// About 80 bytes a record, as the directory of a very large account.
const std::string& directoryBody()
{
    static const std::string body = [] {
        std::string out;
        out.reserve(size_t(agentCount()) * 82 + 32);
        out += "{\"agents\":[";
        char record[160];
        for (int i = 0; i < agentCount(); ++i) {
            const int n = std::snprintf(record, sizeof record,
                                        "%s{\"id\":\"a-%07d\",\"name\":\"Agent %d\",\"agent_type\":\"employee\","
                                        "\"status\":\"active\"}",
                                        i == 0 ? "" : ",", i, i);
            out.append(record, size_t(n));
        }
        out += "],\"unread\":{}}";
        return out;
    }();
    return body;
}

std::map<std::string, double>& results()
{
    static std::map<std::string, double> values;
    return values;
}

QString& cookieFile()
{
    static QString path;
    return path;
}

// Notes the longest gap between the ticks of a 1 ms timer on the main thread.
class StallWatch {
public:
    StallWatch()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_longest = std::max(m_longest, m_clock.restart());
        });
        m_clock.start();
        m_timer.start();
    }
    double longestMs()
    {
        m_longest = std::max(m_longest, m_clock.restart());
        return double(m_longest);
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};

void spin(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

void record(benchmark::State& state, const char* name, double stallMs)
{
    state.SetIterationTime(stallMs / 1000.0);
    results()[name] = std::max(results()[name], stallMs);
}

// ---- Yardsticks -------------------------------------------------------------------------

void BM_IdleLoopStall(benchmark::State& state)
{
    for (auto _ : state) {
        StallWatch watch;
        spin(500);
        record(state, "idle", watch.longestMs());
    }
}

void BM_MainThreadFromJsonStall(benchmark::State& state)
{
    const QByteArray bytes = QByteArray::fromStdString(directoryBody());
    for (auto _ : state) {
        StallWatch watch;
        spin(20);
        QJsonDocument doc = QJsonDocument::fromJson(bytes);
        benchmark::DoNotOptimize(doc);
        spin(20);
        record(state, "fromJson", watch.longestMs());
    }
}

// The bytes the process holds now, once the allocator has given back what it can (every
// thread's arena: the load reads its reply on the thread pool).
size_t heapInUse()
{
    malloc_trim(0);
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return size_t(resident) * size_t(sysconf(_SC_PAGESIZE));
}

// ---- The directory load ------------------------------------------------------------------

void BM_DirectoryLoadStall(benchmark::State& state)
{
    LocalServer server;
    server.script("GET", "/api/v2/custom-agents", ScriptedReply{200, directoryBody()});
    server.start();
    APIClient api(QUrl(QString::fromStdString(server.baseURL())), cookieFile());
    for (auto _ : state) {
        const size_t before = heapInUse();
        AgentListViewModel vm(api);
        bool done = false;
        QObject::connect(&vm, &AgentListViewModel::agentFetchFinished, [&done] { done = true; });
        StallWatch watch;
        vm.load();
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        spin(20);
        if (vm.agents().size() != agentCount())
            state.SkipWithError("the directory did not load");
        record(state, "load", watch.longestMs());
        results()["held"] = double(heapInUse() - before) / double(directoryBody().size());
    }
}

// ---- Memory -------------------------------------------------------------------------------

// What a decoded reply holds beyond its body, and the most the heap grew while decoding it.
void BM_DecodedReplyMemory(benchmark::State& state)
{
    const QByteArray bytes = QByteArray::fromStdString(directoryBody());
    for (auto _ : state) {
        const size_t before = heapInUse();
        AgentsListResponse reply = APIClient::decode<AgentsListResponse>(bytes);
        const size_t after = heapInUse();
        benchmark::DoNotOptimize(reply);
        state.counters["kept_per_body_byte"] = double(after - before) / double(bytes.size());
        results()["kept"] = double(after - before) / double(bytes.size());
        state.SetIterationTime(0.001);
    }
}

BENCHMARK(BM_IdleLoopStall)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainThreadFromJsonStall)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectoryLoadStall)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodedReplyMemory)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--agents=", 9) == 0)
            agentCount() = std::max(1, std::atoi(argv[i] + 9));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    const ScratchSettings settingsDir("bench_DirectoryLoad");
    cookieFile() = settingsDir.filePath(QStringLiteral("cookies"));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const double mb = double(directoryBody().size()) / (1024.0 * 1024.0);
    std::printf("\n%d agents, %.1f MB of JSON; the main thread's longest stall:\n", agentCount(), mb);
    std::printf("  idle event loop (yardstick)                    %8.1f ms\n", results()["idle"]);
    std::printf("  QJsonDocument::fromJson on the main thread      %8.1f ms\n", results()["fromJson"]);
    std::printf("  the directory load, from request to model       %8.1f ms\n", results()["load"]);
    if (results()["idle"] > 0)
        std::printf("  load / idle: %.1fx   load / fromJson: %.2fx\n", results()["load"] / results()["idle"],
                    results()["load"] / std::max(1.0, results()["fromJson"]));
    std::printf("memory kept by the decoded reply:         %5.1f bytes per byte of its body\n", results()["kept"]);
    std::printf("memory held by the model after the load:  %5.1f bytes per byte of the body\n", results()["held"]);
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("the process's peak: %.0f MB (%.1f bytes per byte of the body)\n", double(usage.ru_maxrss) / 1024.0,
                double(usage.ru_maxrss) * 1024.0 / double(directoryBody().size()));
    return 0;
}
