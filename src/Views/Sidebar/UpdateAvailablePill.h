#pragma once

#include "Views/Sidebar/SidebarStatusPill.h"

// The pill at the bottom of the sidebar that announces a newer version of the
// application: "Update available" over "Varnel <version> — tap to install". A click emits
// clicked(); the sidebar runs the application's update check from it.
class UpdateAvailablePill : public SidebarStatusPill {
    Q_OBJECT
public:
    explicit UpdateAvailablePill(const QString& version, QWidget* parent = nullptr);

    const QString& version() const { return m_version; }
    void setVersion(const QString& version);

private:
    QString m_version;
};
