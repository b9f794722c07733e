/*
 * Checks how a message's metadata becomes the ordered list of files shown with it. Rows pair a
 * JSON object with the expected list; the test parses the object, resolves it against a fixed base
 * address and compares the two lists whole, so order, kind, name and address count alike. A file
 * without a usable address is either dropped or kept as an inert capsule, and the rows pin down
 * which.
 */
#include "Models/Transcript/BubbleAttachment.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using Kind = BubbleAttachment::Kind;
using Attachments = QList<BubbleAttachment>;

Q_DECLARE_METATYPE(Attachments)

// Which files show above an owner's bubble, and how each can be opened.
class tst_BubbleAttachment : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void resolution_data()
    {
        QTest::addColumn<QJsonObject>("metadata");
        QTest::addColumn<Attachments>("expected");
        // A default QJsonValue() is null, not undefined, so rows that pass one store an explicit
        // null under the key instead of leaving it out.
        const auto file = [](const QJsonValue& name, const QJsonValue& url, const QJsonValue& kind) {
            QJsonObject o;
            for (const auto& [key, value] : {std::pair{"name", name}, {"url", url}, {"kind", kind}})
                if (!value.isUndefined())
                    o.insert(key, value);
            return o;
        };

        QTest::newRow("image first, then files in order")
            << QJsonObject{{"image_url", "/uploads/shot.png"},
                           {"attachments", QJsonArray{file("deck.pdf", "https://cdn.example/deck.pdf", "pdf"),
                                                      file("chart.png", "uploads/chart.png", "image")}}}
            << Attachments{{Kind::Thumbnail, "image", QUrl("https://varnel.example/uploads/shot.png")},
                           {Kind::Capsule, "deck.pdf", QUrl("https://cdn.example/deck.pdf")},
                           {Kind::Thumbnail, "chart.png", QUrl("https://varnel.example/uploads/chart.png")}};
        // A null or numeric url drops the file altogether, while an empty string, as for photo.jpg
        // below, still yields a capsule with its name.
        QTest::newRow("without a text url: not shown")
            << QJsonObject{{"attachments", QJsonArray{file("a.txt", QJsonValue(), "text"), file("b.txt", 5, "text")}}}
            << Attachments{};
        QTest::newRow("defaults: name file, kind text")
            << QJsonObject{{"attachments", QJsonArray{file(QJsonValue(), "https://cdn.example/x", QJsonValue())}}}
            << Attachments{{Kind::Capsule, "file", QUrl("https://cdn.example/x")}};
        QTest::newRow("image with empty address: inert capsule")
            << QJsonObject{{"attachments", QJsonArray{file("photo.jpg", "", "image")}}}
            << Attachments{{Kind::Inert, "photo.jpg", QUrl()}};
        QTest::newRow("unsafe address: inert capsule")
            << QJsonObject{{"attachments", QJsonArray{file("run.sh", "file:///etc/passwd", "text"),
                                                      file("x.png", "javascript:alert(1)", "image")}}}
            << Attachments{{Kind::Inert, "run.sh", QUrl()}, {Kind::Inert, "x.png", QUrl()}};
        // A refused image_url leaves no entry at all, whereas an attachment refused for its
        // address stays as an inert capsule.
        QTest::newRow("unsafe image_url: nothing")
            << QJsonObject{{"image_url", "data:image/png;base64,AAAA"}} << Attachments{};
        QTest::newRow("mistyped image_url: nothing") << QJsonObject{{"image_url", 12}} << Attachments{};
        QTest::newRow("kind must be exactly image")
            << QJsonObject{{"attachments", QJsonArray{file("p.png", "https://cdn.example/p.png", "Image")}}}
            << Attachments{{Kind::Capsule, "p.png", QUrl("https://cdn.example/p.png")}};
    }
    void resolution()
    {
        QFETCH(QJsonObject, metadata);
        QFETCH(Attachments, expected);
        // The base has no path, so "/uploads/shot.png" and "uploads/chart.png" both resolve from
        // the root of the host.
        QCOMPARE(BubbleAttachment::of(MessageMetadata::fromJson(metadata), QUrl("https://varnel.example")), expected);
    }
};

QTEST_GUILESS_MAIN(tst_BubbleAttachment)
#include "tst_BubbleAttachment.moc"
