#include "Views/Sidebar/SidebarUsageView.h"

SidebarUsageView::SidebarUsageView(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(0);
}
