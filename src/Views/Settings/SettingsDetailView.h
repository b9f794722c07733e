#pragma once

#include "Models/Settings/SettingsSection.h"
#include "Views/Settings/SettingsPageContext.h"
#include "Views/Settings/SettingsPageViews.h"

#include <QPointer>
#include <QWidget>

// The settings window's right column: the chosen page, made anew each time a page is chosen.
// A page nobody contributed says that it comes in a later version.
class SettingsDetailView : public QWidget {
    Q_OBJECT
public:
    static inline const QString laterPageText = QStringLiteral("This page comes in a later version.");

    SettingsDetailView(const SettingsPageViews& pages, SettingsPageContext context, QWidget* parent = nullptr);

    void showPage(SettingsSection section);
    SettingsSection section() const { return m_section; }
    QWidget* page() const { return m_page; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const SettingsPageViews& m_pages;
    SettingsPageContext m_context;
    SettingsSection m_section = SettingsSection::Profile;
    QPointer<QWidget> m_page;
};
