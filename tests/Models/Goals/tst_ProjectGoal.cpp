/*
 * Builds goal JSON as text, decodes it and checks three things: what is accepted, what is written
 * back, and the answers a goal derives about its owner, its review and its progress. A goal that
 * breaks the rules gives no value through `decoded`, is dropped from a list reply, and makes a
 * creation reply throw DecodeError. Most inputs come from `goal` plus a fragment of members, often
 * a copy of `operational` with one piece replaced. Questions about time take the instant as an
 * argument, so that the review table does not depend on the real clock.
 */
#include "Decoded.h"
#include "IdsOf.h"
#include "Models/Goals/ProjectGoal.h"
#include "Models/Goals/ProjectGoalCreateResponse.h"
#include "Models/Goals/ProjectGoalsResponse.h"
#include "Models/Json/JsonDecode.h"

#include <QJsonDocument>
#include <QSet>
#include <QTest>

#include <limits>

namespace {

// A goal with the three required texts and whatever else `extra` adds.
QString goal(const QString& id, const QString& extra = {})
{
    // `extra` is raw JSON members without outer braces: goal("g", "\"target\":10") ends in
    // `"status":"active","target":10}`. The id is pasted in unescaped, so it must not hold quotes
    // or backslashes.
    QString json = QStringLiteral(R"({"id":"%1","objective":"Sell 40 mugs","status":"active")").arg(id);
    // The comma is written only when something follows it, because a trailing comma is not valid
    // JSON.
    if (!extra.isEmpty())
        json += QLatin1Char(',') + extra;
    return json + QLatin1Char('}');
}

// Reads a whole list reply. Unlike `decoded`, it lets a DecodeError through to the caller, which
// the last check of listDropsGoalsKeepsSummary relies on.
ProjectGoalsResponse list(const QString& json)
{
    return ProjectGoalsResponse::fromJson(Json::parseDocument(json.toUtf8()));
}

// One member, key and value, ready to be passed to `goal` as `extra`. Tests edit copies of it with
// QString::replace, which changes nothing when its pattern is not found, so spacing, order and
// values here must stay in step with those patterns. The closing brace must stay the last
// character, since encodesWhatItRead cuts it off to add a member.
const QString operational = QStringLiteral(
    R"("operational":{"children":{"total":3,"reached":1,"live":2,"paused":0,"failed":0,"awaiting_review":0,"counted":3},)"
    R"("failures":{"total":0,"open":0,"owner_required":0,"replacement_running":0,"waived":0,"resolved":0},)"
    R"("access":{"blocked_children":0,"blockers":[{"host":"pinterest.com"}]},)"
    R"("attention":{"required":false,"kind":"none","reasons":[]},"staffing_open":false})");

// The instant every review deadline below is measured against.
const QDateTime fixedNow = QDateTime(QDate(2025, 3, 1), QTime(10, 0), Qt::UTC);

} // namespace

