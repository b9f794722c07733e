/*
 * Lays out one pill for each tab in a row that scrolls sideways, with a fade over either end. A
 * click just sets the tab on the model; the pills change when the model's signal comes back and
 * runs sync(). That updates the pills, resizes the row and calls place(), which sets the geometry
 * and ends in showFades(). Scrolling calls showFades() directly.
 */
#include "Views/Projects/ProjectTabBar.h"

#include "ViewModels/Projects/ProjectDetailModel.h"
#include "Views/Projects/ProjectTabPill.h"
#include "Views/Widgets/Theme.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

// A sideways scroll without scroll bars: a wheel turned up or down moves it too.
class SidewaysScroll : public QScrollArea {
public:
    SidewaysScroll()
    {
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The row keeps the size that sync() gives it and is not squeezed to the viewport, which
        // is what makes it scroll.
        setWidgetResizable(false);
        setAttribute(Qt::WA_NoSystemBackground);
        viewport()->setAutoFillBackground(false);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void wheelEvent(QWheelEvent* event) override
    {
        const QPoint delta = event->angleDelta();
        // A sideways turn wins; the up and down turn counts when there is none.
        const int step = delta.x() != 0 ? delta.x() : delta.y();
        QScrollBar* bar = horizontalScrollBar();
        // When the pills fit, the event is passed on, so whatever holds the bar can scroll
        // instead.
        if (step == 0 || bar->maximum() == 0) {
            event->ignore();
            return;
        }
        // An ordinary wheel notch is 120, so it moves the row 60 pixels, towards the start when
        // turned up. setValue() keeps the result within the bar's range.
        bar->setValue(bar->value() - step / 2);
        event->accept();
    }
};

// The row of pills, which draws the active pill's shadow under it.
class PillRow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A widget paints before its children, so the shadows land under the pills.
        for (const ProjectTabPill* pill : findChildren<ProjectTabPill*>(Qt::FindDirectChildrenOnly))
            pill->paintShadow(painter);
    }
};

// The background the bar stands on, from clear at the row's side to solid at its edge.
class EdgeFade : public QWidget {
public:
    EdgeFade(Qt::Edge edge, QWidget* parent) : QWidget(parent), m_edge(edge)
    {
        setObjectName(edge == Qt::LeftEdge ? QStringLiteral("tabBarStartFade") : QStringLiteral("tabBarEndFade"));
        setAttribute(Qt::WA_TransparentForMouseEvents); // the pill under it still takes the click
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const QColor solid = Theme::bg.on(this);
        QColor clear = solid;
        clear.setAlpha(0);
        QLinearGradient gradient(0, 0, width(), 0);
        gradient.setColorAt(0, m_edge == Qt::LeftEdge ? solid : clear);
        gradient.setColorAt(1, m_edge == Qt::LeftEdge ? clear : solid);
        QPainter(this).fillRect(rect(), gradient);
    }

private:
    Qt::Edge m_edge;
};

} // namespace

ProjectTabBar::ProjectTabBar(ProjectDetailModel& model, QWidget* parent) : QWidget(parent), m_model(model)
{
    m_row = new PillRow;
    auto* row = new QHBoxLayout(m_row);
    row->setContentsMargins(0, rowInset, 0, rowInset);
    row->setSpacing(pillSpacing);
    for (ProjectTab tab : ProjectTabs::all()) {
        auto* pill = new ProjectTabPill(ProjectTabs::title(tab), ProjectTabs::symbol(tab));
        connect(pill, &QAbstractButton::clicked, this, [this, tab] { m_model.setTab(tab); });
        row->addWidget(pill, 0, Qt::AlignVCenter);
        m_pills.insert(tab, pill);
    }
    m_scroll = new SidewaysScroll;
    m_scroll->setWidget(m_row);
    m_row->setAutoFillBackground(false); // the scroll area turns it on
    // No layout holds the scroll area or the fades; place() positions them by hand.
    m_scroll->setParent(this);
    m_startFade = new EdgeFade(Qt::LeftEdge, this);
    m_endFade = new EdgeFade(Qt::RightEdge, this);
    QScrollBar* bar = m_scroll->horizontalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, &ProjectTabBar::showFades);
    // The range changes when the row or the viewport changes size, which can hide or reveal pills
    // without any scrolling.
    connect(bar, &QScrollBar::rangeChanged, this, &ProjectTabBar::showFades);

    connect(&m_model, &ProjectDetailModel::tabChanged, this, [this] { sync(); });
    connect(&m_model, &ProjectDetailModel::workChanged, this, [this] { sync(); });
    sync(false);
}

void ProjectTabBar::sync(bool animated)
{
    for (auto it = m_pills.cbegin(); it != m_pills.cend(); ++it) {
        it.value()->setBadge(m_model.badge(it.key()));
        it.value()->setActive(it.key() == m_model.tab(), animated && isVisible());
    }
    // A badge can change a pill's width, so the row is resized before place() measures it and
    // looks at the scroll range.
    m_row->adjustSize();
    place();
}

void ProjectTabBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

void ProjectTabBar::place()
{
    const int rowHeight = m_row->sizeHint().height();
    setFixedHeight(rowHeight + bottomInset);
    // At a width of 1400 the block is 1120, the row starts at 140 + 24 = 164 and is 1072 wide. At
    // 600 it starts at 24 and is 552 wide. Below 48 the width stops at 0.
    const int block = std::min(maxWidth, width());
    const int left = (width() - block) / 2 + sideInset;
    m_scroll->setGeometry(left, 0, std::max(0, block - 2 * sideInset), rowHeight);
    // Half the row at most, so the two fades never overlap: a row 50 wide gets 25 each.
    const int fade = std::min(fadeWidth, m_scroll->width() / 2);
    m_startFade->setGeometry(m_scroll->x(), 0, fade, rowHeight);
    // QRect::right() is the last pixel inside, hence the 1 added to end flush with the row.
    m_endFade->setGeometry(m_scroll->geometry().right() + 1 - fade, 0, fade, rowHeight);
    showFades();
}

void ProjectTabBar::showFades()
{
    const QScrollBar* bar = m_scroll->horizontalScrollBar();
    // When everything fits, minimum and maximum are equal and both fades are hidden.
    m_startFade->setVisible(bar->value() > bar->minimum());
    m_endFade->setVisible(bar->value() < bar->maximum());
    m_startFade->raise();
    m_endFade->raise();
}
