#pragma once

#include "Views/Settings/SettingsScaffold.h"

#include <functional>

class QLabel;
class SettingsButtonRow;
class SettingsRow;
class UpdateBadgeModel;

// The updates page: the running version, the newer one the update badge knows of (shown and
// hidden as the badge changes while the page is open), and "Check for Updates…", which runs
// the application's check. Showing the page starts no check.
class UpdatesSettingsView : public SettingsScaffold {
    Q_OBJECT
public:
    UpdatesSettingsView(UpdateBadgeModel& badge, std::function<void(QWidget* over)> checkForUpdates,
                        QWidget* parent = nullptr);

    QLabel* versionValue() const { return m_version; }
    // Hidden while no newer version is known.
    SettingsRow* availableRow() const { return m_available; }
    QLabel* availableValue() const { return m_availableValue; }
    SettingsButtonRow* checkButton() const { return m_check; }

private:
    void sync();

    UpdateBadgeModel& m_badge;
    QLabel* m_version;
    QWidget* m_availableDivider;
    SettingsRow* m_available;
    QLabel* m_availableValue;
    SettingsButtonRow* m_check;
};
