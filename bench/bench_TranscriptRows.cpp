// Deriving a chat's transcript rows: what the chat screen pays when a long history
// arrives (every row built from nothing) against what it pays for each message that
// arrives afterwards (one message appended to 10,000). The append is the yardstick's
// counterpart: after the run the program prints how many times cheaper it is.
#include "Models/Transcript/DerivedRowsStore.h"
#include "Models/Transcript/MessagePresentationResolver.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <QLocale>

#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int transcriptLength = 10000;

JSONObject meta(const QString& singleQuoted)
{
    QByteArray text = singleQuoted.toUtf8();
    text.replace('\'', '"');
    return *JSONValue::parse(text).objectValue();
}

ChatMessage message(qint64 id, const char* role, const QString& content, const QString& metadata = {})
{
    ChatMessage m;
    m.id = id;
    m.role = QString::fromLatin1(role);
    m.content = content;
    if (!metadata.isEmpty())
        m.metadata.raw = meta(metadata);
    m.createdAt = QStringLiteral("2025-03-04T10:%1:00Z").arg(id % 60, 2, 10, QLatin1Char('0'));
    return m;
}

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

// One message of the running turn `turn`, of a kind drawn from `pick` (0..15), in the
// proportions of a busy chat: steps (grouped by turn, by actor or as collaboration
// events), replies, reports, artifacts and media, spend lines, notices, alerts,
// approvals, a blank reply and a delivery echo (both hidden).
ChatMessage turnMessage(qint64 id, int turn, int pick)
{
    const QString work = QStringLiteral("'work_kind':'chat_turn','work_id':'turn-%1'").arg(turn);
    const QString number = QString::number(id);
    switch (pick) {
    case 0:
    case 1:
        return message(id, "step", QStringLiteral("Searching the web for suppliers ") + number,
                       QStringLiteral("{%1,'tool':'web_search','status':'running','from':'ana',"
                                      "'args':{'query':'bulk packaging %2'}}")
                           .arg(work, number));
    case 2:
        return message(id, "step",
                       QStringLiteral("Fetched https://www.northwind.example/pricing and https://contoso.example/a/%1.")
                           .arg(number),
                       QStringLiteral("{%1,'tool':'fetch_page','status':'done','from':'ana'}").arg(work));
    case 3:
        return message(id, "step", QStringLiteral("Reading the brief"),
                       QStringLiteral("{'tool':'read_file','status':'done','from':'%1'}")
                           .arg(turn % 2 ? QStringLiteral("ben") : QStringLiteral("ana")));
    case 4:
        return message(id, "step", QStringLiteral("ana -> ben: please check the numbers ") + number,
                       QStringLiteral("{%1,'tool':'delegate_task','status':'done','delegate_to':'ben'}").arg(work));
    case 5:
    case 6:
        return message(id, "assistant",
                       QStringLiteral("Here is what I found about the suppliers you asked for (%1). The first ships "
                                      "within two days; the second is cheaper but slower.")
                           .arg(number),
                       QStringLiteral("{%1,'member_handle':'ana'}").arg(work));
    case 7:
        return message(id, "assistant",
                       QStringLiteral("## Comparison %1\n\n1. Northwind: 2-day shipping\n2. Contoso: cheaper\n\n"
                                      "Sources: supplier sites\n\nOPTIONS: Call Northwind | Call Contoso")
                           .arg(number),
                       QStringLiteral("{%1,'kind':'task_report'}").arg(work));
    case 8:
        return message(id, "assistant", QStringLiteral("The sheet is ready."),
                       QStringLiteral("{'document':{'filename':'Sheet %1.xlsx','url':'https://files.example.com/d/%1'}}")
                           .arg(number));
    case 9:
        return message(id, "assistant", QStringLiteral("Mock-up"),
                       QStringLiteral("{'image':{'url':'https://files.example.com/i/%1.png','name':'Mock-up'}}")
                           .arg(number));
    case 10:
        return message(id, "assistant", QString(),
                       QStringLiteral("{%1,'kind':'turn_spend','cost_usd':0.0%2}").arg(work).arg(id % 97 + 1));
    case 11:
        return message(id, "assistant", QStringLiteral("Lesson noted for the team."),
                       QStringLiteral("{'kind':'team_lesson'}"));
    case 12:
        return message(id, "step", QStringLiteral("Posting to LinkedIn"),
                       QStringLiteral("{'tool':'linkedin_post','status':'failed','error':'403 Forbidden'}"));
    case 13:
        return message(id, "step", QStringLiteral("Hire a bookkeeper"),
                       QStringLiteral("{'kind':'approval_request','status':'pending'}"));
    case 14:
        return message(id, "assistant", QStringLiteral("  \t "));
    default:
        return message(id, "step", QStringLiteral("Delivered"),
                       QStringLiteral("{'tool':'reply_in_chat','status':'done'}"));
    }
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

// Every row of 10,000 messages built from nothing: a fresh store, as when a chat opens.
void deriveFromScratch(benchmark::State& state)
{
    const QList<ChatMessage>& messages = sharedTranscript();
    const ChatSurface surface = surfaceOf(state);
    for (auto _ : state) {
        DerivedRowsStore store;
        benchmark::DoNotOptimize(store.derivedRows(QStringLiteral("agent-1"), QStringLiteral("Ana"), surface, messages, 1));
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * messages.size());
}
BENCHMARK(deriveFromScratch)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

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
