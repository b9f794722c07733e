/*
 * Shows one table's rows in a dialog whose middle part is a stack of three pages: spinner, error
 * text and grid. The constructor builds the widgets, connects the model and then starts the load;
 * after that the model's `changed` picks the page through sync, and a reset of the grid model sets
 * the row heights through fitRows. Measuring and painting share fonts, cell width and padding,
 * because the height fitRows gives a row tells drawCellText whether it may use two lines. Row
 * clicks and "Add row" both end in openEditor, which lets one editor stand at a time.
 */
#include "Views/Memory/ProjectMemoryTableSheet.h"

#include "Models/Text/ShownText.h"

#include "ViewModels/Memory/ProjectMemoryTableModel.h"
#include "ViewModels/Memory/ProjectTableRowModel.h"
#include "Views/Memory/ProjectTableRowSheet.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/OrvDivider.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedSpinner.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace {

using Sheet = ProjectMemoryTableSheet;

// fitRows measures with this font and CellDelegate paints with it; with two different fonts a
// row's height would no longer match the lines drawn in it.
QFont bodyFont()
{
    return AppFonts::inter(11);
}

// GridHeader takes its fixed height from this font and paints with it, so the two uses have to
// stay together.
QFont headerFont()
{
    return AppFonts::mono(10, QFont::DemiBold);
}

// The text of a cell within its padding: wrapped, at most two lines, the rest elided.
void drawCellText(QPainter& painter, const QRect& cell, const QString& whole)
{
    const QString text = ShownText::lines(whole, 2);
    const QRect box = cell.adjusted(Sheet::cellPaddingX, Sheet::cellPaddingY, -Sheet::cellPaddingX, -Sheet::cellPaddingY);
    const QFontMetrics metrics(painter.font());
    const QString firstLine = text.section(QLatin1Char('\n'), 0, 0);
    // The cell's height decides. With a font line of height h, a cell of 2h + 16 leaves 2h inside
    // the padding and so two lines, while h + 16 leaves room for one.
    const bool twoLines = box.height() >= 2 * metrics.height();
    if (!twoLines || (metrics.horizontalAdvance(firstLine) <= box.width() && !text.contains(QLatin1Char('\n')))) {
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, metrics.elidedText(firstLine, Qt::ElideRight, box.width()));
        return;
    }
    // Break the first line at the last blank that fits, else inside the word.
    QString rest = text;
    // Ends as the length of the first line: up to a line break if one comes early enough, else as
    // many characters as fit the width.
    qsizetype cut = 0;
    for (qsizetype i = 1; i <= rest.size(); ++i) {
        if (i < rest.size() && rest.at(i - 1) == QLatin1Char('\n')) {
            cut = i - 1;
            break;
        }
        if (metrics.horizontalAdvance(rest.left(i)) > box.width())
            break;
        cut = i;
    }
    // The character at the cut is searched too, so a blank right after the last fitting letter
    // counts. With room for seven characters, "alpha beta" gives cut 7, the last blank in "alpha
    // be" is at 5, and the lines become "alpha" and "beta".
    const qsizetype blank = rest.left(cut + 1).lastIndexOf(QLatin1Char(' '));
    // A cut at a line break or at the text's end stands as it is. A blank at 0 is not used, since
    // it would leave the first line empty.
    if (blank > 0 && cut < rest.size() && rest.at(cut) != QLatin1Char('\n'))
        cut = blank;
    const QString first = rest.left(cut);
    // Trimming removes the blank or line break the cut stopped at; a line break still left becomes
    // a blank, so that the rest can be elided as a single line.
    QString second = rest.mid(cut).trimmed();
    second.replace(QLatin1Char('\n'), QLatin1Char(' '));
    painter.drawText(QRect(box.left(), box.top(), box.width(), metrics.height()), Qt::AlignLeft | Qt::AlignTop, first);
    painter.drawText(QRect(box.left(), box.top() + metrics.height(), box.width(), metrics.height()),
                     Qt::AlignLeft | Qt::AlignTop, metrics.elidedText(second, Qt::ElideRight, box.width()));
}

// Fills a cell and strokes its outline: the grid lines come from the cells' own outlines.
void drawCell(QPainter& painter, const QRect& cell, const QWidget* on, const ThemeColor& fill)
{
    painter.fillRect(cell, fill.on(on));
    QPen pen(Theme::borderSoft.on(on));
    pen.setWidthF(0.5);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // An inset of half the pen's width keeps the stroke inside the cell. In a cell from 0 to 150
    // it covers 0 to 0.5 and 149.5 to 150, and the strokes of two neighbours meet as one line a
    // full point wide.
    painter.drawRect(QRectF(cell).adjusted(0.25, 0.25, -0.25, -0.25));
}

