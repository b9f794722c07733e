/*
 * Checks that an update check ends in the right message box, and that the application starts the
 * badge and routes its menu command to it. badgeAnswering builds a model whose feed loader and
 * sleep are replaced, so a test decides the bytes, the delay and the outcome without a network.
 * The model is then handed to AppUpdater by a static call, an action is triggered, and the box is
 * looked up among the window's children. As that registration outlives a test function, cleanup
 * withdraws it.
 */
#include "App/Shell/AppUpdater.h"
#include "App/Shell/OrvaneApp.h"
#include "Net/Account/GoogleLoopbackAuthService.h"
#include "TestSupport.h"
#include "ViewModels/Account/SessionViewModel.h"
#include "Views/Widgets/AlertBox.h"

#include <QAction>
#include <QCoroTimer>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QSettings>
#include <QTest>

#include <stdexcept>

using namespace std::chrono_literals;

namespace {

// Both values go in through one arg() call, so a percent sign in the first is not taken for a
// placeholder. They are inserted unescaped: a version with markup has to be passed as entities, or
// its tags would become elements of the feed.
QByteArray feed(const char* build, const char* version)
{
    return QStringLiteral("<rss><channel><item><orvane:build>%1</orvane:build>"
                          "<orvane:displayVersion>%2</orvane:displayVersion></item></channel></rss>")
        .arg(QString::fromLatin1(build), QString::fromLatin1(version))
        .toUtf8();
}

// The feed as the loader hands it over, after `delay`; empty bytes: the fetch fails.
QCoro::Task<QByteArray> answer(QByteArray bytes, std::chrono::milliseconds delay)
{
    // The bytes are a by-value parameter, so the coroutine keeps its own copy across this wait.
    // With a delay of zero it never suspends.
    if (delay.count() > 0)
        co_await QCoro::sleepFor(delay);
    if (bytes.isEmpty())
        throw std::runtime_error("no feed");
    co_return bytes;
}

// The loop's wait between checks: longer than any test, over when the badge goes.
QCoro::Task<void> idle(CancellationToken cancel)
{
    co_await cancellableSleep(1h, cancel);
}

// Searches the children at any depth and counts hidden boxes too, so a size of 1 also means that
// no earlier box is left under the parent.
QList<QMessageBox*> boxesOf(QWidget* parent)
{
    return parent->findChildren<QMessageBox*>();
}

} // namespace

class TestAppUpdater : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Made in initTestCase, not here: a default-constructed QSettings takes its organization,
    // format and path at construction, and those must point into the temporary directory first.
    std::unique_ptr<QSettings> settings;

    std::unique_ptr<UpdateBadgeModel> badgeAnswering(QByteArray bytes, std::chrono::milliseconds delay = 0ms)
    {
        UpdateBadgeModel::Options options;
        options.feedURL = QUrl(QStringLiteral("https://updates.example.com/feed.xml"));
        // The feeds are measured against this build: 42 is newer and offers an update, 41 is the
        // same and does not.
        options.localBuild = 41;
        // Captured by value, since the model calls the loader after this function has returned.
        options.loadFeed = [bytes, delay](QUrl, CancellationToken) { return answer(bytes, delay); };
        options.sleep = [](std::chrono::milliseconds, CancellationToken cancel) { return idle(cancel); };
        return std::make_unique<UpdateBadgeModel>(options);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("OrvaneAppUpdaterTest"));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
        settings = std::make_unique<QSettings>();
    }
    void cleanup()
    {
        AppUpdater::setBadge(nullptr);
        // Drops the stored time of the last check, so it does not carry over to the next row or
        // test.
        settings->clear();
        drainEvents();
    }

    // "Check for Updates…" says what the feed check found, even within the interval.
    void checkShowsTheResult_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("icon");
        QTest::newRow("newer build") << feed("42", "1.4.0") << "Update Available" << "Varnel 1.4.0 is available."
                                     << int(QMessageBox::Information);
        QTest::newRow("same build") << feed("41", "1.3.0") << "You're Up to Date"
                                    << "You're running the newest version of Varnel." << int(QMessageBox::Information);
        // The display version comes from outside: shown as it stands, never as markup.
        QTest::newRow("a display version with markup")
            << feed("42", "&lt;b&gt;1.4&lt;/b&gt;") << "Update Available" << "Varnel <b>1.4</b> is available."
            << int(QMessageBox::Information);
        QTest::newRow("feed unreadable") << QByteArray() << "Check for Updates" << "Could not check for updates."
                                         << int(QMessageBox::Warning);
        // Build 43 is newer than 41, but without a version to name the result is reported as a
        // failed check, not as an update.
        QTest::newRow("no display version") << QByteArray("<orvane:build>43</orvane:build>") << "Check for Updates"
                                            << "Could not check for updates." << int(QMessageBox::Warning);
    }
    void checkShowsTheResult()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(int, icon);
        settings->setValue(UpdateBadgeModel::lastCheckKey, QDateTime::currentDateTimeUtc()); // a check just ran
        // The 50 ms keep the check pending long enough to see the action disabled right after the
        // trigger.
        auto badge = badgeAnswering(bytes, 50ms);
        AppUpdater::setBadge(badge.get());
        QWidget window;
        window.show();
        QAction action(QStringLiteral("Check for Updates…"));
        AppUpdater::connectCheckAction(&action, &window);

        action.trigger();
        QVERIFY(!action.isEnabled()); // while the check runs
        QTRY_COMPARE(boxesOf(&window).size(), 1);
        auto* box = qobject_cast<AlertBox*>(boxesOf(&window).first());
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), title);
        QCOMPARE(box->text(), title);
        QCOMPARE(box->informativeText(), text);
        QCOMPARE(int(box->icon()), icon);
        QVERIFY(box->isVisible());
        // Wide enough for its title in the title bar, the text on one or two lines.
        QVERIFY(box->width() >= box->fittingWidth());
        // Plain text is what keeps the tags of the markup row visible as characters instead of
        // bold type.
        QCOMPARE(box->messageLabel()->textFormat(), Qt::PlainText);
        QCOMPARE(box->buttons().size(), 1);
        QCOMPARE(box->buttonRole(box->buttons().first()), QMessageBox::AcceptRole);
        QVERIFY(action.isEnabled());
        box->accept();
    }

    // The application starts the badge with its main window and routes the menu command.
    void applicationWiring()
    {
        auto badge = badgeAnswering(feed("42", "1.4.0"));
        AppUpdater::setBadge(badge.get());
        LoopbackFixture loopback;
        auto app = std::make_unique<OrvaneApp>(*loopback.client);
        // Constructing the application must not start the badge; showing it does.
        QVERIFY(!badge->isRunning());
        app->show();
        QTRY_VERIFY(badge->isRunning()); // once the window's first frame is out
        QTRY_COMPARE(badge->availableVersion(), QStringLiteral("1.4.0"));

        app->checkForUpdatesAction()->trigger();
        QTRY_COMPARE(boxesOf(app->mainWindow()).size(), 1);
        QCOMPARE(boxesOf(app->mainWindow()).first()->informativeText(), QStringLiteral("Varnel 1.4.0 is available."));

        // Google sign-in runs in the browser over the loopback redirect.
        QVERIFY(dynamic_cast<GoogleLoopbackAuthService*>(&app->session().googleAuth()));
        endAndDrain(app);
    }
};

QTEST_MAIN(TestAppUpdater)
#include "tst_AppUpdater.moc"
