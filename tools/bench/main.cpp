#include "bench.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>

#include <cstdio>
#include <map>

namespace {

auto& Benchmarks()
{
    static std::map<QString, std::function<void(const BenchOptions&)>> benchmarks;
    return benchmarks;
}

} // namespace

Benchmark::Benchmark(const QString& name, std::function<void(const BenchOptions&)> run)
{
    Benchmarks().emplace(name, std::move(run));
}

double Seconds(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

void Report(const QString& name, double value, int decimals)
{
    std::printf("%s: %s\n", qPrintable(name), qPrintable(QString::number(value, 'f', decimals)));
    std::fflush(stdout);
}

int main(int argc, char** argv)
try {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"only", "Run only this benchmark.", "NAME"});
    parser.addPositionalArgument("DIR", "Scenario to measure in place of generated data.");
    parser.process(application);

    const BenchOptions options{.scenario = parser.positionalArguments().value(0)};
    for (const auto& [name, run] : Benchmarks()) {
        if (!parser.isSet("only") || parser.value("only") == name)
            run(options);
    }
    return 0;
} catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
}
