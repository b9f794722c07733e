#include "Views/Widgets/PlainLabel.h"

PlainLabel::PlainLabel(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

PlainLabel::PlainLabel(const QString& text, QWidget* parent)
    : PlainLabel(parent)
{
    // The format is set before the text, so the text is never read as markup, not even
    // for a moment.
    setText(text);
}
