#include "WebEngineTestSupport.h"

#include "Models/Foundation/WebEngineSandbox.h"

#include <QByteArray>
#include <QCoreApplication>

void setWebEngineSwitchesForTests()
{
    // The sandbox as the app decides it (off for root only), then the fake microphone.
    WebEngineSandbox::decideForThisProcess();
    const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") + " --use-fake-device-for-media-stream";
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.trimmed());
}

void prepareWebEngineForTests()
{
    setWebEngineSwitchesForTests();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}
