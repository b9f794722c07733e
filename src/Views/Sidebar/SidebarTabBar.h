#pragma once

#include "Models/Navigation/SidebarTab.h"

#include <QList>
#include <QVariantAnimation>
#include <QWidget>

class QAbstractButton;

// The segmented switch between the sidebar's three lists: "Chat", "Employees" and
// "Projects", sharing the bar's width equally. The selected segment reads in the primary
// text colour on a surfaceHi pill, the others in the secondary colour. Every click emits
// tabChosen, also for the tab already selected; the owner decides what it causes and sets
// the shown tab back with setTab (the pill then slides over in 0.15 s).
class SidebarTabBar : public QWidget {
    Q_OBJECT
public:
    explicit SidebarTabBar(QWidget* parent = nullptr);

    SidebarTab tab() const { return m_tab; }
    void setTab(SidebarTab tab);
    // The segment of a tab (tests click it).
    QAbstractButton* segment(SidebarTab tab) const;
    static QString title(SidebarTab tab);

    QSize sizeHint() const override;

Q_SIGNALS:
    void tabChosen(SidebarTab tab);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRectF segmentRect(int index) const;
    void layoutSegments();

    SidebarTab m_tab = SidebarTab::Agents;
    QList<QAbstractButton*> m_segments;
    // Where the highlight is drawn, as a (fractional) segment index.
    qreal m_highlight = 1;
    QVariantAnimation m_slide;
};
