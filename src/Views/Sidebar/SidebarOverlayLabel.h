#pragma once

#include "Views/Widgets/PlainLabel.h"
#include "Views/Widgets/Theme.h"

// A plain-text label of the sidebar (the empty-state text over the list, the directory's
// error line) in a Theme token, re-coloured when the appearance changes. Clicks pass
// through it.
class SidebarOverlayLabel : public PlainLabel {
    Q_OBJECT
public:
    explicit SidebarOverlayLabel(QWidget* parent = nullptr);

    void setToken(const ThemeColor& token);

protected:
    void changeEvent(QEvent* event) override;

private:
    void apply();

    ThemeColor m_token = Theme::textSecondary;
    bool m_applying = false;
};
