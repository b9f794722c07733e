/*
 * Passes the three calls on to one function-local LoadableModule, made on first use, so factory,
 * error text and loaded state describe the same load.
 */
#include "Views/Artifacts/ArtifactMedia.h"

#include "Models/Foundation/LoadableModule.h"
#include "Views/Artifacts/ArtifactMediaFactory.h"

namespace {

LoadableModule& module()
{
    static LoadableModule m(QStringLiteral(ORVANE_ARTIFACTMEDIA_MODULE));
    return m;
}

} // namespace

namespace ArtifactMedia {

ArtifactMediaFactory* factory()
{
    return module().factory<ArtifactMediaFactory>();
}

QString errorString()
{
    return module().errorString();
}

bool isLoaded()
{
    return module().isLoaded();
}

} // namespace ArtifactMedia
