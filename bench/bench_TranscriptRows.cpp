// Deriving a chat's transcript rows: what the chat screen pays when a long history
// arrives (every row built from nothing, no message classified before; and again with the
// classifications kept) against what it pays for each message that arrives afterwards (one
// message appended to 10,000). The append is the yardstick's counterpart: after the run
// the program prints how many times cheaper it is.
#include "Models/Transcript/DerivedRowsStore.h"
#include "Models/Transcript/MessagePresentationResolver.h"
#include "RatioReporter.h"
#include "support/ColdModelCaches.h"
#include "support/RealisticChat.h"

#include <benchmark/benchmark.h>

#include <QLocale>

#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int transcriptLength = 10000;

// A small deterministic generator, so that every run measures the same transcript.
class Sequence {
public:
    int next(int bound)
    {
        m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
        return int((m_state >> 33) % quint64(bound));
    }

private:
    quint64 m_state = 0x5eed;
};

using RealisticChat::message;

// One message of the running turn `turn`, of a kind drawn from `pick` (0..15), in the
// proportions of a busy chat.
ChatMessage turnMessage(qint64 id, int turn, int pick)
{
    return RealisticChat::stepOrCard(id, turn, pick);
}

// `count` messages: turns of 3 to 14 messages, each opened by the owner.
QList<ChatMessage> transcript(int count)
{
    Sequence random;
    QList<ChatMessage> out;
    out.reserve(count);
    int turn = 0;
    while (out.size() < count) {
        ++turn;
        out.append(message(1000 + out.size(), "user", QStringLiteral("Which supplier should I call first? #%1").arg(turn)));
        const int length = 2 + random.next(13);
        for (int k = 0; k < length && out.size() < count; ++k)
            out.append(turnMessage(1000 + out.size(), turn, random.next(16)));
    }
    return out;
}

const QList<ChatMessage>& sharedTranscript()
{
    static const QList<ChatMessage> messages = transcript(transcriptLength);
    return messages;
}

ChatSurface surfaceOf(const benchmark::State& state)
{
    return state.range(0) ? ChatSurface::team : ChatSurface::solo;
}

// Every row of 10,000 messages built from nothing: a fresh store and no message
// classified before (the process-wide caches cleared), as when a chat opens first.
void deriveFromScratch(benchmark::State& state)
{
    const QList<ChatMessage>& messages = sharedTranscript();
    const ChatSurface surface = surfaceOf(state);
    for (auto _ : state) {
        state.PauseTiming();
        ColdCaches::clearModelCaches();
        state.ResumeTiming();
        DerivedRowsStore store;
        benchmark::DoNotOptimize(store.derivedRows(QStringLiteral("agent-1"), QStringLiteral("Ana"), surface, messages, 1));
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * messages.size());
}
BENCHMARK(deriveFromScratch)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same with every message classified already (a chat opened again): a fresh store
// over warm caches.
void deriveWarm(benchmark::State& state)
{
    const QList<ChatMessage>& messages = sharedTranscript();
    const ChatSurface surface = surfaceOf(state);
    {
        DerivedRowsStore warming;
        warming.derivedRows(QStringLiteral("agent-1"), QStringLiteral("Ana"), surface, messages, 1);
    }
    for (auto _ : state) {
        DerivedRowsStore store;
        benchmark::DoNotOptimize(store.derivedRows(QStringLiteral("agent-1"), QStringLiteral("Ana"), surface, messages, 1));
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * messages.size());
}
BENCHMARK(deriveWarm)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One message arriving after 10,000: the kinds that arrive while a reply is produced
// (a step of the running turn, the reply, its spend line, an artifact) in turn.
void appendOne(benchmark::State& state)
{
    const ChatSurface surface = surfaceOf(state);
    QList<ChatMessage> messages = sharedTranscript();
    const int lastTurn = 1 + transcriptLength; // a turn of its own, after all the others
    const QList<ChatMessage> arrivals{
        turnMessage(900000, lastTurn, 0), turnMessage(900000, lastTurn, 2), turnMessage(900000, lastTurn, 5),
        turnMessage(900000, lastTurn, 10), turnMessage(900000, lastTurn, 8), turnMessage(900000, lastTurn, 4),
    };
    DerivedRowsStore store;
    qint64 version = 1;
    store.derivedRows(QStringLiteral("agent-1"), QStringLiteral("Ana"), surface, messages, version);
    qsizetype next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        messages.resize(transcriptLength); // back to 10,000 (the store sees it as a change)
        store.derivedRows(QStringLiteral("agent-1"), QStringLiteral("Ana"), surface, messages, ++version);
        messages.append(arrivals[next++ % arrivals.size()]);
        state.ResumeTiming();
        benchmark::DoNotOptimize(store.derivedRows(QStringLiteral("agent-1"), QStringLiteral("Ana"), surface, messages, ++version));
    }
}
BENCHMARK(appendOne)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void printRatio(const RatioReporter& reporter, const char* surface, const char* arg)
{
    const auto times = reporter.pair(std::string("deriveFromScratch/") + arg, std::string("appendOne/") + arg);
    if (!times)
        return;
    std::printf("%s chat: one appended message costs 1/%.0f of deriving %d messages from scratch (goal: 1/50)\n",
                surface, times->ratio(), transcriptLength);
    if (const auto warm = reporter.time(std::string("deriveWarm/") + arg))
        std::printf("%s chat: deriving %d messages from scratch %.1f ms cold, %.1f ms with every message classified "
                    "before\n",
                    surface, transcriptLength, times->ours / 1000, *warm / 1000);
}

} // namespace

int main(int argc, char** argv)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatio(reporter, "Employee", "0");
    printRatio(reporter, "Team", "1");
    benchmark::Shutdown();
    return 0;
}
