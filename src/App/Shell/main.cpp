#include "App/Shell/FirstFrame.h"
#include "App/Shell/OrvaneApp.h"
#include "Models/Foundation/WebEngineSandbox.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    // The web engine reads its switches when its module loads with the first web page; they
    // are set here, before any thread of the process reads the environment.
    WebEngineSandbox::decideForThisProcess();
    // No Qt::AA_ShareOpenGLContexts: the web engine creates the graphics context it shares
    // when its module loads with the first web page (WebPages), not at every start.
    QApplication app(argc, argv);
    OrvaneApp::nameApplication();

    OrvaneApp orvane;
    FirstFrame::exitAfterwardsIfAsked(QApplication::arguments(), orvane.mainWindow());
    orvane.show();
    return app.exec();
}
