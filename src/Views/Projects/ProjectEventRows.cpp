#include "Views/Projects/ProjectEventRows.h"

#include "Models/Projects/ProjectEventPresentation.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ClampedLabel.h"
#include "Views/Widgets/Symbols.h"
#include "Views/Widgets/Theme.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <limits>

namespace {

constexpr qreal symbolSide = 13; // the symbol at 11 points, as the icon font draws it
constexpr int lineGap = 2;

QFont titleFont()
{
    return AppFonts::inter(12.5);
}

QFont detailFont()
{
    return AppFonts::inter(11);
}

QFont timeFont()
{
    return AppFonts::mono(10.5);
}

} // namespace

ProjectEventRows::ProjectEventRows(QWidget* parent) : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAttribute(Qt::WA_NoSystemBackground);
}

void ProjectEventRows::setEvents(const QList<ProjectEvent>& events, const QDateTime& now)
{
    m_events = events;
    m_times.clear();
    m_times.reserve(events.size());
    for (const ProjectEvent& event : events)
        m_times.append(ProjectEventPresentation::timeText(event.createdAt, now));
    m_layoutWidth = -1;
    updateGeometry();
    update();
}

const QList<ProjectEventRows::Row>& ProjectEventRows::rows() const
{
    return layoutAt(width());
}

const QList<ProjectEventRows::Row>& ProjectEventRows::layoutAt(int width) const
{
    if (width == m_layoutWidth)
        return m_rows;
    m_layoutWidth = width;
    m_rows.clear();
    m_rows.reserve(m_events.size());
    const QFontMetrics title(titleFont());
    const QFontMetrics detail(detailFont());
    const QFontMetrics time(timeFont());
    int top = 0;
    for (qsizetype i = 0; i < m_events.size(); ++i) {
        const ProjectEvent& event = m_events.at(i);
        Row row;
        row.symbol = ProjectEventPresentation::symbol(event.kind);
        row.time = m_times.at(i);
        const int timeWidth = row.time.isEmpty() ? 0 : time.horizontalAdvance(row.time);
        const int textWidth = std::max(1, width - iconWidth - 2 * gap - timeWidth);
        row.title = ClampedLabel::lines(event.title, titleFont(), textWidth, std::numeric_limits<int>::max());
        if (ProjectEventPresentation::showsDetail(event))
            row.detail = ClampedLabel::lines(event.detail, detailFont(), textWidth, detailLines);
        int textHeight = int(std::max<qsizetype>(1, row.title.size())) * title.lineSpacing();
        if (!row.detail.isEmpty())
            textHeight += lineGap + int(row.detail.size()) * detail.lineSpacing();
        row.height = 2 * rowInset + std::max({textHeight, int(symbolSide), time.lineSpacing()});
        if (i > 0)
            top += rowSpacing;
        row.top = top;
        top += row.height;
        m_rows.append(row);
    }
    m_height = top;
    return m_rows;
}

QSize ProjectEventRows::sizeHint() const
{
    const int width = m_layoutWidth > 0 ? m_layoutWidth : 400;
    return {width, heightForWidth(width)};
}

QSize ProjectEventRows::minimumSizeHint() const
{
    return {iconWidth + 2 * gap, 0};
}

int ProjectEventRows::heightForWidth(int width) const
{
    layoutAt(width);
    return m_height;
}

void ProjectEventRows::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutAt(width());
}

void ProjectEventRows::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QList<Row>& laid = layoutAt(width());
    const QFontMetrics title(titleFont());
    const QFontMetrics detail(detailFont());
    const QFontMetrics time(timeFont());
    const QRect shown = event->rect();
    // The first row that reaches into the painted area; the rows are in order of their tops.
    auto row = std::lower_bound(laid.cbegin(), laid.cend(), shown.top(),
                                [](const Row& r, int y) { return r.top + r.height < y; });
    const QColor symbolColor = Theme::textSecondary.on(this);
    const QColor titleColor = Theme::textPrimary.on(this);
    const QColor faint = Theme::textFaint.on(this);
    for (; row != laid.cend() && row->top <= shown.bottom(); ++row) {
        const int top = row->top + rowInset;
        const qreal firstLine = top + title.lineSpacing() / 2.0;
        Symbols::paint(p, QRectF((iconWidth - symbolSide) / 2, firstLine - symbolSide / 2, symbolSide, symbolSide),
                       row->symbol, symbolColor);
        const int left = iconWidth + gap;
        const int timeWidth = row->time.isEmpty() ? 0 : time.horizontalAdvance(row->time);
        const int textWidth = std::max(1, width() - iconWidth - 2 * gap - timeWidth);
        int y = top;
        p.setFont(titleFont());
        p.setPen(titleColor);
        for (const QString& line : row->title) {
            p.drawText(QRect(left, y, textWidth, title.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter, line);
            y += title.lineSpacing();
        }
        if (!row->detail.isEmpty()) {
            y += lineGap;
            p.setFont(detailFont());
            p.setPen(faint);
            for (const QString& line : row->detail) {
                p.drawText(QRect(left, y, textWidth, detail.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter, line);
                y += detail.lineSpacing();
            }
        }
        if (timeWidth > 0) {
            p.setFont(timeFont());
            p.setPen(faint);
            p.drawText(QRect(width() - timeWidth, top, timeWidth, title.lineSpacing()), Qt::AlignRight | Qt::AlignVCenter,
                       row->time);
        }
    }
}