// Paints the whole cell without calling the base class, so the style's own selection, focus and
// hover marks do not appear.
class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The view passes one painter from cell to cell, so the font, pen and brush set here have
        // to be put back.
        painter->save();
        drawCell(*painter, option.rect, option.widget, Theme::surface);
        painter->setFont(bodyFont());
        painter->setPen(Theme::textPrimary.on(option.widget));
        drawCellText(*painter, option.rect, index.data().toString());
        painter->restore();
    }
};

// Column names drawn in the manner of the cells, in sections of the cells' width that cannot be
// dragged. The height holds a single line, so drawCellText elides a longer name instead of
// wrapping it.
class GridHeader : public QHeaderView {
public:
    GridHeader() : QHeaderView(Qt::Horizontal)
    {
        setSectionResizeMode(QHeaderView::Fixed);
        setDefaultSectionSize(Sheet::cellWidth);
        setSectionsClickable(false);
        setHighlightSections(false);
        setFixedHeight(QFontMetrics(headerFont()).height() + 2 * Sheet::cellPaddingY);
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        painter->save();
        drawCell(*painter, rect, this, Theme::surfaceHi);
        painter->setFont(headerFont());
        painter->setPen(Theme::ink.on(this));
        drawCellText(*painter, rect, model() ? model()->headerData(logicalIndex, Qt::Horizontal).toString() : QString());
        painter->restore();
    }
};

} // namespace

// Keeps a reference to `model`, which therefore has to outlive the sheet.
ProjectMemoryTableSheet::ProjectMemoryTableSheet(ProjectMemoryTableModel& model, QWidget* parent)
    : ThemedDialog(parent), m_model(model)
{
    setMinimumSize(minimumWidth, minimumHeight);
    setWindowTitle(ShownText::line(model.table().name));
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The header stands outside the stack, so its buttons stay in place whichever page shows.
    auto* header = new QHBoxLayout;
    header->setContentsMargins(16, 16, 16, 16);
    header->setSpacing(12);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    m_title = new ThemedLabel(model.table().name, AppFonts::inter(14, QFont::DemiBold), Theme::textPrimary);
    m_title->setObjectName(QStringLiteral("tableSheetTitle"));
    titles->addWidget(m_title);
    m_columns = new ThemedLabel(model.columnsLine(), AppFonts::mono(9.5), Theme::textFaint);
    m_columns->setObjectName(QStringLiteral("tableSheetColumns"));
    titles->addWidget(m_columns);
    header->addLayout(titles, 1);
    auto* add = new CardButton(QStringLiteral("Add row"), CardButton::Look::borderless, Theme::link);
    add->setObjectName(QStringLiteral("tableSheetAddRow"));
    add->setSymbol(QStringLiteral("plus"));
    add->setFont(AppFonts::inter(11.5, QFont::Medium));
    connect(add, &QAbstractButton::clicked, this, [this] { openEditor(std::nullopt); });
    m_addRow = add;
    header->addWidget(add);
    auto* done = new CardButton(QStringLiteral("Done"), CardButton::Look::prominent, Theme::ink);
    done->setObjectName(QStringLiteral("tableSheetDone"));
    connect(done, &QAbstractButton::clicked, this, &QDialog::accept);
    m_done = done;
    header->addWidget(done);
    column->addLayout(header);
    column->addWidget(new OrvDivider);

    m_content = new QStackedWidget;
    // This page has to be added first, because sync selects it as index 0.
    auto* waiting = new QWidget;
    auto* waitingColumn = new QVBoxLayout(waiting);
    m_spinner = new ThemedSpinner(Theme::accent, 18);
    waitingColumn->addWidget(m_spinner, 0, Qt::AlignCenter);
    m_content->addWidget(waiting);

    m_error = new ThemedLabel(QString(), AppFonts::inter(12), Theme::danger);
    m_error->setObjectName(QStringLiteral("tableSheetError"));
    m_error->setAlignment(Qt::AlignCenter);
    m_error->setWordWrap(true);
    m_error->setContentsMargins(18, 18, 18, 18);
    m_content->addWidget(m_error);

    m_loaded = new QWidget;
    auto* loaded = new QVBoxLayout(m_loaded);
    loaded->setContentsMargins(0, 0, 0, 0);
    loaded->setSpacing(0);
    m_grid = new QTableView;
    m_grid->setObjectName(QStringLiteral("tableSheetGrid"));
    m_grid->setModel(model.grid());
    m_grid->setHorizontalHeader(new GridHeader);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->setShowGrid(false);
    m_grid->setFrameShape(QFrame::NoFrame);
    // Without selection, editing in place or focus, a click on a cell has one effect: `clicked`,
    // which opens the row's editor.
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setFocusPolicy(Qt::NoFocus);
    m_grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_grid->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_grid->setItemDelegate(new CellDelegate(m_grid));
    m_grid->setCursor(Qt::PointingHandCursor);
    connect(m_grid, &QTableView::clicked, this, [this](const QModelIndex& index) { openEditor(index.row()); });
    auto* gridFrame = new QWidget;
    auto* gridPadding = new QVBoxLayout(gridFrame);
    gridPadding->setContentsMargins(18, 18, 18, 0);
    gridPadding->addWidget(m_grid);
    loaded->addWidget(gridFrame, 1);
    m_footer = new ThemedLabel(QString(), AppFonts::mono(9.5), Theme::textFaint);
    m_footer->setObjectName(QStringLiteral("tableSheetFooter"));
    m_footer->setContentsMargins(18, 8, 18, 14);
    loaded->addWidget(m_footer);
    m_content->addWidget(m_loaded);
    column->addWidget(m_content, 1);

    connect(&model, &ProjectMemoryTableModel::changed, this, &ProjectMemoryTableSheet::sync);
    // Connected after setModel, so the view's own handling of the reset runs first and the rows
    // exist when fitRows sets their heights.
    connect(model.grid(), &QAbstractItemModel::modelReset, this, &ProjectMemoryTableSheet::fitRows);
    retheme();
    sync();
    // Comes after the connections, so that a change reported during the call itself still reaches
    // sync.
    model.load();
}

