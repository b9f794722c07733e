// How a strategy reply reads: each field on its own, a version or proposal lost only with its
// id, lists read whole, lenient figures; and the proof's line, the decisions' rows and when
// decisions hold nothing.

#include "Core/Foundation/DecodeError.h"
#include "Models/Strategy/ProjectStrategyState.h"

#include <QJsonDocument>
#include <QTest>

namespace {

// Malformed text gives an empty object, because the parse error is not asked for. A typo in a raw
// string therefore reads like "{}" and can let a check for absent fields pass for the wrong
// reason.
QJsonObject parsed(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

ProjectStrategyState stateOf(const char* json)
{
    return ProjectStrategyState::fromJson(parsed(json));
}

} // namespace

// Each slot builds its own records and shares nothing with the others. A slot ending in _data
// fills the table for the slot of the same name, which then runs once per row, so column names and
// types must agree in both.
class TestProjectStrategyRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void anEmptyObjectHoldsNothing()
    {
        const ProjectStrategyState state = stateOf("{}");
        QVERIFY(!state.active);
        QVERIFY(!state.pending);
        QVERIFY(state.history.isEmpty());
        // Missing fields are tolerated, but the reply itself must be an object: a bare string
        // throws instead of reading as an empty state.
        QVERIFY_THROWS_EXCEPTION(DecodeError, ProjectStrategyState::fromJson(QJsonValue(QStringLiteral("x"))));
    }

