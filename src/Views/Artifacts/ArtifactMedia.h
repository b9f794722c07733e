#pragma once

#include <QString>

class ArtifactMediaFactory;

// The artifact media module (ArtifactMediaFactory), loaded on the first call on the main
// thread and kept for the life of the process (a LoadableModule).
namespace ArtifactMedia {

// The module's factory; nothing when it cannot be loaded (then errorString() says why).
ArtifactMediaFactory* factory();
QString errorString();
// Whether the module has been loaded (and with it Qt PDF and Qt Multimedia).
bool isLoaded();

} // namespace ArtifactMedia
