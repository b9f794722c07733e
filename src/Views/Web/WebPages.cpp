#include "Views/Web/WebPages.h"

#include "Views/Web/WebPageFactory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QOpenGLContext>
#include <QPluginLoader>

#include <dlfcn.h>

// Qt's own setter of the context every new graphics context shares with, which the
// application calls at start when asked to (Qt::AA_ShareOpenGLContexts).
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
QT_END_NAMESPACE

namespace {

struct Module {
    WebPageFactory* factory = nullptr;
    QString error;
    bool tried = false;
};

Module& module()
{
    static Module m;
    return m;
}

// The folder of the library this code is in.
QString ownFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&ownFolder), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

QOpenGLContext* sharedContext = nullptr;

void dropSharedContext()
{
    if (QOpenGLContext::globalShareContext() == sharedContext)
        qt_gl_set_global_share_context(nullptr);
    delete sharedContext;
    sharedContext = nullptr;
}

// The web engine draws with a graphics context shared with the windows, and expects it to
// be there when it loads (without one it fails): made here as the application would have
// made it at start. (The attribute itself cannot be set any more once the application
// runs; Qt only warns. A page without a view of its own needs the context alone.)
void shareGraphicsContexts()
{
    if (QOpenGLContext::globalShareContext())
        return;
    sharedContext = new QOpenGLContext;
    sharedContext->setFormat(QSurfaceFormat::defaultFormat());
    sharedContext->create(); // without a GL platform it stays invalid: the engine then draws without
    qt_gl_set_global_share_context(sharedContext);
    qAddPostRoutine(dropSharedContext);
}

} // namespace

namespace WebPages {

WebPageFactory* factory()
{
    Module& m = module();
    if (m.tried)
        return m.factory;
    m.tried = true;
    shareGraphicsContexts();
    QPluginLoader loader(QDir(ownFolder()).filePath(QStringLiteral(ORVANE_WEBPAGES_MODULE)));
    QObject* instance = loader.instance();
    m.factory = qobject_cast<WebPageFactory*>(instance);
    if (!m.factory)
        m.error = instance ? QStringLiteral("%1 is not the web pages' module").arg(loader.fileName()) : loader.errorString();
    return m.factory;
}

QString errorString()
{
    return module().error;
}

bool isLoaded()
{
    return module().factory != nullptr;
}

} // namespace WebPages
