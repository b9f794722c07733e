#include "ViewModels/Projects/ProjectMaterialOpening.h"

#include "Net/Http/URLResolver.h"
#include "ViewModels/Foundation/AddressOpener.h"
#include "ViewModels/SidePanel/SidePanelModel.h"

namespace ProjectMaterialOpening {

std::optional<QUrl> address(const ProjectFile& file, const QUrl& service)
{
    return URLResolver::absolute(file.url, service);
}

bool open(const ProjectFile& file, SidePanelModel* sidePanel, const QUrl& service)
{
    const std::optional<QUrl> url = address(file, service);
    if (!url)
        return false;
    if (sidePanel) {
        sidePanel->openInApp(file.name, *url, std::nullopt, std::nullopt);
        return true;
    }
    return AddressOpener::open(*url);
}

} // namespace ProjectMaterialOpening
