// A directory of 394,315 agents (about 30 MB of JSON, under the reply cap) arriving from a
// loopback server and given to the directory model, the way the window loads it. Reported:
// the main thread's longest stall while the list arrives, is read and is taken by the model
// (a 1 ms timer on the main thread notes every gap between its ticks), beside two
// yardsticks from the same run: the same timer over an idle event loop, and the stall of
// reading the same bytes with QJsonDocument::fromJson on the main thread. For the longest
// gap of each, and for the gap in which the main thread worked longest, where its time went
// (from the kernel's counts for the thread): on a processor, waiting for one (a loaded
// machine), or blocked, with its page faults. Then what the decoded reply costs in memory,
// against the size of its body.
//
// Also: `bench_DirectoryLoad --agents=N` changes the size of the list.
#include "support/ScratchSettings.h"
#include "App/Shell/DirectoryWiring.h"
#include "support/ThreadClock.h"
#include "LocalServer.h"
#include "Models/Agents/AgentsListResponse.h"
#include "Net/Http/APIClient.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <malloc.h>
#include <sys/resource.h>
#include <time.h>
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

// What the calling thread was doing, from the kernel's own counts: time on a processor,
// time runnable but waiting for one, page faults and context switches.
struct ThreadTimes {
    double runMs = 0;
    double queuedMs = 0;
    long minorFaults = 0;
    long voluntarySwitches = 0;
    long forcedSwitches = 0;

    static ThreadTimes now()
    {
        ThreadTimes t;
        // The scheduler's own count, updated at its ticks: coarse, a few milliseconds.
        if (FILE* f = std::fopen("/proc/thread-self/schedstat", "r")) {
            unsigned long long run = 0;
            unsigned long long queued = 0;
            if (std::fscanf(f, "%llu %llu", &run, &queued) == 2)
                t.queuedMs = double(queued) / 1e6;
            std::fclose(f);
        }
        t.runMs = threadProcessorMs();
        // Faults and switches are counts, not times: the kernel's usage gives them exactly.
        struct rusage usage {};
        getrusage(RUSAGE_THREAD, &usage);
        t.minorFaults = usage.ru_minflt;
        t.voluntarySwitches = usage.ru_nvcsw;
        t.forcedSwitches = usage.ru_nivcsw;
        return t;
    }
};

// A gap between two ticks, split into where the main thread's time went.
struct Stall {
    double wallMs = 0;
    double runMs = 0;
    double queuedMs = 0;
    long minorFaults = 0;
    long voluntarySwitches = 0;
    long forcedSwitches = 0;
    // Neither on a processor nor queued for one: asleep on a lock or a disk read or, with no
    // switch in the gap, the virtual processor held up by its host. The queue's coarse count
    // leaves some of a wait for a processor here too.
    double blockedMs() const { return std::max(0.0, wallMs - runMs - queuedMs); }
};

// Notes the longest gap between the ticks of a 1 ms timer on the main thread, and how the
// thread spent it.
class StallWatch {
public:
    StallWatch()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_clock.start();
        m_last = ThreadTimes::now();
        m_timer.start();
    }
    double longestMs()
    {
        tick();
        return m_longest.wallMs;
    }
    const Stall& longest() const { return m_longest; }
    // The gap with the most time on a processor: the longest stretch of work the thread did
    // between two ticks, whatever the machine's load added to it.
    const Stall& busiest() const { return m_busiest; }

private:
    void tick()
    {
        const double wall = double(m_clock.nsecsElapsed()) / 1e6;
        const ThreadTimes times = ThreadTimes::now();
        const Stall gap{wall - m_lastWall,
                        times.runMs - m_last.runMs,
                        times.queuedMs - m_last.queuedMs,
                        times.minorFaults - m_last.minorFaults,
                        times.voluntarySwitches - m_last.voluntarySwitches,
                        times.forcedSwitches - m_last.forcedSwitches};
        if (gap.wallMs > m_longest.wallMs)
            m_longest = gap;
        if (gap.runMs > m_busiest.runMs)
            m_busiest = gap;
        m_lastWall = wall;
        m_last = times;
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    double m_lastWall = 0;
    ThreadTimes m_last;
    Stall m_longest;
    Stall m_busiest;
};

void spin(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

std::map<std::string, Stall>& worstStalls()
{
    static std::map<std::string, Stall> stalls;
    return stalls;
}

std::map<std::string, Stall>& busiestStalls()
{
    static std::map<std::string, Stall> stalls;
    return stalls;
}

void record(benchmark::State& state, const char* name, StallWatch& watch)
{
    const double stallMs = watch.longestMs();
    state.SetIterationTime(stallMs / 1000.0);
    results()[name] = std::max(results()[name], stallMs);
    if (stallMs >= worstStalls()[name].wallMs)
        worstStalls()[name] = watch.longest();
    if (watch.busiest().runMs >= busiestStalls()[name].runMs)
        busiestStalls()[name] = watch.busiest();
}

// ---- Yardsticks -------------------------------------------------------------------------

void BM_IdleLoopStall(benchmark::State& state)
{
    for (auto _ : state) {
        StallWatch watch;
        spin(500);
        record(state, "idle", watch);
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
        record(state, "fromJson", watch);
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
    server.script("GET", "/api/v2/ping", ScriptedReply{200, "{}"});
    server.start();
    APIClient api(QUrl(QString::fromStdString(server.baseURL())), cookieFile());
    // The first request of a process loads the network layer's TLS library (about 9 ms of
    // the main thread, loopback or not); in the app the sign-in has paid for it before the
    // directory loads.
    QCoro::waitFor(api.getRaw(QStringLiteral("api/v2/ping")));
    for (auto _ : state) {
        const size_t before = heapInUse();
        AgentListViewModel vm{DirectoryWiring::sidebarServices(api)};
        bool done = false;
        QObject::connect(&vm.directory(), &AgentDirectory::agentFetchFinished, [&done] { done = true; });
        StallWatch watch;
        vm.directory().load();
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        spin(20);
        if (vm.directory().agents().size() != agentCount())
            state.SkipWithError("the directory did not load");
        record(state, "load", watch);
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
    const auto describe = [](const char* name, const Stall& stall) {
        std::printf("  %-9s %6.1f ms: running %6.1f, waiting for a processor %6.1f, blocked %6.1f;"
                    " %ld page faults, %ld waits, %ld preemptions\n",
                    name, stall.wallMs, stall.runMs, stall.queuedMs, stall.blockedMs(), stall.minorFaults,
                    stall.voluntarySwitches, stall.forcedSwitches);
    };
    std::printf("where the main thread's time went in the longest stall of each:\n");
    for (const char* name : {"idle", "fromJson", "load"})
        describe(name, worstStalls()[name]);
    std::printf("the gap with the most work of the main thread (the machine's load left out):\n");
    for (const char* name : {"idle", "fromJson", "load"})
        describe(name, busiestStalls()[name]);
    std::printf("memory kept by the decoded reply:         %5.1f bytes per byte of its body\n", results()["kept"]);
    std::printf("memory held by the model after the load:  %5.1f bytes per byte of the body\n", results()["held"]);
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("the process's peak: %.0f MB (%.1f bytes per byte of the body)\n", double(usage.ru_maxrss) / 1024.0,
                double(usage.ru_maxrss) * 1024.0 / double(directoryBody().size()));
    return 0;
}
