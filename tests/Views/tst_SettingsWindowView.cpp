#include "TestSupport.h"
#include "ViewModels/SessionViewModel.h"
#include "Views/SettingsWindowView.h"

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
};

QTEST_MAIN(TestSettingsWindowView)
#include "tst_SettingsWindowView.moc"