    void aVersionWithoutIdIsLostAlone()
    {
        // The history's middle entry has no id, and that empties the whole list: v3 and v1 go with
        // it. Active and pending are read separately and survive.
        const ProjectStrategyState state = stateOf(R"({
            "active": {"id": "v3", "version": 3},
            "pending": {"id": "p1"},
            "history": [{"id": "v3"}, {"version": 2}, {"id": "v1"}]})");
        QVERIFY(state.active);
        QVERIFY(state.pending);
        QVERIFY(state.history.isEmpty());
        // The pending id is a number, not text, and counts as no id. The history here is sound and
        // shows that losing both records leaves the list alone.
        const ProjectStrategyState lost = stateOf(R"({"active": {"version": 3}, "pending": {"id": 7},
                                                      "history": [{"id": "v1"}]})");
        QVERIFY(!lost.active);
        QVERIFY(!lost.pending);
        QCOMPARE(lost.history.size(), 1);
    }

    void defaults()
    {
        const ProjectStrategyState state = stateOf(R"({"active": {"id": "v"}, "pending": {"id": "p"},
            "history": "not a list"})");
        QCOMPARE(state.active->createdBy, QStringLiteral("owner"));
        QCOMPARE(state.active->version, 0);
        QVERIFY(!state.active->decisions);
        QVERIFY(!state.active->createdAt);
        QCOMPARE(state.pending->status, QStringLiteral("pending"));
        QVERIFY(state.history.isEmpty());
        // An empty object still makes a record, filled with defaults, while null makes none.
        const StrategyGrowth growth = StrategyGrowth::fromJson(parsed(R"({"now": {}, "target": null})"));
        QCOMPARE(growth.now->source, QStringLiteral("owner"));
        QVERIFY(!growth.target);
        QCOMPARE(growth.currency, QString());
    }

    void lenientFigures_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<qint64>("version");
        QTest::addColumn<double>("target");
        QTest::newRow("text numbers") << QByteArray(R"({"version": "7", "target": "12.5"})") << qint64(7) << 12.5;
        // Cut, not rounded: 7.9 gives 7, where rounding would give 8.
        QTest::newRow("a fraction cut") << QByteArray(R"({"version": 7.9, "target": 3})") << qint64(7) << 3.0;
        QTest::newRow("a word") << QByteArray(R"({"version": "seven", "target": "many"})") << qint64(0) << 0.0;
        // The text is not trimmed before it is read, so " 7" gives 0 just as a word does.
        QTest::newRow("a leading blank") << QByteArray(R"({"version": " 7", "target": " 12"})") << qint64(0) << 0.0;
        QTest::newRow("null") << QByteArray(R"({"version": null, "target": null})") << qint64(0) << 0.0;
    }
    void lenientFigures()
    {
        QFETCH(QByteArray, json);
        QFETCH(qint64, version);
        QFETCH(double, target);
        QJsonObject object = QJsonDocument::fromJson(json).object();
        // The rows carry only figures. The id is added because a version is lost without one; the
        // same object then feeds both readers, each taking its own key.
        object.insert(QStringLiteral("id"), QStringLiteral("v"));
        QCOMPARE(ProjectStrategyVersion::fromJson(object).version, version);
        QCOMPARE(StrategyProof::fromJson(object).target, target);
    }

    void nestedRecordsAndLists()
    {
        const StrategyDecisions text = StrategyDecisions::fromJson(parsed(R"({"proof": "soon", "growth": [1]})"));
        QVERIFY(!text.proof);
        QVERIFY(!text.growth);
        QVERIFY(text.isEmpty());
        // A proof without fields is still a proof, with target 0, and is enough to make the
        // decisions non-empty.
        const StrategyDecisions proofOnly = StrategyDecisions::fromJson(parsed(R"({"proof": {}})"));
        QVERIFY(proofOnly.proof);
        QCOMPARE(proofOnly.proof->target, 0.0);
        QVERIFY(!proofOnly.isEmpty());
        // One element of the wrong type costs the whole list: the 3 takes "Fairs" with it, and
        // "loose" takes the question before it.
        const StrategyDecisions mixed = StrategyDecisions::fromJson(
            parsed(R"({"not_doing": ["Fairs", 3], "unknowns": [{"question": "Q"}, "loose"]})"));
        QVERIFY(mixed.notDoing.isEmpty());
        QVERIFY(mixed.unknowns.isEmpty());
        // Equal entries stay, in their order, so a reader that removed duplicates would fail here.
        const StrategyDecisions repeated =
            StrategyDecisions::fromJson(parsed(R"({"not_doing": ["Fairs", "Fairs"], "unknowns": [{"question": "Q"}, {"question": "Q", "cheap_test": "ask"}]})"));
        QCOMPARE(repeated.notDoing.size(), 2);
        QCOMPARE(repeated.unknowns.size(), 2);
        QCOMPARE(repeated.unknowns[1].cheapTest, QStringLiteral("ask"));
        const ProjectStrategyVersion version =
            ProjectStrategyVersion::fromJson(parsed(R"({"id": "v", "decisions": "none"})"));
        QVERIFY(!version.decisions);
    }

    void proofLine_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("line");
        QTest::newRow("everything") << QByteArray(R"({"label": "Paying shops", "target": 10, "unit": "shops", "horizon_days": 90})")
                                    << QStringLiteral("Paying shops: 10 shops in 90 days");
        QTest::newRow("a whole target has no point") << QByteArray(R"({"target": 3.0, "unit": "x"})") << QStringLiteral("3 x");
        QTest::newRow("a fraction, no label, no horizon") << QByteArray(R"({"target": 2.5, "unit": "%"})") << QStringLiteral("2.5 %");
        // The blank before the unit and the blank before "in" are both written, even with nothing
        // between them.
        QTest::newRow("an empty unit leaves two blanks") << QByteArray(R"({"label": "L", "target": 10, "horizon_days": 14})")
                                                         << QStringLiteral("L: 10  in 14 days");
        QTest::newRow("one day is still days") << QByteArray(R"({"target": 1, "unit": "u", "horizon_days": 1})")
                                               << QStringLiteral("1 u in 1 days");
        // The largest signed 64-bit integer is about 9.22e18, so 1e20 cannot be written by way of
        // a whole number and keeps its exponent.
        QTest::newRow("past the 64-bit range") << QByteArray(R"({"target": 1e20, "unit": "u"})") << QStringLiteral("1e+20 u");
        QTest::newRow("negative whole") << QByteArray(R"({"target": -4, "unit": "u", "horizon_days": -2})")
                                        << QStringLiteral("-4 u");
    }
    void proofLine()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, line);
        QCOMPARE(StrategyProof::fromJson(QJsonDocument::fromJson(json).object()).line(), line);
    }

    void decisionLines()
    {
        StrategyDecisions decisions;
        QVERIFY(decisions.isEmpty());
        QVERIFY(decisions.lines().isEmpty());
        decisions.price = QStringLiteral("SEK 240");
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(decisions.lines(), (QList<StrategyDecisions::Line>{{QStringLiteral("Price"), QStringLiteral("SEK 240")}}));
        decisions.segment = QStringLiteral("  ");
        decisions.wedge = QStringLiteral(" Södermalm ");
        // Rows follow a fixed order, not the order of assignment: price was set first, yet segment
        // leads and wedge comes last, which leaves price at index 1. Blank text is neither trimmed
        // nor taken as unset.
        const QList<StrategyDecisions::Line> lines = decisions.lines();
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0], (StrategyDecisions::Line{QStringLiteral("Who we take first"), QStringLiteral("  ")}));
        QCOMPARE(lines[2], (StrategyDecisions::Line{QStringLiteral("Where we start"), QStringLiteral(" Södermalm ")}));
        StrategyDecisions blanks;
        blanks.reach = QStringLiteral(" ");
        QVERIFY(!blanks.isEmpty());
        // Growth counts as content but gives no row, so an empty lines() does not prove isEmpty().
        StrategyDecisions growthOnly;
        growthOnly.growth = StrategyGrowth();
        QVERIFY(!growthOnly.isEmpty());
        QVERIFY(growthOnly.lines().isEmpty());
    }
};

QTEST_APPLESS_MAIN(TestProjectStrategyRecords)
#include "tst_ProjectStrategyRecords.moc"
