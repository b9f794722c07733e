#include "Models/Attachment.h"

#include <QTest>

namespace {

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
        QCOMPARE(payload.keys(), (QStringList{"kind", "mime", "name", "size", "text", "url"}));
        QCOMPARE(payload.value(QStringLiteral("size")), JSONValue(qint64(42)));
        QCOMPARE(full().toJson().keys(),
                 (QStringList{"error", "key", "kind", "mime", "name", "ok", "size", "text", "url"}));
        const JSONObject bare = Attachment{QStringLiteral("a.png"), 3, QStringLiteral("image/png")}.chatPayload();
        QCOMPARE(bare.keys(), (QStringList{"mime", "name", "size"}));
    }
};

QTEST_GUILESS_MAIN(TestAttachment)
#include "tst_Attachment.moc"
