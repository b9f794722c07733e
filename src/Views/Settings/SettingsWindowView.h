#pragma once

#include "Models/Settings/SettingsSection.h"
#include "ViewModels/Settings/SettingsModels.h"
#include "Views/Settings/SettingsPageViews.h"

#include <QWidget>

#include <functional>

class SessionViewModel;
class SettingsAgentContext;
class SettingsDetailView;
class SettingsSidebar;
class UpdateBadgeModel;

// The settings window: the searchable page list on the left, the chosen page on the right.
// It starts on Profile with an empty search, and holds the one employee choice its employee
// pages share for as long as it lives. "Back to app", Esc and Ctrl+W close it; so does signing
// out, from here or the main window (it was about the account that went); opened signed out,
// it shows the profile page's sign-in card. The platform's title bar stays.
class SettingsWindowView : public QWidget {
    Q_OBJECT
public:
    static constexpr int minimumWidth = 880;
    static constexpr int minimumHeight = 600;

    // What the application hands the window.
    struct Services {
        SessionViewModel& session;
        UpdateBadgeModel& updateBadge;
        // The application's "Check for Updates…" command, its message over the given window.
        std::function<void(QWidget* over)> checkForUpdates;
        SettingsPageViews pages;
        // The pages' models, the window's employee choice among them.
        SettingsModels models;
    };

    explicit SettingsWindowView(Services services, QWidget* parent = nullptr);
    ~SettingsWindowView() override;

    SessionViewModel& session() const { return m_services.session; }
    SettingsAgentContext& agentContext() const { return *m_agentContext; }
    SettingsSection selection() const { return m_selection; }
    void select(SettingsSection section);

    SettingsSidebar* sidebar() const { return m_sidebar; }
    SettingsDetailView* detail() const { return m_detail; }

    QSize sizeHint() const override { return {880, 660}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void followSession();

    Services m_services;
    SettingsAgentContext* m_agentContext;
    SettingsSection m_selection = SettingsSection::Profile;
    SettingsSidebar* m_sidebar;
    SettingsDetailView* m_detail;
    bool m_wasSignedIn = false;
};
