#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ObliqueFontCache.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>

class TestAppFonts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A missing file is skipped; the others are still registered.
    void missingFilesAreSkipped()
    {
        QStringList files = AppFonts::bundledFiles();
        const int present = AppFonts::registerFiles(files);
        QVERIFY(present > 0);
        files.prepend(QStringLiteral("/nonexistent/JetBrainsMono-Regular.ttf"));
        files.append(QStringLiteral("/nonexistent/Inter.ttf"));
        QCOMPARE(AppFonts::registerFiles(files), present);
        QVERIFY(QFontDatabase::hasFamily(AppFonts::interFamily));
        QVERIFY(QFontDatabase::hasFamily(AppFonts::monoFamily));
        QVERIFY(QFontDatabase::hasFamily(AppFonts::symbolFamily));
    }

    void familiesResolve_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("weight");
        QTest::newRow("Inter regular") << AppFonts::interFamily << int(QFont::Normal);
        QTest::newRow("Inter semibold") << AppFonts::interFamily << int(QFont::DemiBold);
        QTest::newRow("Inter bold") << AppFonts::interFamily << int(QFont::Bold);
        QTest::newRow("JetBrains Mono semibold") << AppFonts::monoFamily << int(QFont::DemiBold);
    }
    void familiesResolve()
    {
        QFETCH(QString, family);
        QFETCH(int, weight);
        AppFonts::registerBundled();
        const QFont font = AppFonts::font(family, 13, QFont::Weight(weight));
        const QFontInfo info(font);
        QCOMPARE(info.family(), family);
        QCOMPARE(info.weight(), weight);
        // Sizes are layout points: 13 points is 13 device-independent pixels.
        QCOMPARE(qRound(AppFonts::pointsOf(font)), 13);
        QCOMPARE(QFontMetrics(AppFonts::font(family, 26)).height() > QFontMetrics(font).height(), true);
    }

    void obliqueIsCachedPerSize()
    {
        AppFonts::registerBundled();
        const int before = ObliqueFontCache::cachedCount();
        const auto a = ObliqueFontCache::font(11.5);
        const auto b = ObliqueFontCache::font(11.5);
        QVERIFY(a && b);
        QCOMPARE(*a, *b);
        QCOMPARE(ObliqueFontCache::cachedCount(), before + 1);
        QVERIFY(ObliqueFontCache::font(12));
        QCOMPARE(ObliqueFontCache::cachedCount(), before + 2);
        const QFontInfo info(*a);
        QCOMPARE(info.family(), AppFonts::interFamily);
        QVERIFY(info.italic());
        QVERIFY(qAbs(AppFonts::pointsOf(*a) - 11.5) < 0.01);
    }
};

QTEST_MAIN(TestAppFonts)
#include "tst_AppFonts.moc"
