#pragma once

// The benchmarks behind `./dev bench`. Each file registers its own and prints `name: value` lines; a figure that
// has a target comes with its yardstick, measured in the same run.

#include <QString>

#include <functional>

struct BenchOptions
{
    /// A folder with a `data.sql` to measure in place of generated data; may be empty.
    QString scenario;
};

/// Registers a benchmark: `const Benchmark json("json", MeasureJson);` at namespace scope.
struct Benchmark
{
    Benchmark(const QString& name, std::function<void(const BenchOptions&)> run);
};

/// Wall-clock seconds that `work` takes.
double Seconds(const std::function<void()>& work);

void Report(const QString& name, double value, int decimals = 3);
