#pragma once

#include "Views/Widgets/ActivitySpinner.h"
#include "Views/Widgets/Theme.h"

// An ActivitySpinner tinted with a Theme token, re-tinted when the appearance changes.
class ThemedSpinner : public ActivitySpinner {
    Q_OBJECT
public:
    ThemedSpinner(const ThemeColor& token, qreal side, QWidget* parent = nullptr);

    void setToken(const ThemeColor& token);

protected:
    void changeEvent(QEvent* event) override;

private:
    ThemeColor m_token;
};
