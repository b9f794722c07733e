#include "Views/Sidebar/SidebarTabBar.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Motion.h"
#include "Views/Widgets/Theme.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

constexpr qreal outerPadding = 3;
constexpr qreal segmentSpacing = 2;

// One segment: its title, drawn by the bar's state; the highlight pill is the bar's.
class Segment : public QAbstractButton {
public:
    Segment(const QString& title, QWidget* parent)
        : QAbstractButton(parent)
    {
        setText(title);
        setFont(AppFonts::inter(11.5, QFont::Medium));
        setFocusPolicy(Qt::NoFocus);
    }
    void setActive(bool active)
    {
        m_active = active;
        update();
    }
    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(font());
        return {qCeil(metrics.horizontalAdvance(text())) + 8, qCeil(metrics.height()) + 10};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen((m_active ? Theme::textPrimary : Theme::textSecondary).on(this));
        painter.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    bool m_active = false;
};

int indexOf(SidebarTab tab)
{
    return int(SidebarTabs::allCases.indexOf(tab));
}

} // namespace

SidebarTabBar::SidebarTabBar(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    for (SidebarTab tab : SidebarTabs::allCases) {
        auto* segment = new Segment(title(tab), this);
        connect(segment, &QAbstractButton::clicked, this, [this, tab] { Q_EMIT tabChosen(tab); });
        m_segments.append(segment);
    }
    m_slide.setDuration(150);
    connect(&m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_highlight = value.toReal();
        update();
    });
    setTab(m_tab);
    m_highlight = indexOf(m_tab);
}

QString SidebarTabBar::title(SidebarTab tab)
{
    switch (tab) {
    case SidebarTab::Chat:
        return QStringLiteral("Chat");
    case SidebarTab::Agents:
        return QStringLiteral("Employees");
    case SidebarTab::Projects:
        return QStringLiteral("Projects");
    }
    return {};
}

QAbstractButton* SidebarTabBar::segment(SidebarTab tab) const
{
    return m_segments.value(indexOf(tab));
}

void SidebarTabBar::setTab(SidebarTab tab)
{
    for (int i = 0; i < m_segments.size(); ++i)
        static_cast<Segment*>(m_segments[i])->setActive(i == indexOf(tab));
    if (tab == m_tab && m_slide.state() != QAbstractAnimation::Running && m_highlight == indexOf(tab))
        return;
    m_tab = tab;
    m_slide.stop();
    if (!isVisible()) {
        m_highlight = indexOf(tab);
        update();
        return;
    }
    m_slide.setStartValue(m_highlight);
    m_slide.setEndValue(qreal(indexOf(tab)));
    QEasingCurve curve;
    curve.setCustomType([](qreal p) { return Motion::easeOut(p); });
    m_slide.setEasingCurve(curve);
    m_slide.start();
}

QSize SidebarTabBar::sizeHint() const
{
    int height = 0;
    for (auto* s : m_segments)
        height = qMax(height, s->sizeHint().height());
    return {240, height + int(2 * outerPadding)};
}

QRectF SidebarTabBar::segmentRect(int index) const
{
    const qreal inner = width() - 2 * outerPadding;
    const qreal each = (inner - segmentSpacing * (m_segments.size() - 1)) / m_segments.size();
    return {outerPadding + index * (each + segmentSpacing), outerPadding, each, height() - 2 * outerPadding};
}

void SidebarTabBar::layoutSegments()
{
    for (int i = 0; i < m_segments.size(); ++i)
        m_segments[i]->setGeometry(segmentRect(i).toRect());
}

void SidebarTabBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutSegments();
}

void SidebarTabBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath frame;
    frame.addRoundedRect(outer, 9, 9);
    painter.fillPath(frame, Theme::surface.on(this));
    painter.setPen(QPen(Theme::borderSoft.on(this), 1));
    painter.drawPath(frame);

    // The pill, between two segments while it slides.
    const int lower = qFloor(m_highlight);
    const qreal t = m_highlight - lower;
    QRectF pill = segmentRect(qBound(0, lower, int(m_segments.size()) - 1));
    if (t > 0 && lower + 1 < m_segments.size()) {
        const QRectF next = segmentRect(lower + 1);
        pill.moveLeft(pill.left() + (next.left() - pill.left()) * t);
    }
    QPainterPath shape;
    shape.addRoundedRect(pill, 7, 7);
    painter.fillPath(shape, Theme::surfaceHi.on(this));
}
