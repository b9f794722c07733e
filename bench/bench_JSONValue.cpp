// Reading and writing the reply bodies the app handles most: a list of records.
#include "Core/Foundation/JSONValue.h"

#include <benchmark/benchmark.h>

namespace {

QByteArray sampleList(int count)
{
    QByteArray text = "{\"agents\":[";
    for (int i = 0; i < count; ++i) {
        // The comma goes before each record except the first, so a count of 0 still gives a valid
        // empty array.
        if (i)
            text += ',';
        // 9007199254740993 is 2^53 + 1, the smallest positive integer a double cannot hold
        // exactly.
        text += "{\"id\":\"agent-" + QByteArray::number(i)
            + "\",\"name\":\"Agent\",\"tokens\":9007199254740993,\"tags\":[\"a\",\"b\"],\"active\":true}";
    }
    text += "]}";
    return text;
}

void parseList(benchmark::State& state)
{
    // Built before the loop, so its cost stays out of the timing.
    const QByteArray text = sampleList(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(JSONValue::parse(text));
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
}
BENCHMARK(parseList)->Arg(10)->Arg(1000);

void serializeList(benchmark::State& state)
{
    // Parsed once, untimed: the loop measures writing alone.
    const auto value = JSONValue::parse(sampleList(int(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(value.serialize());
}
BENCHMARK(serializeList)->Arg(10)->Arg(1000);

} // namespace

BENCHMARK_MAIN();