void ProjectMemoryTableSheet::openEditor(std::optional<int> row)
{
    // The pointer clears itself when the sheet is deleted; until then further clicks are ignored.
    if (m_editor)
        return;
    ProjectTableRowModel* editor = m_model.openEditor(row);
    if (!editor)
        return;
    auto* sheet = new ProjectTableRowSheet(*editor, this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    // `finished` follows both accept and reject, so the model learns of the close either way.
    connect(sheet, &QDialog::finished, this, [this] { m_model.closeEditor(); });
    m_editor = sheet;
    sheet->open();
}

void ProjectMemoryTableSheet::sync()
{
    m_footer->setText(m_model.footer());
    // Rows win over an error: while there is a preview the grid stays, and the error text is set
    // on a page that does not show.
    if (m_model.preview())
        m_content->setCurrentWidget(m_loaded);
    else if (!m_model.error().isEmpty())
        m_content->setCurrentWidget(m_error);
    else
        m_content->setCurrentIndex(0);
    m_error->setText(m_model.error());
}

// A row is as high as its tallest cell: one line, or two when a cell's text needs more.
void ProjectMemoryTableSheet::fitRows()
{
    const QFontMetrics metrics(bodyFont());
    // 150 less 2 × 10 leaves 130 points, the same width drawCellText gets from its padded box.
    const int inner = cellWidth - 2 * cellPaddingX;
    const int oneLine = metrics.height() + 2 * cellPaddingY;
    const int twoLines = 2 * metrics.height() + 2 * cellPaddingY;
    const ProjectTableGridModel& grid = *m_model.grid();
    for (int r = 0; r < grid.rows().size(); ++r) {
        bool tall = false;
        // The first tall cell settles the row, so the columns after it are not measured.
        for (int c = 0; c < grid.columns().size() && !tall; ++c) {
            const QString text = ProjectTableGridModel::cellText(grid.rows().at(r), grid.columns().at(c));
            // Every character takes at least a point: a longer text never fits one line.
            tall = text.size() > inner || text.contains(QLatin1Char('\n')) || metrics.horizontalAdvance(text) > inner;
        }
        m_grid->setRowHeight(r, tall ? twoLines : oneLine);
    }
}

void ProjectMemoryTableSheet::applyTheme()
{
    QPalette look = palette();
    look.setColor(QPalette::Window, Theme::bg.on(this));
    // The grid inherits this colour and fills its viewport with it, which shows wherever no cell
    // is painted.
    look.setColor(QPalette::Base, Theme::bg.on(this));
    setPalette(look);
}
