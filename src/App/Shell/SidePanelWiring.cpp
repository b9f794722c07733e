#include "App/Shell/SidePanelWiring.h"

#include "Net/Http/APIClient.h"
#include "Services/Account/AuthService.h"
#include "ViewModels/Account/SessionViewModel.h"
#include "ViewModels/Artifacts/ArtifactPreviewModel.h"
#include "ViewModels/SidePanel/BrowserModel.h"

SidePanelModel::Services sidePanelServices(APIClient& api)
{
    APIClient* client = &api;
    SidePanelModel::Services services;
    services.serviceAddress = api.baseURL();
    services.documents = [client](QString folder) { return DocumentCache(*client, std::move(folder)); };
    services.browser = [client](std::optional<QUrl> searchBase) {
        return std::make_unique<BrowserModel>(*client, std::move(searchBase));
    };
    services.documentPreview = [client](ArtifactPreviewSelection selection) {
        return std::make_unique<ArtifactPreviewModel>(std::move(selection), *client);
    };
    return services;
}
