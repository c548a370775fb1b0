/*
 * Runs the registered benchmarks and then judges the goals set beforehand, so a benchmark program
 * can fail like a test. Goals are collected in one shared list, which must be filled before
 * RunWithGoals is called. During the run a reporter prints the usual console output and keeps the
 * figures of each repetition by benchmark name. Afterwards each goal's values are looked up there
 * and their median is held against the limit. The exit code is 0 when all goals pass, 1 when one
 * fails and 2 for an unknown argument.
 */
#include "bench/support/BenchGoals.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

namespace bench {
namespace {

constexpr std::string_view kRepetitionsFlag = "--benchmark_repetitions";
constexpr const char* kDefaultRepetitions = "--benchmark_repetitions=5";

struct Goal {
    std::string title;
    // A ratio goal's two benchmarks, or a counter goal's benchmark and counter.
    std::string first;
    // The baseline that the first benchmark's time is divided by, or the counter's name when
    // isCounter is set.
    std::string second;
    bool isCounter = false;
    Bound bound = Bound::AtMost;
    double limit = 0.0;
};

std::vector<Goal>& Goals() {
    static std::vector<Goal> goals;
    return goals;
}

// What the repetitions of one benchmark measured, in running order.
struct Measurements {
    // Both lists grow together, so one index means the same repetition in each.
    std::vector<double> secondsPerIteration;
    std::vector<std::map<std::string, double>> counters;
};

// Prints as the console reporter does and keeps every repetition's figures.
class KeepingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Aggregate rows such as mean and median would distort the goal's own median, and a
            // run without iterations would divide by zero.
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) {
                continue;
            }
            // The key is the full name with its suffixes, such as "/iterations:1/real_time", and a
            // goal has to spell it the same way.
            Measurements& kept = measured_[run.benchmark_name()];
            kept.secondsPerIteration.push_back(run.real_accumulated_time /
                                               static_cast<double>(run.iterations));
            std::map<std::string, double> counters;
            for (const auto& [name, counter] : run.counters) {
                counters[name] = counter.value;
            }
            kept.counters.push_back(std::move(counters));
        }
    }

    [[nodiscard]] const Measurements* Find(const std::string& name) const {
        const auto found = measured_.find(name);
        return found == measured_.end() ? nullptr : &found->second;
    }

private:
    std::map<std::string, Measurements> measured_;
};

// The goal's value in each repetition; none when a benchmark or counter it names is missing.
std::optional<std::vector<double>> Values(const Goal& goal, const KeepingReporter& reporter) {
    const Measurements* first = reporter.Find(goal.first);
    if (first == nullptr) {
        return std::nullopt;
    }
    std::vector<double> values;
    if (goal.isCounter) {
        for (const auto& counters : first->counters) {
            const auto found = counters.find(goal.second);
            if (found == counters.end()) {
                return std::nullopt;
            }
            values.push_back(found->second);
        }
        return values;
    }
    const Measurements* second = reporter.Find(goal.second);
    if (second == nullptr) {
        return std::nullopt;
    }
    // Pairs the repetitions in running order; if one side has 5 and the other 4, the fifth is left
    // out.
    const std::size_t count = std::min(first->secondsPerIteration.size(), second->secondsPerIteration.size());
    for (std::size_t index = 0; index < count; ++index) {
        values.push_back(first->secondsPerIteration[index] / second->secondsPerIteration[index]);
    }
    return values;
}

bool Report(const Goal& goal, const KeepingReporter& reporter) {
    const char* sign = goal.bound == Bound::AtMost ? "<=" : ">=";
    std::optional<std::vector<double>> values = Values(goal, reporter);
    // A benchmark left out by a filter also ends here, so a filtered run fails the goals that name
    // it.
    if (!values || values->empty()) {
        std::printf("FAIL  %s: not measured (%s, %s)\n", goal.title.c_str(), goal.first.c_str(),
                    goal.second.c_str());
        return false;
    }
    std::ranges::sort(*values);
    // With an even count this is the upper of the two middle values: of 4 sorted values, the
    // third.
    const double median = (*values)[values->size() / 2];
    const bool passed = goal.bound == Bound::AtMost ? median <= goal.limit : median >= goal.limit;
    std::printf("%s  %s: %.3g (min %.3g, max %.3g over %zu runs), goal %s %.3g\n", passed ? "PASS" : "FAIL",
                goal.title.c_str(), median, values->front(), values->back(), values->size(), sign,
                goal.limit);
    return passed;
}

} // namespace

void AddRatioGoal(std::string title, std::string measured, std::string baseline, Bound bound, double limit) {
    Goals().push_back({std::move(title), std::move(measured), std::move(baseline), false, bound, limit});
}

void AddCounterGoal(std::string title, std::string benchmark, std::string counter, Bound bound,
                    double limit) {
    Goals().push_back({std::move(title), std::move(benchmark), std::move(counter), true, bound, limit});
}

int RunWithGoals(int argc, char** argv) {
    std::vector<char*> arguments(argv, argv + argc);
    const bool repetitionsGiven = std::ranges::any_of(arguments, [](const char* argument) {
        return std::string_view(argument).starts_with(kRepetitionsFlag);
    });
    // A named, writable string, because the argument list holds plain char pointers; it lives
    // until the benchmarks are done.
    std::string repetitions = kDefaultRepetitions;
    if (!repetitionsGiven) {
        // Goes in right after the program name, which must therefore be present.
        arguments.insert(arguments.begin() + 1, repetitions.data());
    }
    int count = static_cast<int>(arguments.size());
    // Takes the flags it knows out of the list and lowers the count, so what is left over is
    // unrecognised.
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) {
        return 2;
    }
    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nGoals\n");
    bool allPassed = true;
    for (const Goal& goal : Goals()) {
        // Report is called first, so that each goal is printed even after one has failed.
        allPassed = Report(goal, reporter) && allPassed;
    }
    return allPassed ? 0 : 1;
}

} // namespace bench
