/*
 * Lays out a text field and its send button, and merges Enter and the button's click into one
 * `sent` signal. Typing goes out as `edited`, and the owner's state comes back through `show`.
 */
#include "Views/Memory/MemoryInputRow.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/FieldBox.h"
#include "Views/Widgets/ThemedLineEdit.h"

MemoryInputRow::MemoryInputRow(Look look) : m_look(std::move(look))
{
    // `look` has been moved from, so the rest reads `m_look`.
    setSpacing(m_look.spacing);
    QWidget* box = nullptr;
    m_field = boxedField(m_look.prompt, m_look.fill, m_look.fieldHeight, box);
    connect(m_field, &QLineEdit::textEdited, this, &MemoryInputRow::edited);
    connect(m_field, &QLineEdit::returnPressed, this, &MemoryInputRow::sent);
    addWidget(box, 1);
    auto* button = new CardButton(m_look.action, CardButton::Look::prominent, Theme::ink);
    connect(button, &QAbstractButton::clicked, this, &MemoryInputRow::sent);
    m_button = button;
    addWidget(button);
}

QLineEdit* MemoryInputRow::boxedField(const QString& prompt, const ThemeColor& fill, int height, QWidget*& box)
{
    auto* field = new ThemedLineEdit(prompt, AppFonts::inter(12));
    field->setFixedHeight(height);
    box = new FieldBox(field, QMargins(10, 0, 10, 0), 11, fill, Theme::borderSoft);
    return field;
}

void MemoryInputRow::show(const QString& draft, bool busy, bool enabled)
{
    // `setText` does not emit `textEdited`, so a draft written here is not sent back as an edit.
    if (m_field->text() != draft)
        m_field->setText(draft);
    if (!m_look.busyAction.isEmpty())
        m_button->setText(busy ? m_look.busyAction : m_look.action);
    m_button->setEnabled(enabled);
}
