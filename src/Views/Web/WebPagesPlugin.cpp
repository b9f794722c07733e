#include "Views/Web/WebPagesPlugin.h"

#include "Views/Web/CallWebView.h"

QObject* WebPagesPlugin::makeCallPage(CallPageBridge& bridge, QObject* parent)
{
    return new CallWebView(bridge, parent);
}
