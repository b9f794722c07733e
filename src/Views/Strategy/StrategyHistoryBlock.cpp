/*
 * Lists the versions after the first behind a folding header. The constructor keeps its own copy
 * of them, and setOpen makes their rows on the first opening and from then on only shows or hides
 * them. A click goes through setOpen and then emits toggled; a direct call to setOpen emits
 * nothing.
 */
#include "Views/Strategy/StrategyHistoryBlock.h"

#include "ViewModels/Strategy/StrategyTexts.h"
#include "Views/Strategy/StrategyBlocks.h"
#include "Views/Strategy/StrategySurface.h"
#include "Views/Strategy/StrategyTextButton.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

QWidget* versionRow(const ProjectStrategyVersion& version)
{
    auto* row = new StrategySurface(StrategySurface::versionRow());
    auto* header = new QHBoxLayout;
    header->setSpacing(6);
    header->addWidget(StrategyBlocks::text(StrategyTexts::rowVersion(version), AppFonts::mono(9.5, QFont::Bold),
                                           Theme::textSecondary, false));
    header->addWidget(StrategyBlocks::text(StrategyTexts::rowOrigin(version), AppFonts::mono(9), Theme::textFaint, false));
    header->addStretch(1);
    row->column()->addLayout(header);
    // Without a focus line the row is its header alone, with no empty label below it.
    if (!version.focusLine.isEmpty())
        row->column()->addWidget(StrategyBlocks::text(version.focusLine, AppFonts::inter(12), Theme::textPrimary));
    return row;
}

} // namespace

// Dropping the first entry leaves two rows for a history of three, and an empty list for a history
// of one or none.
StrategyHistoryBlock::StrategyHistoryBlock(const QList<ProjectStrategyVersion>& history, QWidget* parent)
    : QWidget(parent), m_earlier(history.mid(1))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    m_header = new StrategyTextButton(StrategyTexts::historyTitle(history.size()), AppFonts::mono(9.5, QFont::Bold),
                                      Theme::textFaint, StrategyTextButton::Chevron::Folded);
    column->addWidget(m_header);
    m_rows = new QWidget;
    m_rowColumn = new QVBoxLayout(m_rows);
    m_rowColumn->setContentsMargins(0, 0, 0, 0);
    m_rowColumn->setSpacing(6);
    m_rows->hide();
    column->addWidget(m_rows);
    connect(m_header, &QAbstractButton::clicked, this, [this] {
        setOpen(!m_open);
        Q_EMIT toggled(m_open);
    });
}

// An empty row column is the only sign that the rows are still to be made, so nothing else may be
// put in it beforehand.
void StrategyHistoryBlock::setOpen(bool open)
{
    m_open = open;
    m_header->setChevron(open ? StrategyTextButton::Chevron::Open : StrategyTextButton::Chevron::Folded);
    // The rows are made the first time the block opens.
    if (open && m_rowColumn->isEmpty())
        for (const ProjectStrategyVersion& version : m_earlier)
            m_rowColumn->addWidget(versionRow(version));
    m_rows->setVisible(open);
}

QList<QWidget*> StrategyHistoryBlock::rows() const
{
    QList<QWidget*> out;
    if (!m_open)
        return out;
    // Rows hidden by closing still exist, which is why the open flag is tested above. Each item
    // here is a widget because setOpen adds nothing else; a stretch or nested layout would give
    // null entries.
    for (int i = 0; i < m_rowColumn->count(); ++i)
        out.append(m_rowColumn->itemAt(i)->widget());
    return out;
}
