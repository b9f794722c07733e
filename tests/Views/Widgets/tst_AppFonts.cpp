/*
 * Checks that the bundled fonts register, resolve to the family and weight asked for, leave emoji
 * to the colour face, and that the slanted font is cached by size. Registered fonts are state
 * shared by the whole process, so tests that need the families call for registration themselves
 * first. Results are read through QFontInfo, which reports the face Qt matched, since a QFont only
 * repeats the request.
 */
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ObliqueFontCache.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QTest>

class TestAppFonts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A missing file is skipped; the others are still registered.
    void missingFilesAreSkipped()
    {
        QStringList files = AppFonts::bundledFiles();
        // This count is the baseline: the second call repeats the same files with a bad path at
        // each end, so neither a failed file nor one registered before may change the number.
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
        // The size has to reach the metrics too: doubling 13 to 26 must give taller lines.
        QCOMPARE(QFontMetrics(AppFonts::font(family, 26)).height() > QFontMetrics(font).height(), true);
    }

    // An emoji the text family lacks draws from the colour emoji face (its warm yellow),
    // not from the system's outline fallback; a family's own characters stay its own.
    void emojiDrawInColour_data()
    {
        QTest::addColumn<QString>("family");
        QTest::newRow("Inter") << AppFonts::interFamily;
        QTest::newRow("JetBrains Mono") << AppFonts::monoFamily;
    }
    void emojiDrawInColour()
    {
        QFETCH(QString, family);
        AppFonts::registerBundled();
        // The emoji face depends on the machine, so without it the row is skipped, not failed.
        if (!QFontDatabase::hasFamily(AppFonts::emojiFamily))
            QSKIP("fonts-noto-color-emoji is not installed (scripts/setup installs it)");
        QLabel label(QStringLiteral("ok \U0001F600"));
        label.setFont(AppFonts::font(family, 20));
        label.resize(label.sizeHint());
        const QImage picture = label.grab().toImage();
        int yellow = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QColor c = picture.pixelColor(x, y);
                // The condition adds 0 or 1 per pixel. Grey pixels have hue -1 in Qt, so black
                // text and a plain background never count.
                yellow += c.hsvHue() >= 30 && c.hsvHue() <= 60 && c.hsvSaturation() > 120 && c.value() > 150;
            }
        QVERIFY2(yellow > 20, qPrintable(QString::number(yellow)));
        // Drawing the emoji from another face must not change the label's own family.
        QCOMPARE(QFontInfo(label.font()).family(), family);
    }

    void obliqueIsCachedPerSize()
    {
        AppFonts::registerBundled();
        // The cache outlives one test, so only growth is compared: 11.5 asked twice adds one
        // entry, 12 adds a second.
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
        // A size rounded to 11 or 12 would be off by 0.5; the tolerance only covers floating
        // point.
        QVERIFY(qAbs(AppFonts::pointsOf(*a) - 11.5) < 0.01);
    }
};

QTEST_MAIN(TestAppFonts)
#include "tst_AppFonts.moc"
