#include "Views/Projects/ProjectEventRow.h"

#include "Models/Projects/ProjectEventPresentation.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Symbols.h"
#include "Views/Widgets/TextMeasures.h"
#include "Views/Widgets/Theme.h"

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

ProjectEventRow::ProjectEventRow(ProjectEvent event, QString time, QWidget* parent)
    : QWidget(parent), m_event(std::move(event)), m_time(std::move(time))
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAttribute(Qt::WA_NoSystemBackground);
}

const ProjectEventRow::Layout& ProjectEventRow::layoutAt(int width) const
{
    if (m_laidWidth == width)
        return m_layout;
    m_laidWidth = width;
    const QFontMetrics title(titleFont());
    const QFontMetrics detail(detailFont());
    const QFontMetrics time(timeFont());
    Layout row;
    row.symbol = ProjectEventPresentation::symbol(m_event.kind);
    // Shaped once for each text and width: a row made again as it comes back into view, or
    // another row that says the same, draws from the same shaping.
    TextMeasures& measures = TextMeasures::shared();
    const int timeWidth = m_time.isEmpty() ? 0 : measures.advance(timeFont(), m_time);
    if (!m_time.isEmpty())
        row.time = measures.wrapped(m_time, timeFont(), timeWidth + 1, 1);
    const int textWidth = std::max(1, width - iconWidth - 2 * gap - timeWidth);
    row.title = measures.wrapped(m_event.title, titleFont(), textWidth, std::numeric_limits<int>::max());
    if (ProjectEventPresentation::showsDetail(m_event))
        row.detail = measures.wrapped(m_event.detail, detailFont(), textWidth, detailLines);
    int textHeight = int(std::max<qsizetype>(1, row.title.size())) * title.lineSpacing();
    if (!row.detail.isEmpty())
        textHeight += lineGap + int(row.detail.size()) * detail.lineSpacing();
    row.height = 2 * rowInset + std::max({textHeight, int(symbolSide), time.lineSpacing()});
    m_layout = std::move(row);
    return m_layout;
}

QSize ProjectEventRow::sizeHint() const
{
    // Layouts ask for the height at the width they give (heightForWidth); before any width is
    // known the hint counts a title and a detail line.
    if (testAttribute(Qt::WA_Resized))
        return {width(), heightForWidth(width())};
    return {600, 2 * rowInset + QFontMetrics(titleFont()).lineSpacing() + lineGap
                     + QFontMetrics(detailFont()).lineSpacing()};
}

void ProjectEventRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Layout& row = layout();
    const QFontMetrics title(titleFont());
    const QFontMetrics time(timeFont());
    const int top = rowInset;
    const qreal firstLine = top + title.lineSpacing() / 2.0;
    Symbols::paint(p, QRectF((iconWidth - symbolSide) / 2, firstLine - symbolSide / 2, symbolSide, symbolSide),
                   row.symbol, Theme::textSecondary.on(this));
    const int left = iconWidth + gap;
    p.setPen(Theme::textPrimary.on(this));
    row.title.draw(p, QPointF(left, top));
    const QColor faint = Theme::textFaint.on(this);
    if (!row.detail.isEmpty()) {
        p.setPen(faint);
        row.detail.draw(p, QPointF(left, top + int(row.title.size()) * title.lineSpacing() + lineGap));
    }
    if (!row.time.isEmpty()) {
        // On the first line of the title, at the trailing edge.
        const qreal shift = (title.lineSpacing() - time.lineSpacing()) / 2.0;
        p.setPen(faint);
        row.time.draw(p, QPointF(width() - TextMeasures::shared().advance(timeFont(), row.time.texts.first()), top + shift));
    }
}
