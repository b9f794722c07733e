/*
 * Hands a path to LocalFileOpener together with the cache folder.
 */
#include "ViewModels/Artifacts/QuickLookController.h"

#include "Services/Artifacts/DocumentCache.h"
#include "ViewModels/Foundation/LocalFileOpener.h"

QuickLookController& QuickLookController::shared()
{
    static QuickLookController controller(DocumentCache::defaultFolder());
    return controller;
}

QuickLookController::QuickLookController(QString folder)
    : m_folder(std::move(folder))
{
}

bool QuickLookController::preview(const QString& path)
{
    // Set before the open is tried, so items() names the path even when opening fails.
    m_items = QStringList{path};
    return LocalFileOpener::open(path, m_folder);
}
