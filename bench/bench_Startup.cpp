// Start to first painted frame: the app (signed out, empty settings) beside a bare Qt Widgets
// window of the same size (bench/StartupBareWindow.cpp), and the same bare window with the
// shared graphics contexts the web engine asks for (Qt::AA_ShareOpenGLContexts), and the same
// bare window linked with the other libraries the app loads at start (Qt Network, Svg and curl:
// loaded and relocated, never called), which tells what loading them costs apart from the
// app's own work. Each is a fresh process started with --exit-after-first-frame, so the time
// from starting it to reaping it is its start to first frame, its processor time (user and
// system) what that cost apart from waiting for a processor, and its peak resident memory
// what it held at that frame. They run in turn, one of each per iteration (rounds keep the
// ratios meaningful while the machine's speed drifts), after one unmeasured round; the
// program prints the medians and the ratios to the bare window at the end.
//
// Run it under the platform to be measured: QT_QPA_PLATFORM=offscreen, or inside xvfb-run
// for X11 (the app's graphics integration then loads for real).
// --rounds=N sets the number of rounds (default 15).
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

int& rounds()
{
    static int count = 15;
    return count;
}

struct Program {
    const char* name;
    std::vector<std::string> arguments;
};

const std::vector<Program>& programs()
{
    static const std::vector<Program> all = {
        {"app", {ORVANE_APP_PATH, "--exit-after-first-frame"}},
        {"bare window", {ORVANE_BARE_WINDOW_PATH, "--exit-after-first-frame"}},
        {"bare window, shared GL contexts", {ORVANE_BARE_WINDOW_PATH, "--exit-after-first-frame", "--share-opengl-contexts"}},
        {"bare window, the app's libraries", {ORVANE_BARE_WINDOW_LIBRARIES_PATH, "--exit-after-first-frame"}},
    };
    return all;
}

struct Run {
    double seconds = 0;
    // User and system time of the process: on a loaded machine, what it cost apart from
    // its waits for a processor.
    double cpuSeconds = 0;
    double peakMiB = 0;
    bool ok = false;
};

// The environment of every run: this one, with settings, data and caches in a scratch
// folder, so no run reads the machine's preferences or one run's files the next.
std::vector<std::string> environmentIn(const QString& scratch)
{
    std::vector<std::string> out;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        if (entry.rfind("XDG_CONFIG_HOME=", 0) == 0 || entry.rfind("XDG_DATA_HOME=", 0) == 0
            || entry.rfind("XDG_CACHE_HOME=", 0) == 0)
            continue;
        out.push_back(entry);
    }
    const std::string base = QDir(scratch).absolutePath().toStdString();
    out.push_back("XDG_CONFIG_HOME=" + base + "/config");
    out.push_back("XDG_DATA_HOME=" + base + "/data");
    out.push_back("XDG_CACHE_HOME=" + base + "/cache");
    return out;
}

Run runOnce(const Program& program, const std::vector<std::string>& environment)
{
    std::vector<char*> argv;
    for (const std::string& a : program.arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : environment)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    Run run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        std::fprintf(stderr, "bench_Startup: cannot start %s: %s\n", argv[0], std::strerror(spawned));
        return run;
    }
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakMiB = double(usage.ru_maxrss) / 1024.0;
    run.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!run.ok)
        std::fprintf(stderr, "bench_Startup: %s did not leave cleanly (status %d)\n", program.name, status);
    return run;
}

std::map<std::string, std::vector<Run>>& runs()
{
    static std::map<std::string, std::vector<Run>> all;
    return all;
}

void BM_StartToFirstFrame(benchmark::State& state)
{
    QTemporaryDir scratch;
    const std::vector<std::string> environment = environmentIn(scratch.path());
    for (const Program& program : programs())
        (void)runOnce(program, environment); // unmeasured: the page cache warms up
    for (auto _ : state) {
        double appSeconds = 0;
        for (const Program& program : programs()) {
            const Run run = runOnce(program, environment);
            if (!run.ok) {
                state.SkipWithError("a program did not reach its first frame");
                return;
            }
            runs()[program.name].push_back(run);
            if (&program == &programs().front())
                appSeconds = run.seconds;
        }
        state.SetIterationTime(appSeconds);
    }
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void printSummary()
{
    const std::vector<Run>& bare = runs()["bare window"];
    if (bare.empty())
        return;
    std::vector<double> bareSeconds, barePeak;
    for (const Run& r : bare) {
        bareSeconds.push_back(r.seconds);
        barePeak.push_back(r.peakMiB);
    }
    std::printf("start to first frame, medians of %zu rounds; yardstick: the bare window, %.3f s and %.1f MiB\n",
                bare.size(), median(bareSeconds), median(barePeak));
    for (const Program& program : programs()) {
        const std::vector<Run>& mine = runs()[program.name];
        std::vector<double> seconds, cpu, peak, timeRatio, cpuRatio, peakRatio;
        for (size_t i = 0; i < mine.size() && i < bare.size(); ++i) {
            seconds.push_back(mine[i].seconds);
            cpu.push_back(mine[i].cpuSeconds);
            peak.push_back(mine[i].peakMiB);
            timeRatio.push_back(mine[i].seconds / bare[i].seconds);
            cpuRatio.push_back(mine[i].cpuSeconds / std::max(1e-6, bare[i].cpuSeconds));
            peakRatio.push_back(mine[i].peakMiB / bare[i].peakMiB);
        }
        std::printf("  %-34s %7.3f s = %5.2f x   processor %6.1f ms = %5.2f x   peak %6.1f MiB = %5.2f x\n",
                    program.name, median(seconds), median(timeRatio), median(cpu) * 1000.0, median(cpuRatio),
                    median(peak), median(peakRatio));
    }
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--rounds=", 9) == 0)
            rounds() = std::max(1, std::atoi(argv[i] + 9));
        else
            rest.push_back(argv[i]);
    }
    int count = int(rest.size());
    benchmark::Initialize(&count, rest.data());
    if (benchmark::ReportUnrecognizedArguments(count, rest.data()))
        return 1;
    benchmark::RegisterBenchmark("start to first frame (app)", BM_StartToFirstFrame)
        ->Iterations(rounds())
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printSummary();
    return 0;
}
