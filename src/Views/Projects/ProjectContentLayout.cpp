/*
 * Lays out a single item, which it owns, and derives its height from the column's width instead of
 * the area's. setTab invalidates the layout, as another tab can change that width.
 */
#include "Views/Projects/ProjectContentLayout.h"

ProjectContentLayout::ProjectContentLayout(QWidget* parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
}

ProjectContentLayout::~ProjectContentLayout()
{
    delete takeAt(0);
}

void ProjectContentLayout::setTab(ProjectTab tab)
{
    if (m_tab == tab)
        return;
    m_tab = tab;
    invalidate();
}

void ProjectContentLayout::addItem(QLayoutItem* item)
{
    // QLayout::addWidget ends up here too, so a second item replaces the first. Deleting the old
    // item does not delete its widget.
    delete takeAt(0);
    m_item = item;
}

QLayoutItem* ProjectContentLayout::takeAt(int index)
{
    if (index != 0 || !m_item)
        return nullptr;
    return std::exchange(m_item, nullptr);
}

int ProjectContentLayout::columnHeight(int width) const
{
    if (!m_item)
        return 0;
    return m_item->hasHeightForWidth() ? m_item->heightForWidth(width) : m_item->sizeHint().height();
}

int ProjectContentLayout::heightForWidth(int width) const
{
    return columnHeight(columnWidth(width));
}

QSize ProjectContentLayout::sizeHint() const
{
    const int width = ProjectTabs::widthLimit(m_tab) + ProjectTabs::contentInset;
    return {width, heightForWidth(width)};
}

QSize ProjectContentLayout::minimumSize() const
{
    return {0, 0};
}

void ProjectContentLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    if (!m_item)
        return;
    const int width = columnWidth(rect.width());
    // In an area 1000 wide, a column of 760 starts (1000 - 760) / 2 = 120 from the left.
    m_item->setGeometry(QRect(rect.x() + (rect.width() - width) / 2, rect.y(), width, columnHeight(width)));
}
