#include "Gallery.h"

#include "Views/Account/SplashView.h"

namespace {

// Drawn a second and a half in: the orb grown, the word in, the glow at its strongest.
const Gallery::Registration splash{QStringLiteral("splash"), {1280, 820}, [] {
                                       auto* view = new SplashView;
                                       view->setClock([] { return 1.5; });
                                       return view;
                                   }};

} // namespace
