#pragma once

#include "Views/Widgets/ComposerField.h"

#include <QLineEdit>
#include <QObject>
#include <QString>

#include <functional>

// How the new-project wizard's fields follow its state: every edit writes the field's whole
// text through `write`; a change of the state from elsewhere (a restored draft, a chosen
// chip, a refreshed profile) shows `read()` in the field, the caret kept where it is while
// the text is already the same.
namespace CreateProjectFields {

void fillLine(QLineEdit* field, const QString& text);
void fillEditor(ComposerField* editor, const QString& text);

template <typename Source, typename Signal>
void bindLine(QLineEdit* field, Source* source, Signal changed, std::function<QString()> read,
              std::function<void(const QString&)> write)
{
    fillLine(field, read());
    QObject::connect(field, &QLineEdit::textEdited, source, [write](const QString& text) { write(text); });
    QObject::connect(source, changed, field, [field, read] { fillLine(field, read()); });
}

template <typename Source, typename Signal>
void bindText(ComposerField* editor, Source* source, Signal changed, std::function<QString()> read,
              std::function<void(const QString&)> write)
{
    fillEditor(editor, read());
    QObject::connect(editor, &QPlainTextEdit::textChanged, source, [editor, write] { write(editor->toPlainText()); });
    QObject::connect(source, changed, editor, [editor, read] { fillEditor(editor, read()); });
}

// A multi-line editor of `lines` lines in `font`, on the card (no fill of its own), its
// placeholder shown while the text is empty; Return breaks the line.
ComposerField* editor(const QFont& font, int lines, const QString& placeholder, const QString& accessibleName);

} // namespace CreateProjectFields
