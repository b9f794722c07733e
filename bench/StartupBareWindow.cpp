// The yardstick of the start-up benchmark: a bare Qt Widgets window of the app's default
// size with nothing else loaded, leaving once its first frame is on screen when asked to
// (--exit-after-first-frame), as the app does. --share-opengl-contexts sets the attribute
// the web engine asks for, to show what it costs on its own.
#include "App/Shell/FirstFrame.h"

#include <QApplication>
#include <QWidget>

#include <cstring>

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--share-opengl-contexts") == 0)
            QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1280, 820);
    FirstFrame::exitAfterwardsIfAsked(QApplication::arguments(), &window);
    window.show();
    return app.exec();
}
