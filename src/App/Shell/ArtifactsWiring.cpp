/*
 * Builds the preview model's services, both on the one client passed in.
 */
#include "App/Shell/ArtifactsWiring.h"

#include "Net/Http/APIClient.h"

ArtifactPreviewModel::Services artifactPreviewServices(APIClient& api)
{
    return {ChatArtifactService(api), DocumentLoader(api)};
}
