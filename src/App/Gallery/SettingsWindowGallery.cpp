#include "Gallery.h"
#include "GallerySamples.h"

#include "Views/Settings/SettingsWindowView.h"

namespace {

const Gallery::Registration settings{QStringLiteral("settings-window"), {880, 660}, [] {
                                         auto* owner = new QObject;
                                         auto* view = new SettingsWindowView(*GallerySamples::signedInSession(owner));
                                         owner->setParent(view);
                                         return view;
                                     }};

} // namespace
