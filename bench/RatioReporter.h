#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

// The console report of a benchmark program that also keeps each case's real time per
// iteration (in the case's own unit), so that the program can print a case against the
// yardstick measured in the same run once every case has run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    // A case's time per iteration; none when it did not run or failed.
    std::optional<double> time(const std::string& name) const
    {
        const auto found = m_times.find(name);
        return found == m_times.end() ? std::nullopt : std::optional(found->second);
    }

    // Both cases' times, when both ran and the yardstick took any time at all.
    struct Pair {
        double ours = 0;
        double yardstick = 0;
        double ratio() const { return ours / yardstick; }
    };
    std::optional<Pair> pair(const std::string& ours, const std::string& yardstick) const
    {
        const std::optional<double> a = time(ours);
        const std::optional<double> b = time(yardstick);
        if (!a || !b || *b <= 0)
            return std::nullopt;
        return Pair{*a, *b};
    }

private:
    std::map<std::string, double> m_times;
};
