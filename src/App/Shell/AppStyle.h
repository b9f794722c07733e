#pragma once

#include <QProxyStyle>

// The application's style: Qt's Fusion, except that the icons of the menu bar's and tool bars'
// overflow buttons are read from their files only when first drawn. Qt reads a standard icon's
// files as soon as it is asked for the icon, and the first picture file a process reads loads
// the plugin of every picture format; the main window's menu bar asks for its overflow icon as
// it is made, which put all of that before the first frame, though the button shows only when
// the menus do not fit.
class AppStyle : public QProxyStyle {
    Q_OBJECT
public:
    AppStyle();

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
