/*
 * Builds a settings page inside a scroll area: a page widget paints the background and the cards'
 * shadows, and a column of limited width on it holds the header and the entries. The constructor
 * makes the whole tree once. After that addContent appends to the column's layout, so entries
 * stand in the order of the calls.
 */
#include "Views/Settings/SettingsScaffold.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/SettingsCard.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThinScrollBar.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The page under the column: the background, and the shadows of the cards on it (a card's
// shadow falls outside the card, where only the page draws).
class ScaffoldPage : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Theme::bg.on(this));
        SettingsCard::paintShadows(painter, this);
    }
};

// The column: as wide as it may be, narrower when the page is.
class ScaffoldColumn : public QWidget {
public:
    using QWidget::QWidget;
    // Wrapped texts grow taller as the column narrows, so the height is measured at the full 720
    // points, the same width the hint asks for.
    QSize sizeHint() const override
    {
        const int width = SettingsScaffold::maxColumnWidth;
        return {width, layout()->hasHeightForWidth() ? layout()->heightForWidth(width) : layout()->sizeHint().height()};
    }
};

} // namespace

SettingsScaffold::SettingsScaffold(const QString& title, const std::optional<QString>& subtitle,
                                   Qt::Alignment columnAlignment, QWidget* parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    // The page follows the viewport's width, which is what lets the column narrow with the window;
    // there is no horizontal scrolling to fall back on.
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBar(new ThinScrollBar(Qt::Vertical));
    viewport()->setAutoFillBackground(false);

    auto* page = new ScaffoldPage;
    auto* across = new QHBoxLayout(page);
    across->setContentsMargins(sideMargin, topMargin, sideMargin, bottomMargin);
    across->setSpacing(0);
    m_column = new ScaffoldColumn(page);
    m_column->setMaximumWidth(maxColumnWidth);
    m_entries = new QVBoxLayout(m_column);
    m_entries->setContentsMargins(0, 0, 0, 0);
    m_entries->setSpacing(entrySpacing);
    // The stretches share what the column leaves over. In a viewport 1000 wide, 912 lies between
    // the margins and 192 is left beside the column: all of it on the right when leading, 96 on
    // either side when centred.
    if (columnAlignment & Qt::AlignHCenter)
        across->addStretch();
    across->addWidget(m_column, 0, Qt::AlignTop);
    across->addStretch();

    auto* header = new QVBoxLayout;
    header->setSpacing(headerSpacing);
    m_title = new ThemedLabel(title, AppFonts::inter(24, QFont::DemiBold), Theme::textPrimary, m_column);
    m_title->setWordWrap(true);
    header->addWidget(m_title);
    if (subtitle) {
        m_subtitle = new ThemedLabel(*subtitle, AppFonts::inter(13), Theme::textSecondary, m_column);
        m_subtitle->setWordWrap(true);
        header->addWidget(m_subtitle);
    }
    m_entries->addLayout(header);
    setWidget(page);
}

void SettingsScaffold::addContent(QWidget* entry)
{
    m_entries->addWidget(entry);
}
