#pragma once

#include <QWidget>

// The sidebar's account-wide monthly usage card. It comes with the billing screens; until
// then it takes no room in the sidebar column.
class SidebarUsageView : public QWidget {
    Q_OBJECT
public:
    explicit SidebarUsageView(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {0, 0}; }
};
