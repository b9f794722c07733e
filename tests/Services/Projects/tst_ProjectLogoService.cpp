#include "RequestTable.h"
#include "Services/Projects/ProjectLogoService.h"
#include "SoleRequest.h"
#include "TestSupport.h"

#include <QTest>

namespace {

// JSON written with single quotes, which moc reads safely (it takes a raw string's "//" for
// a comment).
inline QString json(const char* text)
{
    return QString::fromUtf8(text).replace(QLatin1Char('\''), QLatin1Char('"'));
}

} // namespace

// The requests for a project's logo and profile, and which replies count as success.
class TestProjectLogoService : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    ProjectLogoService service() { return ProjectLogoService(*f->client); }
    const QString slug = QStringLiteral("a/b");

private Q_SLOTS:
    void init() { f = std::make_unique<LoopbackFixture>(); }
    void cleanup() { f.reset(); }

    // The slug is one encoded segment; the drawing's hint goes trimmed, or not at all.
    void requests_data()
    {
        RequestTable::addColumns();
        QTest::newRow("a drawing with a hint") << "generate" << "POST" << "/api/v2/projects/a%2Fb/logo/generate"
                                               << json("{'style_hint':'calm, Dark  blue'}").toUtf8();
        QTest::newRow("removing names no query") << "remove" << "DELETE" << "/api/v2/projects/a%2Fb/logo" << QByteArray();
        QTest::newRow("rebuilding sends an empty object")
            << "rebuild" << "POST" << "/api/v2/projects/a%2Fb/admin-profile/regenerate" << QByteArray("{}");
    }
    void requests()
    {
        // Any success counts, an empty body too.
        f->server.script("POST", "/api/v2/projects/a/b/logo/generate", {200, ""});
        f->server.script("DELETE", "/api/v2/projects/a/b/logo", {204, ""});
        f->server.script("POST", "/api/v2/projects/a/b/admin-profile/regenerate", {200, ""});
        RequestTable::check(
            f->server,
            {{QStringLiteral("generate"),
              [this] { return failureOf(service().generate(slug, QStringLiteral(" \n calm, Dark  blue\t "))); }},
             {QStringLiteral("remove"), [this] { return failureOf(service().remove(slug)); }},
             {QStringLiteral("rebuild"), [this] { return failureOf(service().regenerateProfile(slug)); }}});
    }

    // A hint with nothing left once trimmed sends no member at all, never an empty one.
    void hintBody_data()
    {
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("body");
        QTest::newRow("none") << QString() << "{}";
        QTest::newRow("spaces and line breaks only") << QStringLiteral(" \n\t\r\u2028 ") << "{}";
        QTest::newRow("surrounding spaces go, inner ones and capitals stay")
            << QStringLiteral("  Calm,  DARK blue ") << json("{'style_hint':'Calm,  DARK blue'}");
    }
    void hintBody()
    {
        QFETCH(QString, hint);
        QFETCH(QString, body);
        f->server.script("POST", "/api/v2/projects/a/b/logo/generate", {200, "{}"});
        QVERIFY(!failureOf(service().generate(slug, hint)));
        const QString mismatch =
            soleRequestMismatch(f->server, QStringLiteral("POST"), QStringLiteral("/api/v2/projects/a%2Fb/logo/generate"),
                                body.toUtf8());
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // One part named "file", with the name, the type and the bytes given.
    void uploadSendsOnePart()
    {
        f->server.script("POST", "/api/v2/projects/a/b/logo", {200, json("{'ok':true}").toStdString()});
        const QByteArray bytes("\x89PNG\r\n\x1a\n-logo-", 14);
        QVERIFY(!failureOf(service().upload(slug, bytes, QStringLiteral("Glaze mark.png"), QStringLiteral("image/png"))));
        const std::vector<RecordedRequest> sent = f->server.requests();
        QCOMPARE(sent.size(), size_t(1));
        QCOMPARE(sent[0].target, std::string("/api/v2/projects/a%2Fb/logo"));
        QCOMPARE(sent[0].files.size(), size_t(1));
        const httplib::MultipartFormData& part = sent[0].files[0];
        QCOMPARE(part.name, std::string("file"));
        QCOMPARE(part.filename, std::string("Glaze mark.png"));
        QCOMPARE(part.content_type, std::string("image/png"));
        QCOMPARE(QByteArray::fromStdString(part.content), bytes);
    }

    // The upload's reply must be an object whose "ok" is a flag when it is there; its value
    // is not read.
    void uploadReply_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("succeeds");
        QTest::newRow("{}") << "{}" << true;
        QTest::newRow("ok false") << json("{'ok':false}") << true;
        QTest::newRow("ok null") << json("{'ok':null}") << true;
        QTest::newRow("an empty body") << "" << false;
        QTest::newRow("ok as text") << json("{'ok':'yes'}") << false;
        QTest::newRow("ok as a number") << json("{'ok':1}") << false;
        QTest::newRow("not an object") << "[]" << false;
    }
    void uploadReply()
    {
        QFETCH(QString, reply);
        QFETCH(bool, succeeds);
        f->server.script("POST", "/api/v2/projects/a/b/logo", {200, reply.toStdString()});
        const std::optional<APIError> error =
            apiErrorOf(service().upload(slug, QByteArray("x"), QStringLiteral("x.png"), QStringLiteral("image/png")));
        if (succeeds) {
            QVERIFY(!error);
        } else {
            QVERIFY(error);
            QCOMPARE(error->kind(), APIError::Kind::Decoding);
        }
    }

    // A refusal is the client's error with the service's words, and nothing follows it.
    void refusalIsTheServicesError()
    {
        f->server.script("POST", "/api/v2/projects/a/b/logo",
                         {415, json("{'error':'Upload a PNG, JPEG, SVG or WebP image.'}").toStdString()});
        const std::optional<APIError> error = apiErrorOf(
            service().upload(slug, QByteArray("GIF89a"), QStringLiteral("a.gif"), QStringLiteral("application/octet-stream")));
        QVERIFY(error);
        QCOMPARE(error->message().value_or(QString()), QStringLiteral("Upload a PNG, JPEG, SVG or WebP image."));
        QCOMPARE(f->server.requests().size(), size_t(1));
    }
};

QTEST_GUILESS_MAIN(TestProjectLogoService)
#include "tst_ProjectLogoService.moc"
