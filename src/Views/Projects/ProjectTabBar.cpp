#include "Views/Projects/ProjectTabBar.h"

#include "ViewModels/Projects/ProjectDetailModel.h"
#include "Views/Projects/ProjectTabPill.h"

#include <QHBoxLayout>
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
        setWidgetResizable(false);
        setAttribute(Qt::WA_NoSystemBackground);
        viewport()->setAutoFillBackground(false);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void wheelEvent(QWheelEvent* event) override
    {
        const QPoint delta = event->angleDelta();
        const int step = delta.x() != 0 ? delta.x() : delta.y();
        QScrollBar* bar = horizontalScrollBar();
        if (step == 0 || bar->maximum() == 0) {
            event->ignore();
            return;
        }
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
        for (const ProjectTabPill* pill : findChildren<ProjectTabPill*>(Qt::FindDirectChildrenOnly))
            pill->paintShadow(painter);
    }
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
    m_scroll->setParent(this);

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
    const int block = std::min(maxWidth, width());
    const int left = (width() - block) / 2 + sideInset;
    m_scroll->setGeometry(left, 0, std::max(0, block - 2 * sideInset), rowHeight);
}
