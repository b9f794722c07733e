/*
 * Feeds chat page replies as JSON text through the reader and compares what survived with an
 * expected JSON object. Most cases start from one full page, swap a single key, and expect the
 * summary of that page to change in that key alone. Text and expectation come from the same
 * constant, so editing the full page moves both together, except for the two list counts, which
 * are written by hand. Separate tests look at one roster member's fields and at replies whose top
 * level is no object, which must throw.
 */
#include "Models/Json/JsonDecode.h"
#include "Models/Chat/TeamChatResponse.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {

// Parsing and decoding happen in one expression, so an exception from either step leaves through
// this call; notAnObjectFails depends on that.
TeamChatResponse read(const QByteArray& json)
{
    return TeamChatResponse::fromJson(Json::parseDocument(json));
}

// What a page holds, in the reply's own keys: list sizes, and each other field only
// when it is present.
QJsonObject summary(const TeamChatResponse& r)
{
    // The two sizes are written even when they are 0, so an emptied list shows up as a changed
    // number and not as a missing key.
    QJsonObject o{{QStringLiteral("messages"), r.messages.size()}, {QStringLiteral("agents"), r.agents.size()}};
    // The test is for presence, not for truth: an archived flag holding false is still inserted as
    // false, while an absent one leaves no key. The generic parameter lets one lambda serve
    // optional text, numbers and flags.
    const auto put = [&o](const char* key, const auto& field) {
        if (field)
            o.insert(QLatin1String(key), *field);
    };
    put("archived", r.archived);
    put("group_label", r.groupLabel);
    put("group_slug", r.groupSlug);
    put("team_avatar", r.teamAvatar);
    put("team_directive", r.teamDirective);
    put("reply_language", r.replyLanguage);
    put("handoff_depth", r.handoffDepth);
    put("approval_gate", r.approvalGate);
    put("team_pinned", r.teamPinned);
    put("budget_usd_month", r.budgetUsdMonth);
    put("month_spend_usd", r.monthSpendUsd);
    // The page goes back through its own toJson, so the row with every key readable also checks
    // that writing it restores what was read.
    if (r.page)
        o.insert(QStringLiteral("page"), r.page->toJson());
    // A provider or model that is missing inside a present object becomes empty text here, so the
    // summary tells a dropped object from a kept one but not a missing member from an empty one.
    if (r.orchestratorLlm)
        o.insert(QStringLiteral("orchestrator_llm"),
                 QJsonObject{{QStringLiteral("provider"), r.orchestratorLlm->provider.value_or(QString())},
                             {QStringLiteral("model"), r.orchestratorLlm->model.value_or(QString())}});
    // The loop key is inserted whenever the loop itself is present, even if none of its six fields
    // is, which keeps "dropped" and "empty" apart in a comparison.
    if (r.loop) {
        QJsonObject loop;
        const auto putLoop = [&loop](const char* key, const auto& field) {
            if (field)
                loop.insert(QLatin1String(key), *field);
        };
        putLoop("enabled", r.loop->enabled);
        putLoop("max_iterations", r.loop->maxIterations);
        putLoop("max_tokens", r.loop->maxTokens);
        putLoop("max_cost_usd", r.loop->maxCostUsd);
        putLoop("quality_threshold", r.loop->qualityThreshold);
        putLoop("stop_on_no_improvement", r.loop->stopOnNoImprovement);
        o.insert(QStringLiteral("loop"), loop);
    }
    return o;
}

// Text that does not parse, or is not an object, gives an empty object here without any error, so
// a typo in the full page would surface as failing rows.
QJsonObject object(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// Addresses in these pages write "/" as "\/": moc reads "//" in a raw string as a comment.
// A page with every key readable.
const char* const fullPage = R"({
    "messages": [{"id": 9001, "role": "user", "content": "hi"}],
    "agents": [{"id": "a1", "name": "nora-growth", "handle": "nora-growth", "is_reviewer": true},
               {"id": "a2", "name": "leo-growth"}],
    "archived": false,
    "loop": {"enabled": true, "max_iterations": 4, "max_tokens": 120000, "max_cost_usd": 2.5,
             "quality_threshold": 80, "stop_on_no_improvement": false},
    "page": {"has_more": true, "oldest_id": 9001, "newest_id": 9001, "limit": 1},
    "group_label": "Growth", "group_slug": "growth", "team_avatar": "https:\/\/cdn.example.com/g.png",
    "orchestrator_llm": {"provider": "openai", "model": "gpt-4o"},
    "team_directive": "Grow leads.", "reply_language": "en", "handoff_depth": 2,
    "approval_gate": true, "team_pinned": false, "budget_usd_month": 50, "month_spend_usd": 12.92})";

// The same page with one key replaced.
QByteArray withKey(const char* key, const char* json)
{
    // The page is parsed afresh on each call, so a replacement made for one row cannot reach
    // another.
    QJsonObject page = object(fullPage);
    // QJsonDocument parses only an object or a list at the top level, so the value is wrapped in
    // brackets and taken out again: 2.5 becomes [2.5], whose first element is the number. Pass
    // JSON source, with its own quotes for text.
    page.insert(QLatin1String(key), QJsonDocument::fromJson(QByteArray("[") + json + "]").array().first());
    return QJsonDocument(page).toJson(QJsonDocument::Compact);
}

} // namespace

