/*
 * Checks the wallet's texts through the static functions of WalletTexts: token figures, a
 * booking's second line and the pricing link. The figures depend on the default locale set once at
 * the start, and the pricing test swaps in its own AddressOpener function to catch the address.
 */
#include "ViewModels/Billing/WalletTexts.h"

#include "Core/Foundation/Config.h"
#include "Models/Foundation/SettingsDate.h"
#include "ViewModels/Foundation/AddressOpener.h"

#include <QLocale>
#include <QTest>

namespace {
// The minus sign U+2212, not the ASCII hyphen, so a charge must be written with this very
// character.
const QString minus = QString(QChar(0x2212));
}

// The wallet's figures as the billing page writes them, at 2000 tokens per wallet unit.
class TestWalletTexts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The expected figures group thousands with commas, so the locale is fixed rather than left to
    // the machine. This runs before figures_data(), which already builds the texts.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void figures_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("expected");
        // 1.25 units × 2000 = 2,500 tokens.
        QTest::newRow("available 1.25") << WalletTexts::tokens(1.25) << "◆ 2,500";
        QTest::newRow("balance 1.5") << WalletTexts::tokens(1.5) << "◆ 3,000";
        QTest::newRow("held 0.25") << WalletTexts::tokens(0.25) << "◆ 500";
        // -3 units would be -6,000 tokens; the figure stops at zero instead.
        QTest::newRow("negative available") << WalletTexts::tokens(-3) << "◆ 0";
        // 0.01 × 2000 = 20, with the sign in front of the symbol.
        QTest::newRow("a charge") << WalletTexts::signedAmount(-0.01) << minus + "◆ 20";
        QTest::newRow("a credit") << WalletTexts::signedAmount(1) << "+◆ 2,000";
        // Zero counts as a credit and takes the plus.
        QTest::newRow("a credit of zero") << WalletTexts::signedAmount(0) << "+◆ 0";
        QTest::newRow("balance after") << WalletTexts::balanceAfter(2) << "left ◆ 4,000";
    }
    void figures()
    {
        QFETCH(QString, shown);
        QFETCH(QString, expected);
        QCOMPARE(shown, expected);
    }

    void secondLine()
    {
        WalletTransaction t;
        t.description = QStringLiteral("Pottery shoot");
        QCOMPARE(WalletTexts::secondLine(t), QStringLiteral("Pottery shoot"));
        t.description = QString();
        QCOMPARE(WalletTexts::secondLine(t), QStringLiteral("—")); // empty and no time
        t.createdAt = QStringLiteral("2026-12-20T10:05:00Z");
        // With no description the time alone fills the line. Comparing with SettingsDate keeps the
        // date format out of this test.
        QCOMPARE(WalletTexts::secondLine(t), SettingsDate::shortText(t.createdAt));
    }

    // "/pricing" at the root of the service's address, whatever path the address carries,
    // handed to the application's opener.
    void pricing()
    {
        // A reference that starts with a slash replaces the whole path of the base address and
        // keeps its scheme and host.
        QCOMPARE(WalletTexts::pricingAddress(), Config::baseURL().resolved(QUrl(QStringLiteral("/pricing"))));
        QCOMPARE(WalletTexts::pricingAddress().path(), QStringLiteral("/pricing"));
        QList<QUrl> opened;
        AddressOpener::setOpener([&opened](const QUrl& url) { opened << url; });
        QVERIFY(WalletTexts::openPricing());
        // The function refers to the local list, so it must be removed before the list goes out of
        // scope.
        AddressOpener::setOpener({});
        QCOMPARE(opened, QList<QUrl>{WalletTexts::pricingAddress()});
        QVERIFY(WalletTexts::buyTokensDescription().startsWith(QStringLiteral("Top up on ")));
        QVERIFY(WalletTexts::buyTokensDescription().endsWith(Config::baseURL().host()));
    }
};

// Starts a QCoreApplication only, so the test needs no display.
QTEST_GUILESS_MAIN(TestWalletTexts)
#include "tst_WalletTexts.moc"
