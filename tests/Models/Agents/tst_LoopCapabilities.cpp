// An employee's loop settings in its capabilities map: reading them with their
// defaults, and writing them back without touching the other capabilities.

#include "Models/Agents/LoopCapabilities.h"

#include <QTest>

// Both types are used as test data columns, and QFETCH can only bring them back if their
// meta-types are known.
Q_DECLARE_METATYPE(JSONObject)
Q_DECLARE_METATYPE(LoopToolConfig)

namespace {

// The arguments follow the member order of LoopToolConfig, because the braces fill the members by
// position.
LoopToolConfig config(bool enabled, qint64 iterations, qint64 tokens, double cost, qint64 quality, bool stop)
{
    return LoopToolConfig{enabled, iterations, tokens, cost, quality, stop};
}

} // namespace

class tst_LoopCapabilities : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void read_data()
    {
        QTest::addColumn<JSONObject>("capabilities");
        QTest::addColumn<LoopToolConfig>("expected");
        QTest::newRow("empty: the defaults") << JSONObject{} << LoopToolConfig{};
        // All six keys are given, with loop_mode and loop_stop_on_no_improvement set to the
        // opposite of their defaults, so a key that is not read shows up.
        QTest::newRow("every key") << JSONObject{{QStringLiteral("loop_mode"), true},
                                                 {QStringLiteral("loop_max_iterations"), 6},
                                                 {QStringLiteral("loop_max_tokens"), 50000},
                                                 {QStringLiteral("loop_max_cost_usd"), 2.5},
                                                 {QStringLiteral("loop_quality_threshold"), 85},
                                                 {QStringLiteral("loop_stop_on_no_improvement"), false}}
                                   << config(true, 6, 50000, 2.5, 85, false);
        // Fractions are cut off, not rounded: 4.9 becomes 4 and 80.5 becomes 80. The four keys
        // left out take their defaults: false, 0, 0 and true.
        QTest::newRow("fractions of whole numbers are dropped")
            << JSONObject{{QStringLiteral("loop_max_iterations"), 4.9}, {QStringLiteral("loop_quality_threshold"), 80.5}}
            << config(false, 4, 0, 0, 80, true);
        // Nothing is converted between kinds: the text "true", the text "5" and the number 0 in
        // place of a flag all leave the default standing, and none is an error.
        QTest::newRow("another kind counts as absent")
            << JSONObject{{QStringLiteral("loop_mode"), QStringLiteral("true")},
                          {QStringLiteral("loop_max_iterations"), QStringLiteral("5")},
                          {QStringLiteral("loop_stop_on_no_improvement"), 0}}
            << LoopToolConfig{};
        // A signed 64-bit integer ends near 9.2e18. Converting 1e30 to one is undefined in C++, so
        // the range has to be checked before the conversion.
        QTest::newRow("beyond 64 bits keeps the default")
            << JSONObject{{QStringLiteral("loop_max_tokens"), 1e30}} << LoopToolConfig{};
    }
    void read()
    {
        QFETCH(JSONObject, capabilities);
        QFETCH(LoopToolConfig, expected);
        QCOMPARE(LoopCapabilities::read(capabilities), expected);
    }

    // Saving writes the six keys over the loaded map and keeps every other capability.
    void mergedKeepsOtherCapabilities()
    {
        // loop_mode starts as false and is true in the new settings, so the merge has to overwrite
        // a key as well as add the others.
        const JSONObject loaded{{QStringLiteral("email_send"), true}, {QStringLiteral("loop_mode"), false}};
        const LoopToolConfig next = config(true, 5, 20000, 0.5, 90, false);
        const JSONObject sent = LoopCapabilities::merged(loaded, next);
        QCOMPARE(sent.value(QStringLiteral("email_send")), JSONValue(true));
        // Six loop keys plus email_send make 7; loop_mode was already in the map and is replaced,
        // not added.
        QCOMPARE(sent.size(), 7);
        // Reading the merged map back checks all six key names and values at once.
        QCOMPARE(LoopCapabilities::read(sent), next);
    }

    void capabilitiesOfARecord()
    {
        const JSONObject caps{{QStringLiteral("loop_mode"), true}};
        QCOMPARE(LoopCapabilities::of(JSONObject{{QStringLiteral("capabilities"), caps}}), caps);
        // The map nested under "agent" wins even though an empty one stands at the top level.
        QCOMPARE(LoopCapabilities::of(
                     JSONObject{{QStringLiteral("agent"), JSONObject{{QStringLiteral("capabilities"), caps}}},
                                {QStringLiteral("capabilities"), JSONObject{}}}),
                 caps);
        // Capabilities that are not an object read as an empty map, from which read() then yields
        // the defaults.
        QCOMPARE(LoopCapabilities::of(JSONObject{{QStringLiteral("capabilities"), QStringLiteral("none")}}), JSONObject{});
    }
};

// Supplies main() without a display; the moc include must stay below the class it describes.
QTEST_GUILESS_MAIN(tst_LoopCapabilities)
#include "tst_LoopCapabilities.moc"
