/*
 * Drives TeamMenuViewModel against a loopback HTTP server and checks the requests it sends, the
 * state it ends in, and the signals and notifications it gives out. A test scripts replies by
 * method and path, creates a model, runs its tasks to their end with runTask and compares the
 * outcome; scripting the same path again changes the reply for later requests. Whole team states
 * are compared as JSON: stateOf() turns the model into an object that is set against seededState,
 * defaultState or a variation made by with(). Server, client and notification hub are new for each
 * test and each data row, so request counts start at zero.
 */
#include "App/Shell/TeamsWiring.h"
#include "Models/Billing/TokenFormat.h"
#include "Services/Foundation/NotificationHub.h"
#include "Services/Foundation/NotificationNames.h"
#include "TestSupport.h"
#include "ViewModels/Teams/TeamMenuViewModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

#include <atomic>

using namespace std::chrono_literals;

namespace {

// Both paths end in the same "growth" that model() passes on; if one changes without the other,
// requests no longer meet their scripted replies.
const std::string chatPath = "/api/v2/orchestrator-chat/growth";
const std::string teamPath = "/api/v2/teams/growth";

// Text that does not parse, or is not a JSON object, comes back as an empty object, so a typo in a
// fixture shows up as a state with no keys.
QJsonObject object(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

QJsonObject bodyOf(const RecordedRequest& r)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(r.body)).object();
}

// The model's team state in the reply's words.
QJsonObject stateOf(const TeamMenuViewModel& t)
{
    const LoopToolConfig& l = t.loopConfig();
    // The comparison covers the complete object, so a key added here must also be added to
    // seededState and defaultState. An unset avatar becomes JSON null, and the roster is reduced
    // to its size.
    return {{QStringLiteral("label"), t.label()},
            {QStringLiteral("team_avatar"), t.teamAvatar() ? QJsonValue(*t.teamAvatar()) : QJsonValue()},
            {QStringLiteral("reviewer"), t.reviewerHandle()},
            {QStringLiteral("handoff_depth"), t.handoffDepth()},
            {QStringLiteral("loop"),
             QJsonObject{{QStringLiteral("enabled"), l.enabled},
                         {QStringLiteral("max_iterations"), l.iterations},
                         {QStringLiteral("max_tokens"), l.maxTokens},
                         {QStringLiteral("max_cost_usd"), l.maxCostUsd},
                         {QStringLiteral("quality_threshold"), l.quality},
                         {QStringLiteral("stop_on_no_improvement"), l.stopOnNoImprove}}},
            {QStringLiteral("budget_usd_month"), t.budgetUsd()},
            {QStringLiteral("month_spend_usd"), t.monthSpendUsd()},
            {QStringLiteral("roster"), t.roster().size()}};
}

// Addresses in these pages write "/" as "\/": moc reads "//" in a raw string as a comment.
const char* const fullPage = R"({
    "messages": [{"id": 9001, "role": "user", "content": "hi"}],
    "agents": [{"id": "a1", "name": "nora-growth", "handle": "nora-growth", "is_reviewer": true},
               {"id": "a2", "name": "leo-growth", "handle": "leo-growth"}],
    "loop": {"enabled": true, "max_iterations": 4, "max_tokens": 120000, "max_cost_usd": 2.5,
             "quality_threshold": 80, "stop_on_no_improvement": false},
    "page": {"has_more": true},
    "group_label": "Growth", "team_avatar": "https:\/\/cdn.example.com/g.png", "handoff_depth": 2,
    "budget_usd_month": 50, "month_spend_usd": 12.92})";

// What fullPage has to turn into: the reviewer is the handle of the agent marked is_reviewer, the
// roster counts the two agents, and the messages and paging leave no trace.
const char* const seededState = R"({
    "label": "Growth", "team_avatar": "https:\/\/cdn.example.com/g.png", "reviewer": "nora-growth",
    "handoff_depth": 2,
    "loop": {"enabled": true, "max_iterations": 4, "max_tokens": 120000, "max_cost_usd": 2.5,
             "quality_threshold": 80, "stop_on_no_improvement": false},
    "budget_usd_month": 50, "month_spend_usd": 12.92, "roster": 2})";

