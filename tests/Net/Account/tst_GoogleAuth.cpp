#include "Net/Account/GoogleAuth.h"
#include "Net/Account/GoogleAuthError.h"
#include "Net/Account/GoogleAuthService.h"
#include "TestSupport.h"

#include <QTest>

Q_DECLARE_METATYPE(std::optional<QString>)

class TestGoogleAuth : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void redirectScheme_data()
    {
        QTest::addColumn<QString>("clientID");
        QTest::addColumn<std::optional<QString>>("scheme");
        QTest::newRow("installed-app identifier")
            << "1234-abcd.apps.googleusercontent.com" << std::optional<QString>("com.googleusercontent.apps.1234-abcd");
        QTest::newRow("empty: not configured") << "" << std::optional<QString>();
        QTest::newRow("another domain") << "1234-abcd.apps.example.com" << std::optional<QString>();
        QTest::newRow("domain without its dot") << "1234apps.googleusercontent.com" << std::optional<QString>();
        QTest::newRow("domain alone") << ".apps.googleusercontent.com" << std::optional<QString>();
    }
    void redirectScheme()
    {
        QFETCH(QString, clientID);
        QFETCH(std::optional<QString>, scheme);
        QCOMPARE(GoogleAuth::reversedScheme(clientID), scheme);
        QCOMPARE(GoogleAuth::redirectURI(clientID),
                 scheme ? std::optional<QString>(*scheme + QStringLiteral(":/oauth2redirect")) : std::nullopt);
    }

    void errorTexts()
    {
        QCOMPARE(GoogleAuthError::failed(QStringLiteral("state mismatch")).errorDescription(),
                 QStringLiteral("Google sign-in failed: state mismatch"));
        QCOMPARE(GoogleAuthError::notConfigured().errorDescription(),
                 QStringLiteral("Google sign-in is not configured (set GoogleAuth.clientID + URL scheme in project.yml)."));
        QCOMPARE(GoogleAuthError::cancelled().errorDescription(), QStringLiteral("Cancelled."));
    }

    // Without a client identifier built in, the sign-in is not configured and says so.
    void builtInServiceIsNotConfigured()
    {
        if (!GoogleAuth::clientID().isEmpty())
            QSKIP("This build has a Google client identifier.");
        GoogleAuthService service;
        QVERIFY(!service.isConfigured());
        const auto failure = failureOf(service.obtainIDToken());
        QVERIFY(failure);
        try {
            std::rethrow_exception(failure);
        } catch (const GoogleAuthError& e) {
            QCOMPARE(e.kind(), GoogleAuthError::Kind::NotConfigured);
        }
        service.handleCallback(QUrl(QStringLiteral("com.googleusercontent.apps.x:/oauth2redirect?code=1")));
    }
};

QTEST_GUILESS_MAIN(TestGoogleAuth)
#include "tst_GoogleAuth.moc"
