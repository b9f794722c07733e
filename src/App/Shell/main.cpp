#include "App/Shell/OrvaneApp.h"
#include "Net/Http/Config.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // The voice call's web page shares the application's graphics contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(Config::appName);
    QApplication::setApplicationName(Config::appName);
    QApplication::setApplicationVersion(QStringLiteral(ORVANE_VERSION));

    OrvaneApp orvane;
    orvane.show();
    return app.exec();
}