// The state of a model that has loaded nothing (or a page without settings), created
// with the label "growth".
const char* const defaultState = R"({
    "label": "growth", "team_avatar": null, "reviewer": "", "handoff_depth": 0,
    "loop": {"enabled": false, "max_iterations": 3, "max_tokens": 0, "max_cost_usd": 0,
             "quality_threshold": 0, "stop_on_no_improvement": true},
    "budget_usd_month": 0, "month_spend_usd": 0, "roster": 0})";

// Works on its own copy, so the shared defaults stay as they are between rows. An existing key is
// replaced, and calls can be nested to change several keys.
QJsonObject with(QJsonObject o, const char* key, const QJsonValue& value)
{
    o.insert(QLatin1String(key), value);
    return o;
}

// The four fixed values all differ from those in fullPage (120000, 2.5, 80, false), so a save or a
// restore that misses one of them shows in a comparison.
LoopToolConfig loopOf(bool enabled, qint64 iterations)
{
    LoopToolConfig c;
    c.enabled = enabled;
    c.iterations = iterations;
    c.maxTokens = 50000;
    c.maxCostUsd = 1.25;
    c.quality = 70;
    c.stopOnNoImprove = true;
    return c;
}

} // namespace

// The team menu model against a loopback server.
class TestTeamMenuViewModel : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    // Models are built from a raw pointer to this hub and a reference to the fixture's client, so
    // both have to outlive them. They do because models are locals of a test and cleanup() runs
    // after the test has returned.
    std::unique_ptr<NotificationHub> hub;

    // Creating a model sends nothing; it holds the state in defaultState until a load succeeds.
    std::unique_ptr<TeamMenuViewModel> model()
    {
        return std::make_unique<TeamMenuViewModel>(QStringLiteral("growth"), QStringLiteral("growth"),
                                                   teamMenuServices(*f->client, hub.get()));
    }
    // Can be called again in the middle of a test: the next load then gets the new reply, which is
    // how the tests change what the service reports.
    void scriptPage(int status, const char* json) { f->server.script("GET", chatPath, {status, json}); }
    // Counts the page requests that reached the server, including those answered with an error.
    size_t loads() const { return f->server.requests("GET", chatPath).size(); }

