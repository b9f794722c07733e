#include "App/Shell/TranscriptWiring.h"

#include "App/Shell/ArtifactsWiring.h"
#include "Models/Transcript/TranscriptWarmUp.h"
#include "Net/Http/APIClient.h"

MessageListModel::Services transcriptServices(APIClient& api)
{
    MessageListModel::Services services;
    services.artifactPreview = [client = &api](ArtifactPreviewSelection selection) {
        return std::make_unique<ArtifactPreviewModel>(std::move(selection), artifactPreviewServices(*client));
    };
    return services;
}

ChatRenderWarmUp::Function transcriptWarmUp()
{
    return &TranscriptWarmUp::warm;
}
