#pragma once

#include <string>

// Goals of a benchmark program, each measured against a baseline of the same run, so that a noisy machine
// moves both sides alike. A program registers its goals and ends with `return bench::RunWithGoals(argc,
// argv);` in place of BENCHMARK_MAIN(): the benchmarks run repeated (5 times unless
// --benchmark_repetitions says otherwise), then every goal is printed with the min, median and max of its
// value over the repetitions and PASS or FAIL by its median. The program fails when a goal fails or names
// a benchmark that did not run.
namespace bench {

enum class Bound { AtMost, AtLeast };

// The time per iteration of `measured` divided by that of `baseline`, repetition by repetition. Names are
// benchmark names as printed ("BM_Timers/10000"). A throughput share, such as "at least 30 % of memcpy",
// is the baseline's speed over the measured one: swap the two and bound it AtLeast.
void AddRatioGoal(std::string title, std::string measured, std::string baseline, Bound bound, double limit);

// A user counter of one benchmark, repetition by repetition (for figures that have no baseline, such as a
// delay percentile in milliseconds).
void AddCounterGoal(std::string title, std::string benchmark, std::string counter, Bound bound, double limit);

int RunWithGoals(int argc, char** argv);

} // namespace bench