private Q_SLOTS:
    // Qt Test calls this before every test function and again before every data row, so scripts
    // and recorded requests never carry over.
    void init()
    {
        f = std::make_unique<LoopbackFixture>();
        hub = std::make_unique<NotificationHub>();
    }
    void cleanup()
    {
        f.reset();
        hub.reset();
    }

    // ---- Loading ---------------------------------------------------------------------------

    void seeding_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QJsonObject>("state");
        const QJsonObject defaults = object(defaultState);
        QTest::newRow("every setting") << QByteArray(fullPage) << object(seededState);
        QTest::newRow("an empty page gives the defaults") << QByteArray("{}") << defaults;
        QTest::newRow("an empty label keeps the one given")
            << QByteArray(R"({"group_label": ""})") << defaults;
        // Defaults fill in key by key: enabled and max_tokens come from the page, while the absent
        // max_iterations stays 3 and stop_on_no_improvement stays true.
        QTest::newRow("a loop with some keys")
            << QByteArray(R"({"loop": {"enabled": true, "max_tokens": 9000}})")
            << with(defaults, "loop",
                    object(R"({"enabled": true, "max_iterations": 3, "max_tokens": 9000, "max_cost_usd": 0,
                               "quality_threshold": 0, "stop_on_no_improvement": true})"));
        QTest::newRow("the first of two reviewers")
            << QByteArray(R"({"agents": [{"id": "a1", "name": "A", "handle": "ann-growth"},
                                         {"id": "a2", "name": "B", "handle": "bo-growth", "is_reviewer": true},
                                         {"id": "a3", "name": "C", "handle": "cy-growth", "is_reviewer": true}]})")
            << with(with(defaults, "reviewer", QStringLiteral("bo-growth")), "roster", 3);
        // The search stops at the first agent marked as reviewer. Its missing handle gives an
        // empty reviewer; the second one's "bo-growth" is not used instead.
        QTest::newRow("a first reviewer without a handle means none")
            << QByteArray(R"({"agents": [{"id": "a1", "name": "A", "is_reviewer": true},
                                         {"id": "a2", "name": "B", "handle": "bo-growth", "is_reviewer": true}]})")
            << with(defaults, "roster", 2);
    }
    void seeding()
    {
        QFETCH(QByteArray, page);
        QFETCH(QJsonObject, state);
        scriptPage(200, page.constData());
        auto team = model();
        QSignalSpy loading(team.get(), &TeamMenuViewModel::isLoadingChanged);
        runTask(team->hydrate());
        QCOMPARE(stateOf(*team), state);
        QVERIFY(team->isLoaded());
        QVERIFY(!team->isLoading());
        // One change when loading starts and one when it ends.
        QCOMPARE(loading.size(), 2);
        QVERIFY(!team->error());
        // Only the settings are wanted: the smallest page.
        QCOMPARE(f->server.requests().back().rawQuery(), std::string("limit=1"));
    }

    // A later load writes what changed, clears what the service no longer reports, and
    // notifies only for changes (the roster every time).
    void reloading()
    {
        scriptPage(200, fullPage);
        auto team = model();
        runTask(team->hydrate());
        // The spies are attached after the first load, so they count only what the later loads
        // change.
        QSignalSpy label(team.get(), &TeamMenuViewModel::labelChanged);
        QSignalSpy loop(team.get(), &TeamMenuViewModel::loopConfigChanged);
        QSignalSpy roster(team.get(), &TeamMenuViewModel::rosterChanged);
        runTask(team->hydrate());
        QCOMPARE(label.size(), 0);
        QCOMPARE(loop.size(), 0);
        // The roster is announced although the same two agents came back, while the unchanged
        // label and loop stay silent.
        QCOMPARE(roster.size(), 1);

        scriptPage(200, "{}");
        runTask(team->hydrate());
        // An empty page resets every setting but the label: an absent group_label keeps the last
        // known "Growth" instead of going back to the "growth" given at creation.
        QCOMPARE(stateOf(*team), with(object(defaultState), "label", QStringLiteral("Growth")));
        QCOMPARE(label.size(), 0);
        // The count runs over both reloads: none for the identical page, one for the return to the
        // defaults.
        QCOMPARE(loop.size(), 1);
    }

    void failedLoadKeepsEverything()
    {
        scriptPage(200, fullPage);
        auto team = model();
        runTask(team->hydrate());
        // Valid JSON with status 200, but an array instead of an object, so the load counts as
        // failed. An empty object here would have cleared the settings.
        scriptPage(200, "[]");
        runTask(team->hydrate());
        QCOMPARE(stateOf(*team), object(seededState));
        QVERIFY(team->error());
        QVERIFY(!team->isLoading());
    }

    // A failed first load is not a load: the next showing tries again; once loaded,
    // showings send nothing.
    void firstLoadIsRetriedUntilItSucceeds()
    {
        scriptPage(500, R"({"error": "Team state unavailable"})");
        auto team = model();
        runTask(team->hydrateIfNeeded());
        QCOMPARE(loads(), size_t(1));
        // The message is taken from the "error" key of the reply.
        QCOMPARE(team->error(), std::optional(QStringLiteral("Team state unavailable")));
        QVERIFY(!team->isLoaded());

        scriptPage(200, fullPage);
        runTask(team->hydrateIfNeeded());
        QCOMPARE(loads(), size_t(2));
        QVERIFY(team->isLoaded());
        QCOMPARE(team->label(), QStringLiteral("Growth"));

        runTask(team->hydrateIfNeeded());
        QCOMPARE(loads(), size_t(2));
    }

    void showingTwiceWhileLoadingSendsOnce()
    {
        // The delay keeps the first load running while the second showing arrives.
        f->server.script("GET", chatPath, {200, fullPage, "application/json", {}, 200ms});
        auto team = model();
        // The task starts its request right away, before anything waits for it, so the next call
        // finds a load already under way.
        auto first = team->hydrateIfNeeded();
        runTask(team->hydrateIfNeeded());
        runTask(std::move(first));
        QCOMPARE(loads(), size_t(1));
        QVERIFY(team->isLoaded());
    }

    // A newer load wins even when the older one answers last.
    void aSupersededLoadIsDropped()
    {
        // Atomic because the server runs the handler on its own thread while the test polls the
        // counter.
        std::atomic<int> served{0};
        f->server.handle("GET", chatPath, [&served](const httplib::Request&, httplib::Response& res) {
            // The counter's old value picks the reply: the first request sees 0, sleeps and
            // answers with the old label; the next sees 1 and answers at once.
            if (served++ == 0) {
                std::this_thread::sleep_for(400ms);
                res.set_content(R"({"group_label": "Old label", "handoff_depth": 1})", "application/json");
            } else {
                res.set_content(R"({"group_label": "New label", "handoff_depth": 2})", "application/json");
            }
        });
        auto team = model();
        auto older = team->hydrate();
        // Without this wait the newer request could reach the server first and be given the slow
        // old reply, which would turn the test around.
        QVERIFY(QTest::qWaitFor([&served] { return served > 0; }, 5000)); // the older one is served first
        runTask(team->hydrate());
        runTask(std::move(older));
        QTest::qWait(500); // long enough for the older reply to have come back
        QCOMPARE(team->label(), QStringLiteral("New label"));
        QCOMPARE(team->handoffDepth(), 2);
        QVERIFY(!team->isLoading());
        QVERIFY(!team->error());
    }

    // ---- Saves -----------------------------------------------------------------------------

    void saves()
    {
        f->server.script("PATCH", teamPath, {200, R"({"ok": true})"});
        auto team = model();
        QSignalSpy busy(team.get(), &TeamMenuViewModel::isBusyChanged);

        runTask(team->saveReviewer(QStringLiteral("seo-writer-growth")));
        QCOMPARE(team->reviewerHandle(), QStringLiteral("seo-writer-growth"));
        QCOMPARE(team->notice(), std::optional(QStringLiteral("Reviewer set to @seo-writer-growth")));
        // Busy goes on and off once per save, so one save makes two changes.
        QCOMPARE(busy.size(), 2);

        runTask(team->saveReviewer(QString()));
        QCOMPARE(team->reviewerHandle(), QString());
        QCOMPARE(team->notice(), std::optional(QStringLiteral("Reviewer cleared")));
        // Clearing is sent as an empty string, neither as null nor by leaving the key out.
        QCOMPARE(bodyOf(f->server.requests().back()), object(R"({"reviewer_handle": ""})"));

        runTask(team->saveHandoffDepth(3));
        QCOMPARE(team->handoffDepth(), 3);
        QCOMPARE(team->notice(), std::optional(QStringLiteral("Handoff depth saved")));
        QVERIFY(!team->isBusy());
        QVERIFY(!team->error());
    }

    // A refused save changes nothing but the error, and clears the last notice.
    void refusedSaves()
    {
        f->server.script("PATCH", teamPath, {200, R"({"ok": true})"});
        auto team = model();
        // A save that succeeds comes first, so that there is a depth of 2 and a notice for the
        // refused save to keep or clear.
        runTask(team->saveHandoffDepth(2));
        f->server.script("PATCH", teamPath, {400, R"({"error": "Handoff depth must be a whole number from 0 to 5."})"});
        // The depth of 9 does go out: the error expected below is the service's own text.
        runTask(team->saveHandoffDepth(9));
        QCOMPARE(team->handoffDepth(), 2);
        QCOMPARE(team->error(), std::optional(QStringLiteral("Handoff depth must be a whole number from 0 to 5.")));
        QVERIFY(!team->notice());
        QVERIFY(!team->isBusy());

        runTask(team->saveReviewer(QStringLiteral("nobody")));
        QCOMPARE(team->reviewerHandle(), QString());
        // "2000" tokens would be 1 dollar. The refusal scripted above still answers, so the budget
        // stays at 0.
        runTask(team->saveBudget(QStringLiteral("2000")));
        QCOMPARE(team->budgetUsd(), 0.0);

        // A success reply that cannot be read is no success.
        f->server.script("PATCH", teamPath, {200, "<html>Bad gateway</html>"});
        runTask(team->saveHandoffDepth(4));
        QCOMPARE(team->handoffDepth(), 2);
        QVERIFY(team->error());
        QVERIFY(!team->notice());
    }

    void loopSavesShowAtOnce_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("notice");
        QTest::newRow("on") << true << QStringLiteral("Team Loop settings saved \u2713");
        QTest::newRow("off") << false << QStringLiteral("Team Loop mode off \u2713");
    }
    void loopSavesShowAtOnce()
    {
        QFETCH(bool, enabled);
        QFETCH(QString, notice);
        scriptPage(200, fullPage);
        f->server.script("PATCH", teamPath, {200, R"({"ok": true})"});
        auto team = model();
        runTask(team->hydrate());
        const LoopToolConfig asked = loopOf(enabled, 6);
        QList<std::pair<LoopToolConfig, size_t>> shown; // with the saves the server had seen then
        // The slot runs while the signal is being emitted, so it records the settings and the
        // request count of that very moment, not those after the save.
        connect(team.get(), &TeamMenuViewModel::loopConfigChanged, this, [&] {
            shown.append({team->loopConfig(), f->server.requests("PATCH", teamPath).size()});
        });
        runTask(team->saveLoop(asked));
        // The new settings are announced once, before the save reaches the server; the successful
        // reply brings no second change.
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].first, asked);
        QCOMPARE(shown[0].second, size_t(0));
        QCOMPARE(team->loopConfig(), asked);
        QCOMPARE(team->notice(), std::optional(notice));
        // All six limits go out even when only the switch matters. The save is also the last
        // request, so no reload follows it.
        QCOMPARE(bodyOf(f->server.requests().back()).size(), 6);
    }

    // A loop save that fails puts all six limits back.
    void aFailedLoopSaveRestores()
    {
        scriptPage(200, fullPage);
        auto team = model();
        runTask(team->hydrate());
        // Held by value, so it still has the loaded limits after the save has changed the model.
        const LoopToolConfig before = team->loopConfig();
        f->server.script("PATCH", teamPath, {400, R"({"error": "The loop settings are out of range."})"});
        QList<LoopToolConfig> shown;
        connect(team.get(), &TeamMenuViewModel::loopConfigChanged, this, [&] { shown.append(team->loopConfig()); });
        runTask(team->saveLoop(loopOf(false, 99)));
        // The refused settings appear first and are then taken back, so listeners are told twice:
        // 99 iterations, then the loaded 4.
        QCOMPARE(shown, (QList<LoopToolConfig>{loopOf(false, 99), before}));
        QCOMPARE(team->loopConfig(), before);
        QCOMPARE(team->error(), std::optional(QStringLiteral("The loop settings are out of range.")));
        QVERIFY(!team->isBusy());
    }

    // The loop form carries all six limits: saving it before they loaded would write
    // defaults over the stored ones.
    void loopSavesWaitForALoad()
    {
        // The service would accept the save, so the refusals below can only come from the model
        // itself.
        f->server.script("PATCH", teamPath, {200, R"({"ok": true})"});
        auto team = model();
        runTask(team->saveLoop(loopOf(true, 5)));
        QCOMPARE(team->error(), std::optional(TeamMenuViewModel::notLoadedText));
        // A save refused for this reason does not show its settings even for a moment; the
        // untouched defaults remain.
        QCOMPARE(team->loopConfig(), LoopToolConfig{});

        // A load that was tried and failed does not open the way for saving; only a successful one
        // does.
        scriptPage(503, R"({"error": "Service unavailable"})");
        runTask(team->hydrateIfNeeded());
        runTask(team->saveLoop(loopOf(true, 5)));
        QCOMPARE(team->error(), std::optional(TeamMenuViewModel::notLoadedText));
        QVERIFY(f->server.requests("PATCH", teamPath).empty());

        scriptPage(200, fullPage);
        runTask(team->hydrateIfNeeded());
        runTask(team->saveLoop(loopOf(true, 5)));
        QCOMPARE(f->server.requests("PATCH", teamPath).size(), size_t(1));
        // The save that goes through also clears the error left by the refused ones.
        QVERIFY(!team->error());
    }

    // The budget is typed in tokens and saved in dollars; only an empty field or 0
    // removes it, and text that is not a whole number of tokens is refused unsent.
    void budgetInput_data()
    {
        QTest::addColumn<QString>("typed");
        // Zero cannot mark "nothing sent", because removing the budget does send 0.
        QTest::addColumn<double>("sentUsd"); // -1: nothing sent
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("error");
        const QString refused = TeamMenuViewModel::budgetInputText;
        // 2000 tokens make a dollar: 100000 / 2000 = 50. The notice gives the amount in tokens
        // with grouping commas, however it was typed.
        QTest::newRow("100,000 tokens are 50 dollars")
            << "100000" << 50.0 << QStringLiteral("Monthly budget set to \u25C6 100,000 \u2713") << "";
        QTest::newRow("blanks around the number") << " 1500000 " << 750.0
                                                 << QStringLiteral("Monthly budget set to \u25C6 1,500,000 \u2713") << "";
        // 1 / 2000 = 0.0005: the dollar amount is not rounded to cents, so even a single token
        // does not turn into 0, which would remove the limit.
        QTest::newRow("less than a dollar") << "1" << 0.0005 << QStringLiteral("Monthly budget set to \u25C6 1 \u2713")
                                            << "";
        QTest::newRow("empty removes the limit") << "" << 0.0 << QStringLiteral("Monthly budget removed \u2713") << "";
        QTest::newRow("blanks remove the limit") << "   " << 0.0 << QStringLiteral("Monthly budget removed \u2713") << "";
        QTest::newRow("0 removes the limit") << "0" << 0.0 << QStringLiteral("Monthly budget removed \u2713") << "";
        // This is 2 to the power of 53, up to which a double holds every whole number exactly. The
        // next one, 9007199254740993, has no exact double and is refused in the following row.
        QTest::newRow("the largest amount")
            << "9007199254740992" << 9007199254740992.0 / 2000.0
            << QStringLiteral("Monthly budget set to \u25C6 9,007,199,254,740,992 \u2713") << "";
        QTest::newRow("one token more") << "9007199254740993" << -1.0 << "" << refused;
        // Too large even for a 64-bit integer, and refused like any other bad input instead of
        // being cut down to the maximum.
        QTest::newRow("overflow") << "99999999999999999999999" << -1.0 << "" << refused;
        QTest::newRow("letters") << "lots" << -1.0 << "" << refused;
        QTest::newRow("digits with letters") << "100k" << -1.0 << "" << refused;
        // Grouped digits, as the panel shows amounts.
        QTest::newRow("grouping commas") << "12,500" << 6.25 << QStringLiteral("Monthly budget set to \u25C6 12,500 \u2713")
                                         << "";
        QTest::newRow("grouping commas, six digits")
            << "150,000" << 75.0 << QStringLiteral("Monthly budget set to \u25C6 150,000 \u2713") << "";
        QTest::newRow("grouping blanks") << "1 500 000" << 750.0
                                         << QStringLiteral("Monthly budget set to \u25C6 1,500,000 \u2713") << "";
        // The no-break space and the narrow no-break space also separate groups, and one number
        // may mix them.
        QTest::newRow("grouping no-break spaces")
            << QStringLiteral("1\u00A0500\u202F000") << 750.0
            << QStringLiteral("Monthly budget set to \u25C6 1,500,000 \u2713") << "";
        // Every separator needs exactly three digits after it and one to three in the group before
        // the first. Simply dropping separators would read "1,00" as 100 and "1,5" as 15.
        QTest::newRow("a group of two") << "1,00" << -1.0 << "" << refused;
        QTest::newRow("a decimal comma") << "1,5" << -1.0 << "" << refused;
        QTest::newRow("a first group of four") << "1000,000" << -1.0 << "" << refused;
        QTest::newRow("a leading separator") << ",500" << -1.0 << "" << refused;
        QTest::newRow("two separators") << "1,,000" << -1.0 << "" << refused;
        QTest::newRow("a trailing separator") << "1,000," << -1.0 << "" << refused;
        // The grouping is correct here, so it is the size that gets it refused: the limit also
        // holds once the separators are out.
        QTest::newRow("grouped overflow") << "99,999,999,999,999,999,999" << -1.0 << "" << refused;
        QTest::newRow("a fraction") << "1.5" << -1.0 << "" << refused;
        QTest::newRow("negative") << "-5" << -1.0 << "" << refused;
        // Full-width 1 and 2 are digits to Unicode, and QChar::isDigit accepts them, but only the
        // plain 0 to 9 count here.
        QTest::newRow("other digits") << QStringLiteral("\uFF11\uFF12") << -1.0 << "" << refused;
    }
    void budgetInput()
    {
        QFETCH(QString, typed);
        QFETCH(double, sentUsd);
        QFETCH(QString, notice);
        QFETCH(QString, error);
        f->server.script("PATCH", teamPath, {200, R"({"ok": true})"});
        auto team = model();
        runTask(team->saveBudget(typed));
        const auto patches = f->server.requests("PATCH", teamPath);
        if (sentUsd < 0) {
            QVERIFY(patches.empty());
        } else {
            QCOMPARE(patches.size(), size_t(1));
            QCOMPARE(bodyOf(patches[0]), (QJsonObject{{QStringLiteral("budget_usd_month"), sentUsd}}));
            QCOMPARE(team->budgetUsd(), sentUsd);
        }
        // A missing message is compared as an empty string, so "" in a row means that no text is
        // shown.
        QCOMPARE(team->notice().value_or(QString()), notice);
        QCOMPARE(team->error().value_or(QString()), error);
        QVERIFY(!team->isBusy());
    }

    // ---- Usage -----------------------------------------------------------------------------

    void usageLoadsOnce()
    {
        const std::string usagePath = teamPath + "/usage";
        f->server.script("GET", usagePath, {500, R"({"error": "Usage is being computed"})"});
        auto team = model();
        runTask(team->loadUsage());
        QVERIFY(!team->usage());
        QCOMPARE(team->error(), std::optional(QStringLiteral("Usage is being computed")));

        f->server.script("GET", usagePath, {200, R"({"total": {"tokens": 5}, "members": [{"agent_id": "a1"}]})"});
        QSignalSpy changed(team.get(), &TeamMenuViewModel::usageChanged);
        runTask(team->loadUsage());
        runTask(team->loadUsage());
        // Three calls, two requests: the failed one is repeated, and after the success the third
        // call is answered by what is already there.
        QCOMPARE(f->server.requests("GET", usagePath).size(), size_t(2));
        QCOMPARE(changed.size(), 1);
        QVERIFY(team->usage());
        QCOMPARE(team->usage()->members.size(), 1);
        // A usage load does not clear the last message.
        QVERIFY(team->error());
    }

    // ---- Members ---------------------------------------------------------------------------

    void renameMember_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sentName"); // "" when nothing is sent
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("error");
        // The typed name becomes the slug "seo-writer", and "-growth" is added for the request.
        // The notice shows the handle without that suffix.
        QTest::newRow("a handle gets the team suffix") << " SEO Writer " << "seo-writer-growth" << 200
                                                       << "Renamed to @seo-writer" << "";
        QTest::newRow("punctuation only is refused") << "!!! ..." << "" << 0 << "" << "Handle can't be empty";
        QTest::newRow("blanks only are refused") << "   " << "" << 0 << "" << "Handle can't be empty";
        // The 409 still leads to a reload and an announcement; only the notice is missing.
        QTest::newRow("a refused rename still reloads and announces") << "Lead" << "lead-growth" << 409 << ""
                                                                      << "That name is taken.";
    }
    void renameMember()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sentName);
        QFETCH(int, status);
        QFETCH(QString, notice);
        QFETCH(QString, error);
        scriptPage(200, fullPage);
        f->server.script("PATCH", "/api/v2/custom-agents/a1",
                         {status, status == 200 ? "{}" : R"({"error": "That name is taken."})"});
        auto team = model();
        // Stays unset if no announcement comes, which is different from one that comes before any
        // load (0).
        std::optional<size_t> loadsWhenAnnounced;
        hub->subscribe(NotificationNames::orvnAgentsChanged, this, [&](const QVariantMap& payload) {
            QVERIFY(payload.isEmpty());
            loadsWhenAnnounced = loads();
        });
        runTask(team->renameMember(QStringLiteral("a1"), typed));
        const auto patches = f->server.requests("PATCH", "/api/v2/custom-agents/a1");
        if (sentName.isEmpty()) {
            QCOMPARE(patches.size(), size_t(0));
            QVERIFY(!loadsWhenAnnounced);
            QCOMPARE(loads(), size_t(0));
        } else {
            QCOMPARE(patches.size(), size_t(1));
            QCOMPARE(bodyOf(patches[0]), (QJsonObject{{"name", sentName}}));
            // Announced once the team state was reloaded.
            QCOMPARE(loadsWhenAnnounced, std::optional<size_t>(1));
            // Nothing was loaded before the rename, so the two members can only come from the
            // reload that follows it.
            QCOMPARE(team->roster().size(), 2);
        }
        QCOMPARE(team->notice().value_or(QString()), notice);
        QCOMPARE(team->error().value_or(QString()), error);
        QVERIFY(!team->isBusy());
    }

    void memberAction_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("error");
        QTest::newRow("remove") << "remove" << 200 << "Member removed" << "";
        QTest::newRow("another action has no notice") << "pause" << 200 << "" << "";
        QTest::newRow("a failure") << "remove" << 404 << "" << "Member not found";
    }
    void memberAction()
    {
        QFETCH(QString, action);
        QFETCH(int, status);
        QFETCH(QString, notice);
        QFETCH(QString, error);
        // The page no longer lists a1, so a reload gives a roster of one, which differs from the
        // empty roster of a model that has not loaded.
        scriptPage(200, R"({"agents": [{"id": "a2", "name": "leo-growth", "handle": "leo-growth"}]})");
        f->server.script("PATCH", "/api/v2/teams/growth/members/a1",
                         {status, status == 200 ? "{}" : R"({"error": "Member not found"})"});
        auto team = model();
        std::optional<qsizetype> rosterWhenAnnounced;
        hub->subscribe(NotificationNames::orvnAgentsChanged, this,
                       [&](const QVariantMap&) { rosterWhenAnnounced = team->roster().size(); });
        runTask(team->memberAction(QStringLiteral("a1"), action));
        const auto patches = f->server.requests("PATCH", "/api/v2/teams/growth/members/a1");
        QCOMPARE(patches.size(), size_t(1));
        QCOMPARE(bodyOf(patches[0]), (QJsonObject{{"action", action}}));
        QCOMPARE(team->notice().value_or(QString()), notice);
        QCOMPARE(team->error().value_or(QString()), error);
        // Seeing one member at that moment means the reload was finished before the announcement.
        // This holds for the failed action too.
        QCOMPARE(rosterWhenAnnounced, std::optional<qsizetype>(1));
    }

    // A model that goes away while its request runs announces nothing.
    void aModelGoneMidRequestAnnouncesNothing()
    {
        // The delay leaves time to destroy the model while its request is still on the way.
        f->server.script("PATCH", "/api/v2/teams/growth/members/a1", {200, "{}", "application/json", {}, 300ms});
        QSignalSpy posted(hub.get(), &NotificationHub::posted);
        auto team = model();
        auto running = team->memberAction(QStringLiteral("a1"), QStringLiteral("remove"));
        team.reset();
        // The task outlives its model and still has to end without a failure.
        QVERIFY(!failureOf(std::move(running)));
        // Longer than the 300 ms reply delay, so that a late announcement or reload would be seen
        // by the checks below.
        QTest::qWait(400);
        QCOMPARE(posted.size(), 0);
        QCOMPARE(loads(), size_t(0));
    }

    void handleSlugs_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("slug");
        QTest::newRow("words") << "Sales Lead" << "sales-lead";
        QTest::newRow("accents fold") << QStringLiteral("Chloé") << "chloe";
        // The word gets no special treatment in a slug.
        QTest::newRow("the word group itself") << "Group" << "group";
        // An input that leaves nothing gives an empty slug; renameMember() has a row of this kind,
        // where the model refuses the name unsent.
        QTest::newRow("nothing to keep") << QStringLiteral("—!?") << "";
    }
    void handleSlugs()
    {
        QFETCH(QString, typed);
        QFETCH(QString, slug);
        QCOMPARE(TeamMenuViewModel::handleSlug(typed), slug);
    }
};

// The tasks, timers and waits need an event loop, which a QCoreApplication provides without any
// display.
QTEST_GUILESS_MAIN(TestTeamMenuViewModel)
#include "tst_TeamMenuViewModel.moc"
