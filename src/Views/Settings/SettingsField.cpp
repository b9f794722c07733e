/*
 * Puts a caption over a boxed line edit and passes typing on as edited(). It listens to
 * textEdited, which Qt sends for the user's edits but not for setText(), so an owner can write the
 * value back without setting off a loop.
 */
#include "Views/Settings/SettingsField.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/FieldBox.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedLineEdit.h"

#include <QVBoxLayout>

SettingsField::SettingsField(const QString& label, const QString& placeholder, const QString& text, QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    m_caption = new ThemedLabel(label, AppFonts::inter(12, QFont::DemiBold), Theme::textPrimary, this);
    column->addWidget(m_caption);
    m_edit = new ThemedLineEdit(placeholder, AppFonts::inter(13), nullptr);
    m_edit->setText(text);
    m_box = new FieldBox(m_edit, QMargins(12, 9, 12, 9), radius, Theme::surface, Theme::border, this);
    column->addWidget(m_box);
    connect(m_edit, &QLineEdit::textEdited, this, &SettingsField::edited);
}

QString SettingsField::text() const
{
    return m_edit->text();
}

void SettingsField::setText(const QString& text)
{
    // QLineEdit::setText() moves the cursor to the end, which would disturb someone typing
    // mid-text when their own edit is written back.
    if (m_edit->text() != text)
        m_edit->setText(text);
}
