/*
 * Checks how an Attachment is read from and written to JSON, what part of it goes out with a chat
 * message, and how its identity is formed. The upload reply is covered as well: it decodes a list
 * of the same records and fails as a whole if one of them is bad. The full() record, with every
 * member set and marked as refused, is the shared starting point for the round trip, payload and
 * identity checks.
 */
#include "Core/Foundation/JsonDecodeBase.h"
#include "Models/Chat/Attachment.h"
#include "Models/Chat/FilesUploadResponse.h"

#include <QTest>

namespace {

// The values are positional, so they must follow the member order of Attachment: name, size, mime,
// text, url, key, kind, ok, error.
Attachment full()
{
    return {QStringLiteral("notes.txt"), 42,
            QStringLiteral("text/plain"), QStringLiteral("hello"),
            QStringLiteral("https://files.example/notes.txt"), QStringLiteral("k1"),
            QStringLiteral("file"), false,
            QStringLiteral("Too large")};
}

} // namespace

Q_DECLARE_METATYPE(Attachment)

class TestAttachment : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void recordRoundTrip_data()
    {
        QTest::addColumn<Attachment>("attachment");
        QTest::newRow("every member") << full();
        // Here the optional members are absent, and they must still be absent after the round
        // trip, not turned into empty strings or false.
        QTest::newRow("required members only") << Attachment{QStringLiteral("a.png"), 3, QStringLiteral("image/png")};
    }
    void recordRoundTrip()
    {
        QFETCH(Attachment, attachment);
        QCOMPARE(Attachment::fromJson(attachment.toJson()), attachment);
    }

    // The chat send carries what the service reads; key, ok and error stay behind.
    void chatPayloadKeys()
    {
        const JSONObject payload = full().chatPayload();
        // The keys are expected in alphabetical order, not in the order of the members.
        QCOMPARE(payload.keys(), (QStringList{"kind", "mime", "name", "size", "text", "url"}));
        QCOMPARE(payload.value(QStringLiteral("size")), JSONValue(42.0));
        QCOMPARE(full().toJson().keys(),
                 (QStringList{"error", "key", "kind", "mime", "name", "ok", "size", "text", "url"}));
        const JSONObject bare = Attachment{QStringLiteral("a.png"), 3, QStringLiteral("image/png")}.chatPayload();
        // Absent optionals leave no key at all, so a bare record sends just its three required
        // members.
        QCOMPARE(bare.keys(), (QStringList{"mime", "name", "size"}));
    }

    // A size of 0 is still sent, and present but empty texts go as empty strings.
    void chatPayloadKeepsEmptyValues()
    {
        Attachment a{QStringLiteral("empty.txt"), 0, QStringLiteral("text/plain")};
        // Assigning QString() gives each optional a value, an empty one, where reset() would make
        // it absent. Only a present value gets a key in the payload.
        a.text = a.url = a.kind = QString();
        const JSONObject payload = a.chatPayload();
        QCOMPARE(payload.value(QStringLiteral("size")), JSONValue(0.0));
        for (const char* key : {"text", "url", "kind"})
            QCOMPARE(payload.value(QLatin1String(key)), JSONValue(QString()));
    }

    // The identity is the first one present of key, url and name, followed by the name. Key "k7"
    // with "plan.pdf" gives "k7plan.pdf"; with neither key nor url the name appears twice.
    void identity_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("id");
        QTest::newRow("key and url") << QByteArray(R"({"name":"plan.pdf","size":1,"mime":"a/b","key":"k7","url":"files/y"})")
                                     << QStringLiteral("k7plan.pdf");
        QTest::newRow("url only") << QByteArray(R"({"name":"plan.pdf","size":1,"mime":"a/b","url":"files/y"})")
                                  << QStringLiteral("files/yplan.pdf");
        QTest::newRow("neither") << QByteArray(R"({"name":"notes.txt","size":1,"mime":"a/b"})")
                                 << QStringLiteral("notes.txtnotes.txt");
    }
    void identity()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, id);
        QCOMPARE(Attachment::fromJson(Json::parseDocument(json)).id(), id);
    }

    // Records that differ only in their status share an identity but are not equal.
    void statusChangesEqualityNotIdentity()
    {
        Attachment refused = full();
        refused.ok = true;
        refused.error.reset();
        QVERIFY(!(refused == full()));
        // Both records have the key "k1", so both identities are "k1notes.txt" although ok and
        // error differ.
        QCOMPARE(refused.id(), full().id());
    }

    // One element that cannot be read fails the whole upload reply; null optionals
    // read as absent.
    void uploadReplyDecode_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("files"); // -1: the reply fails
        const QByteArray good = R"({"name":"a.txt","size":3,"mime":"text/plain"})";
        QTest::newRow("empty list") << QByteArray(R"({"files":[]})") << 0;
        QTest::newRow("no files") << QByteArray(R"({})") << -1;
        QTest::newRow("files not a list") << QByteArray(R"({"files":{}})") << -1;
        // A null ok and a null text are accepted, while a null size, a required member, fails the
        // reply further down.
        QTest::newRow("good and null ok") << QByteArray(R"({"files":[)" + good
                                                        + R"(,{"name":"b","size":1,"mime":"m","ok":null,"text":null}]})")
                                          << 2;
        QTest::newRow("missing name") << QByteArray(R"({"files":[)" + good + R"(,{"size":1,"mime":"m"}]})") << -1;
        QTest::newRow("null size") << QByteArray(R"({"files":[{"name":"b","size":null,"mime":"m"}]})") << -1;
        // A size has to be a whole number; 1.5 is refused, not rounded.
        QTest::newRow("fractional size") << QByteArray(R"({"files":[{"name":"b","size":1.5,"mime":"m"}]})") << -1;
        QTest::newRow("mime not text") << QByteArray(R"({"files":[{"name":"b","size":1,"mime":7}]})") << -1;
        QTest::newRow("ok not a flag") << QByteArray(R"({"files":[{"name":"b","size":1,"mime":"m","ok":"no"}]})") << -1;
        QTest::newRow("url not text") << QByteArray(R"({"files":[{"name":"b","size":1,"mime":"m","url":3}]})") << -1;
        QTest::newRow("error not text") << QByteArray(R"({"files":[{"name":"b","size":1,"mime":"m","error":{}}]})") << -1;
    }
    void uploadReplyDecode()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, files);
        // Parsed outside the exception check, so that only decoding the reply can satisfy it.
        // Broken JSON in a row cannot pass as the expected failure.
        const QJsonValue value = Json::parseDocument(json);
        if (files < 0) {
            QVERIFY_THROWS_EXCEPTION(DecodeError, FilesUploadResponse::fromJson(value));
            return;
        }
        const FilesUploadResponse reply = FilesUploadResponse::fromJson(value);
        QCOMPARE(reply.files.size(), files);
        for (const Attachment& a : reply.files) {
            // No row that decodes sets ok to true: it is missing or null, and that counts as
            // accepted.
            QVERIFY(a.isAccepted());
            QVERIFY(!a.text);
        }
    }
};

QTEST_GUILESS_MAIN(TestAttachment)
#include "tst_Attachment.moc"
