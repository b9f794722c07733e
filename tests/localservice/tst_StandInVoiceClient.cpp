// The stand-in's voice vendor client: served to anyone (no session, as a public CDN
// would), and its text is what the build's default integrity digest was taken from, so
// the call page runs it.

#include "LocalServer.h"
#include "StandInService.h"
#include "StandInVoiceRoutes.h"

#include "Core/Foundation/Config.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QTest>

class tst_StandInVoiceClient : public QObject {
    Q_OBJECT
    LocalServer server;
    std::unique_ptr<StandInService> service;

private Q_SLOTS:
    void initTestCase()
    {
        service = std::make_unique<StandInService>(QJsonDocument::fromJson(R"({"accounts":[]})").object());
        service->install(server);
        QVERIFY(server.start() > 0);
    }
    void cleanupTestCase()
    {
        server.stop();
        service.reset();
    }

    void servedClientMatchesTheDefaultDigest()
    {
        if (Config::voiceClientURL().toString() != QLatin1String(StandInVoice::clientModulePath))
            QSKIP("this build runs another voice client than the stand-in's");
        httplib::Client client("127.0.0.1", server.port());
        const auto reply = client.Get(StandInVoice::clientModulePath);
        QVERIFY(reply);
        QCOMPARE(reply->status, 200);
        QCOMPARE(QByteArray::fromStdString(reply->get_header_value("Content-Type")), QByteArray("text/javascript"));
        const QByteArray body = QByteArray::fromStdString(reply->body);
        const QByteArray digest = QCryptographicHash::hash(body, QCryptographicHash::Sha384).toBase64();
        QCOMPARE(QStringLiteral("sha384-") + QString::fromLatin1(digest), Config::voiceClientIntegrity());
    }
};

QTEST_GUILESS_MAIN(tst_StandInVoiceClient)
#include "tst_StandInVoiceClient.moc"
