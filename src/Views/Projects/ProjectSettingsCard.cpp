/*
 * Supplies the common frame for the settings cards: a header in a padded column, with subclasses
 * appending their widgets or layouts in display order through addContent. Painting is delegated to
 * the shared card frame.
 */
#include "Views/Projects/ProjectSettingsCard.h"

#include "Views/Widgets/ProjectCardFrame.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/SymbolLabel.h"
#include "Views/Widgets/Theme.h"

#include <QVBoxLayout>

ProjectSettingsCard::ProjectSettingsCard(const QString& symbol, const QString& title, QWidget* parent)
    : QWidget(parent)
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(16, 16, 16, 16);
    m_column->setSpacing(10);
    m_header = new SymbolLabel(symbol, title, AppFonts::inter(13, QFont::DemiBold), Theme::textPrimary, false, this);
    // Left alignment keeps the header at its natural width instead of filling the column.
    m_column->addWidget(m_header, 0, Qt::AlignLeft);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void ProjectSettingsCard::addContent(QWidget* content)
{
    m_column->addWidget(content);
}

// For rows built as a bare layout; the column takes ownership, so the layout must not already
// belong to another.
void ProjectSettingsCard::addContent(QLayout* content)
{
    m_column->addLayout(content);
}

QString ProjectSettingsCard::title() const
{
    return m_header->text();
}

void ProjectSettingsCard::setTitle(const QString& title)
{
    if (m_header->text() != title)
        m_header->setText(title);
}

void ProjectSettingsCard::paintEvent(QPaintEvent*)
{
    ProjectCardFrame::paint(*this);
}
