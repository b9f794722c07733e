/*
 * Checks how strictly three settings models read from JSON, and the two values derived from them:
 * a call's length text and an account's health. Qt Test runs a slot once for each row that the
 * slot of the same name ending in _data has added, so column names and types must match what the
 * slot fetches. The decoding rows carry whole JSON objects, while the label and health rows carry
 * fragments that their slots splice into a minimal object before reading it.
 */
#include "Models/Settings/ConnectedAccount.h"
#include "Models/Settings/LlmApiKey.h"
#include "Models/Settings/VoiceCallRecord.h"

#include "Decoded.h"

#include <QJsonDocument>
#include <QTest>

// A call's length text, whether a connected account works, and how strictly both and a model
// key read.
class TestVoiceCallRecord : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decoding_data()
    {
        // The column holds a function, so the row picks the model type and one slot covers all
        // three models without branching.
        QTest::addColumn<JsonReader>("record");
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("reads");
        // A null optional member reads as absent. It does not fail the record, unlike a member of
        // the wrong type.
        QTest::newRow("call") << &readsAs<VoiceCallRecord> << R"({"id":"c1","duration_secs":125,"status":null})" << true;
        // A fraction is rejected, not truncated: 12.5 fails the whole record instead of becoming
        // 12.
        QTest::newRow("call with a fractional duration") << &readsAs<VoiceCallRecord> << R"({"id":"c1","duration_secs":12.5})" << false;
        QTest::newRow("call duration as text") << &readsAs<VoiceCallRecord> << R"({"id":"c1","duration_secs":"12"})" << false;
        QTest::newRow("call without id") << &readsAs<VoiceCallRecord> << R"({"duration_secs":12})" << false;
        QTest::newRow("call id a number") << &readsAs<VoiceCallRecord> << R"({"id":7})" << false;
        QTest::newRow("account") << &readsAs<ConnectedAccount> << R"({"id":"a","status":"active","error_message":null})" << true;
        QTest::newRow("account error a number") << &readsAs<ConnectedAccount> << R"({"id":"a","error_message":404})" << false;
        QTest::newRow("account without id") << &readsAs<ConnectedAccount> << R"({"status":"active"})" << false;
        QTest::newRow("key") << &readsAs<LlmApiKey> << R"({"id":"k","provider_slug":"openai","is_valid":null})" << true;
        // A key needs both its id and its provider; neither gets a default.
        QTest::newRow("key without provider") << &readsAs<LlmApiKey> << R"({"id":"k"})" << false;
        QTest::newRow("key validity as text") << &readsAs<LlmApiKey> << R"({"id":"k","provider_slug":"openai","is_valid":"yes"})" << false;
    }
    void decoding()
    {
        QFETCH(JsonReader, record);
        QFETCH(QString, json);
        QFETCH(bool, reads);
        QCOMPARE(record(json), reads);
    }

    void durationLabel_data()
    {
        QTest::addColumn<QString>("members");
        QTest::addColumn<QString>("label");
        // 125 = 2 * 60 + 5. From 60 s on, both parts are shown, even a zero rest; below that the
        // minutes are left out.
        QTest::newRow("125 s") << R"("duration_secs":125)" << "2m 5s";
        QTest::newRow("60 s") << R"("duration_secs":60)" << "1m 0s";
        QTest::newRow("59 s") << R"("duration_secs":59)" << "59s";
        QTest::newRow("1 s") << R"("duration_secs":1)" << "1s";
        // Minutes do not roll over into hours: 3725 = 62 * 60 + 5.
        QTest::newRow("no hours") << R"("duration_secs":3725)" << "62m 5s";
        QTest::newRow("active without a length") << R"("status":"active")" << "in progress";
        // Zero and negative lengths count as no length, so the status decides the text.
        QTest::newRow("active with 0") << R"("status":"active","duration_secs":0)" << "in progress";
        QTest::newRow("active with a negative length") << R"("status":"active","duration_secs":-4)" << "in progress";
        // The status is matched by exact case here, so "Active" falls through to the dash. The
        // health check below accepts "CONNECTED" and is looser.
        QTest::newRow("Active with a capital") << R"("status":"Active")" << "\u2014";
        QTest::newRow("ended without a length") << R"("status":"completed")" << "\u2014";
        QTest::newRow("no status, no length") << R"("title":"x")" << "\u2014";
        QTest::newRow("a length wins over active") << R"("status":"active","duration_secs":45)" << "45s";
    }
    void durationLabel()
    {
        QFETCH(QString, members);
        QFETCH(QString, label);
        // The template supplies the comma after the id, so a fragment must hold at least one
        // member and must not start with a comma.
        const auto call = decoded<VoiceCallRecord>(QStringLiteral(R"({"id":"c",%1})").arg(members));
        QVERIFY(call);
        QCOMPARE(call->durationLabel(), label);
    }

    void healthy_data()
    {
        QTest::addColumn<QString>("members");
        QTest::addColumn<bool>("healthy");
        QTest::newRow("no status, no error") << "" << true;
        QTest::newRow("Connected in capitals") << R"(,"status":"CONNECTED")" << true;
        QTest::newRow("Connected") << R"(,"status":"Connected")" << true;
        // An empty error text counts as no error.
        QTest::newRow("active, empty error") << R"(,"status":"active","error_message":"")" << true;
        QTest::newRow("active with an error") << R"(,"status":"active","error_message":"Token revoked")" << false;
        QTest::newRow("no status with an error") << R"(,"error_message":"Token revoked")" << false;
        // The status alone can make an account unhealthy, and an empty error text does not rescue
        // it.
        QTest::newRow("expired") << R"(,"status":"expired")" << false;
        QTest::newRow("expired, empty error") << R"(,"status":"expired","error_message":"")" << false;
    }
    void healthy()
    {
        QFETCH(QString, members);
        QFETCH(bool, healthy);
        // The template has no comma after the id, so each non-empty fragment brings its own. That
        // lets the first row add nothing and still give valid JSON.
        const auto account = decoded<ConnectedAccount>(QStringLiteral(R"({"id":"a"%1})").arg(members));
        QVERIFY(account);
        QCOMPARE(account->healthy(), healthy);
    }

    // A key written back holds only the members it has and reads the same.
    void keyRoundTrip()
    {
        // The false flag matters: a writer that tested the value instead of its presence would
        // drop is_valid.
        const auto key = decoded<LlmApiKey>(QStringLiteral(R"({"id":"k","provider_slug":"OpenAI","is_valid":false})"));
        QVERIFY(key);
        const QJsonObject written = key->toJson();
        // QJsonObject returns its keys sorted, so the expected list is alphabetical whatever order
        // toJson() inserts them in.
        QCOMPARE(written.keys(), (QStringList{QStringLiteral("id"), QStringLiteral("is_valid"), QStringLiteral("provider_slug")}));
        // Both sides are optionals. A second read that failed would be empty and so differ from
        // the key, which needs no check of its own.
        QCOMPARE(decoded<LlmApiKey>(QString::fromUtf8(QJsonDocument(written).toJson())), key);
    }
};

QTEST_GUILESS_MAIN(TestVoiceCallRecord)
#include "tst_VoiceCallRecord.moc"
