#include "Core/Foundation/Config.h"
#include "ViewModels/Account/SessionViewModel.h"
#include "ViewModels/Foundation/AddressOpener.h"
#include "ViewModels/Settings/ProfileSettings.h"
#include "ViewModels/Settings/UpdatesSettings.h"

#include <QTest>

// The texts and the address of the profile and updates pages.
class TestSettingsTexts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void providerLabel_data()
    {
        QTest::addColumn<QString>("provider"); // "<none>": absent
        QTest::addColumn<QString>("label");
        QTest::newRow("absent") << "<none>" << "Email & password";
        QTest::newRow("password") << "password" << "Email & password";
        QTest::newRow("google") << "google" << "Google";
        // Not the exact text: capitalised like any other.
        QTest::newRow("Google") << "Google" << "Google";
        // The special label belongs to the exact lowercase text. This one is merely recased, so
        // "Email & password" does not appear.
        QTest::newRow("PASSWORD") << "PASSWORD" << "Password";
        QTest::newRow("github") << "github" << "Github";
        QTest::newRow("apple id") << "apple id" << "Apple Id";
        // Recasing works word by word and also lowers the letters after the first: "mICROSOFT"
        // becomes "Microsoft".
        QTest::newRow("mixed case words") << "mICROSOFT eNTRA" << "Microsoft Entra";
        QTest::newRow("email") << "email" << "Email";
        // A provider that is present but empty keeps its empty text; the "Email & password"
        // default is for an absent one.
        QTest::newRow("empty") << "" << "";
    }
    void providerLabel()
    {
        QFETCH(QString, provider);
        QFETCH(QString, label);
        const std::optional<QString> given =
            provider == QLatin1String("<none>") ? std::nullopt : std::optional<QString>(provider);
        QCOMPARE(ProfileSettings::providerLabel(given), label);
    }

    // The profile editor at the root of the service's address, whatever path it has; opened
    // through the one opener.
    void webProfile()
    {
        const QUrl address = ProfileSettings::webProfileAddress();
        // Scheme, host and port are compared one by one and the path as a whole, so a path in the
        // configured address must not carry over.
        QCOMPARE(address.scheme(), Config::baseURL().scheme());
        QCOMPARE(address.host(), Config::baseURL().host());
        QCOMPARE(address.port(), Config::baseURL().port());
        QCOMPARE(address.path(), QStringLiteral("/settings/profile"));
        QCOMPARE(ProfileSettings::editProfileTitle(), QStringLiteral("Edit profile on ") + SessionViewModel::serviceHost());
        QList<QUrl> opened;
        // The recorder takes the opener's place, so the address lands in a list that can be
        // compared.
        AddressOpener::setOpener([&opened](const QUrl& url) { opened << url; });
        QVERIFY(ProfileSettings::openWebProfile());
        AddressOpener::setOpener({});
        QCOMPARE(opened, QList<QUrl>{address});
    }

    void versionLabel_data()
    {
        QTest::addColumn<QString>("version"); // "<none>": missing
        QTest::addColumn<QString>("build");
        QTest::addColumn<QString>("label");
        QTest::newRow("both") << "2.4.1" << "118" << "2.4.1 (118)";
        QTest::newRow("no version") << "<none>" << "118" << "? (118)";
        QTest::newRow("no build") << "2.4.1" << "<none>" << "2.4.1 (?)";
        QTest::newRow("neither") << "<none>" << "<none>" << "? (?)";
        // Empty text counts as missing here, unlike in providerLabel, so both parts become "?".
        QTest::newRow("empty texts") << "" << "" << "? (?)";
    }
    void versionLabel()
    {
        QFETCH(QString, version);
        QFETCH(QString, build);
        QFETCH(QString, label);
        const auto part = [](const QString& text) {
            return text == QLatin1String("<none>") ? std::nullopt : std::optional<QString>(text);
        };
        QCOMPARE(UpdatesSettings::versionLabel(part(version), part(build)), label);
    }

    // The updates texts name the service's host and promise no installation.
    void updatesTexts()
    {
        const QString host = SessionViewModel::serviceHost();
        // The host is put in at run time; a text with a fixed host would fail once the configured
        // service changes.
        QCOMPARE(UpdatesSettings::subtitle(), QStringLiteral("Varnel checks %1 for a newer version.").arg(host));
        QCOMPARE(UpdatesSettings::checkDescription(), QStringLiteral("Looks for the latest version on %1.").arg(host));
        QCOMPARE(UpdatesSettings::availableText(QStringLiteral("2.4.1")), QStringLiteral("Varnel 2.4.1"));
    }
};

QTEST_GUILESS_MAIN(TestSettingsTexts)
#include "tst_SettingsTexts.moc"
