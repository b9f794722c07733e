/*
 * Runs raw JSON replies through the list decoders and checks which elements survive. decodedIds
 * picks the decoder by a kind name and boils the result down to ids, so one table can cover four
 * reply types. A row states whether the reply decodes at all and, if so, which ids come out in
 * which order. Failure travels as a DecodeError exception, and listReplies holds it against the
 * row.
 */
#include "Models/Agents/AgentsListResponse.h"
#include "Models/Chat/FilesUploadResponse.h"
#include "Models/Goals/GoalListResponse.h"
#include "Models/Json/JsonDecode.h"
#include "Models/Agents/ProjectListResponse.h"

#include <QTest>

namespace {

// The identities a list reply of the given kind decodes to; throws DecodeError when
// the reply fails.
QStringList decodedIds(const QString& kind, const QByteArray& json)
{
    const QJsonValue value = Json::parseDocument(json);
    QStringList ids;
    if (kind == QLatin1String("agents")) {
        for (const Agent& a : JsonDecode<AgentsListResponse>::decode(value).agents)
            ids << a.id;
    } else if (kind == QLatin1String("projects")) {
        for (const Project& p : JsonDecode<ProjectListResponse>::decode(value).projects)
            ids << p.slug;
    } else if (kind == QLatin1String("goals")) {
        for (const GoalListItem& g : JsonDecode<GoalListResponse>::decode(value).goals)
            ids << g.id;
    } else if (kind == QLatin1String("files")) {
        // An uploaded file is identified by its name here, where the other kinds use an id or a
        // slug.
        for (const Attachment& f : JsonDecode<FilesUploadResponse>::decode(value).files)
            ids << f.name;
    } else {
        // Aborts the run, since a misspelt kind would otherwise pass for a reply with an empty
        // list.
        qFatal("unknown kind");
    }
    return ids;
}

// project("p1") gives an element with id "id-p1" and slug "p1". The extra text goes in just before
// the closing brace, so it must bring its own leading comma.
QByteArray project(const char* slug, const char* extra = "")
{
    return QByteArray(R"({"id":"id-)") + slug + R"(","slug":")" + slug + R"(","label":"L","brief":"","status":"active")"
        + extra + "}";
}

} // namespace

// Each list reply is read either whole (one element that fails fails the reply) or
// element by element (an element that fails is left out), as its record says.
class TestJsonDecode : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listReplies_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("decodes");
        QTest::addColumn<QStringList>("ids");

        // The directory's agents: all or nothing.
        QTest::newRow("agents: all readable") << "agents"
                                              << QByteArray(R"({"agents":[{"id":"a","name":"A"},{"id":"c","name":"C"}]})")
                                              << true << QStringList{"a", "c"};
        // Elements a and c are readable, yet nothing is returned. The number 1 is not taken as
        // true for the flag.
        QTest::newRow("agents: one flag given as a number fails the reply")
            << "agents" << QByteArray(R"({"agents":[{"id":"a","name":"A"},{"id":"b","name":"B","pinned":1},{"id":"c","name":"C"}]})")
            << false << QStringList{};
        QTest::newRow("agents: one element that is not an object fails the reply")
            << "agents" << QByteArray(R"({"agents":[{"id":"a","name":"A"},7]})") << false << QStringList{};
        // The fault sits two levels down, in a step's name, and must still reach the reply instead
        // of being dropped along the way.
        QTest::newRow("agents: a playbook step of the wrong type fails the reply")
            << "agents" << QByteArray(R"({"agents":[{"id":"a","name":"A","playbook":[{"name":3}]}]})") << false
            << QStringList{};

        // The project list: all or nothing.
        QTest::newRow("projects: all readable")
            << "projects" << (QByteArray(R"({"projects":[)") + project("p1") + "," + project("p2") + "]}") << true
            << QStringList{"p1", "p2"};
        QTest::newRow("projects: one without a label fails the reply")
            << "projects" << (QByteArray(R"({"projects":[)") + project("p1") + R"(,{"id":"x","slug":"x"}]})") << false
            << QStringList{};
        // The count is given as the text "2" and is not converted, though it looks like a number.
        QTest::newRow("projects: one with a mistyped count fails the reply")
            << "projects" << (QByteArray(R"({"projects":[)") + project("p1", R"(,"members_count":"2")") + "]}")
            << false << QStringList{};

        // The goal list: an unreadable goal is left out, the rest kept in order.
        QTest::newRow("goals: one without an id is left out")
            << "goals" << QByteArray(R"({"goals":[{"id":"a"},{"objective":"no id"},{"id":"c"}]})") << true
            << QStringList{"a", "c"};
        // Leniency covers the elements, not the list itself: without the "goals" key the reply is
        // an error, not an empty list.
        QTest::newRow("goals: without the list the reply fails") << "goals" << QByteArray(R"({"items":[]})") << false
                                                                 << QStringList{};

        // The upload reply: all or nothing, so no file of a bad reply is staged.
        QTest::newRow("files: all readable")
            << "files" << QByteArray(R"({"files":[{"name":"a.txt","size":5,"mime":"text/plain"}]})") << true
            << QStringList{"a.txt"};
        QTest::newRow("files: one without a name fails the reply")
            << "files" << QByteArray(R"({"files":[{"name":"a.txt","size":5,"mime":"text/plain"},{"size":1}]})")
            << false << QStringList{};
    }
    void listReplies()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, json);
        QFETCH(bool, decodes);
        QFETCH(QStringList, ids);
        // Both outcomes are judged. A reply that decodes against expectation fails with the ids it
        // gave, and one that throws against expectation fails with the error's text.
        try {
            const QStringList got = decodedIds(kind, json);
            // Leaves the test when it fails, so the empty id list of a row that should not decode
            // is not compared.
            QVERIFY2(decodes, qPrintable(QStringLiteral("decoded as %1").arg(got.join(QLatin1Char(',')))));
            QCOMPARE(got, ids);
        } catch (const DecodeError& e) {
            QVERIFY2(!decodes, qPrintable(e.text()));
        }
    }
};

QTEST_GUILESS_MAIN(TestJsonDecode)
#include "tst_JsonDecode.moc"
