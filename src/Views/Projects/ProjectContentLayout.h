#pragma once

#include "Models/Projects/ProjectTab.h"

#include <QLayout>

// Lays out one column centred in its area at the width a tab's content takes there
// (ProjectTabs::contentWidth), as tall as the column needs at that width. The area may be
// any width: the column never holds it wider.
class ProjectContentLayout : public QLayout {
    Q_OBJECT
public:
    explicit ProjectContentLayout(QWidget* parent = nullptr);
    ~ProjectContentLayout() override;

    ProjectTab tab() const { return m_tab; }
    void setTab(ProjectTab tab);
    // The column's width in an area `offered` points wide.
    int columnWidth(int offered) const { return ProjectTabs::contentWidth(m_tab, offered); }

    void addItem(QLayoutItem* item) override;
    int count() const override { return m_item ? 1 : 0; }
    QLayoutItem* itemAt(int index) const override { return index == 0 ? m_item : nullptr; }
    QLayoutItem* takeAt(int index) override;

    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    int columnHeight(int columnWidth) const;

    QLayoutItem* m_item = nullptr;
    ProjectTab m_tab = ProjectTab::Overview;
};
