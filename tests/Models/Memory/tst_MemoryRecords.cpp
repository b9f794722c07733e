// The records of an employee's memory as the service sends them: which objects read (the
// shelf file leniently, the others strictly), what they write back, and the panel records'
// kinds and equality.

#include "Models/Agents/AgentFileItem.h"
#include "Models/Json/JsonDecode.h"
#include "Models/Memory/AgentSkillItem.h"
#include "Models/Memory/AgentTableItem.h"
#include "Models/Memory/GoalRunItem.h"
#include "Models/Memory/KBRow.h"
#include "Models/Memory/MemoryEntryItem.h"
#include "Models/Artifacts/UserNote.h"

#include <QJsonDocument>
#include <QTest>

#include <optional>

namespace {

// Text that is not valid JSON, or not an object, gives an empty object and no error. A typing
// mistake in a row therefore reads like "{}".
QJsonObject object(const QString& json)
{
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

// The record of the named kind read from the object and written back; nothing when it
// does not read.
std::optional<QJsonObject> readAndWrite(const QString& record, const QJsonObject& o)
{
    // DecodeError alone means that a record does not read. Another exception passes through and
    // fails the test.
    try {
        if (record == u"file")
            return AgentFileItem::fromJson(o).toJson();
        if (record == u"skill")
            return AgentSkillItem::fromJson(o).toJson();
        if (record == u"table")
            return AgentTableItem::fromJson(o).toJson();
        if (record == u"run")
            return GoalRunItem::fromJson(o).toJson();
        if (record == u"note")
            return UserNote::fromJson(o).toJson();
    } catch (const DecodeError&) {
        return std::nullopt;
    }
    // qFatal() ends the program, so a misspelt record name in a row cannot pass for a record that
    // was refused.
    qFatal("unknown record");
    return std::nullopt;
}

} // namespace

class tst_MemoryRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The rows show which members a record insists on, and whether a wrong type is refused or
    // taken as absent. For the strict records null counts as absent, which fails only where the
    // member is required.
    void decoding_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("reads");
        // The shelf file needs only its address; anything else of the wrong type is absent.
        QTest::newRow("file: name a number, kind null") << "file" << R"({"url":"https://f.example/a/b.pdf","name":5,"kind":null})" << true;
        // The address is just "u", so it is checked for being text and not for being a well-formed
        // address.
        QTest::newRow("file: every member mistyped") << "file" << R"({"url":"u","created_at":1,"by_agent":"yes","goal_id":[]})" << true;
        QTest::newRow("file: no url") << "file" << R"({"name":"a"})" << false;
        // Leniency ends at the address: missing, null and mistyped are refused alike.
        QTest::newRow("file: url null") << "file" << R"({"url":null})" << false;
        QTest::newRow("file: url a number") << "file" << R"({"url":7})" << false;
        // A skill has no required member, but the next row shows that a member that is present
        // must have the right type.
        QTest::newRow("skill: nothing") << "skill" << "{}" << true;
        QTest::newRow("skill: id a number") << "skill" << R"({"id":12})" << false;
        QTest::newRow("skill: content null") << "skill" << R"({"content":null})" << true;
        QTest::newRow("table: id only") << "table" << R"({"id":"t1"})" << true;
        // The id is the one member a table cannot do without.
        QTest::newRow("table: no id") << "table" << R"({"name":"Leads"})" << false;
        QTest::newRow("table: id a number") << "table" << R"({"id":3})" << false;
        QTest::newRow("table: columns not a list") << "table" << R"({"id":"t","columns":{}})" << false;
        // The first column reads and the second does not, and that refuses the whole table.
        // Dropping the bad column alone would hide the loss.
        QTest::newRow("table: one column unreadable") << "table" << R"({"id":"t","columns":[{"name":"a"},{"type":4}]})" << false;
        QTest::newRow("table: columns null") << "table" << R"({"id":"t","columns":null})" << true;
        QTest::newRow("run: nothing") << "run" << "{}" << true;
        // Numbers are not converted from text, and the next row shows that they are not rounded
        // either.
        QTest::newRow("run: sequence as text") << "run" << R"({"sequence":"3"})" << false;
        QTest::newRow("run: sequence a fraction") << "run" << R"({"sequence":3.5})" << false;
        QTest::newRow("run: content a number") << "run" << R"({"delivery_content":1})" << false;
        QTest::newRow("note: no body") << "note" << R"({"id":"n"})" << false;
        // The body is required, so null is refused here although it is accepted for optional
        // members. An empty body does read, as the last row of encoding_data shows.
        QTest::newRow("note: body null") << "note" << R"({"id":"n","body":null})" << false;
        QTest::newRow("note: id a number") << "note" << R"({"id":1,"body":"b"})" << false;
        QTest::newRow("note: id and body only") << "note" << R"({"id":"n","body":"b"})" << true;
        // As with columns, one wrong element refuses the whole list.
        QTest::newRow("note: a tag not text") << "note" << R"({"id":"n","body":"b","tags":["a",1]})" << false;
        QTest::newRow("note: pinned as text") << "note" << R"({"id":"n","body":"b","pinned":"true"})" << false;
    }
    void decoding()
    {
        QFETCH(QString, record);
        QFETCH(QString, json);
        QFETCH(bool, reads);
        // Only success or failure is compared here; the contents are left to encoding.
        QCOMPARE(readAndWrite(record, object(json)).has_value(), reads);
    }

    void lenientFileShowsItsAddress()
    {
        const QString json = QStringLiteral("{\"url\":\"https://f.example/a/b.pdf\",\"name\":5,\"kind\":null}");
        const AgentFileItem file = AgentFileItem::fromJson(object(json));
        // A number as the name and null as the kind both end up absent, so the two checks below
        // see the fallbacks.
        QVERIFY(!file.name && !file.kind);
        // Without a name the last part of the address is shown.
        QCOMPARE(file.displayName(), QStringLiteral("b.pdf"));
        QCOMPARE(file.symbol(), QStringLiteral("doc.text"));
    }

    // What reads is written back under the same keys; absent and null members are left out.
    void encoding_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("written");
        // The flag is false on purpose: a value of false is present and has to be written, not
        // left out as if it were absent.
        QTest::newRow("file, whole")
            << "file" << R"({"url":"u","name":"n","kind":"site","created_at":"c","by_agent":false,"goal_id":"g"})"
            << R"({"url":"u","name":"n","kind":"site","created_at":"c","by_agent":false,"goal_id":"g"})";
        // The mistyped name is lost on reading, so writing a lenient file back need not give the
        // object it came from.
        QTest::newRow("file, mistyped members left out") << "file" << R"({"url":"u","name":5,"kind":null})" << R"({"url":"u"})";
        QTest::newRow("skill, whole") << "skill" << R"({"id":"s","name":"n","description":"d","content":"c"})"
                                      << R"({"id":"s","name":"n","description":"d","content":"c"})";
        QTest::newRow("skill, empty") << "skill" << R"({"name":null})" << "{}";
        // The second column is an empty object. It reads, keeps its place in the list and is
        // written back as an empty object.
        QTest::newRow("table, whole")
            << "table"
            << R"({"id":"t","name":"n","description":"d","columns":[{"name":"a","type":"number"},{}],"updated_at":"u","created_at":"c"})"
            << R"({"id":"t","name":"n","description":"d","columns":[{"name":"a","type":"number"},{}],"updated_at":"u","created_at":"c"})";
        // The sequence is 2^53 + 1, the first whole number that a double cannot hold; there it
        // would become 9007199254740992. It has to be carried as a 64-bit integer.
        QTest::newRow("run, whole")
            << "run"
            << R"({"id":"r","sequence":9007199254740993,"delivery_content":"d","action_summary":"a","delivery_kind":"goal_reached","finished_at":"f","delivered_at":"v","created_at":"c"})"
            << R"({"id":"r","sequence":9007199254740993,"delivery_content":"d","action_summary":"a","delivery_kind":"goal_reached","finished_at":"f","delivered_at":"v","created_at":"c"})";
        QTest::newRow("run, nothing") << "run" << R"({"id":null})" << "{}";
        QTest::newRow("note, whole")
            << "note" << R"({"id":"n","title":"t","body":"b","tags":["x"],"pinned":true,"updated_at":"u","created_at":"c"})"
            << R"({"id":"n","title":"t","body":"b","tags":["x"],"pinned":true,"updated_at":"u","created_at":"c"})";
        // An absent title and an empty body are treated differently: the title's key is left out,
        // while the body is written as an empty string, without which the note would not read
        // again.
        QTest::newRow("note without a title: no title key") << "note" << R"({"id":"n","title":null,"body":""})"
                                                            << R"({"id":"n","body":""})";
    }
    void encoding()
    {
        QFETCH(QString, record);
        QFETCH(QString, json);
        QFETCH(QString, written);
        const std::optional<QJsonObject> out = readAndWrite(record, object(json));
        // Ends the test when the record did not read, before the optional is dereferenced.
        QVERIFY(out);
        // Objects compare by keys and values, so the order of members in the row's text does not
        // matter.
        QCOMPARE(*out, object(written));
        // Written members never stand as null.
        for (auto it = out->begin(); it != out->end(); ++it)
            QVERIFY2(!it->isNull(), qPrintable(it.key()));
    }

    void rowTypeFromRawValue_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<int>("type"); // -1: none
        // A raw value is matched exactly, with its capital and in the singular, as the rows that
        // give none confirm.
        QTest::newRow("Doc") << "Doc" << int(KBRow::RowType::doc);
        QTest::newRow("Skill") << "Skill" << int(KBRow::RowType::skill);
        QTest::newRow("lower case") << "doc" << -1;
        QTest::newRow("plural") << "Docs" << -1;
        QTest::newRow("empty") << "" << -1;
    }
    void rowTypeFromRawValue()
    {
        QFETCH(QString, raw);
        QFETCH(int, type);
        const std::optional<KBRow::RowType> read = KBRow::typeFromRaw(raw);
        // The optional is turned into a plain number, so that finding no type can be compared like
        // the other outcomes.
        QCOMPARE(read ? int(*read) : -1, type);
    }

    void everyRowTypeReadsBackFromItsRawValue()
    {
        const QList<KBRow::RowType> all = KBRow::allTypes();
        // The number of types is fixed here because the loop below checks only what the list
        // contains; a type missing from it would go unnoticed otherwise.
        QCOMPARE(all.size(), 5);
        // The way there and back also shows that no two types share a raw value, since one of them
        // would then read back as the other.
        for (const KBRow::RowType type : all)
            QCOMPARE(KBRow::typeFromRaw(KBRow::rawValue(type)), std::optional(type));
    }

    void entriesDifferingInScopeDiffer()
    {
        // Scope is the seventh member in the order of declaration. The other records are copies of
        // this one, so scope is the only member in which they differ.
        MemoryEntryItem agent{QStringLiteral("x"), {}, {}, {}, {}, {}, MemoryEntryItem::Scope::agent(), {}};
        MemoryEntryItem shared = agent;
        shared.scope = MemoryEntryItem::Scope::shared();
        // Equality has to take scope into account, or the same entry held by the agent and shared
        // would count as one.
        QVERIFY(agent != shared);
        MemoryEntryItem note = agent;
        note.scope = MemoryEntryItem::Scope::note(QStringLiteral("n1"));
        MemoryEntryItem otherNote = agent;
        otherNote.scope = MemoryEntryItem::Scope::note(QStringLiteral("n2"));
        // Both are scopes of a note, so comparing the kind of scope is not enough: the note's id
        // counts too.
        QVERIFY(note != otherNote);
        otherNote.scope = MemoryEntryItem::Scope::note(QStringLiteral("n1"));
        // The two scopes were made by separate calls with the same id, so they are equal by value.
        QVERIFY(note == otherNote);
    }
};

QTEST_GUILESS_MAIN(tst_MemoryRecords)
#include "tst_MemoryRecords.moc"