// The slots share nothing but the constants above and decode their own goals, so they can run
// alone or in any order.
class TestProjectGoal : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // One goal, read strictly: sub-records included, a mistyped member anywhere fails it.
    void decoding_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("reads");
        QTest::newRow("the three texts alone") << goal("g") << true;
        QTest::newRow("no objective") << QStringLiteral(R"({"id":"g","status":"active"})") << false;
        QTest::newRow("a target as a number") << goal("g", R"("target":10)") << true;
        QTest::newRow("a target as text") << goal("g", R"("target":"10")") << false;
        // Null counts as absent for an optional number, while text is refused even when it spells
        // a number, as in the row before.
        QTest::newRow("a null target") << goal("g", R"("target":null)") << true;
        QTest::newRow("a fractional version") << goal("g", R"("version":2.5)") << false;
        // The owner may be missing altogether, but once present it must have a kind. The outcome
        // and the pending review follow the same pattern with their reason and run_id.
        QTest::newRow("an owner without a kind") << goal("g", R"("owner":{"label":"Content"})") << false;
        QTest::newRow("an outcome without a reason") << goal("g", R"("outcome":{"verdict":"reached"})") << false;
        QTest::newRow("an outcome fact with a text count")
            << goal("g", R"("outcome":{"verdict":"reached","reason":"met","proof":[{"kind":"x","count":"3"}]})") << false;
        QTest::newRow("a pending review without a run") << goal("g", R"("pending_review":{"acceptance_status":"pending"})")
                                                       << false;
        QTest::newRow("a full operational record") << goal("g", operational) << true;
        QString noStaffing = operational;
        // The pattern takes the comma in front as well, so that the record stays valid JSON and
        // fails for the missing member, not for its syntax.
        noStaffing.replace(QStringLiteral(R"(,"staffing_open":false)"), QString());
        QTest::newRow("operational without staffing_open") << goal("g", noStaffing) << false;
        QString nullEffect = operational;
        // Puts `"effect":null,` in front of staffing_open. A null effect is absent, whereas an
        // effect object without a verdict, further down, fails the goal.
        nullEffect.replace(QStringLiteral(R"("staffing_open")"), QStringLiteral(R"("effect":null,"staffing_open")"));
        QTest::newRow("operational with a null effect") << goal("g", nullEffect) << true;
        QString noCounted = operational;
        noCounted.replace(QStringLiteral(R"(,"counted":3)"), QString());
        QTest::newRow("subgoal counts without counted") << goal("g", noCounted) << false;
        QTest::newRow("an empty unblock record") << goal("g", R"("unblock":{})") << true;
        // The leniency of this record covers its members, not its own type: text or a list in its
        // place still fails the goal.
        QTest::newRow("an unblock record that is text") << goal("g", R"("unblock":"resume")") << false;
        QTest::newRow("a plan stage with a null access need")
            << goal("g", R"("plan_outline":[{"key":"k","title":"t","wave":0,"why":"w","source":"planner","state":"pending","needs_access":null}])")
            << true;
        QTest::newRow("a plan stage without a state")
            << goal("g", R"("plan_outline":[{"key":"k","title":"t","wave":0,"why":"w","source":"planner"}])") << false;
        QTest::newRow("a plan stage whose wave is text")
            << goal("g", R"("plan_outline":[{"key":"k","title":"t","wave":"1","why":"w","source":"s","state":"pending"}])")
            << false;
        // Reach, market fit and hosts may be missing from an option, but the rows that give them
        // the wrong type fail.
        QTest::newRow("a decision option with only id and label")
            << goal("g", R"("owner_decision":{"kind":"channel","code":"pick","options":[{"id":"o","label":"Mail"}]})") << true;
        QTest::newRow("a decision option whose reach is text")
            << goal("g", R"("owner_decision":{"kind":"channel","code":"pick","options":[{"id":"o","label":"Mail","reach":"5"}]})")
            << false;
        QTest::newRow("an empty usage record") << goal("g", R"("usage":{})") << true;
        QTest::newRow("usage with a text cost") << goal("g", R"("usage":{"cost_spent_usd":"3"})") << false;
        // Whole numbers are read exactly: a fraction, or one past 64 bits, fails where a
        // count is expected; a whole number written with a point is still that number.
        QTest::newRow("a plan stage without a source")
            << goal("g", R"("plan_outline":[{"key":"k","title":"t","wave":0,"why":"w","state":"pending"}])") << false;
        QTest::newRow("a plan stage whose wave is a fraction")
            << goal("g", R"("plan_outline":[{"key":"k","title":"t","wave":1.5,"why":"w","source":"s","state":"pending"}])")
            << false;
        QString fractionalCount = operational;
        fractionalCount.replace(QStringLiteral(R"("live":2)"), QStringLiteral(R"("live":2.5)"));
        QTest::newRow("a subgoal count that is a fraction") << goal("g", fractionalCount) << false;
        QString textFailures = operational;
        textFailures.replace(QStringLiteral(R"("waived":0)"), QStringLiteral(R"("waived":"0")"));
        QTest::newRow("a failure count as text") << goal("g", textFailures) << false;
        QString hugeBlocked = operational;
        // 9223372036854775808 is 2^63, one more than the largest qint64. It has to fail, not be
        // rounded or wrapped to a count that looks valid.
        hugeBlocked.replace(QStringLiteral(R"("blocked_children":0)"),
                            QStringLiteral(R"("blocked_children":9223372036854775808)"));
        QTest::newRow("a count past 64 bits") << goal("g", hugeBlocked) << false;
        QString pointCount = operational;
        // Only the subgoal total is changed, because the total under failures is 0 and does not
        // match the pattern.
        pointCount.replace(QStringLiteral(R"("total":3)"), QStringLiteral(R"("total":3.0)"));
        QTest::newRow("a count written 3.0") << goal("g", pointCount) << true;
        QString numericHost = operational;
        // The wrong type sits four levels down, in operational, access, blockers, host, and still
        // fails the whole goal.
        numericHost.replace(QStringLiteral(R"({"host":"pinterest.com"})"), QStringLiteral(R"({"host":443})"));
        QTest::newRow("a sign-in blocker whose host is a number") << goal("g", numericHost) << false;
        QString noReasons = operational;
        noReasons.replace(QStringLiteral(R"(,"reasons":[])"), QString());
        QTest::newRow("attention without reasons") << goal("g", noReasons) << false;
        QString effectWithoutVerdict = operational;
        effectWithoutVerdict.replace(QStringLiteral(R"("staffing_open")"),
                                     QStringLiteral(R"("effect":{"metric_key":"orders"},"staffing_open")"));
        QTest::newRow("an effect without a verdict") << goal("g", effectWithoutVerdict) << false;
        // The options list is required in a decision, unlike chosen_id, which the rows above leave
        // out and still read.
        QTest::newRow("a decision without options")
            << goal("g", R"("owner_decision":{"kind":"channel","code":"pick"})") << false;
        QTest::newRow("a decision option whose market fit is text")
            << goal("g", R"("owner_decision":{"kind":"channel","code":"pick","options":[{"id":"o","label":"Mail","market_fit":"yes"}]})")
            << false;
        // One number among the hosts fails the goal; the list is not shortened to the texts it
        // holds.
        QTest::newRow("a decision option whose hosts hold a number")
            << goal("g", R"("owner_decision":{"kind":"channel","code":"pick","options":[{"id":"o","label":"Mail","hosts":["a.com",1]}]})")
            << false;
        QTest::newRow("usage with a fractional cycle count") << goal("g", R"("usage":{"action_cycles":3.5})") << false;
        // All four members have the wrong type and the goal still reads: 1 and "true" are not
        // taken for flags, and they do not raise an error either.
        QTest::newRow("an unblock record whose flags and code are mistyped")
            << goal("g", R"("unblock":{"door":7,"resume_effective":1,"resume_repeats_action":"true","code":["x"]})") << true;
        QTest::newRow("an unblock record that is a list") << goal("g", R"("unblock":[])") << false;
    }
    void decoding()
    {
        QFETCH(QString, json);
        QFETCH(bool, reads);
        QCOMPARE(decoded<ProjectGoal>(json).has_value(), reads);
    }

    // The lenient unblock record takes a default for each member it cannot read.
    void unblockDefaults()
    {
        // Covers three ways to a default: a null door becomes "none", "yes" is not a flag and
        // becomes false, and resume_repeats_action is not sent at all. The readable code next to
        // them is kept.
        const auto lenient = decoded<ProjectGoal>(goal("g", R"("unblock":{"door":null,"resume_effective":"yes","code":"pinterest_sign_in"})"));
        QVERIFY(lenient && lenient->unblock);
        QCOMPARE(lenient->unblock->door, QStringLiteral("none"));
        QVERIFY(!lenient->unblock->resumeEffective);
        QVERIFY(!lenient->unblock->resumeRepeatsAction);
        QCOMPARE(lenient->unblock->code, QStringLiteral("pinterest_sign_in"));
        // A null record is absent, not a record full of defaults, and the goal around it still
        // reads.
        QVERIFY(!decoded<ProjectGoal>(goal("g", R"("unblock":null)"))->unblock);
        // A cost may be written as a whole number; it is read as the double 3.0.
        QCOMPARE(decoded<ProjectGoal>(goal("g", R"("usage":{"cost_spent_usd":3})"))->usage->costSpentUsd, std::optional<double>(3.0));
    }

    // Counts and the version keep every digit of a 64-bit number.
    void wholeNumbersAreExact()
    {
        QString counts = operational;
        // The two ends of the qint64 range, 2^63 - 1 and -2^63, must both be accepted. The row "a
        // count past 64 bits" tests the first value beyond the upper end.
        counts.replace(QStringLiteral(R"("total":3)"), QStringLiteral(R"("total":9223372036854775807)"));
        counts.replace(QStringLiteral(R"("blocked_children":0)"), QStringLiteral(R"("blocked_children":-9223372036854775808)"));
        // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold; a detour
        // through double would give 9007199254740992. In the same way 9007199254740995 would
        // become 9007199254740996.
        const auto g = decoded<ProjectGoal>(goal("g", QStringLiteral(R"("version":9007199254740993,"usage":{"occurrences":9007199254740995},)")
                                                          + counts));
        QVERIFY(g);
        QCOMPARE(g->version, std::optional<qint64>(Q_INT64_C(9007199254740993)));
        QCOMPARE(g->usage->occurrences, std::optional<qint64>(Q_INT64_C(9007199254740995)));
        QCOMPARE(g->operational->children.total, std::numeric_limits<qint64>::max());
        QCOMPARE(g->operational->access.blockedChildren, std::numeric_limits<qint64>::min());
        // And so does writing them back.
        QCOMPARE(g->toJson().value(u"version").toInteger(), Q_INT64_C(9007199254740993));
        // Decodes the written object directly, without a text form in between, and compares the
        // whole goal and not just the version.
        QCOMPARE(ProjectGoal::fromJson(g->toJson()), *g);
    }

    // What a goal writes is what it read: every member present comes back under its key
    // with its value, and an absent one is left out rather than written as null.
    void encodesWhatItRead()
    {
        // Sets the optional members with values that differ from their defaults where that
        // matters. Since `operational` is already closed, its last brace is cut off, the effect is
        // added as one more member, and the `}}` after measured_at closes both. A member added to
        // the goal later is covered here only once it is added to this text too.
        const QString full = goal(
            "g",
            QStringLiteral(R"("target":40,"current":23.5,"baseline":8,"unit":"orders","direction":"increase",)"
                           R"("owner":{"kind":"team","id":"t1","name":"Content team","slug":"content","label":"Content"},)"
                           R"("version":3,"phase":"acting",)"
                           R"("unblock":{"door":"confirm_access","resume_effective":false,"resume_repeats_action":true,"code":"pinterest_sign_in"},)")
                + operational.left(operational.size() - 1)
                + QStringLiteral(R"(,"effect":{"verdict":"caused","metric_key":"orders","measured_at":"2025-03-13T06:00:00Z"}},)"
                                 R"("usage":{"occurrences":1,"action_cycles":2,"max_action_cycles":3,"max_occurrences":4,)"
                                 R"("cost_spent_usd":5.25,"max_cost_usd":60,"consecutive_failures":0},)"
                                 R"("execution_mode":"autonomous","acceptance_mode":"owner_review",)"
                                 R"("pending_review":{"run_id":"r1","acceptance_status":"pending","review_deadline":"2025-03-01T10:00:00Z","on_expiry":"accept"},)"
                                 R"("definition_of_done":"Forty orders","pause_reason":"access_required","stop_reason":"none",)"
                                 R"("plan_outline":[{"key":"k","title":"t","wave":1,"why":"w","source":"planner","state":"dropped",)"
                                 R"("needs_access":"Pinterest","output_target":8.5,"proof_kind":"posts","child_goal_id":"g2","dropped_reason":"Too slow"}],)"
                                 R"("plan_stage_key":"k","parent_goal_id":"g0",)"
                                 R"("owner_decision":{"kind":"channel","code":"pick","chosen_id":"o","options":[{"id":"o","label":"Mail",)"
                                 R"("state":"available","reach":412,"market_fit":true,"next":"send","hint":"ready","service":"Shop",)"
                                 R"("hosts":["a.example"],"chosen":true}]},)"
                                 R"("outcome":{"verdict":"achieved","reason":"metric_target_met","proof":[{"kind":"deliverable","count":3,"items":["a"]}],"gaps":[]},)"
                                 R"("created_at":"2025-02-01T09:00:00Z","updated_at":"2025-03-13T06:00:00Z")"));
        // The expected object comes straight from Qt's parser, not from the models, so a mistake
        // shared by fromJson and toJson cannot hide itself.
        const QJsonObject written = QJsonDocument::fromJson(full.toUtf8()).object();
        // Malformed JSON would give an empty object here, so this points to a typing slip in the
        // long literal before any decoding is blamed.
        QVERIFY(!written.isEmpty());
        const auto read = decoded<ProjectGoal>(full);
        QVERIFY(read);
        // QJsonObject ignores the order of keys, so the order above is free. An extra member fails
        // the comparison just as a lost one does, even if its value is null.
        QCOMPARE(read->toJson(), written);

        // QJsonObject returns its keys sorted, so the expected list has to be in alphabetical
        // order.
        QCOMPARE(decoded<ProjectGoal>(goal("g"))->toJson().keys(),
                 (QStringList{QStringLiteral("id"), QStringLiteral("objective"), QStringLiteral("status")}));
        // The lenient unblock record writes the defaults it took.
        QCOMPARE(decoded<ProjectGoal>(goal("g", R"("unblock":{"door":null})"))->toJson().value(u"unblock").toObject(),
                 QJsonDocument::fromJson(R"({"door":"none","resume_effective":false,"resume_repeats_action":false,"code":""})").object());
        // Null members are absent, and stay absent when written.
        const QJsonObject nulls = decoded<ProjectGoal>(goal("g", R"("usage":{"max_cost_usd":null},"unblock":null,"plan_outline":null)"))->toJson();
        // The null cost is not written, which leaves the usage object without members.
        QCOMPARE(nulls.value(u"usage").toObject(), QJsonObject());
        QVERIFY(!nulls.contains(u"unblock") && !nulls.contains(u"plan_outline"));
    }

    // The list drops the goals it cannot read and keeps the rest in order; the summary
    // stands or falls on its own.
    void listDropsGoalsKeepsSummary()
    {
        // Of five elements two survive: b has no objective, c has a target in text, and the last
        // is not an object. The three goals go into one arg() call, which fills all markers at
        // once, so a percent sign inside a goal could not be taken for a later marker.
        const auto reply = list(QStringLiteral(R"({"goals":[%1,{"id":"b","status":"active"},%2,%3,"not a goal"],
                                                   "summary":{"total":4,"awaiting_review":1}})")
                                    .arg(goal("a"), goal("c", R"("target":"10")"), goal("d", R"("target":10)")));
        QCOMPARE(idsOf(reply.goals), (QStringList{QStringLiteral("a"), QStringLiteral("d")}));
        QVERIFY(reply.summary);
        QCOMPARE(reply.summary->total, std::optional<qint64>(4)); // the service's count, not the list's
        QCOMPARE(reply.summary->awaitingReview, std::optional<qint64>(1));
        QVERIFY(!reply.summary->attentionRequired); // absent, not zero

        // One mistyped counter drops the whole summary, not just that counter, and the goals are
        // unaffected.
        const auto textCounter = list(QStringLiteral(R"({"goals":[%1],"summary":{"total":"1"}})").arg(goal("a")));
        QCOMPARE(textCounter.goals.size(), 1);
        QVERIFY(!textCounter.summary);

        // Goals that are missing, null or an object instead of a list all read as an empty list,
        // not as a failure.
        for (const char* noGoals : {R"({"summary":{}})", R"({"goals":null,"summary":{}})", R"({"goals":{},"summary":{}})"}) {
            const auto reply = list(QString::fromLatin1(noGoals));
            QVERIFY(reply.goals.isEmpty());
            QVERIFY(reply.summary);
            // An empty summary object is a summary with nothing set, which differs from having no
            // summary at all.
            QCOMPARE(*reply.summary, ProjectGoalsSummary());
        }
        // The tolerance ends at the reply itself: a top level that is not an object throws.
        QVERIFY_THROWS_EXCEPTION(DecodeError, list(QStringLiteral("[]")));
    }

    // A goal that cannot be read fails the creation reply with it.
    void createReplyIsStrict()
    {
        const auto reply = ProjectGoalCreateResponse::fromJson(Json::parseDocument(("{\"goal\":" + goal("g") + "}").toUtf8()));
        QCOMPARE(reply.goal.id, QStringLiteral("g"));
        // The same text target that only drops a goal from the list throws here, because this
        // reply has no other goal to fall back on. A reply without a goal throws as well.
        QVERIFY_THROWS_EXCEPTION(DecodeError, ProjectGoalCreateResponse::fromJson(Json::parseDocument(
                                                   ("{\"goal\":" + goal("g", R"("target":"10")") + "}").toUtf8())));
        QVERIFY_THROWS_EXCEPTION(DecodeError, ProjectGoalCreateResponse::fromJson(Json::parseDocument("{}")));
    }

    void ownerLabel_data()
    {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("label");
        // An empty owner column means that the owner key is left out of the goal, see ownerLabel;
        // the label is then a dash.
        QTest::newRow("no owner") << QString() << QStringLiteral("—");
        QTest::newRow("a team with a label") << R"({"kind":"team","slug":"content","label":"Content"})" << "Content";
        QTest::newRow("a team with a slug only") << R"({"kind":"team","slug":"content"})" << "content";
        // A team tries its label, then its slug, then the plain word "Team".
        QTest::newRow("a team with neither") << R"({"kind":"team"})" << "Team";
        // The fallback asks whether the label is present, not whether it has text, so an empty
        // label is shown as it is.
        QTest::newRow("an empty team label wins over the slug") << R"({"kind":"team","slug":"content","label":""})" << "";
        QTest::newRow("the project") << R"({"kind":"project","slug":"shop"})" << "shop";
        QTest::newRow("the project without either") << R"({"kind":"project"})" << "Project";
        QTest::newRow("an employee") << R"({"kind":"agent","id":"a1","name":"Milo"})" << "Milo";
        // An employee is shown by name; the label "Books" is ignored and the fallback is the word
        // "Agent".
        QTest::newRow("an employee without a name") << R"({"kind":"agent","id":"a1","label":"Books"})" << "Agent";
        // Kinds are matched with their letter case, so "Team" misses the team branch and is
        // treated as an employee: the name is shown, not the label.
        QTest::newRow("Team in capitals is an employee") << R"({"kind":"Team","label":"Content","name":"Nora"})" << "Nora";
    }
    void ownerLabel()
    {
        QFETCH(QString, owner);
        QFETCH(QString, label);
        // The owner column is a raw JSON object and is pasted in after its key.
        const auto g = decoded<ProjectGoal>(owner.isEmpty() ? goal("g") : goal("g", QStringLiteral("\"owner\":") + owner));
        QVERIFY(g);
        QCOMPARE(g->ownerLabel(), label);
    }

    // Whether a goal asks for the owner's review, at a fixed instant.
    void needsReview_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("review");
        QTest::addColumn<bool>("needs");
        QTest::addColumn<bool>("expired");
        // The deadline is one millisecond after fixedNow, so the fraction of a second must survive
        // parsing; cut to whole seconds, it would equal fixedNow and count as expired.
        QTest::newRow("awaiting, pending, deadline ahead")
            << "awaiting_review" << R"({"run_id":"r1","acceptance_status":"pending","review_deadline":"2025-03-01T10:00:00.001Z"})"
            << true << false;
        // Three things at once: the status matches in any letter case, a missing acceptance status
        // counts as pending, and an empty deadline means no deadline.
        QTest::newRow("in capitals, no acceptance status, empty deadline")
            << "AWAITING_REVIEW" << R"({"run_id":"r1","review_deadline":""})" << true << false;
        QTest::newRow("acceptance status in capitals") << "awaiting_review" << R"({"run_id":"r1","acceptance_status":"PENDING"})"
                                                       << true << false;
        // A run id must have text. Being present is enough to decode the record but not to ask for
        // a review.
        QTest::newRow("an empty run") << "awaiting_review" << R"({"run_id":""})" << false << false;
        QTest::newRow("already accepted") << "awaiting_review" << R"({"run_id":"r1","acceptance_status":"accepted"})"
                                          << false << false;
        QTest::newRow("another status") << "active" << R"({"run_id":"r1"})" << false << false;
        QTest::newRow("no pending review") << "awaiting_review" << QString() << false << false;
        // The window closes at the deadline itself: equal instants count as expired.
        QTest::newRow("deadline exactly now, without fraction")
            << "awaiting_review" << R"({"run_id":"r1","review_deadline":"2025-03-01T10:00:00Z"})" << false << true;
        // 10:59:59.500 at +01:00 is 09:59:59.500 UTC, half a second before fixedNow. Comparing the
        // written clock times would wrongly put it almost an hour ahead.
        QTest::newRow("deadline passed, in another zone")
            << "awaiting_review" << R"({"run_id":"r1","review_deadline":"2025-03-01T10:59:59.500+01:00"})" << false << true;
        QTest::newRow("a deadline that is a word never expires")
            << "awaiting_review" << R"({"run_id":"r1","review_deadline":"tomorrow"})" << true << false;
    }
    void needsReview()
    {
        QFETCH(QString, status);
        QFETCH(QString, review);
        QFETCH(bool, needs);
        QFETCH(bool, expired);
        // The goal is put together here and not by `goal`, which already writes an "active" status
        // and would leave the key in the object twice.
        QString extra = QStringLiteral("\"status\":\"%1\"").arg(status);
        if (!review.isEmpty())
            extra += QStringLiteral(",\"pending_review\":") + review;
        const auto g = decoded<ProjectGoal>(QStringLiteral(R"({"id":"g","objective":"o",%1})").arg(extra));
        QVERIFY(g);
        // Expiry is checked apart from the need, because a goal can need no review for other
        // reasons: the accepted one has no expired window and still does not ask.
        QCOMPARE(g->reviewWindowExpired(fixedNow), expired);
        QCOMPARE(g->needsReview(fixedNow), needs);
    }

    // The clock is read at each evaluation: the same goal stops asking once its window closes.
    void needsReviewFollowsTheClock()
    {
        // The deadline is one hour from the real time, a margin far longer than the test takes,
        // because needsReview() without an argument reads the clock.
        const auto g = decoded<ProjectGoal>(QStringLiteral(R"({"id":"g","objective":"o","status":"awaiting_review",
                                               "pending_review":{"run_id":"r1","review_deadline":"%1"}})")
                                .arg(QDateTime::currentDateTimeUtc().addSecs(3600).toString(Qt::ISODate)));
        QVERIFY(g->needsReview());
        // Two hours from now is an hour past the deadline. The goal was already asked once, so an
        // answer remembered from that call would fail here.
        QVERIFY(!g->needsReview(QDateTime::currentDateTimeUtc().addSecs(7200)));
    }

    void progressFraction_data()
    {
        QTest::addColumn<QString>("values");
        QTest::addColumn<double>("fraction"); // -1: none
        // The fraction is (current - baseline) / (target - baseline), with a missing baseline or
        // current value taken as 0, and the result is held between 0 and 1.
        QTest::newRow("a quarter of the way") << R"("target":100,"current":25)" << 0.25;
        QTest::newRow("no current value") << R"("target":100)" << 0.0;
        QTest::newRow("past the target") << R"("target":100,"current":150)" << 1.0;
        QTest::newRow("below zero") << R"("target":100,"current":-5)" << 0.0;
        // (20 - 10) / (50 - 10) = 0.25; without the baseline it would be 0.4.
        QTest::newRow("from a baseline") << R"("target":50,"baseline":10,"current":20)" << 0.25;
        // A goal that counts downwards: (80 - 100) / (50 - 100) = -20 / -50 = 0.4.
        QTest::newRow("a target below the baseline") << R"("target":50,"baseline":100,"current":80)" << 0.4;
        QTest::newRow("no current value from a baseline") << R"("target":50,"baseline":10)" << 0.0;
        QTest::newRow("target zero") << R"("target":0,"current":5)" << -1.0;
        // Without a baseline the target must be above zero. The division would give 0.5 here, yet
        // no fraction is returned.
        QTest::newRow("a negative target") << R"("target":-10,"current":-5)" << -1.0;
        // The distance to cover is zero, so there is nothing to divide by; the answer is none, not
        // 1.0, although the current value is past the target.
        QTest::newRow("target equal to the baseline") << R"("target":10,"baseline":10,"current":12)" << -1.0;
        QTest::newRow("no target") << R"("current":5)" << -1.0;
    }
    void progressFraction()
    {
        QFETCH(QString, values);
        QFETCH(double, fraction);
        const auto g = decoded<ProjectGoal>(goal("g", values));
        QVERIFY(g);
        // Real fractions are never negative, so -1 can stand for "none" in a column of plain
        // doubles.
        if (fraction < 0) {
            QVERIFY(!g->progressFraction());
        } else {
            QVERIFY(g->progressFraction());
            QCOMPARE(*g->progressFraction(), fraction);
        }
    }

    // Every member counts, sub-records included: equal ids are not equal goals.
    void equalityAndHashing()
    {
        // The reason is the one difference between a and b, and it lies inside a list of
        // sub-records, so comparing ids or top-level texts would not find it.
        const QString stage = QStringLiteral(
            R"("plan_outline":[{"key":"k","title":"t","wave":0,"why":"w","source":"s","state":"dropped","dropped_reason":"%1"}])");
        const auto a = decoded<ProjectGoal>(goal("g", stage.arg(QStringLiteral("Too costly")) + QLatin1Char(',') + operational));
        const auto b = decoded<ProjectGoal>(goal("g", stage.arg(QStringLiteral("Too slow")) + QLatin1Char(',') + operational));
        const auto same = decoded<ProjectGoal>(goal("g", stage.arg(QStringLiteral("Too costly")) + QLatin1Char(',') + operational));
        QVERIFY(a && b && same);
        QVERIFY(*a != *b);
        QCOMPARE(*a, *same);
        // QSet needs equal goals to have equal hashes. The hashes of a and b are not compared,
        // because different goals may share one.
        QCOMPARE(qHash(*a), qHash(*same));
        // Three goals go in and two stay: `same` is a duplicate of a, while b is kept despite its
        // equal id.
        QCOMPARE(QSet<ProjectGoal>({*a, *b, *same}).size(), 2);
        // An optional member that is present makes a goal differ from one where it is absent.
        QVERIFY(*decoded<ProjectGoal>(goal("g", R"("unit":"orders")")) != *decoded<ProjectGoal>(goal("g")));
    }
};

QTEST_GUILESS_MAIN(TestProjectGoal)
#include "tst_ProjectGoal.moc"
