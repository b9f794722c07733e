#include "Net/Http/MultipartFile.h"
#include "Services/Projects/ProjectLogoService.h"
#include "Services/Projects/ProjectService.h"
#include "StandInFixture.h"
#include "TestSupport.h"

#include <QTest>

Q_DECLARE_METATYPE(MultipartFile)

namespace {

const QString webshop = QStringLiteral("ceramics-webshop");

// The content is filler and the file name is fixed, so the refusal cases differ just in field
// name, declared type, size and number of parts.
MultipartFile part(QString field, QString mime, qsizetype size)
{
    return {std::move(field), QStringLiteral("logo.png"), std::move(mime), QByteArray(size, 'x')};
}

} // namespace

// The stand-in's logo and profile routes, as strict as the service: one part named "file" of
// an accepted type and size, the logo kept and served, removed, and a profile rebuild that
// fails for the seeded project.
class TestStandInProjectBrandRoutes : public QObject {
    Q_OBJECT
    std::unique_ptr<StandInFixture> f;
    ProjectLogoService logos() { return ProjectLogoService(*f->client); }

    // Empty both when the project has no settings and when its settings name no logo, so the
    // callers need not tell the two apart.
    std::optional<QString> logoOf(const QString& slug)
    {
        const ProjectDetailResponse detail = runTask(ProjectService(*f->client).detail(slug));
        return detail.project.settings ? detail.project.settings->projectLogoUrl : std::nullopt;
    }

private Q_SLOTS:
    void init()
    {
        // Qt Test calls init() before each data row too, so one row's upload cannot reach the
        // next.
        f = std::make_unique<StandInFixture>(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        f->signIn();
    }
    void cleanup() { f.reset(); }

    void uploadsItRefuses_data()
    {
        QTest::addColumn<QList<MultipartFile>>("parts");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        const QString png = QStringLiteral("image/png");
        // 4 * 1024 * 1024 + 1 is 4194305 bytes, one more than the size the next test uploads with
        // success.
        QTest::newRow("over 4 MiB") << QList<MultipartFile>{part(QStringLiteral("file"), png, 4 * 1024 * 1024 + 1)} << 413
                                    << "Logo files can be 4 MB at most.";
        QTest::newRow("a GIF") << QList<MultipartFile>{part(QStringLiteral("file"), QStringLiteral("application/octet-stream"), 10)}
                               << 415 << "Upload a PNG, JPEG, SVG or WebP image.";
        QTest::newRow("another field") << QList<MultipartFile>{part(QStringLiteral("files"), png, 10)} << 400
                                       << "Send exactly one file, named \"file\".";
        QTest::newRow("two parts") << QList<MultipartFile>{part(QStringLiteral("file"), png, 10),
                                                           part(QStringLiteral("file"), png, 10)}
                                   << 400 << "Send exactly one file, named \"file\".";
    }
    void uploadsItRefuses()
    {
        QFETCH(QList<MultipartFile>, parts);
        QFETCH(int, status);
        QFETCH(QString, message);
        // Posted raw so that the test decides the parts itself, including a wrong field name and a
        // second part.
        const std::optional<APIError> error =
            apiErrorOf(f->client->postMultipartRaw(QStringLiteral("api/v2/projects/ceramics-webshop/logo"), parts));
        QVERIFY(error);
        QCOMPARE(error->status(), status);
        QCOMPARE(error->message().value_or(QString()), message);
        // A refused upload must leave no logo behind; the project starts without one.
        QCOMPARE(logoOf(webshop), std::optional<QString>());
    }

    // Exactly 4 MiB is taken; the logo is then served at the address the project's settings
    // name, with its type, and removing it clears the setting.
    void aLogoKeptServedAndRemoved()
    {
        const QByteArray bytes(4 * 1024 * 1024, 'x');
        QVERIFY(!failureOf(logos().upload(webshop, bytes, QStringLiteral("mark.webp"), QStringLiteral("image/webp"))));
        const std::optional<QString> address = logoOf(webshop);
        QVERIFY(address);
        // The slash is stripped and then added back, so the prefix matches whether or not the base
        // address ends in one.
        QVERIFY(address->startsWith(f->baseURL().toString(QUrl::StripTrailingSlash) + QStringLiteral("/")));
        const QString path = QUrl(*address).path();
        // A plain HTTP client, apart from the signed-in one, fetches the logo by its path alone.
        httplib::Client client("127.0.0.1", f->server.port());
        const auto served = client.Get(path.toStdString());
        QVERIFY(served);
        QCOMPARE(served->status, 200);
        QCOMPARE(served->get_header_value("Content-Type"), std::string("image/webp"));
        QCOMPARE(QByteArray::fromStdString(served->body), bytes);

        QVERIFY(!failureOf(logos().remove(webshop)));
        QCOMPARE(logoOf(webshop), std::optional<QString>());
    }

    void theRebuild()
    {
        QVERIFY(!failureOf(logos().regenerateProfile(webshop)));
        const std::optional<APIError> error = apiErrorOf(logos().regenerateProfile(QStringLiteral("spring-trade-fair")));
        QVERIFY(error);
        QCOMPARE(error->status(), 500);
        QCOMPARE(error->message().value_or(QString()), QStringLiteral("The profile could not be rebuilt right now."));
    }
};

// Makes a main() with a QCoreApplication, so no display is needed. The .moc file is included
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestStandInProjectBrandRoutes)
#include "tst_StandInProjectBrandRoutes.moc"
