/*
 * Wraps a line edit in an outlined box and separates user edits, which are reported, from text set
 * by code, which is not.
 */
#include "Views/Projects/ProjectSettingsLineField.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/FieldBox.h"
#include "Views/Widgets/ThemedLineEdit.h"

#include <QVBoxLayout>

ProjectSettingsLineField::ProjectSettingsLineField(const QString& placeholder, QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_edit = new ThemedLineEdit(placeholder, AppFonts::inter(12.5));
    auto* box = new FieldBox(m_edit, QMargins(9, 6, 9, 6), 7, Theme::surface, Theme::border, this);
    box->setFocusOutline(Theme::accent);
    column->addWidget(box);
    // textEdited fires only for user changes, unlike textChanged, which setText would also
    // trigger.
    connect(m_edit, &QLineEdit::textEdited, this, &ProjectSettingsLineField::edited);
    // Giving focus to this widget puts the caret in the inner edit.
    setFocusProxy(m_edit);
}

void ProjectSettingsLineField::setShownText(const QString& text)
{
    if (m_edit->text() != text)
        m_edit->setText(text);
}
