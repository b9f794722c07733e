#pragma once

#include <QString>

class WebPageFactory;

// The web pages' module (WebPageFactory), loaded on the first call on the main thread and
// kept for the life of the process (a LoadableModule). It is found beside the app's core library, where
// the build and an installation both put it.
namespace WebPages {

// The module's factory; nothing when it cannot be loaded (then errorString() says why).
WebPageFactory* factory();
QString errorString();
// Whether the module has been loaded (and with it the web engine).
bool isLoaded();

} // namespace WebPages
