/*
 * Builds the whole table once, in the constructor: the optional description, the count line, then
 * a grid of labels inside a scrolling frame. The labels are also kept in m_cells, one list per row
 * with the header first, and both the cell lookup and the colouring run on that list. Colours come
 * last, as they are set on widgets that must exist by then, and they are applied again when the
 * palette changes.
 */
#include "Views/Artifacts/ArtifactTableView.h"

#include "Models/Artifacts/ChatTableCellText.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/PlainLabel.h"
#include "Views/Widgets/Theme.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The rounded frame behind the grid.
class GridFrame : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // A scroll area gets its paint events for the viewport, so the painter has to open there
        // and not on the frame itself.
        QPainter p(viewport());
        p.setRenderHint(QPainter::Antialiasing);
        // Half a pixel inwards puts the 1-wide outline on whole pixels: in a viewport 100 wide it
        // runs from 0.5 to 99.5 and covers the outermost pixels fully.
        const QRectF r = QRectF(viewport()->rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath path;
        path.addRoundedRect(r, 11, 11);
        p.fillPath(path, Theme::elev.on(this));
        p.setPen(QPen(Theme::border.on(this), 1));
        p.drawPath(path);
        QScrollArea::paintEvent(event);
    }
};

} // namespace

QString ArtifactTableView::countLine(qint64 total, qsizetype delivered)
{
    // Only a total of exactly 1 drops the "s", so an empty table reads "0 rows" and then "showing
    // first 0".
    return QString::number(total) + QStringLiteral(" row") + (total == 1 ? QString() : QStringLiteral("s"))
        + QStringLiteral(" \u00B7 showing first ") + QString::number(delivered);
}

ArtifactTableView::ArtifactTableView(ChatTablePreview table, QWidget* parent) : QWidget(parent), m_table(std::move(table))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    if (m_table.table.description && !m_table.table.description->isEmpty()) {
        m_description = new PlainLabel(*m_table.table.description);
        m_description->setWordWrap(true);
        m_description->setFont(AppFonts::inter(12));
        column->addWidget(m_description);
    }
    m_count = new PlainLabel(countLine(m_table.total, m_table.rows.size()));
    m_count->setFont(AppFonts::mono(10));
    column->addWidget(m_count);

    m_scroll = new GridFrame;
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The grid keeps the size that adjustSize() gives it below instead of following the viewport;
    // this is what makes a wide table scroll sideways.
    m_scroll->setWidgetResizable(false);
    m_grid = new QWidget;
    m_grid->setAutoFillBackground(false);
    auto* grid = new QGridLayout(m_grid);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setHorizontalSpacing(18);
    grid->setVerticalSpacing(0);
    grid->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    const auto cell = [](const QString& text, const QFont& font, int padding, bool selectable) {
        auto* label = new PlainLabel(text);
        label->setFont(font);
        label->setContentsMargins(0, padding, 0, padding);
        if (selectable)
            label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return label;
    };
    const auto& columns = m_table.table.columns;
    QList<QLabel*> header;
    for (int c = 0; c < columns.size(); ++c) {
        QLabel* label = cell(columns.at(c).name, AppFonts::inter(11.5, QFont::DemiBold), 8, false);
        grid->addWidget(label, 0, c);
        header.append(label);
    }
    m_cells.append(header);
    m_rule = new QWidget;
    m_rule->setFixedHeight(1);
    m_rule->setAttribute(Qt::WA_StyledBackground);
    // The span has a floor of 1 for a table without columns, where the count would give 0.
    grid->addWidget(m_rule, 1, 0, 1, std::max<int>(1, int(columns.size())));
    for (int r = 0; r < m_table.rows.size(); ++r) {
        const ChatTableRow& row = m_table.rows.at(r);
        QList<QLabel*> line;
        for (int c = 0; c < columns.size(); ++c) {
            // A row may lack a column's key. The cell is then made from no value rather than
            // skipped, so the labels of a row stay in step with the columns.
            const auto found = row.data.constFind(columns.at(c).id);
            const std::optional<JSONValue> value =
                found != row.data.constEnd() ? std::optional<JSONValue>(*found) : std::nullopt;
            QLabel* label = cell(ChatTableCellText::display(value), AppFonts::inter(11.5), 7, true);
            grid->addWidget(label, r + 2, c);
            line.append(label);
        }
        m_cells.append(line);
    }
    m_grid->adjustSize();
    m_scroll->setWidget(m_grid);
    // The frame draws the background; the scroll area would fill the grid with its own.
    m_grid->setAutoFillBackground(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    column->addWidget(m_scroll, 1);
    applyColours();
}

QString ArtifactTableView::cellText(int row, int column) const
{
    // value() gives an empty list or a null pointer for an index out of range, so at() is reached
    // only for a cell that exists; otherwise the text is empty.
    return m_cells.value(row).value(column) ? m_cells.at(row).at(column)->text() : QString();
}

int ArtifactTableView::gridRowCount() const
{
    // Counts the header but not the rule: 3 delivered rows give 4.
    return int(m_cells.size());
}

void ArtifactTableView::applyColours()
{
    const auto tint = [this](QLabel* label, const QColor& colour) {
        // The description label is null when the table has none.
        if (!label)
            return;
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, colour);
        label->setPalette(palette);
    };
    tint(m_description, Theme::textSecondary.on(this));
    tint(m_count, Theme::textFaint.on(this));
    for (int r = 0; r < m_cells.size(); ++r)
        for (QLabel* label : std::as_const(m_cells[r]))
            tint(label, r == 0 ? Theme::textPrimary.on(this) : Theme::textSecondary.on(this));
    m_rule->setStyleSheet(QStringLiteral("background: %1;").arg(Theme::border.on(this).name()));
}

void ArtifactTableView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The new colours go to child widgets, not to this one, so applying them here does not set off
    // another palette change for the view.
    if (event->type() == QEvent::PaletteChange)
        applyColours();
}
