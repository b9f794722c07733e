/*
 * Resolves a material's address and opens it. address and both forms of open rely on
 * URLResolver::absolute, so a file without an address is also one that open turns down.
 */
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
    return open(file.name, file.url, sidePanel, service);
}

bool open(const QString& name, const QString& text, SidePanelModel* sidePanel, const QUrl& service)
{
    const std::optional<QUrl> url = URLResolver::absolute(text, service);
    if (!url)
        return false;
    // With a panel the answer is true once the address is handed over; without one it is the
    // opener's own result.
    if (sidePanel) {
        sidePanel->openInApp(name, *url, std::nullopt, std::nullopt);
        return true;
    }
    return AddressOpener::open(*url);
}

} // namespace ProjectMaterialOpening
