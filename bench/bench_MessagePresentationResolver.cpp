// Classifying a realistic transcript: what the chat screen pays when a history page
// arrives (cold) and on every redraw of the visible rows (warm).
#include "Models/Transcript/MessagePresentationResolver.h"

#include <benchmark/benchmark.h>

#include <QLocale>

namespace {

// Every apostrophe becomes a double quote, so a text can't hold one in its values; a quote inside
// a string is written as an escaped double quote instead. The text must be a JSON object, because
// the result is dereferenced without a check.
JSONObject meta(const char* singleQuoted)
{
    QByteArray text(singleQuoted);
    text.replace('\'', '"');
    return *JSONValue::parse(text).objectValue();
}

// A working day of one employee: the owner's messages, replies (plain and reports), web
// and browser steps with their arguments and results, mail and phone events, goal lines,
// spend lines, approvals, artifacts and the odd failure, in the proportions a busy chat has.
QList<ChatMessage> transcript(int count)
{
    // Ends in a blank line so that repeated(2) below gives two separate paragraphs.
    const QString longReply = QStringLiteral(
        "Here is what I found about the three suppliers you asked for. The first one ships within "
        "two days and offers a discount above 500 units; the second is cheaper but slower, and the "
        "third has the best reviews. I would start with the first and keep the third as a fallback.\n\n");
    const QString report = QStringLiteral(
        "## Supplier comparison\n\n1. Northwind: 2-day shipping, 8% off above 500 units\n"
        "2. Contoso: 12% cheaper, 9-day shipping\n3. Fabrikam: best reviews (4.8)\n\nSources: supplier sites, G2");

    struct Kind {
        const char* role;
        QString content;
        JSONObject metadata;
    };
    const QList<Kind> kinds{
        {"user", QStringLiteral("Can you compare the three suppliers and tell me which to call first?"), {}},
        {"assistant", longReply.repeated(2), {}},
        {"assistant", report, {}},
        {"step", QStringLiteral("Searching the web"),
         meta("{'kind':'tool_done','status':'completed','tool':'web_search','args':{'query':'bulk packaging suppliers europe'},"
              "'result':{'url':'https://www.northwind.example/wholesale/'}}")},
        {"step", QStringLiteral("Opening the pricing page"),
         meta("{'kind':'tool_start','status':'running','tool':'browser','args':'{\\\"url\\\":\\\"https://contoso.example/pricing\\\"}'}")},
        {"step", QStringLiteral("Browsed"),
         meta("{'kind':'tool_done','status':'done','tool':'computer_use','result':{'steps':['open https://fabrikam.example',"
              "'click Pricing','read https://fabrikam.example/pricing/volume']}}")},
        {"step", QStringLiteral("Sent the summary to Dana"),
         meta("{'kind':'tool_done','status':'sent','tool':'send_email','to':'dana@example.com','url':'https://mail.example.com/m/81'}")},
        {"step", QStringLiteral("Called Northwind sales"),
         meta("{'kind':'tool_done','status':'done','tool':'phone','recipient':'+44 20 7946 0000'}")},
        {"step", QStringLiteral("Searching the web: packaging regulations 2025"), meta("{'kind':'goal_step','goal_run_id':'g-9'}")},
        {"assistant", QString(), meta("{'kind':'turn_spend','cost_usd':0.0173}")},
        {"step", QStringLiteral("Hire a bookkeeper for invoices, two days a week"),
         meta("{'kind':'approval_request','status':'pending','proposal':{'role':'bookkeeper'}}")},
        {"assistant", QStringLiteral("The comparison sheet is ready."),
         meta("{'document':{'filename':'Supplier comparison.xlsx','url':'https://files.example.com/d/77','id':'doc-77','mime':'application/vnd.ms-excel'}}")},
        {"assistant", QStringLiteral("Here is the mock-up."), meta("{'image':{'url':'https://files.example.com/i/12.png','name':'Mock-up'}}")},
        {"step", QStringLiteral("Posting to LinkedIn"),
         meta("{'kind':'tool_done','status':'failed','tool':'linkedin_post','error':'403 Forbidden: token lacks w_member_social'}")},
        {"step", QStringLiteral("Updated the CRM"), meta("{'kind':'tool_done','status':'done','tool':'crm_update','args':{'contact':'Dana'}}")},
        {"assistant", QStringLiteral("Done — I booked the call for Tuesday at 10:00."),
         meta("{'msg_parts':['Done — I booked the call for Tuesday at 10:00.','Want me to prepare talking points?']}")},
    };

    // Everything here follows from the index alone, so each run measures the same messages.
    QList<ChatMessage> out;
    out.reserve(count);
    for (int i = 0; i < count; ++i) {
        // Mixes the kinds rather than walking the list in order: i = 0 to 5 pick entries 0, 7, 14,
        // 5, 12 and 4. With 16 kinds the sequence repeats every 20 messages; each kind turns up in
        // that stretch, and entries 0, 4, 8 and 12 turn up twice. Adding or removing a kind
        // changes these proportions.
        const Kind& k = kinds[(i * 7 + i / 5) % kinds.size()];
        ChatMessage m;
        m.id = 100000 + i;
        m.role = QString::fromLatin1(k.role);
        // Vary the text so that no two messages share a cache key by accident.
        m.content = k.content.isEmpty() ? k.content : k.content + QStringLiteral(" #") + QString::number(i);
        // The spend line has no text and stays empty, so it differs from the others of its kind by
        // id and, within an hour, by time.
        m.metadata.raw = k.metadata;
        // The minute is padded to two digits, so i = 7 gives 10:07, and it wraps after 59, so i =
        // 60 gives 10:00 again. Times therefore don't rise steadily through the list; ids do.
        m.createdAt = QStringLiteral("2025-03-04T10:%1:00Z").arg(i % 60, 2, 10, QLatin1Char('0'));
        out.append(m);
    }
    return out;
}

const QList<ChatMessage>& sharedTranscript()
{
    // Built once, on the first call, and read by all benchmarks here. Initialising a static local
    // is thread-safe, which matters for the four-thread run. Callers fetch it before their timed
    // loop, so building it is not measured.
    static const QList<ChatMessage> messages = transcript(10000);
    return messages;
}

// Calls resolve directly, with no cache involved, as the base against which the cold cached run
// can be read.
void resolveUncached(benchmark::State& state)
{
    const auto& messages = sharedTranscript();
    for (auto _ : state)
        for (const auto& m : messages)
            benchmark::DoNotOptimize(MessagePresentationResolver::resolve(m, ChatSurface::solo));
    // Counts messages, not passes, so the report also gives a rate per message.
    state.SetItemsProcessed(int64_t(state.iterations()) * messages.size());
}
BENCHMARK(resolveUncached)->Unit(benchmark::kMillisecond);

// A history page arriving: every message misses, is resolved and stored.
void cachedResolveCold(benchmark::State& state)
{
    const auto& messages = sharedTranscript();
    for (auto _ : state) {
        // Emptying the cache has to happen on each pass, or the second would find entries left by
        // the first, but its cost is kept off the clock.
        state.PauseTiming();
        MessagePresentationResolver::cache().clear();
        state.ResumeTiming();
        for (const auto& m : messages)
            benchmark::DoNotOptimize(MessagePresentationResolver::cachedResolve(m, ChatSurface::solo));
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * messages.size());
}
BENCHMARK(cachedResolveCold)->Unit(benchmark::kMillisecond);

// Redraws: 10,000 lookups over the newest rows that fit the cache (2,000), all hits.
void cachedResolveWarm(benchmark::State& state)
{
    const auto& all = sharedTranscript();
    // Takes the last cacheEntryLimit messages, so the whole window can be held at once. The
    // transcript must be at least that long, or the start position would be negative.
    const QList<ChatMessage> window = all.mid(all.size() - MessagePresentationResolver::cacheEntryLimit);
    // Setup code runs on every thread, but one thread is enough to fill the shared cache. The
    // threads wait for each other when they enter the timed loop, so no lookup is timed before the
    // filling is done.
    if (state.thread_index() == 0) {
        MessagePresentationResolver::cache().clear();
        for (const auto& m : window)
            MessagePresentationResolver::cachedResolve(m, ChatSurface::solo);
    }
    // The index wraps round the window: 10,000 lookups over 2,000 rows make five passes. The loop
    // count must match the figure given to SetItemsProcessed.
    for (auto _ : state)
        for (int i = 0; i < 10000; ++i)
            benchmark::DoNotOptimize(MessagePresentationResolver::cachedResolve(window[i % window.size()], ChatSurface::solo));
    state.SetItemsProcessed(int64_t(state.iterations()) * 10000);
}
BENCHMARK(cachedResolveWarm)->Unit(benchmark::kMillisecond);
// The same lookups from four threads at once show what sharing the cache costs compared with the
// single-threaded run above.
BENCHMARK(cachedResolveWarm)->Unit(benchmark::kMillisecond)->Threads(4);

// Times making the key by itself, without a lookup, to show how much of a warm hit could be due to
// it.
void cacheKey(benchmark::State& state)
{
    const auto& messages = sharedTranscript();
    for (auto _ : state)
        for (const auto& m : messages)
            benchmark::DoNotOptimize(MessagePresentationResolver::cacheKey(m, ChatSurface::solo));
    state.SetItemsProcessed(int64_t(state.iterations()) * messages.size());
}
BENCHMARK(cacheKey)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Set before any benchmark runs, so that text formatted through the default locale doesn't
    // vary with the machine's settings.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    benchmark::Initialize(&argc, argv);
    // Initialize removes the flags it knows from argv; anything left over, such as a mistyped
    // flag, ends the program with 1 before a measurement starts.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
