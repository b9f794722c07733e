#include "Views/Projects/ProjectEventRows.h"

#include "Models/Projects/ProjectEventPresentation.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Symbols.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/WrappedText.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <limits>

namespace {

constexpr qreal symbolSide = 13; // the symbol at 11 points, as the icon font draws it
constexpr int lineGap = 2;
constexpr qsizetype keptLayouts = 4;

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
    m_layouts.clear();
    updateGeometry();
    update();
}

const QList<ProjectEventRows::Row>& ProjectEventRows::rows() const
{
    return layoutAt(width()).rows;
}

const ProjectEventRows::Layout& ProjectEventRows::layoutAt(int width) const
{
    if (const auto kept = m_layouts.constFind(width); kept != m_layouts.constEnd())
        return *kept;
    if (m_layouts.size() >= keptLayouts)
        m_layouts.clear();
    Layout& laid = m_layouts[width];
    laid.rows.reserve(m_events.size());
    const QFontMetrics title(titleFont());
    const QFontMetrics detail(detailFont());
    const QFontMetrics time(timeFont());
    int top = 0;
    for (qsizetype i = 0; i < m_events.size(); ++i) {
        const ProjectEvent& event = m_events.at(i);
        Row row;
        row.symbol = ProjectEventPresentation::symbol(event.kind);
        const QString& shownTime = m_times.at(i);
        const int timeWidth = shownTime.isEmpty() ? 0 : time.horizontalAdvance(shownTime);
        if (!shownTime.isEmpty())
            row.time = WrappedText::lay(shownTime, timeFont(), timeWidth + 1, 1);
        const int textWidth = std::max(1, width - iconWidth - 2 * gap - timeWidth);
        row.title = WrappedText::lay(event.title, titleFont(), textWidth, std::numeric_limits<int>::max());
        if (ProjectEventPresentation::showsDetail(event))
            row.detail = WrappedText::lay(event.detail, detailFont(), textWidth, detailLines);
        int textHeight = int(std::max<qsizetype>(1, row.title.size())) * title.lineSpacing();
        if (!row.detail.isEmpty())
            textHeight += lineGap + int(row.detail.size()) * detail.lineSpacing();
        row.height = 2 * rowInset + std::max({textHeight, int(symbolSide), time.lineSpacing()});
        if (i > 0)
            top += rowSpacing;
        row.top = top;
        top += row.height;
        laid.rows.append(row);
    }
    laid.height = top;
    return laid;
}

QSize ProjectEventRows::sizeHint() const
{
    // Layouts ask for the height at the width they give (heightForWidth); the hint lays
    // nothing out, and before any width is known it counts a title and a detail line a row.
    if (testAttribute(Qt::WA_Resized))
        return {width(), heightForWidth(width())};
    const int row = 2 * rowInset + QFontMetrics(titleFont()).lineSpacing() + lineGap
                  + QFontMetrics(detailFont()).lineSpacing();
    const int rows = int(m_events.size());
    return {600, rows * row + std::max(0, rows - 1) * rowSpacing};
}

QSize ProjectEventRows::minimumSizeHint() const
{
    return {iconWidth + 2 * gap, 0};
}

int ProjectEventRows::heightForWidth(int width) const
{
    return layoutAt(width).height;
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
    const QList<Row>& laid = layoutAt(width()).rows;
    const QFontMetrics title(titleFont());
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
        p.setPen(titleColor);
        row->title.draw(p, QPointF(left, top));
        if (!row->detail.isEmpty()) {
            p.setPen(faint);
            row->detail.draw(p, QPointF(left, top + int(row->title.size()) * title.lineSpacing() + lineGap));
        }
        if (!row->time.isEmpty()) {
            // On the first line of the title, at the trailing edge.
            const qreal shift = (title.lineSpacing() - time.lineSpacing()) / 2.0;
            p.setPen(faint);
            row->time.draw(p, QPointF(width() - time.horizontalAdvance(row->time.texts.first()), top + shift));
        }
    }
}
