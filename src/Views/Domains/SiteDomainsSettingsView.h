#pragma once

#include "Views/Settings/SettingsScaffold.h"

class SiteDomainsModel;
class SiteDomainsPanel;

// The settings window's "Site domains" page: the site domains panel in one card, as tall as the
// page shows (at least 420 points), its domains scrolling inside it. The page owns its model;
// leaving the page ends its list load (writes go on at the service).
class SiteDomainsSettingsView : public SettingsScaffold {
    Q_OBJECT
public:
    static constexpr int panelMinimumHeight = 420;

    // Adopts the model.
    explicit SiteDomainsSettingsView(SiteDomainsModel* model, QWidget* parent = nullptr);

    SiteDomainsModel& model() const { return *m_model; }
    SiteDomainsPanel* panel() const { return m_panel; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The panel fills what the page shows below its title, and never less than its minimum.
    void fitPanel();

    SiteDomainsModel* m_model;
    SiteDomainsPanel* m_panel;
};
