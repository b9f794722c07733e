#include "App/Shell/TranscriptWiring.h"

#include "Net/Http/APIClient.h"
#include "ViewModels/Artifacts/ArtifactPreviewModel.h"

MessageListModel::Services transcriptServices(APIClient& api)
{
    MessageListModel::Services services;
    services.artifactPreview = [client = &api](ArtifactPreviewSelection selection) {
        return std::make_unique<ArtifactPreviewModel>(std::move(selection), *client);
    };
    return services;
}
