#pragma once

#include "Models/Settings/SettingsSection.h"

#include <functional>
#include <vector>

class QWidget;
struct SettingsPageContext;

// The pages of the settings window, each contributed by the feature it belongs to, so the
// window does not change when a page is added; the application hands the window every entry
// (Views/Shell/SettingsPages). A page nobody contributed shows that it comes later.
class SettingsPageViews {
public:
    // Makes the page (unparented; the window adopts it and ends it when another page is chosen).
    using Make = std::function<QWidget*(const SettingsPageContext& context)>;

    void add(SettingsSection section, Make make);
    bool contains(SettingsSection section) const;
    // The page, or null when nobody contributed one.
    QWidget* make(SettingsSection section, const SettingsPageContext& context) const;

private:
    std::vector<std::pair<SettingsSection, Make>> m_entries;
};