class TestTeamChatResponse : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each key is read on its own: one that cannot be read falls back and leaves the
    // others as they were.
    void fallbacks_data()
    {
        // Column names and types must match the QFETCH lines in fallbacks exactly.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QJsonObject>("expected");

        // Read whole, the summary is the page itself with its lists counted.
        QJsonObject full = object(fullPage);
        // The summary holds counts where the page holds lists, so the expectation gets 1 and 2,
        // the number of messages and agents in fullPage. Change these when that page gains or
        // loses an entry.
        full.insert(QStringLiteral("messages"), 1);
        full.insert(QStringLiteral("agents"), 2);
        // Works on a copy, because full is shared by the rows that follow.
        const auto without = [&full](std::initializer_list<const char*> keys) {
            QJsonObject o = full;
            for (const char* key : keys)
                o.remove(QLatin1String(key));
            return o;
        };
        const auto with = [&full](const char* key, const QJsonValue& value) {
            QJsonObject o = full;
            o.insert(QLatin1String(key), value);
            return o;
        };

        // The explicit QByteArray is needed: a bare const char* streamed into a row is stored as
        // QString and would not fit the column.
        QTest::newRow("every key readable") << QByteArray(fullPage) << full;
        QTest::newRow("an empty object is an empty page")
            << QByteArray("{}") << QJsonObject{{QStringLiteral("messages"), 0}, {QStringLiteral("agents"), 0}};
        // The first member is readable, yet the count goes to 0 and not to 1: the roster is kept
        // whole or not at all. The message count stays 1.
        QTest::newRow("a member without a name empties the roster only")
            << withKey("agents", R"([{"id": "a1", "name": "nora-growth"}, {"id": "a2"}])") << with("agents", 0);
        QTest::newRow("a member with a mistyped handle empties the roster")
            << withKey("agents", R"([{"id": "a1", "name": "nora-growth", "handle": 7}])") << with("agents", 0);
        QTest::newRow("roster not a list") << withKey("agents", R"({"id": "a1"})") << with("agents", 0);
        QTest::newRow("one unreadable message empties the messages")
            << withKey("messages", R"([{"id": 1, "role": "user", "content": "a"}, 2])") << with("messages", 0);
        // The readable "enabled" goes as well, since one mistyped value discards the whole loop. A
        // loop with keys merely missing is kept, as the row with "enabled" alone shows.
        QTest::newRow("a loop value as text drops the loop")
            << withKey("loop", R"({"enabled": true, "max_iterations": "5"})") << without({"loop"});
        QTest::newRow("a loop with a fraction of a round drops the loop")
            << withKey("loop", R"({"max_iterations": 2.5})") << without({"loop"});
        QTest::newRow("a loop with some keys keeps them")
            << withKey("loop", R"({"enabled": false})") << with("loop", QJsonObject{{QStringLiteral("enabled"), false}});
        QTest::newRow("handoff depth as text") << withKey("handoff_depth", R"("2")") << without({"handoff_depth"});
        QTest::newRow("handoff depth with a fraction") << withKey("handoff_depth", "2.5") << without({"handoff_depth"});
        // has_more is required within a page, so an id alone does not make one.
        QTest::newRow("a page without has_more")
            << withKey("page", R"({"oldest_id": 9001})") << without({"page"});
        QTest::newRow("a page with a mistyped id") << withKey("page", R"({"has_more": false, "oldest_id": "9001"})")
                                                   << without({"page"});
        QTest::newRow("an unreadable orchestrator model")
            << withKey("orchestrator_llm", R"({"provider": "openai", "model": 4})") << without({"orchestrator_llm"});
        QTest::newRow("a flag as text") << withKey("archived", R"("no")") << without({"archived"});
        QTest::newRow("a label as a number") << withKey("group_label", "7") << without({"group_label"});
        QTest::newRow("a budget as text") << withKey("budget_usd_month", R"("50")") << without({"budget_usd_month"});
        // Null gives the same result as leaving the key out, so it is neither 0 nor an error.
        QTest::newRow("null is absent") << withKey("month_spend_usd", "null") << without({"month_spend_usd"});
    }
    void fallbacks()
    {
        QFETCH(QByteArray, json);
        QFETCH(QJsonObject, expected);
        // Comparing whole objects also catches a key that should have been dropped but stayed,
        // which checks on single fields would miss.
        QCOMPARE(summary(read(json)), expected);
    }

    // Looks at the fields of a member, which the summary above reduces to a count.
    void roster()
    {
        const auto page = read(R"({"agents":[{"id":"a1","name":"Nora","handle":"nora","avatar_url":null,
                                              "is_reviewer":true,"llm_provider":"openai","llm_model":"gpt-4o"}]})");
        // QCOMPARE leaves the function when it fails, so the indexing below never runs on an empty
        // list.
        QCOMPARE(page.agents.size(), 1);
        // The optional is compared as a whole, so an absent handle fails the check instead of
        // being dereferenced.
        QCOMPARE(page.agents[0].handle, std::optional<QString>(QStringLiteral("nora")));
        QVERIFY(!page.agents[0].avatarUrl);
        QCOMPARE(page.agents[0].isReviewer, std::optional<bool>(true));
        QCOMPARE(page.agents[0].llmModel, std::optional<QString>(QStringLiteral("gpt-4o")));
    }

    void notAnObjectFails_data()
    {
        QTest::addColumn<QByteArray>("json");
        // All three rows are valid JSON. Bad values inside the object fall back, but a top level
        // of another kind has nothing to fall back on and fails the read.
        QTest::newRow("a list") << QByteArray("[]");
        QTest::newRow("a text") << QByteArray(R"("page")");
        QTest::newRow("null") << QByteArray("null");
    }
    void notAnObjectFails()
    {
        QFETCH(QByteArray, json);
        QVERIFY_THROWS_EXCEPTION(DecodeError, read(json));
    }
};

QTEST_GUILESS_MAIN(TestTeamChatResponse)
#include "tst_TeamChatResponse.moc"
