// Parsing and writing a 10 MB document. Target: at most 3 times what `QJsonDocument` takes.

#include "bench.h"

#include "utils/json/json.h"

#include <QJsonDocument>

namespace {

QString Document(qsizetype size)
{
    const QString row = R"({"empresa":1,"nota":%1,"cliente":"João da Conceição %1","valor":%1.45,"margem":0.1234567,)"
                        R"("pago":true,"obs":null,"itens":[{"codigo":"PEC-%1","quantidade":2},{"codigo":"MO"}]},)";
    QString text = "[";
    for (int number = 1; text.size() < size; ++number)
        text += row.arg(number);
    return text + "{}]";
}

/// The best of a few runs, since other programs share the machine.
double Best(const std::function<void()>& work)
{
    return std::min({Seconds(work), Seconds(work), Seconds(work), Seconds(work), Seconds(work)});
}

void Compare(const QString& name, const std::function<void()>& ours, const std::function<void()>& yardstick)
{
    const double seconds = Best(ours);
    const double qtSeconds = Best(yardstick);
    Report(name + "_seconds", seconds);
    Report(name + "_qt_seconds", qtSeconds);
    Report(name + "_ratio", seconds / qtSeconds, 2);
}

void MeasureJson(const BenchOptions&)
{
    const QString text = Document(10'000'000);
    const QByteArray bytes = text.toUtf8();
    Compare(
        "json_parse", [&] { JsonParse(text); }, [&] { QJsonDocument::fromJson(bytes); });

    const IJsonNode value = JsonParse(text);
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    Compare(
        "json_write", [&] { value.AsJSon(); }, [&] { document.toJson(QJsonDocument::Compact); });
}

const Benchmark json("json", MeasureJson);

} // namespace
