#pragma once

#include "Views/Widgets/Theme.h"

#include <QAbstractButton>

// A plain text button of the sidebar ("Retry") in a Theme token.
class SidebarTextButton : public QAbstractButton {
    Q_OBJECT
public:
    SidebarTextButton(const QString& text, const QFont& font, const ThemeColor& token, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ThemeColor m_token;
};
