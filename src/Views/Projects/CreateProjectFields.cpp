/*
 * Copies the state's text into the fields without sending it back as an edit.
 */
#include "Views/Projects/CreateProjectFields.h"

namespace CreateProjectFields {

void fillLine(QLineEdit* field, const QString& text)
{
    // setText does not emit textEdited, so no blocker is needed, but it moves the caret to the
    // end; equal text is left alone.
    if (field->text() != text)
        field->setText(text);
}

void fillEditor(ComposerField* editor, const QString& text)
{
    if (editor->toPlainText() == text)
        return;
    // setPlainText emits textChanged, which bindText would write back to the source.
    const QSignalBlocker quiet(editor);
    editor->setPlainText(text);
    // setPlainText leaves the caret at the start.
    editor->moveCursor(QTextCursor::End);
}

ComposerField* editor(const QFont& font, int lines, const QString& placeholder, const QString& accessibleName)
{
    auto* field = new ComposerField(lines, lines);
    field->setFont(font);
    field->setPlaceholderText(placeholder);
    field->setAccessibleName(accessibleName);
    return field;
}

} // namespace CreateProjectFields
