#include "Models/JsonDecode.h"
#include "Services/ProjectService.h"
#include "TestSupport.h"

#include <QTest>

namespace {
const std::string projectReply
    = R"({"ok":true,"project":{"id":"p1","slug":"a/b","label":"New","brief":"","status":"active","members_count":2}})";
}

class TestProjectService : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    ProjectService service() { return ProjectService(*f->client); }

private Q_SLOTS:
    void init() { f = std::make_unique<LoopbackFixture>(); }
    void cleanup() { f.reset(); }

    // The slug stays one path segment whatever it holds.
    void requests_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("members") << "members" << "GET" << "/api/v2/projects/a%2Fb/members" << QByteArray();
        QTest::newRow("rename sends the label unchanged")
            << "rename" << "PATCH" << "/api/v2/projects/a%2Fb" << QByteArray(R"({"label":" New "})");
        QTest::newRow("delete without query") << "delete" << "DELETE" << "/api/v2/projects/a%2Fb" << QByteArray();
    }
    void requests()
    {
        QFETCH(QString, operation);
        QFETCH(QString, method);
        QFETCH(QString, target);
        QFETCH(QByteArray, body);
        f->server.script("GET", "/api/v2/projects/a/b/members", {200, R"({"members":[]})"});
        f->server.script("PATCH", "/api/v2/projects/a/b", {200, projectReply});
        f->server.script("DELETE", "/api/v2/projects/a/b", {204, ""});
        std::exception_ptr failure;
        if (operation == QLatin1String("members"))
            failure = failureOf(service().members(QStringLiteral("a/b")));
        else if (operation == QLatin1String("rename"))
            failure = failureOf(service().rename(QStringLiteral("a/b"), QStringLiteral(" New ")));
        else
            failure = failureOf(service().remove(QStringLiteral("a/b")));
        QVERIFY(!failure);
        const auto all = f->server.requests();
        QCOMPARE(all.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(all.front().method), method);
        QCOMPARE(QString::fromStdString(all.front().target), target);
        QCOMPARE(QByteArray::fromStdString(all.front().body), body);
    }

    void renameReturnsTheStoredProject()
    {
        f->server.script("PATCH", "/api/v2/projects/a/b", {200, projectReply});
        const Project p = runTask(service().rename(QStringLiteral("a/b"), QStringLiteral("New")));
        QCOMPARE(p.label, QStringLiteral("New"));
        QCOMPARE(p.membersCount, std::optional<qint64>(2));
    }

    // A rename reply without the project fails with the decoder's own error; the same
    // defect in a roster is a decoding APIError.
    void unreadableReplies()
    {
        f->server.script("PATCH", "/api/v2/projects/s", {200, R"({"ok":true})"});
        const auto renameFailure = failureOf(service().rename(QStringLiteral("s"), QStringLiteral("x")));
        QVERIFY(renameFailure);
        try {
            std::rethrow_exception(renameFailure);
        } catch (const DecodeError&) {
        } catch (...) {
            QFAIL("expected the decoder's error");
        }
        f->server.script("GET", "/api/v2/projects/s/members", {200, R"({"people":[]})"});
        const auto error = apiErrorOf(service().members(QStringLiteral("s")));
        QVERIFY2(error && error->kind() == APIError::Kind::Decoding, qPrintable(describe(error)));
    }
};

QTEST_GUILESS_MAIN(TestProjectService)
#include "tst_ProjectService.moc"
