/*
 * Checks the colour tokens in both looks, and how a stored mode reaches the application's look,
 * its palette and the windows already open. The settings, the application's look and the shared
 * ThemeMode outlive a single test, so init() empties the first and puts the second back to light
 * before each one. The token tests look colours up by name in Theme::allColors(). The mode tests
 * store a value or set a mode, then compare what the application, its palette and the widgets
 * report.
 */
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemeMode.h"

#include <QApplication>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include "TestSupport.h"

#include <QTest>
#include <QWidget>

namespace {

// Counts the palette changes a widget receives (what makes it repaint on a switch).
class Probe : public QWidget {
public:
    int paletteChanges = 0;

protected:
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::PaletteChange)
            ++paletteChanges;
        QWidget::changeEvent(event);
    }
};

} // namespace

class TestTheme : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // When the directory could not be made, the run ends here: Qt Test runs no test function
        // after a failed initTestCase().
        QVERIFY(m_settingsDir.isValid());
        useScratchSettings(m_settingsDir.path(), QStringLiteral("OrvaneThemeTest"), QStringLiteral("OrvaneThemeTest"));
    }

    void init()
    {
        // init() also runs before each data row, so the value stored by the "gray" row of
        // themeMode() is gone when the next row starts.
        QSettings().clear();
        Theme::setApplicationAppearance(Appearance::Light);
    }

    void tokens_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<uint>("dark");
        QTest::addColumn<uint>("light");
        // The order is dark, then light, as in the columns above; the fields are uint because Qt
        // Test checks each value's type against its column.
        const struct {
            const char* name;
            uint dark;
            uint light;
        } rows[] = {
            {"bg", 0x212121, 0xFCFCFD},           {"surface", 0x2A2A2A, 0xFFFFFF},
            {"surfaceHi", 0x303030, 0xF0EAFF},    {"elev", 0x2F2F2F, 0xFFFFFF},
            {"sidebar", 0x171717, 0xFFFFFF},      {"border", 0x383838, 0xECE8F5},
            {"borderSoft", 0x2C2C2C, 0xEFEBF8},   {"borderStrong", 0x4D4D4D, 0xD8CFF0},
            {"ink", 0xB57BFF, 0x6A4FD0},          {"inkText", 0x171717, 0xFFFFFF},
            {"green", 0xB28FE8, 0x6A4FD0},        {"accent", 0xB28FE8, 0x6A4FD0},
            {"success", 0x4DE68B, 0x1E9E63},      {"warning", 0xF2B84B, 0xA86412},
            {"link", 0xB28FE8, 0x6A4FD0},         {"blue", 0xC4B5FD, 0x5B3BD6},
            {"danger", 0xFF6B6B, 0xC0382B},       {"infoSurface", 0x302B38, 0xF5F1FF},
            {"infoBorder", 0x514563, 0xDED4F7},   {"successSurface", 0x23342C, 0xF2FAF6},
            {"successBorder", 0x365D49, 0xCDE9DA}, {"actionSurface", 0x382F20, 0xFFF8EA},
            {"actionBorder", 0x66522C, 0xEED8A8}, {"dangerSurface", 0x392624, 0xFFF5F3},
            {"dangerBorder", 0x67413D, 0xF0CBC5}, {"textPrimary", 0xECECEC, 0x1B1B1B},
            {"textSecondary", 0x9B9B9B, 0x7C7689}, {"textFaint", 0x757575, 0xA29CB0},
            {"userBubble", 0x2F2F2F, 0xEDE7FF},   {"userBubbleText", 0xECECEC, 0x1B1B1B},
            {"typingDot", 0x8E8E8E, 0xB0A6C9},
        };
        for (const auto& row : rows)
            QTest::newRow(row.name) << QString::fromLatin1(row.name) << row.dark << row.light;
    }
    void tokens()
    {
        QFETCH(QString, name);
        QFETCH(uint, dark);
        QFETCH(uint, light);
        const ThemeColor* token = nullptr;
        for (const auto& named : Theme::allColors())
            if (QLatin1String(named.name) == name)
                token = named.color;
        // Leaves the test before the null token is used below, and names the row that found no
        // match.
        QVERIFY2(token, qPrintable(name));
        // fromRgb() ignores the top byte and gives an opaque colour, so 0x212121 becomes (33, 33,
        // 33) with alpha 255.
        QCOMPARE(token->resolve(Appearance::Dark), QColor::fromRgb(dark));
        QCOMPARE(token->resolve(Appearance::Light), QColor::fromRgb(light));
        QCOMPARE(token->resolve(Appearance::Dark).alpha(), 255);
    }

    void everyTokenIsListedOnce()
    {
        QCOMPARE(Theme::allColors().size(), 31);
        QSet<QString> names;
        for (const auto& named : Theme::allColors())
            names.insert(QLatin1String(named.name));
        // A name listed twice would still give 31 entries above but only 30 here. A new token
        // changes both numbers and needs its row in tokens_data().
        QCOMPARE(names.size(), 31);
    }

    void accentIsGreen()
    {
        // Compares addresses: accent must be the very same object as green, while link need only
        // equal it.
        QCOMPARE(&Theme::accent, &Theme::green);
        QCOMPARE(Theme::link, Theme::green);
    }

    void brandGradientRunsCornerToCorner()
    {
        const QRectF area(10, 20, 200, 100);
        const QLinearGradient g = Theme::brandGradient(area);
        QCOMPARE(g.start(), area.topLeft());
        // A QRectF's corner is its origin plus its size, here (210, 120), without the one less
        // that a QRect gives.
        QCOMPARE(g.finalStop(), area.bottomRight());
        QCOMPARE(g.stops().size(), 2);
        QCOMPARE(g.stops().first().second, QColor(0x8B, 0x6D, 0xFF));
        QCOMPARE(g.stops().last().second, QColor(0xB5, 0x7B, 0xFF));
    }

    void themeMode_data()
    {
        QTest::addColumn<QVariant>("stored"); // invalid: nothing stored
        QTest::addColumn<bool>("dark");
        QTest::newRow("unset") << QVariant() << false;
        QTest::newRow("gray") << QVariant(QStringLiteral("gray")) << true;
        QTest::newRow("light") << QVariant(QStringLiteral("light")) << false;
        QTest::newRow("empty") << QVariant(QString()) << false;
        QTest::newRow("dark is not a value") << QVariant(QStringLiteral("dark")) << false;
        QTest::newRow("case matters") << QVariant(QStringLiteral("Gray")) << false;
        QTest::newRow("no trimming") << QVariant(QStringLiteral(" gray")) << false;
    }
    void themeMode()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, dark);
        // A QVariant holding a null QString is still valid, so the "empty" row is written and only
        // "unset" stores nothing.
        if (stored.isValid())
            QSettings().setValue(ThemeMode::settingsKey, stored);
        ThemeMode::shared().apply();
        const Appearance expected = dark ? Appearance::Dark : Appearance::Light;
        QCOMPARE(ThemeMode::shared().appearance(), expected);
        QCOMPARE(Theme::applicationAppearance(), expected);
        QCOMPARE(QApplication::palette().color(QPalette::Window), Theme::bg.resolve(expected));
    }

    // Two open windows switch together, repaint through a palette change, and a screen pinned
    // to the light look keeps it.
    void switchingRepaintsEveryOpenWindow()
    {
        Probe first;
        Probe second;
        QWidget pinned;
        // Only the parent is pinned; the child made next must find the light look through it.
        Theme::setAppearance(&pinned, Appearance::Light);
        QWidget pinnedChild(&pinned);
        first.show();
        second.show();
        pinned.show();
        QVERIFY(QTest::qWaitForWindowExposed(&first));
        // Taken once the window is exposed, so palette changes that came with showing it are not
        // counted as the switch's.
        const int before = first.paletteChanges;
        QSignalSpy changed(&ThemeMode::shared(), &ThemeMode::appearanceChanged);

        ThemeMode::shared().setMode(QStringLiteral("gray"));

        // The spy keeps adding up over the whole test: one after this switch, two after the next.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(QSettings().value(ThemeMode::settingsKey).toString(), QStringLiteral("gray"));
        for (Probe* window : {&first, &second}) {
            QCOMPARE(Theme::appearanceOf(window), Appearance::Dark);
            QCOMPARE(Theme::bg.on(window), QColor(0x21, 0x21, 0x21));
            QCOMPARE(window->palette().color(QPalette::Window), QColor(0x21, 0x21, 0x21));
        }
        // Not an exact count, as one switch may bring a widget more than one palette change.
        QVERIFY(first.paletteChanges > before);
        QCOMPARE(Theme::appearanceOf(&pinnedChild), Appearance::Light);
        QCOMPARE(Theme::textPrimary.on(&pinnedChild), QColor(0x1B, 0x1B, 0x1B));
        QCOMPARE(pinnedChild.palette().color(QPalette::Window), QColor(0xFC, 0xFC, 0xFD));

        ThemeMode::shared().setMode(QStringLiteral("light"));
        QCOMPARE(changed.size(), 2);
        QCOMPARE(Theme::bg.on(&second), QColor(0xFC, 0xFC, 0xFD));

        // Writing the same value again changes nothing.
        ThemeMode::shared().setMode(QStringLiteral("light"));
        QCOMPARE(changed.size(), 2);
    }

private:
    // Removes its directory when destroyed, so it is a member and lasts as long as the tests that
    // store settings.
    QTemporaryDir m_settingsDir;
};

QTEST_MAIN(TestTheme)
#include "tst_Theme.moc"
