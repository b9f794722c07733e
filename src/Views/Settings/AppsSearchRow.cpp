/*
 * Lays out a magnifying glass and a text field in one row and passes the user's typing on as the
 * row's own signal.
 */
#include "Views/Settings/AppsSearchRow.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLineEdit.h"

#include <QHBoxLayout>

AppsSearchRow::AppsSearchRow(const QString& placeholder, const QString& text, QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 11, 16, 11);
    row->setSpacing(8);
    auto* glass = new SymbolView(QStringLiteral("magnifyingglass"), 11, this);
    glass->setColor(Theme::textFaint);
    row->addWidget(glass, 0, Qt::AlignVCenter);
    m_field = new ThemedLineEdit(placeholder, AppFonts::inter(12.5), this);
    m_field->setText(text);
    row->addWidget(m_field, 1);
    // textEdited reports the user's typing but not setText(), so text set by code is not echoed
    // back through edited().
    connect(m_field, &QLineEdit::textEdited, this, &AppsSearchRow::edited);
}

void AppsSearchRow::setPlaceholder(const QString& placeholder)
{
    if (m_field->placeholderText() != placeholder)
        m_field->setPlaceholderText(placeholder);
}
