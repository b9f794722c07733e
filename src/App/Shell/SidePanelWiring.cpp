#include "App/Shell/SidePanelWiring.h"

#include "App/Shell/ArtifactsWiring.h"
#include "Net/Http/APIClient.h"
#include "Services/Account/AuthService.h"
#include "ViewModels/Account/SessionViewModel.h"

SidePanelModel::Services sidePanelServices(APIClient& api)
{
    APIClient* client = &api;
    SidePanelModel::Services services;
    services.serviceAddress = api.baseURL();
    services.documents = [client](QString folder) { return DocumentCache(*client, std::move(folder)); };
    services.browser = [client](std::optional<QUrl> searchBase) {
        return std::make_unique<BrowserModel>(browserServices(*client), std::move(searchBase));
    };
    services.documentPreview = [client](ArtifactPreviewSelection selection) {
        return std::make_unique<ArtifactPreviewModel>(std::move(selection), artifactPreviewServices(*client));
    };
    return services;
}

BrowserModel::Services browserServices(APIClient& api)
{
    return {DocumentLoader(api)};
}
