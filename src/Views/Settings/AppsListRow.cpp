/*
 * Lays out one list row in its constructor and leaves it unchanged after that, so showing other
 * content means making a new row.
 */
#include "Views/Settings/AppsListRow.h"

#include "Models/Text/OutsideName.h"
#include "Views/Settings/AppGlyph.h"
#include "Views/Sidebar/SidebarTextButton.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ClampedLabel.h"
#include "Views/Widgets/OrvDivider.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

AppsListRow::AppsListRow(const QString& title, const std::optional<Line>& second, const std::optional<Button>& button,
                         QWidget* parent)
    : QWidget(parent)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new OrvDivider);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(16, 11, 16, 11);
    row->setSpacing(12);
    // The tile gets the title as it came, while the label below shows it passed through
    // OutsideName::shown.
    m_glyph = new AppGlyph(title, this);
    row->addWidget(m_glyph, 0, Qt::AlignVCenter);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    m_title = new ClampedLabel(OutsideName::shown(title), AppFonts::inter(13, QFont::Medium), Theme::textPrimary, 1, this);
    column->addWidget(m_title);
    // Without a second line no label is made and secondLabel() stays null, so callers have to
    // check it; the same goes for button().
    if (second) {
        m_second = new ClampedLabel(second->text, second->font, second->token, second->maxLines, this);
        column->addWidget(m_second);
    }
    // The stretch of 1 gives the texts the spare width and pushes the button to the row's end.
    row->addLayout(column, 1);
    if (button) {
        m_button = new SidebarTextButton(button->text, button->font, button->token, this);
        row->addWidget(m_button, 0, Qt::AlignVCenter);
    }
    outer->addLayout(row);
}
