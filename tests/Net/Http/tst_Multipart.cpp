/*
 * Pins down how files are uploaded as multipart/form-data, from the bytes of the body to the
 * request a server receives. The first tests call the static body and boundary builders directly,
 * with fixed boundaries where exact output matters. The upload test then sends a file through a
 * client to a scripted loopback server and examines both the parsed request and the decoded reply.
 * A separate table covers the choice of content type from a file name.
 */
#include "Models/Json/JsonDecode.h"
#include "Net/Http/APIClient.h"
#include "Net/Http/MimeType.h"
#include "TestSupport.h"

#include <QRegularExpression>
#include <QTest>

namespace {
// The reply type handed to postMultipart. Its flag starts out false, so the true that
// uploadOverTheWire checks has to come from the scripted JSON.
struct Ack {
    bool ok = false;
    static Ack fromJson(const QJsonValue& v) { return {Json::boolean(Json::object(v), u"ok")}; }
};
} // namespace

class TestMultipart : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void exactBody()
    {
        const QString b = QStringLiteral("OrvnBoundary-X");
        // The explicit length of 14 (5 + 2 + 5 + 2) keeps the final zero byte, which a length
        // taken from the C string would drop. The line break, 0xff and zero show that file data is
        // copied as raw bytes, not as text.
        QByteArray data("line1\r\nline2\xff\x00", 14);
        const QByteArray body = APIClient::multipartBody({{"file", "a.png", "image/png", data}, {"f2", "e.txt", "text/plain", {}}}, b);
        QByteArray expected;
        expected += "--OrvnBoundary-X\r\n";
        expected += "Content-Disposition: form-data; name=\"file\"; filename=\"a.png\"\r\n";
        expected += "Content-Type: image/png\r\n\r\n";
        expected += data;
        expected += "\r\n";
        expected += "--OrvnBoundary-X\r\n";
        expected += "Content-Disposition: form-data; name=\"f2\"; filename=\"e.txt\"\r\n";
        expected += "Content-Type: text/plain\r\n\r\n";
        // The second file is empty, yet its part still has the blank line that ends the headers
        // and the line break that comes before the next delimiter.
        expected += "\r\n";
        expected += "--OrvnBoundary-X--\r\n";
        QCOMPARE(body, expected);
        // With no parts, only the closing delimiter remains.
        QCOMPARE(APIClient::multipartBody({}, b), QByteArray("--OrvnBoundary-X--\r\n"));
    }

    void namesCannotForgeHeaders()
    {
        // A raw quote would end the quoted value early, and a raw line break would start a new
        // header. Both must come out percent-encoded, while the rest of the injected text stays as
        // plain characters inside the file name.
        const QByteArray body = APIClient::multipartBody(
            {{"fi\"eld", "evil\".txt\r\nContent-Type: text/html\r\n\r\nx", "text/plain", "D"}}, QStringLiteral("B"));
        QVERIFY(body.contains("name=\"fi%22eld\""));
        QVERIFY(body.contains("filename=\"evil%22.txt%0D%0AContent-Type: text/html%0D%0A%0D%0Ax\""));
        // Exactly the part's own header lines.
        QCOMPARE(body.count("\r\nContent-Type: "), 1);
    }

    void boundaries()
    {
        const QRegularExpression shape(QStringLiteral("^OrvnBoundary-[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
        const QString a = APIClient::makeBoundary();
        const QString b = APIClient::makeBoundary();
        QVERIFY(a != b);
        // 13 characters of prefix plus a 36-character UUID, hyphens included.
        QCOMPARE(a.size(), 49);
        QVERIFY(shape.match(a).hasMatch());
    }

    void uploadOverTheWire()
    {
        LoopbackFixture f;
        f.server.script("POST", "/api/v2/files", {200, R"({"ok":true})"});
        // The content starts like a delimiter line, a line break and two hyphens, so it arrives
        // whole only if the parser matches the full boundary.
        const Ack ack = runTask(f.client->postMultipart<Ack>(QStringLiteral("api/v2/files"), {{"file", "n.bin", "application/octet-stream", QByteArray("\r\n--x", 5)}}));
        QVERIFY(ack.ok);
        const auto r = f.server.requests().back();
        const std::string type = r.header("Content-Type");
        const std::string prefix = "multipart/form-data; boundary=OrvnBoundary-";
        // rfind with position 0 can match only at the start, which makes this a starts-with test.
        QVERIFY(type.rfind(prefix, 0) == 0);
        // The server split the body on the boundary the header names.
        QCOMPARE(r.files.size(), size_t(1));
        QCOMPARE(r.files[0].name, std::string("file"));
        QCOMPARE(r.files[0].filename, std::string("n.bin"));
        QCOMPARE(r.files[0].content_type, std::string("application/octet-stream"));
        QCOMPARE(r.files[0].content, std::string("\r\n--x", 5));
        QCOMPARE(r.header("Accept"), std::string("application/json"));

        // A success status with an empty body cannot be decoded into Ack, so the call must report
        // a decoding error and not return a default value.
        f.server.script("POST", "/api/v2/files", {200, ""});
        const auto error = apiErrorOf(f.client->postMultipart<Ack>(QStringLiteral("api/v2/files"), {{"file", "e.txt", "text/plain", "x"}}));
        QVERIFY2(error && error->kind() == APIError::Kind::Decoding, qPrintable(describe(error)));
    }

    void mimeTypes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        QTest::newRow("JPG caps") << "PHOTO.JPG" << "image/jpeg";
        QTest::newRow("log") << "server.log" << "text/plain";
        QTest::newRow("yml") << "c.yml" << "application/x-yaml";
        // Only the last extension counts, and gz gets the generic binary type.
        QTest::newRow("tar.gz") << "a.tar.gz" << "application/octet-stream";
        QTest::newRow("md.txt last wins") << "notes.md.txt" << "text/plain";
        QTest::newRow("no dot") << "README" << "application/octet-stream";
        QTest::newRow("trailing dot") << "file." << "application/octet-stream";
        // The dot belongs to the folder, so the file itself has no extension and falls back to the
        // generic type.
        QTest::newRow("dot in folder only") << "dir.d/file" << "application/octet-stream";
        QTest::newRow("docx") << "a.docx" << "application/vnd.openxmlformats-officedocument.wordprocessingml.document";
        QTest::newRow("tsv") << "a.tsv" << "text/tab-separated-values";
        QTest::newRow("htm") << "a.htm" << "text/html";
    }
    void mimeTypes()
    {
        QFETCH(QString, name);
        QFETCH(QString, type);
        QCOMPARE(MimeType::from(name), type);
    }
};

QTEST_GUILESS_MAIN(TestMultipart)
#include "tst_Multipart.moc"
