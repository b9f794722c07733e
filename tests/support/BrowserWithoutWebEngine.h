#pragma once

#include "Views/SidePanel/InAppBrowserView.h"

// For tests of screens that open pages in the side panel: its browser shows its controls
// over no web view, and no web engine starts (tst_SidePanelBrowser runs the engine).
inline void browseWithoutWebEngine()
{
    InAppBrowserView::setDefaultWebViewMaker([](BrowserModel&, QWidget*) -> QWidget* { return nullptr; });
}
