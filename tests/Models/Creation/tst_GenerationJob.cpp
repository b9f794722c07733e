/*
 * Checks how replies about a generation job are decoded, which phase their status maps to, and
 * that a job can be encoded and read again. The same helper serves GenerateJob and
 * TeamGenerateJob, which differ in the kind of draft they carry as a result. A reply that cannot
 * be decoded is a separate outcome from a job that ended with a failure.
 */
#include "Models/Creation/GenerateJob.h"
#include "Models/Creation/TeamGenerateJob.h"

#include <QJsonDocument>
#include <QTest>

namespace {

// Turns a DecodeError into an empty optional and drops its text, since the tests here only ask
// whether decoding worked.
template <class Job>
std::optional<Job> decoded(const QByteArray& json)
{
    try {
        return Job::fromJson(Json::parseDocument(json));
    } catch (const DecodeError&) {
        return std::nullopt;
    }
}

} // namespace

class TestGenerationJob : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void phases_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("phase"); // -1: does not decode
        // Phases are stored as int so that the same column can also hold -1 for replies that do
        // not decode.
        const int running = int(GenerateJob::Phase::Running);
        const int completed = int(GenerateJob::Phase::Completed);
        const int ended = int(GenerateJob::Phase::Ended);
        QTest::newRow("queued") << QByteArray(R"({"status":"queued"})") << running;
        // An unfamiliar status counts as running and not as an error, so a job is not given up
        // because of a new status word.
        QTest::newRow("an unknown status keeps waiting") << QByteArray(R"({"status":"thinking hard"})") << running;
        QTest::newRow("status compares exactly") << QByteArray(R"({"status":"Completed"})") << running;
        QTest::newRow("completed") << QByteArray(R"({"status":"completed","result":{"mode":"ready"}})") << completed;
        // The phase comes from the status alone. Code that sees Completed therefore still has to
        // check that a result is there.
        QTest::newRow("completed without a result") << QByteArray(R"({"status":"completed"})") << completed;
        QTest::newRow("complete") << QByteArray(R"({"status":"complete","result":{"mode":"ready"}})") << completed;
        QTest::newRow("complete compares exactly") << QByteArray(R"({"status":"Complete"})") << running;
        QTest::newRow("failed") << QByteArray(R"({"status":"failed","error":"No draft"})") << ended;
        QTest::newRow("aborted") << QByteArray(R"({"status":"aborted"})") << ended;
        // The status is required: a result on its own is not taken as a sign of completion.
        QTest::newRow("a result without status") << QByteArray(R"({"result":{"mode":"ready"}})") << -1;
        QTest::newRow("a null status") << QByteArray(R"({"status":null})") << -1;
        QTest::newRow("a numeric status") << QByteArray(R"({"status":1})") << -1;
        // The interval "5" is a text, so the trigger fails, and with it the draft and the whole
        // job. The result is not dropped to save the rest.
        QTest::newRow("a result that fails fails the job")
            << QByteArray(R"({"status":"completed","result":{"trigger":{"intervalMinutes":"5"}}})") << -1;
        QTest::newRow("an error as a number") << QByteArray(R"({"status":"failed","error":3})") << -1;
    }
    void phases()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, phase);
        const auto job = decoded<GenerateJob>(json);
        QCOMPARE(job ? int(job->phase()) : -1, phase);
    }

    // The same reply is read with the draft of its kind.
    void teamJobsCarryTeamDrafts()
    {
        const QByteArray json = R"({"status":"completed","result":{"mode":"ready","members":[{"handle":"@a"}]}})";
        const auto team = decoded<TeamGenerateJob>(json);
        QVERIFY(team);
        QCOMPARE(team->result->members->first().handle, std::optional(QStringLiteral("@a")));
        // An employee draft has no members: the key is not read, so the job still decodes.
        QVERIFY(decoded<GenerateJob>(json));
        // The member is a number where an object is needed. Only the team job reads this key, so
        // only there does it matter.
        QVERIFY(!decoded<TeamGenerateJob>(R"({"status":"completed","result":{"members":[1]}})"));
    }

    void statusIsAlwaysWritten()
    {
        const auto job = decoded<GenerateJob>(R"({"status":"failed","error":"No draft"})");
        const QJsonObject encoded = job->toJson();
        QCOMPARE(encoded.value(QLatin1String("status")).toString(), QStringLiteral("failed"));
        // An absent result is left out of the object and not written as null.
        QVERIFY(!encoded.contains(QLatin1String("result")));
        // Both sides are optionals, so a reply that failed to decode would show up as a mismatch
        // and not be dereferenced.
        QCOMPARE(decoded<GenerateJob>(QJsonDocument(encoded).toJson()), job);
        QCOMPARE(GenerateJob().toJson().value(QLatin1String("status")).toString(), QString());
    }
};

QTEST_GUILESS_MAIN(TestGenerationJob)
#include "tst_GenerationJob.moc"
