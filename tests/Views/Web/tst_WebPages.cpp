// The web engine is loaded with the first web page, as the app runs it: a process that
// shows windows has neither the web engine nor the graphics context it shares until a voice
// call opens its page; then the page loads and the call connects against the stand-in.

#include "App/Shell/VoiceWiring.h"
#include "LoadedLibraries.h"
#include "StandInFixture.h"
#include "TestSupport.h"
#include "WebEngineTestSupport.h"

#include "ViewModels/Voice/VoiceCallModel.h"
#include "Views/Voice/VoiceCallView.h"
#include "Views/Web/WebPages.h"

#include <QApplication>
#include <QOpenGLContext>
#include <QTest>

namespace {

constexpr int pageTimeoutMs = 30'000; // a cold browser start on a busy machine

} // namespace

class TestWebPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void loadsWithTheFirstPage()
    {
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!libraryLoaded("libQt6WebEngineCore"));
        QVERIFY(!WebPages::isLoaded());
        QVERIFY(!QOpenGLContext::globalShareContext());
        QVERIFY(!QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts));

        auto f = std::make_unique<StandInFixture>(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        f->signIn();
        auto view = std::make_unique<VoiceCallView>(QStringLiteral("Ada Fischer"), std::nullopt,
                                                    new VoiceCallModel(QStringLiteral("agent-1"), voiceCallServices(*f->client,
                                                                       VoiceCallModel::Clock{})));
        view->show();
        QVERIFY(WebPages::isLoaded());
        QVERIFY2(view->callPage(), qPrintable(WebPages::errorString()));
        QVERIFY(libraryLoaded("libQt6WebEngineCore"));
        QTRY_COMPARE_WITH_TIMEOUT(view->call().phase(), VoiceCallModel::Phase::active, pageTimeoutMs);
        view->close();
        QCOMPARE(view->call().phase(), VoiceCallModel::Phase::ended);
        endAndDrain(view);
        // The hang-up's request runs on by itself; ending the client cancels it, and the
        // drain lets it finish before the process ends.
        endAndDrain(f);
    }
};

int main(int argc, char** argv)
{
    setWebEngineSwitchesForTests();
    QApplication app(argc, argv);
    TestWebPages test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_WebPages.moc"
