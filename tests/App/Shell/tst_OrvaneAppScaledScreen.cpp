// The first window on a screen whose scale factor is 2: a 1920 × 1080 screen offers the
// application 960 × 540 points, less than the window's default size and its usual minimum.
// The whole window opens on it, its footer and settings gear included.

#include "OffscreenScreen.h"
#include "StandInFixture.h"
#include "TestSupport.h"

#include "App/Shell/OrvaneApp.h"
#include "Views/Shell/MainView.h"
#include "Views/Widgets/SymbolButton.h"
#include "Views/Shell/RootView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMainWindow>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

class tst_OrvaneAppScaledScreen : public QObject {
    Q_OBJECT
    QTemporaryDir m_settingsDir;

public:
    static void initMain() { OffscreenScreen::use({1920, 1080}, 2); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_settingsDir.isValid());
        useScratchSettings(m_settingsDir.path(), QStringLiteral("OrvaneAppScaledTest"),
                           QStringLiteral("OrvaneAppScaledTest"));
    }
    void cleanup() { drainEvents(); }

    void theFirstWindowFitsTheScreen()
    {
        const QScreen* screen = QGuiApplication::primaryScreen();
        QVERIFY(screen);
        if (qgetenv("QT_QPA_PLATFORM").startsWith("offscreen"))
            QCOMPARE(screen->availableGeometry().size(), QSize(960, 540));
        const QRect available = screen->availableGeometry();

        StandInFixture f(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        f.signIn();
        OrvaneApp app(*f.client);
        app.show();
        QMainWindow* window = app.mainWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY2(available.contains(window->frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(window->frameGeometry().x()).arg(window->frameGeometry().y())
                                .arg(window->frameGeometry().width()).arg(window->frameGeometry().height())));
        QVERIFY(window->minimumWidth() <= window->width() && window->minimumHeight() <= window->height());

        QTRY_COMPARE(app.rootView()->screen(), RootView::Screen::Main);
        auto* main = qobject_cast<MainView*>(app.rootView()->content());
        QVERIFY(main);
        // The footer's settings gear lies on the screen.
        QAbstractButton* gear = main->settingsButton();
        QTRY_VERIFY(gear->isVisible());
        const QRect onScreen(gear->mapToGlobal(QPoint(0, 0)), gear->size());
        QVERIFY(available.contains(onScreen));
    }

    // Where the area has room the default size stands; a smaller area gives the window its
    // own size less the frame, and the minimum gives way where it is smaller still.
    void firstPlace_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("minimum");
        QTest::newRow("a large screen") << QRect(0, 0, 1920, 1200) << QSize(1280, 820) << QSize(440, 560);
        QTest::newRow("a 1366 × 768 screen") << QRect(0, 0, 1366, 768) << QSize(1280, 768 - 32) << QSize(440, 560);
        QTest::newRow("a scale factor of 2 on 1920 × 1080") << QRect(0, 0, 960, 540) << QSize(960 - 8, 540 - 32)
                                                              << QSize(440, 540 - 32);
        QTest::newRow("a panel at the top") << QRect(0, 40, 800, 560) << QSize(800 - 8, 560 - 32) << QSize(440, 560 - 32);
    }
    void firstPlace()
    {
        QFETCH(QRect, available);
        QFETCH(QSize, size);
        QFETCH(QSize, minimum);
        const QMargins frame(4, 28, 4, 4);
        const OrvaneApp::FirstPlace place = OrvaneApp::firstPlace(available, frame);
        QCOMPARE(place.geometry.size(), size);
        QCOMPARE(place.minimum, minimum);
        QVERIFY(available.contains(place.geometry.marginsAdded(frame)));
        // Centred in the area.
        QVERIFY(qAbs(place.geometry.marginsAdded(frame).center().x() - available.center().x()) <= 1);
        QVERIFY(qAbs(place.geometry.marginsAdded(frame).center().y() - available.center().y()) <= 1);
    }
};

QTEST_MAIN(tst_OrvaneAppScaledScreen)
#include "tst_OrvaneAppScaledScreen.moc"
