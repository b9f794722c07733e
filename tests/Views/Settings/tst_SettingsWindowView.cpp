#include "StandInFixture.h"
#include "TestSupport.h"
#include "ViewModels/Account/SessionViewModel.h"
#include "Views/Settings/SettingsWindowView.h"
#include "WatchedPicture.h"

#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTest>

class TestSettingsWindowView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void signingOutFromTheAccountPage()
    {
        LoopbackFixture loopback;
        loopback.server.script("POST", "/api/v2/auth/login",
                               {200, R"({"user": {"id": "u1", "email": "maya@northwind.studio", "full_name": "Maya Lindqvist"}})"});
        loopback.server.script("POST", "/api/v2/auth/logout", {200, "{}"});
        SessionViewModel session{AuthService(*loopback.client)};
        SettingsWindowView view(session);
        view.show();

        // Signed out: nothing to sign out of.
        QCOMPARE(view.accountLabel()->text(), QStringLiteral("Sign in from the main window first."));
        QVERIFY(!view.signOutButton()->isVisible());

        runTask(session.login(QStringLiteral("maya@northwind.studio"), QStringLiteral("pw")));
        QCOMPARE(view.accountLabel()->text(), QStringLiteral("Signed in as Maya Lindqvist (maya@northwind.studio)"));
        QVERIFY(view.signOutButton()->isVisible());
        QVERIFY(view.signOutButton()->isEnabled());

        QTest::mouseClick(view.signOutButton(), Qt::LeftButton);
        QVERIFY(!view.signOutButton()->isEnabled()); // no second click while it runs
        QTRY_COMPARE(session.status(), SessionViewModel::Status::LoggedOut);
        QCOMPARE(loopback.server.requests("POST", "/api/v2/auth/logout").size(), size_t(1));
        QVERIFY(!view.signOutButton()->isVisible());
        QCOMPARE(view.accountLabel()->text(), QStringLiteral("Sign in from the main window first."));
    }

    // Against the stand-in service, an account whose name holds markup (a picture of a local
    // file, bold text, a link to a local file): "Signed in as" shows it as written and
    // nothing opens the file.
    void aNameWithMarkupShowsAsWritten()
    {
        WatchedPicture picture;
        {
            // The watch sees a label that reads the name as HTML open the picture.
            QLabel reader(picture.markupName());
            reader.grab();
            QVERIFY(picture.wasOpened());
        }
        QJsonObject account;
        account.insert(QStringLiteral("id"), QStringLiteral("3f6b2a90-5c1e-4d7a-8b42-9e0c1d2f7a15"));
        account.insert(QStringLiteral("email"), QStringLiteral("eve@example.com"));
        account.insert(QStringLiteral("password"), QStringLiteral("pw"));
        account.insert(QStringLiteral("full_name"), picture.markupName());
        account.insert(QStringLiteral("email_verified"), true);
        StandInFixture f(QJsonObject{{QStringLiteral("accounts"), QJsonArray{account}}});
        SessionViewModel session{AuthService(*f.client)};
        SettingsWindowView view(session);
        view.show();
        runTask(session.login(QStringLiteral("eve@example.com"), QStringLiteral("pw")));
        QCOMPARE(session.status(), SessionViewModel::Status::LoggedIn);

        view.grab();
        QVERIFY(!picture.wasOpened());
        QCOMPARE(view.accountLabel()->text(),
                 QStringLiteral("Signed in as %1 (eve@example.com)").arg(picture.markupName()));
        QCOMPARE(view.accountLabel()->textFormat(), Qt::PlainText);
        f.service.shutdown();
    }
};

QTEST_MAIN(TestSettingsWindowView)
#include "tst_SettingsWindowView.moc"
