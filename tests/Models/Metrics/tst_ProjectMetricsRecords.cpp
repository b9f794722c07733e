// The metrics document: read whole (one bad item fails it, null is absent, numbers only as JSON
// numbers), the metrics not pinned, and the texts of a row and the two number formats in an
// English and a German locale.

#include "Core/Foundation/DecodeError.h"
#include "Core/Foundation/JsonDecodeBase.h"
#include "Models/Metrics/ProjectMetricFormat.h"
#include "Models/Metrics/ProjectMetricsView.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QTest>

namespace {

// A complete row that decodes as it stands. It has no value, delta, previous_value or pinned_rank,
// so a test that needs one of them adds it. withRow and row each parse a fresh copy, so no test
// alters the base of another.
const char* rowA = R"({"id": "a", "key": "k", "source_type": "manual", "label": "A", "definition": "Counted by hand.", "unit": "count",
    "direction": "higher", "value_state": "value", "editable": true})";

// A literal with a JSON mistake does not stop here: fromJson then gives a null document and
// object() an empty object. A test whose literal was mistyped would therefore run on {}.
QJsonObject object(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// Changes one member of rowA. Undefined takes the key out, while Null leaves the key in place with
// a JSON null, so the data rows can tell a missing member from a null one.
QJsonObject withRow(const QString& key, const QJsonValue& value)
{
    QJsonObject row = object(rowA);
    if (value.isUndefined())
        row.remove(key);
    else
        row.insert(key, value);
    return row;
}

// Turns DecodeError, and no other exception, into an empty optional. Anything else thrown while
// decoding still reaches the test and fails it.
std::optional<ProjectMetricsView> decoded(const QJsonObject& document)
{
    try {
        return ProjectMetricsView::fromJson(document);
    } catch (const DecodeError&) {
        return std::nullopt;
    }
}

// Lays the changes over rowA, replacing members that are already there: {"value_state": "missing"}
// overrides the "value" of rowA. A DecodeError is not caught here, so the changes have to leave a
// row that decodes.
ProjectMetricRow row(const QJsonObject& changes)
{
    QJsonObject o = object(rowA);
    for (auto it = changes.begin(); it != changes.end(); ++it)
        o.insert(it.key(), it.value());
    return ProjectMetricRow::fromJson(o);
}

} // namespace

class TestProjectMetricsRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The default locale is shared by the whole process and formats() switches it to German for
    // some rows. Qt Test calls cleanup after each test function and each data row, so the switch
    // does not leak into the next one.
    void cleanup() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // Runs before each test function and data row, which frees the expected texts from the locale
    // of the machine, for the very first test too.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void oneBadItemFailsTheDocument_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QJsonValue>("item");
        QTest::addColumn<bool>("decodes");
        QTest::newRow("a whole row") << "metrics" << QJsonValue(object(rowA)) << true;
        QTest::newRow("a row without its label") << "metrics" << QJsonValue(withRow("label", QJsonValue::Undefined)) << false;
        QTest::newRow("a required text null") << "metrics" << QJsonValue(withRow("unit", QJsonValue::Null)) << false;
        QTest::newRow("a number as text") << "metrics" << QJsonValue(withRow("value", "42")) << false;
        QTest::newRow("an optional number null") << "pinned" << QJsonValue(withRow("value", QJsonValue::Null)) << true;
        QTest::newRow("editable as text") << "metrics" << QJsonValue(withRow("editable", "true")) << false;
        // The rank has to be a whole number: 1.5 is neither rounded nor cut, it fails the
        // document.
        QTest::newRow("a rank with a fraction") << "pinned" << QJsonValue(withRow("pinned_rank", 1.5)) << false;
        QTest::newRow("a rank null: not pinned") << "metrics" << QJsonValue(withRow("pinned_rank", QJsonValue::Null)) << true;
        QTest::newRow("a site without its snippet") << "sites"
            << QJsonValue(object(R"({"id": "s", "name": "Shop", "public_key": "pk", "status": "waiting"})")) << false;
        QTest::newRow("a proposal's label as a number") << "proposals"
            << QJsonValue(object(R"({"id": "p", "kind": "k", "status": "pending", "rationale": "r", "agent_label": 3, "summary": "s"})"))
            << false;
        QTest::newRow("an item that is no object") << "metrics" << QJsonValue(7) << false;
    }
    void oneBadItemFailsTheDocument()
    {
        QFETCH(QString, list);
        QFETCH(QJsonValue, item);
        QFETCH(bool, decodes);
        const QJsonObject document{{list, QJsonArray{object(rowA), item}}};
        const std::optional<ProjectMetricsView> view = decoded(document);
        QCOMPARE(view.has_value(), decodes);
        // Both rows carry the id "a" from rowA, so a size of 2 also shows that pinned rows with
        // the same id are not merged.
        if (view && list == QLatin1String("pinned"))
            QCOMPARE(view->pinned->size(), 2);
    }

    void membersAndTheirAbsence()
    {
        // An empty object decodes. Each list stays an absent optional, not an empty list, rest()
        // copes with absent metrics, and the display currency falls back to USD.
        const std::optional<ProjectMetricsView> empty = decoded(QJsonObject());
        QVERIFY(empty);
        QVERIFY(!empty->metrics && !empty->pinned && !empty->financials && !empty->breakdowns);
        QVERIFY(empty->rest().isEmpty());
        QCOMPARE(empty->displayCurrency(), QStringLiteral("USD"));

        // A month needs its month; a month alone has every figure absent.
        QVERIFY(!decoded(object(R"({"financials": {"months": [{"mrr": 5}]}})")));
        const auto months = decoded(object(R"({"financials": {"months": [{"month": "2026-11"}]}, "currency": null})"));
        QVERIFY(months);
        QVERIFY(!months->currency);
        // The optionals may be dereferenced because the document holds financials with one month.
        // That month carries only its name, so mrr is absent and the runway is not taken as
        // unbounded.
        QVERIFY(!months->financials->months->first().mrr && !months->financials->months->first().runwayUnbounded);
        // Breakdowns must be an object, its lists lenient.
        QVERIFY(!decoded(object(R"({"breakdowns": []})")));
        const auto traffic = decoded(object(R"({"breakdowns": {"top_pages": 3}})"));
        QVERIFY(traffic && !traffic->hasTraffic());
        // A flag must be a JSON boolean here: the text "yes" fails the whole document instead of
        // reading as false.
        QVERIFY(!decoded(object(R"({"revenue_source": {"is_valid": "yes"}})")));
    }

    void theRestLeavesThePinnedOut()
    {
        // The rows differ in nothing but their id, so the id alone can decide what rest() leaves
        // out. Metrics A, B, C without the pinned C and A leave B, whatever order the pinned list
        // has.
        const auto r = [](const char* id) { return QJsonValue(withRow("id", QString::fromLatin1(id))); };
        const auto view = decoded(QJsonObject{{"metrics", QJsonArray{r("A"), r("B"), r("C")}},
                                              {"pinned", QJsonArray{r("C"), r("A")}}});
        QVERIFY(view);
        QCOMPARE(view->rest().size(), 1);
        QCOMPARE(view->rest().first().id, QStringLiteral("B"));
    }

    // The changes are laid over rowA, so a row that names no unit is a count and one that names no
    // direction counts a rise as good. An absent badge is an empty text, unlike the two optional
    // lines.
    void rowTexts_data()
    {
        QTest::addColumn<QJsonObject>("changes");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("missing"); // "-" for none
        QTest::addColumn<QString>("delta");   // "-" for none
        QTest::addColumn<QString>("badge");
        QTest::newRow("percent with a fraction") << QJsonObject{{"unit", "percent"}, {"value", 12.5}} << "12.5%" << "-" << "-" << "";
        QTest::newRow("percent whole") << QJsonObject{{"unit", "percent"}, {"value", 3}} << "3%" << "-" << "-" << "";
        // 0.125 is exact in binary, so this is a true tie between 0.12 and 0.13; the even last
        // digit wins.
        QTest::newRow("a ratio, rounded half to even") << QJsonObject{{"unit", "ratio"}, {"value", 0.125}} << "0.12" << "-" << "-" << "";
        // Code and amount are joined by U+00A0, a no-break space. An ordinary space in the
        // expected text would look the same and fail the comparison.
        QTest::newRow("money without a cent") << QJsonObject{{"unit", "currency"}, {"value", 1200}} << "SEK\u00a01,200" << "-" << "-" << "";
        // The state decides, not the number: with "pending" the 42 is not shown, and
        // awaiting_source picks the wording of the missing line.
        QTest::newRow("a value not measured") << QJsonObject{{"value", 42}, {"value_state", "pending"}, {"awaiting_source", "owner"}}
                                              << "\u2014" << "No value yet \u2014 record one below" << "-" << "";
        QTest::newRow("waiting for payments") << QJsonObject{{"value_state", "missing"}, {"awaiting_source", "payments"}}
            << "\u2014" << "Nothing to enter \u2014 the number arrives with the next sync of your payment account" << "-" << "";
        QTest::newRow("no ceiling") << QJsonObject{{"value_state", "unbounded"}, {"value", 9}} << "\u2014" << "No ceiling" << "-" << "";
        QTest::newRow("nothing known") << QJsonObject{{"value_state", "x"}} << "\u2014" << "Not visible to us yet" << "-" << "";
        QTest::newRow("rose, good") << QJsonObject{{"value", 10}, {"delta", 5}, {"previous_value", 5}, {"value_origin", "tracker"}}
                                    << "10" << "-" << "+5 \u2191" << "measured";
        // The arrow tells good from bad, not up from down. The value rose by 5 while lower is
        // better, so the sign is plus and the arrow points down.
        QTest::newRow("rose, should fall") << QJsonObject{{"value", 10}, {"delta", 5}, {"previous_value", 5}, {"direction", "lower"},
                                                          {"value_origin", "payments"}}
                                           << "10" << "-" << "+5 \u2193" << "measured \u00b7 payment provider";
        // The mirror case: a fall of 3 is good here, so the arrow points up. The minus is U+2212,
        // not the ASCII hyphen.
        QTest::newRow("fell, should fall") << QJsonObject{{"value", 2}, {"delta", -3}, {"previous_value", 5}, {"direction", "lower"},
                                                          {"value_origin", "owner"}}
                                           << "2" << "-" << "\u22123 \u2191" << "owner-reported";
        // The delta is grouped and rounded to two places like a value: -1234.567 becomes 1,234.57
        // behind the minus sign.
        QTest::newRow("fell by a fraction") << QJsonObject{{"value", 2}, {"delta", -1234.567}, {"previous_value", 5}}
                                            << "2" << "-" << "\u22121,234.57 \u2193" << "";
        // A delta is shown only beside a previous value; 5 on its own gives no line.
        QTest::newRow("no previous value") << QJsonObject{{"value", 2}, {"delta", 5}} << "2" << "-" << "-" << "";
        // A delta of zero gives no line although the previous value is there, and an origin that
        // is not known gives an empty badge.
        QTest::newRow("no change") << QJsonObject{{"value", 2}, {"delta", 0}, {"previous_value", 2}, {"value_origin", "robot"}}
                                   << "2" << "-" << "-" << "";
    }
    void rowTexts()
    {
        QFETCH(QJsonObject, changes);
        QFETCH(QString, value);
        QFETCH(QString, missing);
        QFETCH(QString, delta);
        QFETCH(QString, badge);
        const ProjectMetricRow r = row(changes);
        // SEK appears in the text only where the unit is currency; the other units ignore the
        // argument.
        QCOMPARE(r.formattedValue(QStringLiteral("SEK")), value);
        QCOMPARE(r.missingLine().value_or(QStringLiteral("-")), missing);
        QCOMPARE(r.deltaLine().value_or(QStringLiteral("-")), delta);
        QCOMPARE(r.originBadge(), badge);
    }

    void formats_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QString>("money");
        // An empty currency code counts as dollars. A whole amount is written without cents, 1200
        // as $1,200, while 1200.5 in the next row is padded to $1,200.50.
        QTest::newRow("en: whole") << "en_US" << 1200.0 << "" << "1,200" << "$1,200";
        QTest::newRow("en: dollars and cents") << "en_US" << 1200.5 << "USD" << "1,200.5" << "$1,200.50";
        QTest::newRow("en: a foreign code") << "en_US" << 38400.5 << "SEK" << "38,400.5" << "SEK\u00a038,400.50";
        // Yen has no minor unit, so 1200.5 is rounded to a whole number; the tie goes to the even
        // 1,200, not to 1,201.
        QTest::newRow("en: no cents in yen") << "en_US" << 1200.5 << "JPY" << "1,200.5" << "\u00a51,200";
        QTest::newRow("en: half to even") << "en_US" << 2.345 << "EUR" << "2.34" << "\u20ac2.34";
        QTest::newRow("en: two places") << "en_US" << 1234.567 << "USD" << "1,234.57" << "$1,234.57";
        QTest::newRow("de: whole") << "de_DE" << 1200.0 << "EUR" << "1.200" << "1.200\u00a0\u20ac";
        QTest::newRow("de: a fraction") << "de_DE" << 1234.567 << "EUR" << "1.234,57" << "1.234,57\u00a0\u20ac";
        QTest::newRow("de: dollars") << "de_DE" << 12.5 << "" << "12,5" << "12,50\u00a0$";
        // "dollars" is not a currency code, so money gives the plain decimal: no symbol and no
        // padding to 12.50.
        QTest::newRow("en: an unknown code falls back") << "en_US" << 12.5 << "dollars" << "12.5" << "12.5";
    }
    void formats()
    {
        QFETCH(QString, locale);
        QFETCH(double, value);
        QFETCH(QString, currency);
        QFETCH(QString, decimal);
        QFETCH(QString, money);
        // Neither formatter is handed a locale, so the default has to be set before the two calls
        // for separators and symbol position to follow the row.
        QLocale::setDefault(QLocale(locale));
        QCOMPARE(ProjectMetricFormat::decimal(value), decimal);
        QCOMPARE(ProjectMetricFormat::money(value, currency), money);
    }
};

QTEST_GUILESS_MAIN(TestProjectMetricsRecords)
#include "tst_ProjectMetricsRecords.moc"
