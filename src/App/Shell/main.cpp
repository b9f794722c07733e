#include "App/Shell/FirstFrame.h"
#include "App/Shell/OrvaneApp.h"
#include "Net/Http/Config.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    // No Qt::AA_ShareOpenGLContexts: the web engine creates the graphics context it shares
    // when its module loads with the first web page (WebPages), not at every start.
    QApplication app(argc, argv);
    QApplication::setOrganizationName(Config::appName);
    QApplication::setApplicationName(Config::appName);
    QApplication::setApplicationVersion(QStringLiteral(ORVANE_VERSION));

    OrvaneApp orvane;
    FirstFrame::exitAfterwardsIfAsked(QApplication::arguments(), orvane.mainWindow());
    orvane.show();
    return app.exec();
}
