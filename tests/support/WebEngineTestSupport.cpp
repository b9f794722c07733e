#include "WebEngineTestSupport.h"

#include <QByteArray>
#include <QCoreApplication>

#include <unistd.h>

void setWebEngineSwitchesForTests()
{
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (geteuid() == 0 && !flags.contains("--no-sandbox"))
        flags += " --no-sandbox";
    flags += " --use-fake-device-for-media-stream";
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.trimmed());
}

void prepareWebEngineForTests()
{
    setWebEngineSwitchesForTests();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}
