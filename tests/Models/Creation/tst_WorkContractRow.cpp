/*
 * Checks how an optional JSON profile becomes the labelled rows of a work contract. Each data row
 * pairs JSON text with the rows expected from it; the test parses the text, flattens the result to
 * strings and compares the whole list, so a lost, extra or misplaced row shows up. A label can
 * draw on more than one key, and the first usable one supplies the value.
 */
#include "Models/Creation/WorkContractRow.h"

#include <QJsonDocument>
#include <QTest>

namespace {

// The rows as "Label=value" lines, for comparing a whole result at once.
QStringList flattened(const QList<WorkContractRow>& rows)
{
    // A bulleted value keeps its line feeds inside one entry, so the list has exactly one entry
    // per row.
    QStringList out;
    for (const WorkContractRow& row : rows)
        out << row.label + QLatin1Char('=') + row.value;
    return out;
}

} // namespace

class TestWorkContractRow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The value rule and the table's order, over profiles as the service writes them.
    void rows_data()
    {
        QTest::addColumn<QString>("profile"); // JSON text; empty: no profile at all
        QTest::addColumn<QStringList>("rows");
        // Without a usable value a label gets no row at all, so these cases give an empty list and
        // not rows with blank values.
        QTest::newRow("no profile") << QString() << QStringList{};
        QTest::newRow("an array is no profile") << R"(["outcome"])" << QStringList{};
        QTest::newRow("a string is no profile") << R"("outcome")" << QStringList{};
        QTest::newRow("an object without the keys") << R"({"goal": "x", "team": ["a"]})" << QStringList{};
        QTest::newRow("string taken as it is, untrimmed") << R"({"outcome": "  Weekly report "})"
                                                          << QStringList{"Outcome=  Weekly report "};
        // Bullets depend on the strings left after filtering, not on the array's length: three
        // elements with two empty ones leave one, shown plain.
        QTest::newRow("one usable string of an array has no bullet")
            << R"({"outcome": ["", "Only one", ""]})" << QStringList{"Outcome=Only one"};
        QTest::newRow("two strings are bullets in order")
            << R"({"deliverables": ["A summary", "An alert"]})"
            << QStringList{"Deliverables=\u2022 A summary\n\u2022 An alert"};
        QTest::newRow("other elements of an array are ignored")
            << R"({"responsibilities": [1, "Track prices", null, {"a": "b"}, "Flag changes", true]})"
            << QStringList{"Responsibilities=\u2022 Track prices\n\u2022 Flag changes"};
        QTest::newRow("empty string passes to the next key")
            << R"({"inputs": "", "shared_inputs": ["Briefs", "", "Notes"]})"
            << QStringList{"Inputs=\u2022 Briefs\n\u2022 Notes"};
        QTest::newRow("empty array passes to the next key") << R"({"inputs": [], "shared_inputs": ["Briefs"]})"
                                                            << QStringList{"Inputs=Briefs"};
        // The values of the two keys are not merged: once ask_before is usable, approval_rules is
        // ignored.
        QTest::newRow("the first key wins when usable")
            << R"({"ask_before": "Spending money", "approval_rules": "Never"})"
            << QStringList{"Ask before=Spending money"};
        QTest::newRow("a number is passed over") << R"({"outcome": 42})" << QStringList{};
        // An array holding just an empty string is as unusable as null, so the label moves on from
        // collaboration to handoff_rules.
        QTest::newRow("an object, null or false is passed over")
            << R"({"audience": {"who": "x"}, "quality_bar": null, "escalation_triggers": false,
                   "collaboration": [""], "handoff_rules": "Mention @writer"})"
            << QStringList{"Collaboration & handoffs=Mention @writer"};
        // The object lists its keys in exactly the reverse of the expected order, so rows emitted
        // while walking the object would fail.
        QTest::newRow("table order, not the object's")
            << R"({"handoff_rules": "H", "escalation_triggers": "E", "approval_rules": "P",
                   "act_without_approval": "W", "quality_bar": "Q", "final_deliverables": "D",
                   "shared_inputs": "I", "responsibilities": "R", "audience": "A", "outcome": "O"})"
            << QStringList{"Outcome=O",      "Audience=A",    "Responsibilities=R",
                           "Inputs=I",       "Deliverables=D", "Quality bar=Q",
                           "Can act without approval=W", "Ask before=P", "Escalate when=E",
                           "Collaboration & handoffs=H"};
    }
    void rows()
    {
        QFETCH(QString, profile);
        QFETCH(QStringList, rows);
        // Stays without a value for the "no profile" row, which is a different input from a JSON
        // value of the wrong type.
        std::optional<JSONValue> value;
        if (!profile.isEmpty())
            value = JSONValue::parse(profile.toUtf8());
        QCOMPARE(flattened(qxWorkContractRows(value)), rows);
    }
};

// No application object exists while these tests run, so code reached from here cannot count on
// one.
QTEST_APPLESS_MAIN(TestWorkContractRow)
#include "tst_WorkContractRow.moc"
