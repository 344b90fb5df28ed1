#include "platform/data/dataset.h"
#include "bench.h"

#include <random>

namespace {

/// Microseconds per row of each step, on an indexed dataset of that many rows.
std::vector<std::pair<QString, double>> MeasureSteps(int rows)
{
    Dataset dataset({{"CHAVE", FieldType::Integer}, {"NOME", FieldType::Text, 40}, {"VALOR", FieldType::Float}});
    dataset.SetIndexFieldNames("CHAVE");
    std::minstd_rand random;
    const auto anyKey = [&] { return int(random() % rows); };
    const auto repeated = [&](const std::function<void(int)>& step) {
        return Seconds([&] {
            for (int i = 0; i < rows; ++i)
                step(i);
        });
    };
    const auto edit = [&](int) {
        dataset.MoveTo(anyKey());
        dataset.Edit();
        dataset["CHAVE"].Set(anyKey());
        dataset.Post();
    };

    std::vector<std::pair<QString, double>> steps = {
        {"append", repeated([&](int i) {
             dataset.AppendRow({anyKey(), QString::number(anyKey()), i});
         })},
        {"read", repeated([&](int i) { dataset.RowAt(i)[2]; })},
        {"locate", repeated([&](int) { dataset.Locate("CHAVE", {anyKey()}); })},
        {"edit", repeated(edit)},
        {"sort", Seconds([&] { dataset.SetIndexFieldNames("NOME;CHAVE"); })},
        {"filter", Seconds([&] { dataset.SetFilter("VALOR >= 0 and NOME <> ''"); })},
        {"delete", repeated([&](int) { dataset.Delete(); })},
        {"undo", Seconds([&] { dataset.CancelUpdates(); })},
    };
    for (auto& [name, time] : steps)
        time *= 1e6 / rows;
    return steps;
}

/// A quadratic step would cost ten times more per row on ten times the rows.
void MeasureDataset(const BenchOptions&)
{
    const auto small = MeasureSteps(20'000);
    const auto large = MeasureSteps(200'000);
    for (size_t i = 0; i < large.size(); ++i) {
        Report("dataset " + large[i].first + ", microseconds per row at 200000 rows", large[i].second, 2);
        Report("dataset " + large[i].first + ", times the cost per row at 20000", large[i].second / small[i].second, 1);
    }
}

const Benchmark benchmark("dataset", MeasureDataset);

} // namespace
