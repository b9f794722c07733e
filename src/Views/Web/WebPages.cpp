#include "Views/Web/WebPages.h"

#include "Models/Foundation/LoadableModule.h"
#include "Views/Web/WebPageFactory.h"

#include <QCoreApplication>
#include <QOpenGLContext>

// Qt's own setter of the context every new graphics context shares with, which the
// application calls at start when asked to (Qt::AA_ShareOpenGLContexts).
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
QT_END_NAMESPACE

namespace {

LoadableModule& module()
{
    static LoadableModule m(QStringLiteral(ORVANE_WEBPAGES_MODULE));
    return m;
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
    if (!module().attempted())
        shareGraphicsContexts();
    return module().factory<WebPageFactory>();
}

QString errorString()
{
    return module().errorString();
}

bool isLoaded()
{
    return module().isLoaded();
}

} // namespace WebPages
