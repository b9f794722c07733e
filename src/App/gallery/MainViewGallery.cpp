#include "Gallery.h"
#include "GallerySamples.h"

#include "Views/MainView.h"

namespace {

const Gallery::Registration main{QStringLiteral("main-placeholder"), {1280, 820}, [] {
                                     auto* owner = new QObject;
                                     auto* view = new MainView(*GallerySamples::session(owner), GallerySamples::user());
                                     owner->setParent(view);
                                     return view;
                                 }};

} // namespace
